#pragma once
// The grammar of a stored item name, read from its end: a shown part, then nothing, a pop-up
// marker " *N*" or a special marker " *N$*". The shown part may end in a blank and one digit
// that tells two rows with one shown name apart. Markers and that digit are never shown.
#include <string_view>

namespace texts {

struct ItemName {
  std::string_view shownPart;  // everything before the marker
  std::string_view marker;     // "" for a plain item, else " *N*" or " *N$*" with its blank
  bool wellFormed = true;      // false when the name ends in an asterisk that opens no valid marker
};

ItemName splitItemName(std::string_view storedName);

// What the satchel label shows: the shown part without a final blank and digit.
std::string_view shownItemName(std::string_view storedName);

}  // namespace texts
