// The pirate museum's close-ups: the ticket scanner at the door, the flag's display case, the
// rack whose wheel raises the case's glass, the basement's lever, the windmill banner, and the
// docent's two talks (the greeting and the legend of the town).
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/museum.h"

namespace wh::town::museum {

using namespace kit;
using eng::Prop;

namespace {

// ----- the ticket scanner -----

// The ticket is drawn in, shaking as the scanner pulls it, and a check light flashes twice.
constexpr double kTicketStartX = 835, kTicketStartY = 900;
constexpr double kTicketFadeMs = 300;
constexpr double kTicketInX = 650, kTicketInY = 600, kTicketInMs = 1000;
constexpr double kTicketDrawnX = 465, kTicketDrawnY = 300, kTicketDrawnMs = 2000;
constexpr double kTicketShake = 2;  // each frame -2, 0 or +2 on each axis
constexpr double kInsertionMs = 3500;
struct Flash {
  double at, alpha, ms;
};
constexpr Flash kCheckFlashes[] = {{3100, 1, 50}, {3150, 0, 50}, {3250, 1, 100}};

class Scanner : public WorldScene {
 public:
  Scanner() : WorldScene(table()) {}

 protected:
  void build(eng::Group& group) override {
    WorldScene::build(group);
    // The ticket shakes in a group of its own, inside the mask that hides it behind the slot.
    auto slot = maskedGroup(group, "images/wh_closeup_piratemuseumscanner_ticketmask.jpg");
    shake_ = eng::newGroup(slot.get());
    ticket_ = eng::newImage(shake_.get(), "images/wh_closeup_piratemuseumscanner_ticket.png", kTicketStartX,
                            kTicketStartY);
    ticket_->alpha = 0;
  }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kScanner;
    s.background = Background::fixed("images/wh_closeup_piratemuseumscanner_bg.jpg");
    s.overlays = {{"images/wh_closeup_piratemuseumscanner_check.jpg", 532, 313, [] { return false; }}};
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& scanner, const Hotspot& spot) {
      if (gameData[slot::kTicketScanned].truthy()) return false;
      decideItem(scanner, spot,
                 {.nothingSelected = [](WorldScene&, const Hotspot&) { popText(text::kScannerWantsTicket); },
                  .steps = {{item::kPirateMuseumTicket,
                             [](WorldScene& s, const Hotspot&) { static_cast<Scanner&>(s).insert(); }}}});
      return true;
    })};
    s.exits = {throughTheFrontDoor()};  // once the ticket is in
    return s;
  }

  void insert() {
    updateInventory(invName(item::kPirateMuseumTicket), 0);
    gameData[slot::kTicketScanned] = true;
    advanceClockAndSave();
    solveHint(hint::kScanTheTicket);
    playSFX(sfx::kInsertTicket);
    holdInput(kInsertionMs, [this] { take(throughTheFrontDoor()); });
    tween(ticket_, {{Prop::Alpha, 1}}, {.time = kTicketFadeMs});
    tween(ticket_, {{Prop::X, kTicketInX}, {Prop::Y, kTicketInY}},
          {.time = kTicketInMs, .easing = eng::ease::outQuad, .onComplete = [this] { drawIn(); }});
    auto check = overlay(0).shared_from_this();
    for (const Flash& f : kCheckFlashes)
      later(f.at, [this, check, f] { tween(check, {{Prop::Alpha, f.alpha}}, {.time = f.ms}); });
  }

  // The scanner takes hold of the ticket: it shakes until it is all the way in.
  void drawIn() {
    const eng::ListenerId shaking = eachFrame([this](double) {
      auto& random = eng::engine().random();
      shake_->x = kTicketShake * random.range(-1, 1);
      shake_->y = kTicketShake * random.range(-1, 1);
    });
    tween(ticket_, {{Prop::X, kTicketDrawnX}, {Prop::Y, kTicketDrawnY}},
          {.time = kTicketDrawnMs, .onComplete = [this, shaking] {
             removeEachFrame(shaking);
             shake_->x = shake_->y = 0;
           }});
  }

  std::shared_ptr<eng::Group> shake_;
  std::shared_ptr<eng::Image> ticket_;
};

