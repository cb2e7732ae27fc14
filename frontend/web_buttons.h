#pragma once
// The front end's web buttons (the main menu's social buttons) open their addresses through the
// engine's fixed address table in a browser that start-up hands over. Until one is set (and in
// headless runs) nothing opens. Opening never waits and never touches the input lock.
#include <span>
#include <string_view>

#include "engine/platform/web_links.h"

namespace wh {

// The browser and the address table the buttons use (null: open nothing).
void setWebBrowser(eng::Browser* browser, std::span<const eng::WebLink> links = eng::kWebLinks);
// Opens the address of a button ("facebook", "twitter", "discord"); a button without an
// address opens nothing.
void openWebButton(std::string_view button);

}  // namespace wh
