/*
 * Tests item names for their end markers by raw suffix, and gets the pop-up number and the shown
 * name from the parts that texts::splitItemName cuts.
 */
#include "shell/item_names.h"

#include <cctype>

#include "texts/item_names.h"

namespace wh {

bool isSpecialItem(std::string_view name) { return name.size() >= 2 && name.substr(name.size() - 2) == "$*"; }
bool isPopUpItem(std::string_view name) { return !name.empty() && name.back() == '*'; }

std::optional<int> popUpNumber(std::string_view name) {
  const texts::ItemName parts = texts::splitItemName(name);
  if (parts.marker.empty()) return std::nullopt;
  // " *N*" or " *N$*": the digits after the blank and asterisk.
  int n = 0;
  // " *12$*" gives 1, then 12, and stops at the dollar sign; without digits n stays 0 and the
  // result is nullopt.
  for (char c : parts.marker.substr(2)) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? std::optional<int>(n) : std::nullopt;
}

std::string shownName(std::string_view name) {
  std::string_view shown = texts::splitItemName(name).shownPart;
  // "Key 2" is cut to "Key"; "Key 12" stays whole, having no blank before its last digit.
  if (shown.size() >= 2 && std::isdigit(static_cast<unsigned char>(shown.back())) && shown[shown.size() - 2] == ' ')
    shown.remove_suffix(2);
  return std::string(shown);
}

}  // namespace wh