// ----- the rack and the lever: turned once, then back to the place that shows the result -----

struct Piece {
  std::string picture;
  double x, y;
  double w = 0, h = 0;  // 0: the picture's own size
  double anchorX = 0.5, anchorY = 0.5;
  std::string mask = "";
};

struct TurnOnce {
  std::string name;
  std::string background;
  std::vector<Piece> pieces;  // turned together
  int doneSlot;
  const char* sound;
  double angle;
  const char* returnTo;
};

// To the angle in 1000 ms, back from 1300 ms in 1000 ms; the close-up leaves as it comes to rest.
constexpr double kTurnMs = 1000, kTurnBackAtMs = 1300, kTurnBackMs = 1000;

class TurnCloseUp : public WorldScene {
 public:
  explicit TurnCloseUp(const TurnOnce& turn) : WorldScene(table(turn)), turn_(turn) {}

  eng::Image& piece(size_t i) { return *pieces_.at(i); }

 protected:
  void build(eng::Group& group) override {
    WorldScene::build(group);
    for (const Piece& p : turn_.pieces) {
      eng::Group* parent = p.mask.empty() ? &group : maskedGroup(group, p.mask).get();
      auto img = p.w > 0 ? eng::newImageRect(parent, p.picture, p.w, p.h) : eng::newImage(parent, p.picture, 0, 0);
      img->anchorX = p.anchorX;
      img->anchorY = p.anchorY;
      img->x = p.x;
      img->y = p.y;
      pieces_.push_back(img);
    }
  }

 private:
  static SceneSpec table(const TurnOnce& turn) {
    SceneSpec s;
    s.name = turn.name;
    s.background = Background::fixed(turn.background);
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& scene, const Hotspot&) {
      return static_cast<TurnCloseUp&>(scene).turn();
    })};
    s.exits = {changeExit(turn.returnTo)};
    return s;
  }

  bool turn() {
    if (gameData[turn_.doneSlot].truthy()) return false;
    gameData[turn_.doneSlot] = true;
    advanceClockAndSave();
    playSFX(turn_.sound);
    for (const auto& p : pieces_) {
      tween(p, {{Prop::Rotation, turn_.angle}}, {.time = kTurnMs, .easing = eng::ease::inBounce});
      later(kTurnBackAtMs,
            [this, p] { tween(p, {{Prop::Rotation, 0}}, {.time = kTurnBackMs, .easing = eng::ease::outBounce}); });
    }
    holdInput(kTurnBackAtMs + kTurnBackMs, [this] {
      for (const auto& p : pieces_) p->rotation = 0;
      leaveTo(turn_.returnTo, "fade");
    });
    return true;
  }

  TurnOnce turn_;
  std::vector<std::shared_ptr<eng::Image>> pieces_;
};

TurnOnce rack() {
  return {scene::kRack,
          "images/wh_closeup_piratemuseumrack_bg.jpg",
          {{"images/wh_closeup_piratemuseumrack_shadow.png", 490, 300, 550, 550},
           {"images/wh_closeup_piratemuseumrack_wheel.png", 480, 280}},
          slot::kWheelTurned,
          sfx::kTurnWheel,
          -22,
          scene::kHall};
}

TurnOnce lever() {
  return {scene::kLever,
          "images/wh_closeup_piratemuseumlever_bg.jpg",
          {{"images/wh_closeup_piratemuseumlever_lever.png", 515, 218, 0, 0, 0.945, 161.0 / 174,
            "images/wh_closeup_piratemuseumlever_levermask.jpg"}},
          slot::kLeverPulled,
          sfx::kPullLever,
          -45,
          scene::kBasement};
}

// ----- the flag's display case -----

