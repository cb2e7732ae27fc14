// The tattoo parlour's talks and close-ups: the artist's four talks and the customer's, the ink
// shelf, the fish horn that feeds the squid, the ink bottle, the squid tank, the chest tattoo, and
// outside the viewfinder and the view through it.
#include <algorithm>

#include "engine/core/engine.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/motion.h"
#include "world/kit/steps.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"
#include "world/town/tattoo.h"

namespace wh::town::tattoo {

namespace {
using namespace kit;
using eng::Prop;

// Builds the parlour's talks, close-ups and journal pages and registers them by scene name. They
// pass control by exits and share state through gameData. The main chain runs from the ink shelf
// to the artist's second talk, from the fed fish horn to his third, on to the ink bottle, and from
// the taken ink to his fourth. The horn and the viewfinder create their moving props in arrive,
// and their item actions store progress before animating them.
constexpr const char* kArtistPicture = "images/wh_closeup_tattooartist_bg1.jpg";
constexpr const char* kArtistInkPicture = "images/wh_closeup_tattooartist_bg2.jpg";
constexpr const char* kCustomerPicture = "images/wh_closeup_tattoocustomer_bg.jpg";
constexpr double kPictureFadeMs = 300;

// A masked group over the whole picture.
std::shared_ptr<eng::Group> maskedGroup(eng::Group* parent, const std::string& mask) {
  // Both callers pass a null parent and then insert the group themselves, to choose its depth. The
  // mask is placed after setMask because g->mask belongs to the mask set there.
  auto g = eng::newGroup(parent);
  g->setMask(mask);
  g->mask->x = kMaskX;
  g->mask->y = kMaskY;
  return g;
}

// ----- talks -----

// The talk about the inks also marks the parlour's hint solved.
class InksTalk : public Talk {
 public:
  using Talk::Talk;

 protected:
  // The base call must stay: it does the talk's normal ending, which this override would otherwise
  // replace.
  void finish() override {
    solveHint(hint::kVisitTheParlour);
    Talk::finish();
  }
};

// Once the stage is kInkTaken the artist in the front room no longer offers the bottle, and the
// hour decides whether the customer is there.
TalkSpec artist4() {
  return {.background = kArtistInkPicture,
          .pictures = {kCustomerPicture},
          .lines = {{204}, {205, {fade(1, 1, kPictureFadeMs)}}},
          .writes = {{slot::kTattooStage, stage::kInkTaken}},
          // Back to the room the chain was entered from.
          .chooseDestination =
              [] {
                // Read when the destination is chosen, not when the spec is built. A value other
                // than the front room gives the back room; both possible results must also stand
                // in chosenFrom.
                return userSettings[setting::kContinueScene] == scene::kFrontRoom ? scene::kFrontRoom
                                                                                    : scene::kBackRoom;
              },
          .chosenFrom = {scene::kFrontRoom, scene::kBackRoom},
          .handOver = HandOver{slot::kSquidInkTaken, slot::kTattooStage}};
}

void registerTalks() {
  // Leaves the stage at kNew. The greeting flag alone opens the doorway to the back room and turns
  // the artist's next answer into a line of text.
  addTalk(scene::kArtist1, [] {
    return TalkSpec{.background = kArtistPicture,
                    .lines = {{text::kGreeting}},
                    .writes = {{slot::kTattooGreetingHeard, true}},
                    .destination = scene::kFrontRoom};
  });
  // The two writes serve different places: the stage changes what the artist answers, and
  // kInksTalkHeard stops the back room from opening the ink shelf again.
  addTalk(
      scene::kArtist2,
      [] {
        return TalkSpec{.background = kArtistPicture,
                        .lines = {{197}, {198}, {199}},
                        .writes = {{slot::kTattooStage, stage::kInksExplained}, {slot::kInksTalkHeard, true}},
                        .destination = scene::kBackRoom};
      },
      [](TalkSpec s) { return std::make_unique<InksTalk>(std::move(s)); });
  addTalk(scene::kArtist3, [] {
    // The second picture starts to fade in after 1500 ms and is full at 1800.
    return TalkSpec{.background = kArtistPicture,
                    .pictures = {kArtistInkPicture},
                    .lines = {{202, {fade(1, 1, kPictureFadeMs, 1500)}}},
                    .writes = {{slot::kTattooStage, stage::kInkWaiting}},
                    .destination = scene::kInkBottle,
                    .handOver = HandOver{slot::kSquidFed, slot::kTattooStage}};
  });
  addTalk(scene::kArtist4, artist4);
  // Writes nothing itself. kChestTattooSeen is set when the destination is built, so a game closed
  // during this talk still has the customer to offer.
  addTalk(scene::kCustomer, [] {
    return TalkSpec{.background = kCustomerPicture, .lines = {{207}}, .destination = scene::kChestTattoo};
  });
}

// ----- the fish horn -----

class FishHorn : public WorldScene {
 public:
  FishHorn() : WorldScene(table()) {}

