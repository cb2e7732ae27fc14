#pragma once
// The game put together as shell/main.cpp puts it, for the benchmarks: the text layout, the
// game's assets with their placeholders, a sound backend that plays nothing, the save files in
// a folder of its own, and the start-up run to the splash. HeadlessGame runs it on the virtual
// clock without a window; WindowGame adds a hidden window with a GL context and the renderer
// (SDL's offscreen driver with Mesa's software GL when run by scripts/bench).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/core/engine.h"
#include "engine/gl/gl_renderer.h"
#include "engine/sdl/sdl_app.h"
#include "engine/text/draw_source.h"
#include "engine/text/shaper.h"
#include "shell/game_assets.h"
#include "shell/startup.h"

namespace wh::bench {

// A folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& purpose);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game's pieces on an engine that the owner keeps alive for longer.
class GameRig {
 public:
  explicit GameRig(eng::Engine& engine);
  ~GameRig();
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  // Runs the start-up (which ends with the change to the splash). Again later for a new run.
  void boot();
  // Ends the running game, as closing it does.
  void shutDown();

  eng::Engine& engine() { return engine_; }
  Game& game() { return *game_; }
  Stager& stager() { return game_->stager(); }
  Hud& hud() { return game_->hud(); }
  eng::text::Shaper& shaper() { return shaper_; }
  const GameAssets& assets() const { return assets_; }
  const std::filesystem::path& documents() const { return documents_.path(); }

  // Real picture files, when a case wants them, go to a folder searched before the game's own.
  void useRealPictures(const std::filesystem::path& root);
  void usePlaceholders();

  // Frames on the virtual clock, without drawing.
  void frames(int count);
  void advance(double ms);
  // A scene as the game reaches it, the change made and settled: a place as the main menu's
  // Continue shows it (the heads-up display in its game state, the five o'clock bell already
  // rung), a front-end screen or the story with the display in its menu state.
  void goTo(const std::string& scene);
  // A tap at a point of the design space, as the scene shown now sees it (two frames).
  void tapDesign(double x, double y);
  // A tap at the centre of a display object (two frames).
  void tapObject(const eng::DisplayObject& obj);
  // The scene the scene manager shows or is changing to.
  const std::string& scene() const { return game_->stager().lastScene(); }

 private:
  void tapAt(eng::Point screen);

  eng::Engine& engine_;
  TempFolder documents_{"documents"};
  eng::text::Shaper shaper_;
  GameAssets assets_;
  std::unique_ptr<eng::HeadlessAudio> audio_;
  std::unique_ptr<Game> game_;
};

class HeadlessGame {
 public:
  HeadlessGame();
  eng::Engine& engine() { return engine_; }
  GameRig& rig() { return rig_; }

 private:
  eng::Engine engine_;
  GameRig rig_;
};

class WindowGame {
 public:
  WindowGame();
  ~WindowGame();
  eng::Engine& engine() { return app_.engine(); }
  GameRig& rig() { return rig_; }

  // Draws the stage into the window and waits until the GPU has finished it.
  void draw();
  // A frame as the window runs one: logic, then drawing (finished).
  void frame();
  // A fresh renderer: every texture is gone, the next use of a picture loads it again.
  void dropTextures();
  eng::gl::GlRenderer& renderer() { return *renderer_; }

 private:
  void makeRenderer();
  eng::SdlApp app_;
  GameRig rig_;
  eng::text::ShaperDrawSource textSource_;
  std::unique_ptr<eng::gl::GlRenderer> renderer_;
};

// Puts either the game's root or a stand-in group on the stage; the other waits outside the
// stage, alive, so that a floor can be drawn between two frames of the game.
class StageSwap {
 public:
  StageSwap(eng::Engine& engine, std::shared_ptr<eng::Group> game, std::shared_ptr<eng::Group> standIn);
  ~StageSwap();  // leaves the game on the stage
  StageSwap(const StageSwap&) = delete;
  StageSwap& operator=(const StageSwap&) = delete;
  void showGame();
  void showStandIn();

 private:
  eng::Engine& engine_;
  std::shared_ptr<eng::Group> game_, standIn_, outside_;
};

// The shown scene's first picture (a place's background), alone, where the scene draws it.
std::shared_ptr<eng::Group> backgroundAlone(GameRig& rig);
// Draws the stand-in alone, finished; its seconds.
double drawStandIn(WindowGame& w, StageSwap& swap);

// Every picture a subtree names: pictures, sheets, masks and particle images, without repeats.
std::vector<std::string> picturesOf(eng::DisplayObject& root);

}  // namespace wh::bench
