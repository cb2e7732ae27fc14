// The open sea, where the boat's crane dives and the catch comes up, and the approach to the
// secret island that the first journey there passes through.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/boat.h"
#include "world/coast/island.h"
#include "world/kit/world_scene.h"

namespace wh::coast::island {

namespace {
using namespace kit;
using eng::Prop;

// Plays the crane's dives and the two journeys by boat, holding input while things move. On
// arrival the open sea asks boat::visitSea() what this visit brings, stores its writes, then shows
// the dive or the boat sailing in; its hotspots ask boat::catchWaits() whether a tap goes to the
// claw or to the console. The approach has no hotspots: it zooms in on the island and leaves for
// island 1 by itself.
std::string byHour(const std::string& stem) { return "images/" + stem + "_bg_" + std::to_string(checkTime()) + ".jpg"; }

// ----- the open sea -----

class OpenSea : public WorldScene {
 public:
  OpenSea() : WorldScene(table()) {}
  eng::Image& boat() { return *boat_; }
  eng::Group& claw() { return *claw_; }
  eng::Image& emptyClaw() { return *claw1_; }
  eng::Image& fullClaw() { return *claw2_; }
  eng::Group& chain() { return *chain_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kOpenSea;
    s.clouds = Clouds::town(200, 0.2, "");
    s.layers = {Layer::Clouds, Layer::Own};
    // No way back: the console is the only way on, and the catch must be taken first.
    const Action toClaw = onlyWhile([] { return boat::catchWaits(); }, zoom(boat::scene::kCraneClaw));
    // The areas are centred on x and meet at 185 + 75 = 580 - 320 = 260. The left one works only
    // while a catch waits; the right one then opens the claw, otherwise the console. The test runs
    // at the tap, since a dive on arrival may change the answer after this table was made.
    s.hotspots = {
        {.w = 150, .h = 350, .x = 185, .y = 380, .claim = Claim::WhenActing, .action = toClaw},
        {.w = 640, .h = 350, .x = 580, .y = 380, .claim = Claim::WhenActing,
         .action = Action(
             [toClaw](WorldScene& sea, const Hotspot& spot) {
               return boat::catchWaits() ? toClaw(sea, spot) : sea.openCloseUp(boat::scene::kConsole, spot.x, spot.y);
             },
             {closeUpExit(boat::scene::kCraneClaw), closeUpExit(boat::scene::kConsole)})},
    };
    s.mapLocation = 172;
    s.loopsBeforeArrival = true;
    return s;
  }

  void buildOwn(eng::Group& group) override {
    boat_ = eng::newImageRect(&group, "images/wh_secretfishinglocation_boat.png", kFullW, kFullH);
    boat_->x = kCentreX;
    boat_->y = kCentreY;
    boat_->wobble = 10;
    // The chain's masked group sits inside the claw's, so moving claw_ carries the chain and both
    // claw pictures along. The water is added last and covers what dips into it.
    claw_ = maskedGroup(group, "images/wh_secretfishinglocation_clawmask.jpg");
    chain_ = maskedGroup(*claw_, "images/wh_secretfishinglocation_chainmask.jpg");
    auto chain = eng::newImage(chain_.get(), "images/wh_secretfishinglocation_chain.png", 172, 380);
    chain->wobble = 10;
    claw1_ = eng::newImageRect(claw_.get(), "images/wh_secretfishinglocation_claw1.png", kFullW, kFullH);
    claw2_ = eng::newImageRect(claw_.get(), "images/wh_secretfishinglocation_claw2.png", kFullW, kFullH);
    for (auto& c : {claw1_, claw2_}) {
      c->x = kCentreX;
      c->y = kCentreY;
      c->wobble = 10;
    }
    // This is read before arrive() applies the visit's writes, so it shows what earlier visits
    // left; a catch brought up now is revealed by dive().
    const bool waits = boat::catchWaits();
    claw1_->alpha = waits ? 0 : 1;
    claw2_->alpha = waits ? 1 : 0;
    auto water = eng::newImageRect(&group, "images/wh_secretfishinglocation_water.png", kFullW, 190);
    water->x = kCentreX;
    water->y = 588;
    water->wobble = 40;
  }

  void arrive() override {
    ownLoop(sfx::kSeaWater, 0.3);
    const boat::SeaVisit visit = boat::visitSea();
    // Without writes nothing is played either. Otherwise they are saved before the animation, so
    // closing the game during a dive does not lose its result.
    if (visit.writes.empty()) return;
    boat::apply(visit.writes);
    saveGameData();
    if (visit.dive != boat::Dive::None) dive(visit.dive == boat::Dive::Catch);
    if (visit.arrival) sailIn();
  }

