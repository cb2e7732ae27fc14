#pragma once
// The grammar of item names. A name may end in a marker: " *N*" (the item opens pop-up N) or
// " *N$*" (the same, drawn by the special icon module N); before the marker it may end in a
// blank and one digit that tells two items of one shown name apart. Neither part is shown.
#include <optional>
#include <string>
#include <string_view>

namespace wh {

bool isSpecialItem(std::string_view name);   // ends in "$*"
bool isPopUpItem(std::string_view name);     // ends in "*" (special items too)
// The pop-up number N of a pop-up or special item.
std::optional<int> popUpNumber(std::string_view name);
// The name as the label shows it: no marker, no trailing blank and duplicate digit.
std::string shownName(std::string_view name);

}  // namespace wh
