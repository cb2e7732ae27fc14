/*
 * Runs the game in an SDL window: real time is turned into engine steps, and SDL input into
 * touches and mouse moves in the game's logical pixels. Each frame polls events, steps the engine,
 * draws and swaps, in that order, so input is queued before the step that follows it. The logical
 * size is fixed when the app is built, and drawing and input both go through the same viewport,
 * which keeps a click on the thing drawn under it after a resize.
 */
#include "engine/sdl/sdl_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/sdl/gl_functions.h"

namespace eng {

// The smaller of the two ratios is used so that the whole frame fits, and the space left over is
// split evenly. A 1000x500 frame in a 1000x700 drawable gets scale 1, offsetX 0 and offsetY 100.
Viewport fitViewport(int logicalW, int logicalH, int drawableW, int drawableH) {
  Viewport v;
  v.drawableWidth = drawableW;
  v.drawableHeight = drawableH;
  // An empty logical frame would divide by zero below; it keeps scale 1 and no margins.
  if (logicalW <= 0 || logicalH <= 0) return v;
  v.scale = std::min(double(drawableW) / logicalW, double(drawableH) / logicalH);
  v.offsetX = (drawableW - logicalW * v.scale) / 2;
  v.offsetY = (drawableH - logicalH * v.scale) / 2;
  return v;
}

SdlApp::SdlApp(WindowOptions options) : window_(options) {
  // The game measures the screen once: its layout is the drawable size at start.
  window_.drawableSize(logicalW_, logicalH_);
  EngineConfig config;
  config.screenWidth = logicalW_;
  config.screenHeight = logicalH_;
  config.seed = options.seed;
  engine_ = std::make_unique<Engine>(config);
}

SdlApp::~SdlApp() {
  // The renderer goes first, then the engine. Both go while window_ still holds the GL context,
  // because members are destroyed only after this body.
  renderer_.reset();
  engine_.reset();
}

void SdlApp::setPointerVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

Viewport SdlApp::viewport() const {
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  return fitViewport(logicalW_, logicalH_, w, h);
}

// Mouse positions come in window points, which differ from pixels on high-density screens. In a
// window 500 points wide with a 1000-pixel drawable, x 250 becomes pixel 500; then the margin is
// taken off and the scale divided out. A point in the letterbox lands outside the logical frame.
Point SdlApp::toLogical(double windowX, double windowY) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_.window(), &ww, &wh);
  const Viewport v = viewport();
  const double px = windowX * v.drawableWidth / std::max(1, ww);
  const double py = windowY * v.drawableHeight / std::max(1, wh);
  return {(px - v.offsetX) / v.scale, (py - v.offsetY) / v.scale};
}

// SDL gives finger positions as fractions of the window, so they are multiplied by the drawable
// size directly.
Point SdlApp::fingerToLogical(float fx, float fy) const {
  const Viewport v = viewport();
  return {(fx * v.drawableWidth - v.offsetX) / v.scale, (fy * v.drawableHeight - v.offsetY) / v.scale};
}

void SdlApp::handleEvents() {
  // Static because a press and its later moves and release usually arrive in different calls, and
  // each of those touches carries the point where the press began.
  static Point start[2];  // 0: mouse, 1: the finger that is down
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized_ = true;
        // SDL also sends RESTORED when a maximized window returns to its normal size; the flag
        // keeps that from counting as a resume.
        if (ev.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
          minimized_ = false;
          if (onResume_) onResume_();
        }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (onResume_) onResume_();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        const Point p = toLogical(ev.button.x, ev.button.y);
        const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
        if (down) start[0] = p;
        mouseDown_ = down;
        engine_->queueTouch({down ? Phase::Began : Phase::Ended, p.x, p.y, start[0].x, start[0].y, 0});
        break;
      }
      case SDL_MOUSEMOTION: {
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        const Point p = toLogical(ev.motion.x, ev.motion.y);
        engine_->queueMouseMove({p.x, p.y});
        // A mouse move always updates the pointer, but becomes a touch only while the left button
        // is held.
        if (mouseDown_) engine_->queueTouch({Phase::Moved, p.x, p.y, start[0].x, start[0].y, 0});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const Point p = fingerToLogical(ev.tfinger.x, ev.tfinger.y);
        const Phase phase = ev.type == SDL_FINGERDOWN ? Phase::Began
                            : ev.type == SDL_FINGERUP ? Phase::Ended
                                                      : Phase::Moved;
        if (phase == Phase::Began) start[1] = p;
        // Finger ids are large numbers; the game only needs to tell them from the mouse.
        const int id = 1 + int(ev.tfinger.fingerId & 0x3fffffff);
        // The mask keeps 30 bits, so adding 1 can't overflow and the id is at least 1, never the
        // mouse's 0.
        engine_->queueTouch({phase, p.x, p.y, start[1].x, start[1].y, id});
        break;
      }
      default:
        break;
    }
  }
}

void SdlApp::frame(double dtMs) {
  handleEvents();
  engine_->step(dtMs);
  const Viewport v = viewport();
  if (renderer_) {
    renderer_->draw(*engine_, v);
  } else {
    // With no renderer set, the window is cleared to black.
    gl::glViewport(0, 0, v.drawableWidth, v.drawableHeight);
    gl::glClearColor(0, 0, 0, 1);
    gl::glClear(GL_COLOR_BUFFER_BIT);
  }
  window_.swap();
}

void SdlApp::run() {
  // Fixed 60 fps game steps on the real clock; a long stall runs at most a few catch-up steps.
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  double owed = 0;
  while (running_) {
    const Uint64 nowTicks = SDL_GetPerformanceCounter();
    // The cap drops time beyond four frames, so after a one-second stall the game resumes slightly
    // late instead of racing to catch up.
    owed = std::min(owed + (nowTicks - last) * 1000.0 / freq, Engine::kFrameMs * 4);
    last = nowTicks;
    if (owed < Engine::kFrameMs) {
      SDL_Delay(1);
      continue;
    }
    double dt = 0;
    // Only whole frames are taken; the remainder stays in owed for the next pass. With two and a
    // half frames owed, frame() is called once with two frames of time, so several steps share one
    // drawing.
    while (owed >= Engine::kFrameMs) {
      owed -= Engine::kFrameMs;
      dt += Engine::kFrameMs;
    }
    frame(dt);
  }
}

}  // namespace eng
