#pragma once
// The system's answers as SDL gives them. The screen is the window's drawing area once the
// window exists, and the desktop's display mode before that.
#include "engine/platform/platform.h"

struct SDL_Window;

namespace eng {

class SdlSystem final : public SystemQueries {
 public:
  explicit SdlSystem(SDL_Window* window = nullptr) : window_(window) {}
  void setWindow(SDL_Window* window) { window_ = window; }

  std::string platformName() override;
  std::vector<std::string> preferredLocales() override;
  PixelSize screenPixels() override;
  double contentScale() override;
  void setPointerVisible(bool visible) override;

 private:
  SDL_Window* window_;
};

}  // namespace eng