 private:
  // Rise and drop take 800 + 1000 = 1800 ms, so the talk's 2300 leave half a second after the fish
  // is gone. Lengthen the motion and this must grow too.
  static constexpr double kFeedMs = 2300, kRiseMs = 800, kDropMs = 1000;
  // The artist's talk once the squid has eaten.
  inline static const TalkAfter kSquidFed{scene::kArtist3, kFeedMs};

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kFishHorn;
    s.background = Background::fixed("images/wh_closeup_fishhorn_bg.jpg");
    // The cast to FishHorn holds because this private table is handed to no other scene than
    // FishHorn's own constructor.
    s.hotspots = {wholePicture(Claim::WhenActing,
                               useItem({[](WorldScene&, const Hotspot&) { popText(text::kFishHorn); },
                                        {{item::kOrangeRoughy, [](WorldScene& horn, const Hotspot&) { static_cast<FishHorn&>(horn).feed(); }}}}))};
    // The talk is opened from feed, not by the hotspot's action, so its exit is listed for the
    // scene itself.
    s.exits = {kSquidFed.exit()};
    return s;
  }

  // The fish lies below the picture, the horn's mouth (a masked group) above it.
  void arrive() override {
    fish_ = eng::newImage(nullptr, "images/wh_closeup_fishhorn_fish.png", 900, 1020);
    fish_->rotation = -25;
    // Index 1 puts the fish just above the background, still outside the masked group, so that its
    // rise is drawn whole.
    group().insertAt(1, fish_);
    mouth_ = maskedGroup(nullptr, "images/wh_closeup_fishhorn_fishmask.jpg");
    group().insertAt(2, mouth_);
  }

  // The fish is spent and the feeding saved before anything moves. A game closed during the
  // animation keeps both, and the artist's owed talk can then be heard in the front room.
  void feed() {
    updateInventory(invName(item::kOrangeRoughy), 0);
    gameData[slot::kSquidFed] = true;
    saveGameData();
    solveHint(hint::kFeedTheSquid);
    handOverToTalk(kSquidFed);
    playSFX(sfx::kFeedSquid);
    tween(fish_, {{Prop::X, 620}, {Prop::Y, 100}, {Prop::Rotation, -100}, {Prop::XScale, 0.8}, {Prop::YScale, 0.8}},
          {.time = kRiseMs, .easing = eng::ease::outQuad});
    // At the top of its arc, when the first tween has ended, the fish moves into the masked group,
    // so the drop is seen through the horn's mouth alone. Done earlier, the mask would cut the
    // rise as well.
    later(kRiseMs, [this] {
      mouth_->insert(fish_);
      tween(fish_, {{Prop::X, 380}, {Prop::Y, 1000}, {Prop::Rotation, -220}, {Prop::XScale, 0.6}, {Prop::YScale, 0.6}},
            {.time = kDropMs, .easing = eng::ease::inQuad});
    });
  }

  std::shared_ptr<eng::Image> fish_;
  std::shared_ptr<eng::Group> mouth_;
};

// ----- the chest tattoo and the view: pages of the journal, noted as they are built -----

class NotedCloseUp : public WorldScene {
 public:
  // The page name is kept as a bare pointer, so it must outlive the scene; both callers pass
  // constants.
  NotedCloseUp(SceneSpec spec, const char* page, std::function<void()> also = {})
      : WorldScene(std::move(spec)), page_(page), also_(std::move(also)) {}

