#pragma once
// Web addresses of the front end (the main menu's social buttons through the engine's fixed
// address table, the other-games screen's store pages) open in a browser that start-up hands
// over. Until one is set (and in headless runs) nothing opens. Opening never waits and never
// touches the input lock.
#include <span>
#include <string_view>

#include "engine/platform/web_links.h"

namespace wh {

// The browser and the address table the buttons use (null: open nothing).
void setWebBrowser(eng::Browser* browser, std::span<const eng::WebLink> links = eng::kWebLinks);
// Opens the address of a button ("facebook", "twitter", "discord"); a button without an
// address opens nothing.
void openWebButton(std::string_view button);
// Opens an address; an empty one opens nothing.
void openWebAddress(std::string_view address);

}  // namespace wh
