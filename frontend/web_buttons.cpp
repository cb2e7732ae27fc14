/*
 * Holds one browser and link table for the whole program and forwards requests only while a
 * browser is set.
 */
#include "frontend/web_buttons.h"

namespace wh {

namespace {
eng::Browser* g_browser = nullptr;
std::span<const eng::WebLink> g_links = eng::kWebLinks;
}  // namespace

// Neither is copied, so both must outlive their use here.
void setWebBrowser(eng::Browser* browser, std::span<const eng::WebLink> links) {
  g_browser = browser;
  g_links = links;
}

void openWebButton(std::string_view button) {
  if (g_browser) eng::openWebLink(*g_browser, button, g_links);
}

void openWebAddress(std::string_view address) {
  if (g_browser && !address.empty()) g_browser->open(std::string(address));
}

}  // namespace wh
