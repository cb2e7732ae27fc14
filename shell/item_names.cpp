#include "shell/item_names.h"

#include <cctype>

#include "shell/value.h"

namespace wh {

bool isSpecialItem(std::string_view name) { return name.size() >= 2 && name.substr(name.size() - 2) == "$*"; }
bool isPopUpItem(std::string_view name) { return !name.empty() && name.back() == '*'; }

std::optional<int> popUpNumber(std::string_view name) {
  if (!isPopUpItem(name)) return std::nullopt;
  const size_t first = name.find('*');
  const size_t next = name.find('*', first + 1);
  if (first == std::string_view::npos || next == std::string_view::npos) return std::nullopt;
  std::string_view n = name.substr(first + 1, next - first - 1);
  if (!n.empty() && n.back() == '$') n.remove_suffix(1);
  const auto v = parseNumber(n);
  if (!v || *v != double(int(*v)) || *v < 1) return std::nullopt;
  return int(*v);
}

std::string shownName(std::string_view name) {
  if (isPopUpItem(name)) {
    // Take off the blank, the asterisk and what follows it.
    const size_t star = name.rfind(" *");
    if (star != std::string_view::npos) name = name.substr(0, star);
  }
  if (name.size() >= 2 && std::isdigit(static_cast<unsigned char>(name.back())) && name[name.size() - 2] == ' ')
    name.remove_suffix(2);
  return std::string(name);
}

}  // namespace wh
