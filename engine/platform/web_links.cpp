/*
 * Finds a button's address in a table and hands it to the given Browser.
 */
#include "engine/platform/web_links.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace eng {

namespace {
constexpr std::array<WebLink, 0> kTable{};
}  // namespace

const std::span<const WebLink> kWebLinks{kTable};

void SystemBrowser::open(const std::string& url) { SDL_OpenURL(url.c_str()); }

bool openWebLink(Browser& browser, std::string_view button, std::span<const WebLink> table) {
  // The first row with an exactly equal name wins, so a later duplicate is never reached.
  auto link = std::find_if(table.begin(), table.end(),
                           [&](const WebLink& l) { return l.button == button; });
  if (link == table.end() || link->url.empty()) return false;
  browser.open(std::string(link->url));
  return true;
}

}  // namespace eng