  // The claw goes down and comes up again, empty or with the catch.
  void dive(bool withCatch) {
    constexpr double kWait = 1000, kDown = 1000, kPause = 1000, kUp = 1000;
    constexpr double kDeep = 600, kRest = 320;
    // Input is held for the four stretches, 4000 ms in all, and the text of an empty dive comes
    // when the claw is up again.
    holdInput(kWait + kDown + kPause + kUp, [withCatch] {
      if (!withCatch) popText(boat::text::kEmptyDive);
    });
    later(kWait, [this, withCatch] {
      playSFX(sfx::kClaw);
      tween(chain_, {{Prop::MaskY, kDeep}}, {.time = kDown, .easing = eng::ease::inQuad});
      tween(claw1_, {{Prop::Y, kDeep}}, {.time = kDown, .easing = eng::ease::inQuad});
      const auto riser = withCatch ? claw2_ : claw1_;
      // The empty claw goes down in both cases. With a catch, the full claw appears at the same
      // depth once the descent ends and rises alone after the pause, while the empty one stays
      // down.
      if (withCatch) {
        later(kDown, [this] {
          claw2_->y = kDeep;
          claw2_->alpha = 1;
        });
      }
      tween(chain_, {{Prop::MaskY, kRest}}, {.time = kUp, .delay = kDown + kPause, .easing = eng::ease::outQuad});
      tween(riser, {{Prop::Y, kRest}}, {.time = kUp, .delay = kDown + kPause, .easing = eng::ease::outQuad});
    });
  }

  // The boat and its claw slide in from the left.
  void sailIn() {
    constexpr double kWait = 1000, kSlide = 4000, kFrom = 400;
    holdInput(kWait + kSlide, [] {});
    // Boat and claw are separate objects with different homes, the boat's centre at kCentreX and
    // the claw group's origin at 0. Both start 400 to the left, and the slide's target, the
    // current x + 400, brings each back to its own home, so the offsets must be set before the
    // loop.
    boat_->alpha = claw_->alpha = 0;
    boat_->x = kCentreX - kFrom;
    claw_->x = -kFrom;
    for (const eng::ObjectPtr& o : {eng::ObjectPtr(boat_), eng::ObjectPtr(claw_)}) {
      tween(o, {{Prop::Alpha, 1}}, {.time = 500, .delay = kWait});
      tween(o, {{Prop::X, o->x + kFrom}}, {.time = kSlide, .delay = kWait, .easing = eng::ease::outQuad});
    }
  }

  std::shared_ptr<eng::Image> boat_, claw1_, claw2_;
  std::shared_ptr<eng::Group> claw_, chain_;
};

// ----- the approach -----

class Approach : public WorldScene {
 public:
  Approach() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kApproach;
    // The hour is read once, when the scene is made; a checkTime() of 2 would give
    // images/wh_secretisland_approach_bg_2.jpg.
    s.background = Background::fixed(byHour("wh_secretisland_approach"));
    s.clouds = Clouds::town(60, 0.4, "images/wh_secretisland_approach_cloudmask.jpg");
    s.layers = {Layer::Own, Layer::Clouds};
    s.exits = {changeExit(scene::kIsland1)};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    // With a border of 1 a frame takes 648 by 328 of the sheet, so 1944 by 1312 holds 3 columns
    // and 4 rows, the 12 frames. At 1200 ms a round, a frame lasts 100 ms.
    auto water = eng::newSprite(maskedGroup(group, "images/wh_secretisland_approach_watermask.jpg").get(),
                                {.path = "images/wh_imagesheet_islandapproachwater.jpg", .frameWidth = 646, .frameHeight = 326, .numFrames = 12, .border = 1, .sheetWidth = 1944, .sheetHeight = 1312},
                                {{.name = "normal", .start = 1, .count = 12, .time = 1200}});
    water->x = kCentreX;
    water->y = kCentreY;
    water->xScale = water->yScale = 2.1;
    water->alpha = 0.8;
    playUntilCleanUp(water);
  }

  // The island comes closer; island 1 then plays the boat's arrival, which is still pending.
  void arrive() override {
    constexpr double kMs = 4000;
    holdInput(kMs, [this] { leaveTo(scene::kIsland1, "fade"); });
    // Scaling spreads the picture from the group's origin, so the shift to the left balances it: a
    // point at x 400 ends at 1.1 * 400 - 40 = 400. The zoom lasts as long as the hold, which then
    // leaves for the island.
    tween(groupPtr(), {{Prop::X, -40}, {Prop::XScale, 1.1}, {Prop::YScale, 1.1}},
          {.time = kMs, .easing = eng::ease::outQuad});
  }
};

}  // namespace

void registerSeaScenes() {
  scenes().add(scene::kOpenSea, [] { return std::make_unique<OpenSea>(); });
  scenes().add(scene::kApproach, [] { return std::make_unique<Approach>(); });
}

}  // namespace wh::coast::island
