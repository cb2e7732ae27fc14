// The film's three close-ups: the projector in the booth, where the film reel goes in and the
// reels start to turn; the screen of the empty auditorium, blurred until the 3-D glasses go on,
// which notes journal page 9; and the seat of the full auditorium with the prize envelope.
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/theatre_inside.h"
#include "world/kit/steps.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::cinema {

namespace {
using namespace kit;
using eng::Prop;

// ----- the projector -----

constexpr At kLeftReel{283, 240}, kRightReel{709, 240}, kLeftShadow{303, 260}, kRightShadow{729, 260};
constexpr double kRightTurn = 28;  // the right reel and its shadow stand turned
constexpr double kRunDelayMs = 200, kTurnMs = 2000, kLightFadeMs = 200, kTurnTo = 100;

class Projector : public WorldScene {
 public:
  Projector() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kProjector;
    s.background = Background::fixed("images/wh_closeup_projector_bg.jpg");
    s.layers = {Layer::Own};
    s.hotspots = {wholePicture(
        Claim::WhenActing,
        onlyWhile(isNotSet(slot::kFilmLoaded),
                  useItem({.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kReelsEmpty); },
                           .steps = {{item::kFilmReel, [](WorldScene& p, const Hotspot&) {
                                        static_cast<Projector&>(p).load();
                                      }}}})))};
    s.exits = {changeExit(scene::kBooth)};  // once the film runs
    return s;
  }

  void buildOwn(eng::Group& group) override {
    light_ = buildLights(group, {.lamps = {{-46, 320, 1}},
                                 .picture = "images/wh_closeup_projector_light.jpg",
                                 .alpha = 0,
                                 .range = kCandleFlicker,
                                 .blend = eng::BlendMode::Normal});
    light_->alpha = 0;
    auto shadows = maskedGroup(group, "images/wh_closeup_projector_shadowmask.jpg");
    leftShadow_ = eng::newImage(shadows.get(), "images/wh_closeup_projector_shadow.png", kLeftShadow.x, kLeftShadow.y);
    rightShadow_ = eng::newImage(shadows.get(), "images/wh_closeup_projector_shadow.png", kRightShadow.x, kRightShadow.y);
    rightShadow_->rotation = kRightTurn;
    leftReel_ = eng::newImage(&group, "images/wh_closeup_projector_reel.png", kLeftReel.x, kLeftReel.y);
    rightReel_ = eng::newImage(&group, "images/wh_closeup_projector_reel.png", kRightReel.x, kRightReel.y);
    rightReel_->rotation = kRightTurn;
    film_ = eng::newImage(&group, "images/wh_closeup_projector_film.png", kLeftReel.x, kLeftReel.y);
    film_->alpha = gameData[slot::kFilmLoaded].truthy() ? 1 : 0;
  }

  // The reel goes in and is saved as loaded before the run, so a game closed during the run
  // finds the projector running in the booth.
  void load() {
    updateInventory(invName(item::kFilmReel), 0);
    gameData[slot::kFilmLoaded] = true;
    advanceClockAndSave();
    solveHint(hint::kLoadTheFilm);
    film_->alpha = 1;
    playSFX(sfx::kLoadProjector);
    run();
  }

  // The reels turn for 2200 ms with the light on, then the booth shows the projector running.
  void run() {
    holdWhile([this](std::function<void()> done) {
      ownLoop(sfx::kProjector, sfx::kProjectorStarting);
      startFlicker(*this, light_, kCandleFlicker);
      const eng::TweenOptions turn{.time = kTurnMs, .delay = kRunDelayMs, .easing = eng::ease::inQuad};
      for (const auto& left : {leftReel_, leftShadow_, film_}) tween(left, {{Prop::Rotation, -kTurnTo}}, turn);
      tween(rightReel_, {{Prop::Rotation, kTurnTo}}, turn);
      eng::TweenOptions last = turn;
      last.onComplete = [this, done] {
        done();
        leaveTo(scene::kBooth, "fade");
      };
      tween(rightShadow_, {{Prop::Rotation, kTurnTo}}, last);
      tween(light_, {{Prop::Alpha, 1}}, {.time = kLightFadeMs, .delay = kRunDelayMs, .easing = eng::ease::inQuad});
    });
  }

  std::shared_ptr<eng::Group> light_;
  std::shared_ptr<eng::Image> leftShadow_, rightShadow_, leftReel_, rightReel_, film_;
};

// ----- the screen -----

constexpr double kStretch = 1.1, kSharpenMs = 1000, kSettleMs = 2000;

class BlurryScreen : public WorldScene {
 public:
  BlurryScreen() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kScreen;
    s.background = Background::fixed("images/wh_closeup_moviescreen_blurry_bg.jpg");
    s.overlays = {{.picture = "images/wh_closeup_moviescreen_blurry_bg2.jpg", .shows = isSet(slot::kFilmWatched)}};
    s.layers = {Layer::Overlays};
    s.hotspots = {wholePicture(
        Claim::WhenActing,
        onlyWhile(isNotSet(slot::kFilmWatched),
                  useItem({.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kScreenBlurry); },
                           .steps = {{item::kGlasses, [](WorldScene& s, const Hotspot&) {
                                        static_cast<BlurryScreen&>(s).putOnGlasses();
                                      }}}})))};
    return s;
  }

  // The film is saved as watched before the effect and the page noted after it; a game closed
  // in between has the empty auditorium note the page.
  void putOnGlasses() {
    updateInventory(invName(item::kGlasses), 0);
    gameData[slot::kFilmWatched] = true;
    advanceClockAndSave();
    playSFX(sfx::kGlassesOn);
    holdWhile([this](std::function<void()> done) {
      const auto sharp = overlay(0).shared_from_this();
      sharp->xScale = kStretch;
      tween(sharp, {{Prop::Alpha, 1}}, {.time = kSharpenMs});
      tween(sharp, {{Prop::XScale, 1}}, {.time = kSettleMs, .easing = eng::ease::outElastic, .onComplete = [done] {
                                           done();
                                           if (hasHud()) hud().takeNote(kJournalPage);
                                         }});
    });
  }
};

// ----- the seat -----

constexpr double kSpotSize = 120;

SceneSpec seatTable() {
  SceneSpec s = itemCloseUp({.name = scene::kSeat,
                             .background = "images/wh_closeup_movietheatreseat_bg.jpg",
                             .takenPicture = "images/wh_closeup_movietheatreseat_envelope.jpg",
                             .takenSlot = slot::kPrizeEnvelopeTaken,
                             .itemRow = item::kPrizeEnvelope,
                             .textRow = text::kEnvelopeTaken});
  // Above the whole picture: a tap here always shows its text and never takes the envelope.
  s.hotspots.push_back({.w = kSpotSize, .h = kSpotSize, .x = seat::kSpot.x, .y = seat::kSpot.y,
                        .claim = Claim::WhenActing, .action = showText(text::kSeatSpot)});
  return s;
}
}  // namespace

void registerFilmScenes() {
  scenes().add(scene::kProjector, [] { return std::make_unique<Projector>(); });
  scenes().add(scene::kScreen, [] { return std::make_unique<BlurryScreen>(); });
  scenes().add(scene::kSeat, [] { return std::make_unique<WorldScene>(seatTable()); });
}

}  // namespace wh::harbour::cinema
