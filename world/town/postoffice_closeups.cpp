// The post office's close-ups apart from its two puzzles: the postal clerk's three talks, the
// package on the counter, the desk with its clock and stamps, the poster, the opened mailbox, and
// the box of crackers dropping into its box and being taken.
#include "shell/globals.h"
#include "shell/sound.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/postoffice.h"

namespace wh::town::postoffice {

namespace {
using namespace kit;
using eng::Prop;

constexpr const char* kClerkPicture1 = "images/wh_closeup_postalclerk_bg1.jpg";
constexpr const char* kClerkPicture2 = "images/wh_closeup_postalclerk_bg2.jpg";
constexpr const char* kCrackersPicture = "images/wh_closeup_postofficebox_crackers.jpg";

// ----- the clerk's talks -----

TalkSpec clerk1() {
  return {.background = kClerkPicture1,
          .lines = {{258}, {259}, {260}, {261}},
          .writes = {{slot::kClerkStage, stage::kPackageWaits}},
          .destination = scene::kPackage};
}

// Follows the package by itself; the package close-up has already moved the stage on.
TalkSpec clerk2() {
  return {.background = kClerkPicture2,
          .pictures = {kClerkPicture1},
          .lines = {{264}, {265}, {266, {fade(1, 1, 300, 1000)}}},
          .destination = scene::kInterior};
}

TalkSpec clerk3() {
  return {.background = kClerkPicture2,
          .lines = {{267}, {268}, {269}},
          .writes = {{slot::kClerkStage, stage::kDone}},
          .destination = scene::kInterior,
          .handOver = HandOver{slot::kNoteHandedOver, slot::kClerkStage}};
}

// ----- the take close-ups -----

ItemCloseUp package() {
  return {.name = scene::kPackage,
          .background = "images/wh_closeup_package_bg.jpg",
          .takenPicture = "images/wh_closeup_package_package.jpg",
          .takenSlot = slot::kPackageTaken,
          .itemRow = item::kMysteriousPackage,
          .textRow = text::kPackageTaken,
          .alsoSets = [] { gameData[slot::kClerkStage] = stage::kDeliveryDue; },
          // The clerk's advice follows; the change of scene clears the message.
          .talkAfter = TalkAfter{scene::kClerk2}};
}

ItemCloseUp poster() {
  return {.name = scene::kPoster,
          .background = "images/wh_closeup_mailboxposter_bg.jpg",
          .takenPicture = "images/wh_closeup_mailboxposter_poster.jpg",
          .takenSlot = slot::kPosterTaken,
          .itemRow = item::kMailboxPoster,
          .textRow = text::kPosterTaken};
}

ItemCloseUp openMailbox() {
  return {.name = scene::kOpenMailbox,
          .background = "images/wh_closeup_mailbox2_bg.jpg",
          .takenPicture = "images/wh_closeup_mailbox2_hat.jpg",
          .takenSlot = slot::kHatTaken,
          .itemRow = item::kOldPirateHat,
          .textRow = text::kHatTaken};
}

ItemCloseUp crackers() {
  return {.name = scene::kBox2,
          .background = "images/wh_closeup_postofficebox_bg.jpg",
          .takenPicture = kCrackersPicture,
          .takenSlot = slot::kCrackersTaken,
          .itemRow = item::kBoxOfCrackers,
          .textRow = text::kCrackersTaken};
}

// ----- the desk -----

// The stamps are taken from their own area; the picture shows them while they lie there.
const ItemCloseUp kStamps{.name = scene::kDesk,
                          .takenSlot = slot::kStampsTaken,
                          .itemRow = item::kSheetOfStamps,
                          .textRow = text::kStampsTaken};

SceneSpec desk() {
  SceneSpec s;
  s.name = scene::kDesk;
  s.background = Background::fixed("images/wh_closeup_postofficedesk_bg.jpg");
  s.hands = ClockHands{.x = 478, .y = 190, .alpha = 0.9,
                       .hourPicture = "images/wh_closeup_postofficedesk_hourhand.png",
                       .minutePicture = "images/wh_closeup_postofficedesk_minutehand.png",
                       .hourPivot = 38.0 / 45, .minutePivot = 33.0 / 37};
  s.overlays = {{"images/wh_closeup_postofficedesk_stamps.png", kCentreX, kCentreY, isNotSet(slot::kStampsTaken)}};
  s.layers = {Layer::Hands, Layer::Overlays};
  s.hotspots = {
      wholePicture(Claim::WhenActing, showText(text::kTidyDesk)),
      {.w = 320, .h = 320, .x = 480, .y = 180, .claim = Claim::WhenActing, .action = showText(text::kTheTimeIs), .rotation = 0, .ellipse = true},
      // Over the clock where the two meet; once the stamps are gone the touch passes on.
      {.w = 480, .h = 300, .x = 670, .y = 370, .claim = Claim::WhenActing,
       .action = [](WorldScene& d, const Hotspot&) { return takeItem(d, kStamps, d.overlay(0), 0); }, .rotation = 4},
  };
  return s;
}

// ----- the box of crackers drops into its box -----

class CrackersArrive : public WorldScene {
 public:
  CrackersArrive() : WorldScene(table()) {}

 private:
  static constexpr double kDropAfterMs = 1000, kFallMs = 1500, kLightAfterMs = 1200, kLightMs = 300;

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBox1;
    s.background = Background::fixed(kCrackersPicture);
    s.overlays = {{"images/wh_closeup_postofficebox_bg2.jpg", kCentreX, kCentreY, [] { return false; }},
                  {"images/wh_closeup_postofficebox_box.png", kCentreX, -kCentreY}};
    s.exits = {changeExit(scene::kBox2, "")};  // once the crackers have dropped
    return s;
  }

  // The box falls in and the light comes on as it lands; then the box close-up takes over at once.
  void arrive() override {
    holdInput(kDropAfterMs + kLightAfterMs + kLightMs, [this] { leaveTo(scene::kBox2, ""); });
    later(kDropAfterMs, [this] {
      playSFX(sfx::kDropCrackers);
      tween(overlay(1).shared_from_this(), {{Prop::Y, kCentreY}}, {.time = kFallMs, .easing = eng::ease::outBounce});
      tween(overlay(0).shared_from_this(), {{Prop::Alpha, 1}}, {.time = kLightMs, .delay = kLightAfterMs});
    });
  }
};
}  // namespace

void registerCloseUps() {
  addTalk(scene::kClerk1, clerk1);
  addTalk(scene::kClerk2, clerk2);
  addTalk(scene::kClerk3, clerk3);
  for (auto make : {package, poster, openMailbox, crackers}) {
    const ItemCloseUp c = make();
    scenes().add(c.name, [make] { return std::make_unique<WorldScene>(itemCloseUp(make())); });
  }
  scenes().add(scene::kDesk, [] { return std::make_unique<WorldScene>(desk()); });
  scenes().add(scene::kBox1, [] { return std::make_unique<CrackersArrive>(); });
}

}  // namespace wh::town::postoffice