 private:
  void arrive() override {
    // Without a HUD no note is taken, but the extra step below still runs.
    if (hasHud()) hud().takeNote(page_);
    // Tested because the view passes no extra step, and calling an empty std::function throws.
    if (also_) also_();
  }
  const char* page_;
  std::function<void()> also_;
};

std::unique_ptr<Scene> chestTattoo() {
  SceneSpec s = textCloseUp(scene::kChestTattoo, "images/wh_closeup_chesttattoo_bg.jpg", text::kChestTattoo);
  // Runs after the page is noted. The flag is set ahead of the save so that the same save holds
  // it.
  return std::make_unique<NotedCloseUp>(std::move(s), kChestTattooPage, [] {
    gameData[slot::kChestTattooSeen] = true;
    advanceClockAndSave();
  });
}

// Shared by the view and the viewfinder's own water.
constexpr double kWaterX = 480, kWaterY = 579;

std::unique_ptr<Scene> view() {
  SceneSpec s;
  s.name = scene::kView;
  s.overlays = {{"images/wh_closeup_viewfinderview_water.png", kWaterX, kWaterY, always(), 60},
                {"images/wh_closeup_viewfinderview_overlay.png", kCentreX, kCentreY}};
  // Noting this page is also what closes the viewfinder: its touch looks for the page and stops
  // leading here once it is found.
  return std::make_unique<NotedCloseUp>(std::move(s), kViewPage);
}

// ----- the viewfinder -----

class Viewfinder : public WorldScene {
 public:
  Viewfinder() : WorldScene(table()) {}

  // Both groups are null until arrive has built them.
  const std::shared_ptr<eng::Group>& token() const { return tokenGroup_; }
  const std::shared_ptr<eng::Group>& slotGroup() const { return slot_; }

 private:
  // The token's path: from 800, below the picture, up to 150 and down to rest at 550, while it
  // shrinks from four times its size to one.
  static constexpr double kTokenStartY = 800, kTokenTopY = 150, kTokenRestY = 550, kTokenScale = 4;
  // kOutMs counts from the drop. The token rests after 800 + 600 = 1400 ms, which leaves 1300 ms
  // before the view opens.
  static constexpr double kSequenceAfterMs = 500, kInMs = 800, kOutMs = 2700, kCoinSoundMs = 1200;
  static constexpr double kSpinStepMs = 200;
  static constexpr int kSpinSteps = 6;

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kViewfinder;
    Action insert = useItem({[](WorldScene&, const Hotspot&) { popText(text::kViewfinderNeedsToken); },
                             {{item::kViewfinderToken, [](WorldScene& viewfinder, const Hotspot&) { static_cast<Viewfinder&>(viewfinder).insertToken(); }}}});
    // A game closed between the token and the view has the token in but the view's page not yet
    // noted: a tap shows the view again. Once the page is noted the viewfinder is done with.
    auto touch = [insert](WorldScene& viewfinder, const Hotspot& spot) {
      // Until the token is in, a tap is handled as an item use: the right item starts the
      // sequence, otherwise a line of text is shown.
      if (!gameData[slot::kViewfinderTokenIn].truthy()) return insert(viewfinder, spot);
      const bool noted = std::find(unlockedJournalPages.begin(), unlockedJournalPages.end(), kViewPage) !=
                         unlockedJournalPages.end();
      return !noted && viewfinder.leaveTo(scene::kView, "fade");
    };
    // The wrapper hides the item action, so that action's exits are passed on by hand.
    s.hotspots = {wholePicture(Claim::WhenActing, {touch, insert.exits()})};
    s.exits = {changeExit(scene::kView)};  // once the token is in
    return s;
  }

  // Water and clouds share the sky's mask; the token waits below the picture, the slot's mask
  // above it.
  void arrive() override {
    const Clouds clouds = Clouds::closeUp("images/wh_closeup_viewfinder_cloudmask.jpg");
    auto sky = buildClouds(group(), clouds);
    auto water = eng::newImage(nullptr, "images/wh_closeup_viewfinder_water.png", kWaterX, kWaterY);
    water->wobble = 40;
    // The water must stay the sky's child 0: the drift loop below starts at 1 to leave it in
    // place.
    sky->insertAt(0, water);
    group().insertAt(1, sky);
    // Speed and path are copied into the callback because clouds is a local that ends with arrive.
    eachFrame([sky, speed = clouds.speed, path = clouds.path](double) {
      for (size_t i = 1; i < sky->numChildren(); ++i) driftCloud(*sky->child(i), speed, path);
    });

    // Two nested objects keep the motions apart: the group moves and shrinks while the coin inside
    // it flips. On one object both would drive the same YScale.
    tokenGroup_ = eng::newGroup(nullptr);
    tokenGroup_->x = kCentreX;
    tokenGroup_->y = kTokenStartY;
    tokenGroup_->xScale = tokenGroup_->yScale = kTokenScale;
    tokenGroup_->alpha = 0;
    coin_ = eng::newImage(tokenGroup_.get(), "images/wh_closeup_viewfinder_token.png", 0, 0);
    group().insertAt(2, tokenGroup_);
    slot_ = maskedGroup(nullptr, "images/wh_closeup_viewfinder_tokenmask.jpg");
    group().insertAt(3, slot_);
  }

