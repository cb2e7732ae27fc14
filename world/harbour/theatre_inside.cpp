// The theatre's inside: hallway 1 behind the inner doors, hallway 2 with the janitor's door, the
// stairs up to the projection booth, the auditorium empty before 8 p.m. and full from 8. The hour
// decides the pictures, the auditorium door, the booth door and the crowd; the film's state
// decides the reels, the projector's light and sound, and the screen.
#include "world/harbour/theatre_inside.h"

#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::cinema {

HourRules rulesAt(int hour) {
  const bool show = hour == kFullHouseHour;
  const bool evening = hour >= kFullHouseHour;
  return {
      .hallwayPicture = evening ? "images/wh_movietheatre_hallway1_bg2.jpg" : "images/wh_movietheatre_hallway1_bg1.jpg",
      .auditorium = evening ? scene::kFullAuditorium : scene::kEmpty,
      .hallwayCrowd = show ? sfx::kCrowdInHallway : 0,
      .auditoriumCrowd = show ? sfx::kCrowdInAuditorium : 0,
      .topOfStairsPicture =
          evening ? "images/wh_movietheatre_topofstairs_bg2.jpg" : "images/wh_movietheatre_topofstairs_bg1.jpg",
      .boothOpen = !evening,
      .fullPicture = hour >= kLateHour ? "images/wh_movietheatre_full_bg2.jpg" : "images/wh_movietheatre_full_bg.jpg",
      .afterPrizeText = hour >= kLateHour ? text::kAfterTheLateShow : text::kAfterTheShow,
  };
}

HourRules rulesNow() { return rulesAt(checkTime()); }

int blockFace(int block) {
  const Value& v = gameData[slot::kJanitorBlock1 + block - 1];
  if (!v.isNumber()) return 1;
  const double face = v.number();
  return face >= 1 && face <= kFaces && face == double(int(face)) ? int(face) : 1;
}