// Behind its glass the case tells the town's legend, once and while the museum is open; with the
// glass raised it gives up the flag.
Action closedCase() {
  const Condition open = [] { return checkTime() < kClosingHour; };
  return firstChoice({{allOf({open, isNotSet(slot::kLegendHeard)}), zoomToTalk(scene::kLegend)},
                      {always(), showText(text::kCaseLocked)}});
}

SceneSpec flagCase() {
  if (gameData[slot::kGlassRaised].truthy())
    return itemCloseUp({.name = scene::kFlagCase,
                        .background = "images/wh_closeup_flagdisplaycase_bg2.jpg",
                        .takenPicture = "images/wh_closeup_flagdisplaycase_flag.jpg",
                        .takenSlot = slot::kTatteredFlagTaken,
                        .itemRow = item::kTatteredFlag,
                        .textRow = text::kFlagTaken,
                        .alsoSets = [] { solveHint(hint::kTakeTheFlag); }});
  SceneSpec s;
  s.name = scene::kFlagCase;
  s.background = Background::fixed("images/wh_closeup_flagdisplaycase_bg1.jpg");
  s.hotspots = {wholePicture(Claim::WhenActing, closedCase())};
  return s;
}

// ----- the talks -----

constexpr const char* kDocentPicture = "images/wh_closeup_piratemuseumdocent_bg.jpg";

TalkSpec docent() {
  return {.background = kDocentPicture,
          .lines = {{text::kDocentHello}, {text::kDocentAgain}},
          .writes = {{slot::kDocentStage, kDocentTalkHeld}},
          .destination = scene::kHall};
}

// The picture each line of the legend brings, from the second line on; each comes in over the
// ones before it.
constexpr const char* kLegendPictures[] = {
    "images/wh_closeup_legendofwrenhollow_bg2.jpg",  "images/wh_closeup_legendofwrenhollow_bg3.jpg",
    "images/wh_closeup_legendofwrenhollow_bg4.jpg",  "images/wh_closeup_legendofwrenhollow_bg5.jpg",
    "images/wh_shipwreck_exterior_bg_8.jpg",         "images/wh_closeup_legendofwrenhollow_bg7.jpg",
    "images/wh_closeup_legendofwrenhollow_bg8.jpg",  kDocentPicture,
    "images/wh_closeup_legendofwrenhollow_bg2.jpg",  "images/wh_closeup_legendofwrenhollow_bg11.jpg",
    kDocentPicture,
};
constexpr double kLegendPictureMs = 500;
static_assert(std::size(kLegendPictures) == text::kLegendLast - text::kLegendFirst);

TalkSpec legend() {
  TalkSpec t{.background = kDocentPicture, .writes = {{slot::kLegendHeard, true}}, .destination = scene::kHall};
  t.lines.push_back({text::kLegendFirst});
  for (size_t i = 0; i < std::size(kLegendPictures); ++i) {
    t.pictures.push_back(kLegendPictures[i]);
    t.lines.push_back({text::kLegendFirst + 1 + int(i), {fade(i + 1, 1, kLegendPictureMs)}});
  }
  return t;
}

}  // namespace

void registerMuseumCloseUps() {
  scenes().add(scene::kScanner, [] { return std::make_unique<Scanner>(); });
  scenes().add(scene::kRack, [] { return std::make_unique<TurnCloseUp>(rack()); });
  scenes().add(scene::kLever, [] { return std::make_unique<TurnCloseUp>(lever()); });
  scenes().add(scene::kFlagCase, [] { return std::make_unique<WorldScene>(flagCase()); });
  scenes().add(scene::kBanner, [] {
    return std::make_unique<WorldScene>(clueCloseUp({.name = scene::kBanner,
                                                     .background = "images/wh_closeup_windmillbanner_bg.jpg",
                                                     .page = "page1",
                                                     .seenSlot = slot::kBannerSeen}));
  });
  addTalk(scene::kDocentTalk, docent);
  addTalk(scene::kLegend, legend);
}

}  // namespace wh::town::museum
