/*
 * Builds the game on an engine for the benchmarks and plays it by stepping that engine, with or
 * without a hidden window. A GameRig lends the engine its text shaper, assets and audio once,
 * while boot and shutDown start and end games on it as often as a case needs. goTo and the taps
 * need a booted game, since they work through its stager and heads-up display. WindowGame adds a
 * renderer around the rig, and StageSwap exchanges what that renderer finds on the stage.
 */
#include "bench/harness.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "bench/measure.h"
#include "engine/core/particles.h"
#include "engine/sdl/gl_functions.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/stager.h"

namespace wh::bench {

namespace {
const std::string kData = WH_DATA_DIR;
const std::string kGameAssets = kData + "/assets";
constexpr int kFiveOClockBellRung = 147;  // a new game's first arrival strikes five
constexpr double kSettleMs = 2000;

void collectPictures(eng::DisplayObject& obj, std::vector<std::string>& out) {
  // Skips empty names and names already listed, so the pictures keep the order in which the walk
  // first meets them.
  auto add = [&out](const std::string& name) {
    if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  };
  // Read before the switch on the kind, because an object of whatever kind, a group included, can
  // carry a mask.
  if (obj.mask) add(obj.mask->image);
  switch (obj.kind()) {
    case eng::Kind::Group:
      for (const auto& c : static_cast<eng::Group&>(obj).children()) collectPictures(*c, out);
      break;
    case eng::Kind::Image:
      add(static_cast<eng::Image&>(obj).path);
      break;
    case eng::Kind::Sprite:
      add(static_cast<eng::Sprite&>(obj).sheet().path);
      break;
    case eng::Kind::Emitter:
      for (const auto& image : static_cast<eng::ParticleEmitter&>(obj).settings.images) add(image);
      break;
    case eng::Kind::Snapshot:
      collectPictures(static_cast<eng::Snapshot&>(obj).group(), out);
      break;
    default:
      break;
  }
}
}  // namespace

TempFolder::TempFolder(const std::string& purpose) {
  static int count = 0;
  // The process id separates benchmark processes running side by side, and the counter separates
  // folders within one process. A leftover folder of the same name is removed before use.
  path_ = std::filesystem::temp_directory_path() /
          ("wh_bench_" + purpose + "_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

GameRig::GameRig(eng::Engine& engine) : engine_(engine), assets_(kData) {
  engine_.setTextShaper(&shaper_);
  assets_.install(engine_);
  audio_ = std::make_unique<eng::HeadlessAudio>(assets_.sounds());
  // The update holds a bare pointer to the audio, so the engine must not step once the rig is
  // gone.
  engine_.addSystemUpdate([a = audio_.get()](double now) { a->update(now); });
}

GameRig::~GameRig() {
  shutDown();
  engine_.setTextShaper(nullptr);
}

void GameRig::boot() {
  shutDown();
  GameEnvironment env;
  env.width = engine_.screenWidth();
  env.height = engine_.screenHeight();
  env.dataDir = kData;
  env.documentsDir = documents_.path().string();
  env.audio = audio_.get();
  game_ = std::make_unique<Game>(env);
}

// Does nothing without a game. The game is destroyed before the folder is emptied, so whatever it
// writes while closing is removed too.
void GameRig::shutDown() {
  if (!game_) return;
  game_.reset();
  // The next start-up begins from an empty documents folder: a new game.
  for (const auto& entry : std::filesystem::directory_iterator(documents_.path()))
    std::filesystem::remove_all(entry.path());
}

void GameRig::useRealPictures(const std::filesystem::path& root) {
  engine_.assets().setRoots({root.string(), kGameAssets});
}

void GameRig::usePlaceholders() { engine_.assets().setRoots({kGameAssets}); }

void GameRig::frames(int count) {
  for (int i = 0; i < count; ++i) engine_.step();
}

void GameRig::advance(double ms) {
  // The small slack keeps rounding in the summed frame times from costing an extra frame: from
  // 500, advance(2000) stops once the clock reaches 2499.999999.
  const double until = engine_.now() + ms - 1e-6;
  while (engine_.now() < until) engine_.step();
}

void GameRig::goTo(const std::string& name) {
  advance(kSettleMs);  // the change to the splash ends
  // Set before the change begins, so that the scene being entered already finds it.
  gameData[kFiveOClockBellRung] = true;
  if (isContinueScene(name) || name.find("closeup") != std::string::npos)
    hud().changeHUDtoGame();
  else
    hud().changeHUDfromGameToMenu();
  stager().changeScene(name, "fadetocolor");
  advance(kSettleMs);
  // Throws when another scene came up or the game is still busy, so that a case never measures the
  // wrong screen.
  if (scene() != name || busy != 0) throw std::runtime_error("could not go to " + name);
}

void GameRig::tapAt(eng::Point p) {
  // Press and release are each followed by a step of their own, so the engine handles them in
  // separate frames.
  engine_.queueTouch({eng::Phase::Began, p.x, p.y, p.x, p.y, 0});
  engine_.step();
  engine_.queueTouch({eng::Phase::Ended, p.x, p.y, p.x, p.y, 0});
  engine_.step();
}

void GameRig::tapDesign(double x, double y) { tapAt(stager().currentView->localToContent({x, y})); }

void GameRig::tapObject(const eng::DisplayObject& obj) {
  tapAt(obj.localToContent({obj.left() + obj.width / 2, obj.top() + obj.height / 2}));
}

HeadlessGame::HeadlessGame() : rig_(engine_) {}

namespace {
eng::WindowOptions hiddenWindow() {
  eng::WindowOptions w;
  w.hidden = true;
  w.title = "Wrenhollow benchmarks";
  return w;
}
}  // namespace

WindowGame::WindowGame() : app_(hiddenWindow()), rig_(app_.engine()), textSource_(rig_.shaper()) { makeRenderer(); }

void WindowGame::makeRenderer() {
  // Dropped first, since assigning over it would build the new renderer while the old one still
  // held its textures.
  renderer_.reset();
  renderer_ = std::make_unique<eng::gl::GlRenderer>(app_.engine());
  renderer_->setTextSource(&textSource_);
  renderer_->setPixelProvider([this](std::string_view name) {
    return eng::placeholder::placeholderMaker(app_.engine().assets(), rig_.assets().sharedPlaceholders(), name);
  });
}

WindowGame::~WindowGame() {
  // The game ends while the renderer and window still exist, then the renderer goes before the
  // window that app_ owns.
  rig_.shutDown();
  renderer_.reset();
}

void WindowGame::dropTextures() { makeRenderer(); }

void WindowGame::draw() {
  renderer_->draw(app_.engine(), app_.viewport());
  // Waits for the GL commands to complete, so a timed draw includes the drawing itself and not
  // just its queueing.
  eng::gl::glFinish();
}

void WindowGame::frame() {
  app_.engine().step();
  draw();
}

StageSwap::StageSwap(eng::Engine& engine, std::shared_ptr<eng::Group> game, std::shared_ptr<eng::Group> standIn)
    : engine_(engine), game_(std::move(game)), standIn_(std::move(standIn)), outside_(std::make_shared<eng::Group>()) {
  outside_->insert(standIn_);
}

StageSwap::~StageSwap() { showGame(); }

void StageSwap::showGame() {
  outside_->insert(standIn_);
  engine_.stage().insert(game_);
}

void StageSwap::showStandIn() {
  outside_->insert(game_);
  engine_.stage().insert(standIn_);
}

std::shared_ptr<eng::Group> backgroundAlone(GameRig& rig) {
  eng::Group& sceneGroup = rig.stager().currentScene()->group();
  const eng::Image* background = nullptr;
  // Looks at direct children only and takes the first image; one nested in a group is not found.
  for (const auto& child : sceneGroup.children())
    if (child->kind() == eng::Kind::Image) {
      background = static_cast<const eng::Image*>(child.get());
      break;
    }
  if (!background) throw std::runtime_error("the scene has no picture of its own");
  // The scene's group lies untransformed in the scene manager's view.
  const eng::Group& view = *rig.stager().stagerView;
  auto group = std::make_shared<eng::Group>();
  group->x = view.x;
  group->y = view.y;
  group->xScale = view.xScale;
  group->yScale = view.yScale;
  auto image = eng::newImageRect(group.get(), background->path, background->width, background->height);
  image->x = background->x;
  image->y = background->y;
  return group;
}

double drawStandIn(WindowGame& w, StageSwap& swap) {
  swap.showStandIn();
  // Only the draw is timed; both swaps stay outside the measurement.
  const double s = seconds([&] { w.draw(); });
  swap.showGame();
  return s;
}

std::vector<std::string> picturesOf(eng::DisplayObject& root) {
  std::vector<std::string> out;
  collectPictures(root, out);
  return out;
}

}  // namespace wh::bench