namespace {
using namespace kit;

Hotspot at(At p, double w, double h, Action action, Claim claim = Claim::WhenActing) {
  return {.w = w, .h = h, .x = p.x, .y = p.y, .claim = claim, .action = std::move(action)};
}

Action poster(int n) { return zoom(scene::posterScene(n)); }
constexpr double kPosterW = 120, kPosterH = 180;

bool filmLoaded() { return gameData[slot::kFilmLoaded].truthy(); }
const Condition kCrowdPlays = [] { return rulesNow().hallwayCrowd > 0; };
// Hallway 1's ways to the lobby and to hallway 2 leave the crowd behind.
const std::vector<LoopStop> kLeaveTheCrowd = {{.name = sfx::kCrowd, .when = kCrowdPlays}};

// ----- hallway 1 -----

SceneSpec hallway1Table() {
  const HourRules rules = rulesNow();
  SceneSpec s;
  s.name = scene::kHallway1;
  s.background = Background::fixed(rules.hallwayPicture);
  s.hotspots = {
      at(hallway1::kPoster12, kPosterW, kPosterH, poster(12)),
      at(hallway1::kPoster13, kPosterW, kPosterH, poster(13)),
      at(hallway1::kPassage, 300, 400, walk(scene::kHallway2, sfx::kFootsteps, kLeaveTheCrowd)),
      at(hallway1::kAuditoriumDoor, 260, 460,
         eitherWay([] { return rulesNow().auditorium == scene::kFullAuditorium; }, walkExit(scene::kFullAuditorium, sfx::kFootsteps),
                   walkExit(scene::kEmpty, sfx::kFootsteps))),
      bottomStrip(walk(scene::kLobby, sfx::kInnerDoors, kLeaveTheCrowd)),
  };
  s.ambience = {{.name = sfx::kCrowd, .factor = sfx::kCrowdInHallway, .plays = kCrowdPlays}};
  s.mapLocation = map::kHallway1;
  return s;
}

// ----- hallway 2 -----

SceneSpec hallway2Table() {
  SceneSpec s;
  s.name = scene::kHallway2;
  s.background = Background::fixed("images/wh_movietheatre_hallway2_bg.jpg");
  constexpr double kPosterW2 = 140, kPosterH2 = 220;
  s.hotspots = {
      at(hallway2::kPoster4, kPosterW2, kPosterH2, poster(4)),
      at(hallway2::kPoster5, kPosterW2, kPosterH2, poster(5)),
      at(hallway2::kPoster7, kPosterW2, kPosterH2, poster(7)),
      at(hallway2::kPoster6, kPosterW2, kPosterH2, poster(6)),
      at(hallway2::kPassage, 240, 400, walk(scene::kBottomOfStairs, sfx::kFootsteps)),
      at(hallway2::kJanitorDoor, 120, 400, walk(scene::kJanitor, sfx::kFootsteps)),
      bottomStrip(walk(scene::kHallway1, sfx::kFootsteps)),
  };
  s.mapLocation = map::kHallway2;
  return s;
}

// ----- the bottom of the stairs -----

SceneSpec stairsTable() {
  SceneSpec s;
  s.name = scene::kBottomOfStairs;
  s.background = Background::fixed("images/wh_movietheatre_bottomofstairs_bg.jpg");
  s.hotspots = {at(stairs::kStairs, 1000, 480, walk(scene::kTopOfStairs, sfx::kStairsUp))};
  // Over the stairs: a tap on a poster opens it, and the change holds input, so the stairs
  // beneath do not act.
  for (size_t i = 0; i < stairs::kPosters.size(); ++i)
    s.hotspots.push_back(at(stairs::kPosters[i], 160, 160, poster(stairs::kPosterNumbers[i])));
  s.hotspots.push_back(bottomStrip(walk(scene::kHallway2, sfx::kFootsteps)));
  s.mapLocation = map::kBottomOfStairs;
  return s;
}

// ----- the film reels, through the booth door and on the projector -----

constexpr const char* kEmptyReels = "images/wh_movietheatre_projectionbooth_emptyreels.png";
// The reels' perspective: the top-left corner 10 down, the top-right 20 up, the bottom-right 5
// down.
constexpr eng::Corners kReelSkew{.y1 = 10, .y3 = 5, .y4 = -20};

SpriteLoop runningReels(At p, double xScale, double yScale) {
  return {.sheet = {.path = "images/wh_imagesheet_filmreels.png", .frameWidth = 254, .frameHeight = 126,
                    .numFrames = 36, .sheetWidth = 2048, .sheetHeight = 640},
          .time = 1200,
          .x = p.x,
          .y = p.y,
          .playsFromStart = false,
          .xScale = xScale,
          .yScale = yScale,
          .corners = kReelSkew};
}

// The empty reels at the running reels' place, scale and perspective; once the film runs, the
// running reels take their place and play until cleanUp().
std::shared_ptr<eng::Image> buildEmptyReels(eng::Group& parent, const SpriteLoop& loop) {
  auto empty = eng::newImage(&parent, kEmptyReels, loop.x, loop.y);
  empty->xScale = loop.xScale;
  empty->yScale = loop.yScale;
  empty->corners = loop.corners;
  return empty;
}
void showReels(KitScene& scene, eng::Image& empty, const std::shared_ptr<eng::Sprite>& running, bool filmRuns) {
  empty.alpha = filmRuns ? 0 : 1;
  running->alpha = filmRuns ? 1 : 0;
  if (filmRuns) scene.playUntilCleanUp(running);
}

// ----- the top of the stairs -----

const Exit kIntoTheBooth = walkExit(scene::kBooth, sfx::kFootsteps);

constexpr At kReelsThroughDoor{500, 200};

class TopOfStairs : public WorldScene {
 public:
  TopOfStairs() : WorldScene(table()) {}

 private:
  static bool reelsRun() { return rulesNow().boothOpen && filmLoaded(); }

