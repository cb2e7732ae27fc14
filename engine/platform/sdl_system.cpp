/*
 * Answers the platform questions by asking SDL at each call, with no caching, so a window set
 * later changes the size and scale from then on.
 */
#include "engine/platform/sdl_system.h"

#include <SDL.h>

namespace eng {

std::string SdlSystem::platformName() { return SDL_GetPlatform(); }

std::vector<std::string> SdlSystem::preferredLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  // The list ends at an entry with no language; a null list gives no locales.
  for (SDL_Locale* l = list; l && l->language; ++l) {
    std::string& locale = locales.emplace_back(l->language);
    if (l->country) locale.append("_").append(l->country);
  }
  SDL_free(list);
  return locales;
}

PixelSize SdlSystem::screenPixels() {
  PixelSize size;
  if (window_) {
    SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  } else if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    size = {mode.w, mode.h};
  }
  return size;
}

double SdlSystem::contentScale() {
  if (!window_) return 1;
  // A window 800 units and 1600 pixels wide gives 2; an unknown or zero width gives 1.
  int units = 0;
  int pixels = 0;
  int unused = 0;
  SDL_GetWindowSize(window_, &units, &unused);
  SDL_GetWindowSizeInPixels(window_, &pixels, &unused);
  return units > 0 && pixels > 0 ? static_cast<double>(pixels) / units : 1;
}

void SdlSystem::setPointerVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace eng
