/*
 * Splits a stored item name from its end into views of the caller's string, which must outlive
 * them; a malformed name stays whole as the shown part.
 */
#include "texts/item_names.h"

namespace texts {

ItemName splitItemName(std::string_view name) {
  ItemName result{name, {}, true};
  if (name.empty() || name.back() != '*') return result;
  const std::size_t open = name.size() >= 2 ? name.rfind('*', name.size() - 2) : std::string_view::npos;
  if (open == std::string_view::npos || open == 0 || name[open - 1] != ' ') {
    result.wellFormed = false;
    return result;
  }
  std::string_view number = name.substr(open + 1, name.size() - open - 2);
  if (!number.empty() && number.back() == '$') number.remove_suffix(1);
  bool digitsOnly = !number.empty() && number[0] != '0';
  for (char c : number) digitsOnly = digitsOnly && c >= '0' && c <= '9';
  if (!digitsOnly) {
    result.wellFormed = false;
    return result;
  }
  // For "Key *12$*" open is 4, so the shown part is "Key" and the marker " *12$*".
  result.shownPart = name.substr(0, open - 1);
  result.marker = name.substr(open - 1);
  return result;
}

std::string_view shownItemName(std::string_view storedName) {
  std::string_view shown = splitItemName(storedName).shownPart;
  const std::size_t n = shown.size();
  // "Key 2" becomes "Key", but "Room 10" stays, as no blank precedes its last digit.
  if (n >= 2 && shown[n - 1] >= '0' && shown[n - 1] <= '9' && shown[n - 2] == ' ') shown.remove_suffix(2);
  return shown;
}

}  // namespace texts