  static SceneSpec table() {
    const HourRules rules = rulesNow();
    SceneSpec s;
    s.name = scene::kTopOfStairs;
    s.background = Background::fixed(rules.topOfStairsPicture);
    s.lights = Lights{.lamps = {{kCentreX, kCentreY, 1}},
                      .picture = "images/wh_movietheatre_topofstairs_light.jpg",
                      .alpha = 0,
                      .range = kCandleFlicker,
                      .blend = eng::BlendMode::Normal,
                      .flickers = reelsRun};
    s.layers = {Layer::Lights, Layer::Own};
    const Action boothDoor{[](WorldScene& top, const Hotspot&) {
                             if (rulesNow().boothOpen) return top.take(kIntoTheBooth);
                             popText(text::kBoothLocked);
                             return true;
                           },
                           {kIntoTheBooth}};
    s.hotspots = {
        at(topofstairs::kPosters18And19, 220, 260, zoom(scene::kPosters1819)),
        at(topofstairs::kPoster20, 140, 240, poster(20)),
        at(topofstairs::kPoster25, 140, 180, poster(25)),
        at(topofstairs::kBoothDoor, 260, 440, boothDoor),
        bottomStrip(walk(scene::kBottomOfStairs, sfx::kStairsDown)),
    };
    s.mapLocation = map::kTopOfStairs;
    return s;
  }

  // Through the booth door: the empty reels, or the running film; nothing from 8 p.m.
  void buildOwn(eng::Group& group) override {
    auto door = maskedGroup(group, "images/wh_movietheatre_topofstairs_doormask.jpg");
    const SpriteLoop loop = runningReels(kReelsThroughDoor, 0.3, 0.5);
    empty_ = buildEmptyReels(*door, loop);
    running_ = buildSprite(*door, loop);
  }

  void arrive() override {
    showReels(*this, *empty_, running_, reelsRun());
    if (!rulesNow().boothOpen) empty_->alpha = 0;
  }

  std::shared_ptr<eng::Image> empty_;
  std::shared_ptr<eng::Sprite> running_;
};

// ----- the projection booth -----

constexpr At kReelsOnProjector{700, 250};

class Booth : public WorldScene {
 public:
  Booth() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBooth;
    s.background = Background::fixed("images/wh_movietheatre_projectionbooth_bg.jpg");
    s.lights = Lights{.lamps = {{kReelsOnProjector.x, kReelsOnProjector.y, 1}},
                      .picture = "images/wh_movietheatre_projectionbooth_light.png",
                      .alpha = 0,
                      .range = kCandleFlicker,
                      .blend = eng::BlendMode::Add,
                      .flickers = filmLoaded};
    // The empty reels lie under the light, the running reels above it.
    s.sprites = {runningReels(kReelsOnProjector, 0.55, 1)};
    s.layers = {Layer::Own, Layer::Lights, Layer::Sprites};
    s.hotspots = {
        at(booth::kPoster22, kPosterW, kPosterH, poster(22)),
        at(booth::kPoster23, kPosterW, kPosterH, poster(23)),
        at(booth::kPoster21, kPosterW, kPosterH, poster(21)),
        at(booth::kProjector, 420, 420, onlyWhile([] { return !filmLoaded(); }, zoom(scene::kProjector))),
        bottomStrip(walk(scene::kTopOfStairs, sfx::kFootsteps, {{.name = sfx::kProjector, .when = filmLoaded}})),
        // Last: where the projector and the strip meet, the poster takes the touch.
        at(booth::kPoster24, 160, 200, poster(24)),
    };
    s.ambience = {{.name = sfx::kProjector, .factor = sfx::kProjectorInBooth, .plays = filmLoaded}};
    s.mapLocation = map::kBooth;
    return s;
  }

  void buildOwn(eng::Group& group) override { empty_ = buildEmptyReels(group, spec().sprites.front()); }
  void arrive() override { showReels(*this, *empty_, sprites().front(), filmLoaded()); }

  std::shared_ptr<eng::Image> empty_;
};

// ----- the auditorium, empty -----

bool filmOnScreen() { return filmLoaded() && !gameData[slot::kFilmWatched].truthy(); }