  void insertToken() {
    updateInventory(invName(item::kViewfinderToken), 0);
    gameData[slot::kViewfinderTokenIn] = true;
    advanceClockAndSave();
    // Input is held for 500 + 2700 = 3200 ms and the view opens at the end. The token and the
    // clock are saved by then, so a game closed in between can resume from the viewfinder.
    holdInput(kSequenceAfterMs + kOutMs, [this] { leaveTo(scene::kView, "fade"); });
    later(kSequenceAfterMs, [this] { dropToken(); });
  }

  void dropToken() {
    playSFX(sfx::kCoinFlip);
    tween(tokenGroup_, {{Prop::Alpha, 1}}, {.time = 400});
    tween(tokenGroup_, {{Prop::Y, kTokenTopY}}, {.time = kInMs});
    // Delayed by the length of the rise, so that the two tweens of Y follow one another and never
    // fight.
    tween(tokenGroup_, {{Prop::Y, kTokenRestY}}, {.time = 600, .delay = kInMs});
    tween(tokenGroup_, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.time = 1000});
    // Even steps turn the coin over and odd ones turn it back. Six steps end on 1 after 1200 ms;
    // an odd count would leave it upside down.
    for (int step = 0; step < kSpinSteps; ++step)
      tween(coin_, {{Prop::YScale, step % 2 == 0 ? -1.0 : 1.0}}, {.time = kSpinStepMs, .delay = step * kSpinStepMs});
    // Changes to the masked group at the top of the path, so the fall goes behind the slot's edge.
    later(kInMs, [this] { slot_->insert(tokenGroup_); });
    later(kCoinSoundMs, [] { playSFX(sfx::kInsertCoin); });
  }

  std::shared_ptr<eng::Group> tokenGroup_, slot_;
  std::shared_ptr<eng::Image> coin_;
};

// ----- the plain close-ups -----

SceneSpec inkShelf() {
  SceneSpec s;
  s.name = scene::kInkShelf;
  s.background = Background::fixed("images/wh_closeup_inkshelf_bg.jpg");
  // The talk opened here sets kInksTalkHeard, after which the back room no longer zooms to this
  // shelf.
  s.hotspots = {wholePicture(Claim::WhenActing, leave(talkExit(scene::kArtist2, "fade")))};
  return s;
}

// Taking the ink leads to the artist's fourth talk after 1500 ms, and kSquidInkTaken is the same
// slot that talk names in its hand-over.
SceneSpec inkBottle() {
  return itemCloseUp({.name = scene::kInkBottle,
                      .background = "images/wh_closeup_inkbottle_bg.jpg",
                      .takenPicture = "images/wh_closeup_inkbottle_ink.jpg",
                      .takenSlot = slot::kSquidInkTaken,
                      .itemRow = item::kSquidInk,
                      .textRow = text::kInkTaken,
                      .talkAfter = TalkAfter{scene::kArtist4, 1500}});
}
}  // namespace

void registerTattooCloseUps() {
  registerTalks();
  scenes().add(scene::kInkShelf, [] { return std::make_unique<WorldScene>(inkShelf()); });
  scenes().add(scene::kFishHorn, [] { return std::make_unique<FishHorn>(); });
  scenes().add(scene::kInkBottle, [] { return std::make_unique<WorldScene>(inkBottle()); });
  scenes().add(scene::kSquidTank, [] {
    return std::make_unique<WorldScene>(
        textCloseUp(scene::kSquidTank, "images/wh_closeup_squidtank_bg.jpg", text::kSquidTank));
  });
  scenes().add(scene::kChestTattoo, chestTattoo);
  scenes().add(scene::kViewfinder, [] { return std::make_unique<Viewfinder>(); });
  scenes().add(scene::kView, view);
}

}  // namespace wh::town::tattoo