class EmptyAuditorium : public WorldScene {
 public:
  EmptyAuditorium() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kEmpty;
    s.place = "wh_movietheatre_auditorium";
    s.background = Background::fixed("images/wh_movietheatre_empty_bg.jpg");
    s.overlays = {
        {.picture = "images/wh_movietheatre_empty_bg2.jpg", .shows = filmOnScreen},
        {.picture = "images/wh_movietheatre_empty_bg3.jpg",
         .shows = allOf({isSet(slot::kFilmLoaded), isSet(slot::kFilmWatched)})},
    };
    s.layers = {Layer::Overlays};
    s.hotspots = {
        at(auditorium::kPoster15, kPosterW, 200, poster(15)),
        at(auditorium::kPoster14, kPosterW, 200, poster(14)),
        at(auditorium::kPoster26, kPosterW, 200, poster(26)),
        at(auditorium::kScreen, 560, 260, onlyWhile(filmOnScreen, zoom(scene::kScreen))),
        bottomStrip(walk(scene::kHallway1, sfx::kFootsteps)),
    };
    s.mapLocation = map::kAuditorium;
    return s;
  }

  // The page the glasses unlock is noted here too: a game closed during the glasses' effect has
  // saved the film as watched but not yet noted the page, and the screen is not offered again.
  void arrive() override {
    if (gameData[slot::kFilmWatched].truthy() && hasHud()) hud().takeNote(kJournalPage);
  }
};

// ----- the auditorium, full -----

// The clerk's last talk first, then the seat with the prize, then the hour's text.
Action auditorium() {
  return firstChoice({{[] { return !(gameData[slot::kCinemaClerkStage] == theatre::stage::kLastTalkHeld); },
                       zoomToTalk(scene::kClerk6)},
                      {isNotSet(slot::kPrizeEnvelopeTaken), zoom(scene::kSeat)},
                      {always(), [](WorldScene&, const Hotspot&) {
                         popText(rulesNow().afterPrizeText);
                         return true;
                       }}});
}

// With the prize in hand the festival ticket and the costume have served: both leave the
// satchel on the way out (nothing changes when they are gone already).
const Exit kOutToTheHallway = walkExit(scene::kHallway1, sfx::kFootsteps);

bool leaveAuditorium(WorldScene& full, const Hotspot&) {
  if (gameData[slot::kPrizeEnvelopeTaken].truthy()) {
    updateInventory(invName(item::kFestivalTicket), 0);
    updateInventory(invName(item::kAlienCostume), 0);
  }
  return full.take(kOutToTheHallway);
}

SceneSpec fullTable() {
  const HourRules rules = rulesNow();
  SceneSpec s;
  s.name = scene::kFullAuditorium;
  s.place = "wh_movietheatre_auditorium";
  s.background = Background::fixed(rules.fullPicture);
  s.hotspots = {
      wholePicture(Claim::WhenActing, auditorium()),
      bottomStrip({leaveAuditorium, {kOutToTheHallway}}),
  };
  s.ambience = {{.name = sfx::kCrowd,
                 .factor = sfx::kCrowdInAuditorium,
                 .plays = [] { return rulesNow().auditoriumCrowd > 0; }}};
  s.mapLocation = map::kAuditorium;
  return s;
}
}  // namespace

void registerInsideScenes() {
  scenes().add(scene::kHallway1, [] { return std::make_unique<WorldScene>(hallway1Table()); });
  scenes().add(scene::kHallway2, [] { return std::make_unique<WorldScene>(hallway2Table()); });
  scenes().add(scene::kBottomOfStairs, [] { return std::make_unique<WorldScene>(stairsTable()); });
  scenes().add(scene::kTopOfStairs, [] { return std::make_unique<TopOfStairs>(); });
  scenes().add(scene::kBooth, [] { return std::make_unique<Booth>(); });
  scenes().add(scene::kEmpty, [] { return std::make_unique<EmptyAuditorium>(); });
  scenes().add(scene::kFullAuditorium, [] { return std::make_unique<WorldScene>(fullTable()); });
}

}  // namespace wh::harbour::cinema

namespace wh::harbour {
void registerTheatreInsideScenes() {
  cinema::registerInsideScenes();
  cinema::registerJanitorScenes();
  cinema::registerFilmScenes();
}
}  // namespace wh::harbour
