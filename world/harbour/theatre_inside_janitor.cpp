// The janitor's room off hallway 2: the cabinet that opens at the first tap and holds the film
// reel, poster 9, and the drawer locked by four wooden blocks. The lock counts its combination,
// 4-2-1-3, only once the film has been watched through the 3-D glasses; the open drawer holds
// the pirate hook and the sewing kit.
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/harbour/theatre_inside.h"
#include "world/kit/puzzle.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::cinema {

namespace {
using namespace kit;
using eng::Prop;

// ----- the room -----

// The blocks' faces as the closed drawer shows them, block 4 first so that each lies over the
// one before.
constexpr std::array<At, kBlocks> kFacesOnDrawer{{{182, 436}, {204, 428}, {225, 420}, {248, 412}}};
constexpr At kOpenDrawer{240, 496}, kReelInCabinet{480, 260};

std::string openDrawerPicture() {
  const int n = 1 + (isOn(slot::kPirateHookTaken) ? 1 : 0) + (isOn(slot::kSewingKitTaken) ? 2 : 0);
  return "images/wh_movietheatre_janitor_draweropen" + std::to_string(n) + ".jpg";
}

class JanitorRoom : public WorldScene {
 public:
  JanitorRoom() : WorldScene(table()) {}

 private:
  enum Picture { kOpenCabinet, kReel, kDrawerOpen };

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kJanitor;
    s.background = Background::fixed("images/wh_movietheatre_janitor_bg1.jpg");
    s.overlays = {
        {.picture = "images/wh_movietheatre_janitor_bg2.jpg", .shows = isSet(slot::kJanitorCabinetOpen)},
        {.picture = "images/wh_movietheatre_janitor_filmreel.jpg",
         .x = kReelInCabinet.x,
         .y = kReelInCabinet.y,
         .shows = allOf({isSet(slot::kJanitorCabinetOpen), isNotSet(slot::kFilmReelTaken)})},
        {.picture = openDrawerPicture(), .x = kOpenDrawer.x, .y = kOpenDrawer.y, .shows = isSet(slot::kJanitorDrawerOpen)},
    };
    s.lights = Lights{.lamps = {{.x = 470, .y = -40, .xStretch = 3}}};
    s.layers = {Layer::Overlays, Layer::Own, Layer::Lights};
    const Action drawer = firstWay(
        {{isNotSet(slot::kJanitorDrawerOpen), closeUpExit(scene::kLock)},
         {[] { return !isOn(slot::kPirateHookTaken) || !isOn(slot::kSewingKitTaken); }, closeUpExit(scene::kDrawer)}});
    s.hotspots = {
        {.w = 300, .h = 460, .x = janitor::kCabinet.x, .y = janitor::kCabinet.y, .claim = Claim::WhenActing,
         .action = {touchCabinet, {closeUpExit(scene::kCabinet)}}},
        {.w = 160, .h = 240, .x = janitor::kPoster9.x, .y = janitor::kPoster9.y, .claim = Claim::WhenActing,
         .action = zoom(scene::posterScene(9))},
        // Over the cabinet's lower left corner and under the strip's upper edge.
        {.w = 260, .h = 160, .x = janitor::kDrawer.x, .y = janitor::kDrawer.y, .claim = Claim::WhenActing,
         .action = drawer},
        bottomStrip(walk(scene::kHallway2, sfx::kFootsteps)),
    };
    s.mapLocation = map::kJanitor;
    return s;
  }

  // The first tap only opens the cabinet; the next ones open its close-up while the reel is in.
  static bool touchCabinet(WorldScene& room, const Hotspot& spot) {
    if (!isOn(slot::kJanitorCabinetOpen)) {
      gameData[slot::kJanitorCabinetOpen] = true;
      saveGameData();
      playSFX(sfx::kOpenCabinet);
      room.background().alpha = 0;
      room.overlay(kOpenCabinet).alpha = 1;
      room.overlay(kReel).alpha = isOn(slot::kFilmReelTaken) ? 0 : 1;
      return true;
    }
    if (!isOn(slot::kFilmReelTaken)) return room.openCloseUp(scene::kCabinet, spot.x, spot.y);
    return false;
  }

  void buildOwn(eng::Group& group) override {
    if (isOn(slot::kJanitorCabinetOpen)) background().alpha = 0;
    if (isOn(slot::kJanitorDrawerOpen)) return;
    for (int block = kBlocks; block >= 1; --block) {
      const At at = kFacesOnDrawer[size_t(block - 1)];
      eng::newImage(&group, "images/wh_movietheatre_janitor_wood" + std::to_string(blockFace(block)) + ".png", at.x,
                    at.y);
    }
  }
};

// ----- the lock -----

class DrawerLock : public PuzzleCloseUp {
 public:
  DrawerLock() : PuzzleCloseUp(table(), puzzle()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kLock;
    s.background = Background::fixed("images/wh_closeup_janitordrawer1_bg.jpg");
    s.layers = {Layer::Own};
    for (int block = 1; block <= kBlocks; ++block)
      s.hotspots.push_back({.w = 180, .h = 740, .x = lock::kColumnX[size_t(block - 1)], .y = kCentreY,
                            .claim = Claim::WhenActing,
                            .action = puzzleMove([block](PuzzleCloseUp& lock, const Hotspot&) {
                              static_cast<DrawerLock&>(lock).turn(block);
                            })});
    return s;
  }

  static Puzzle puzzle() {
    return {.firstSlot = slot::kJanitorBlock1,
            .parts = kBlocks,
            .solved = slotsHold(slot::kJanitorBlock1, {kCombination.begin(), kCombination.end()}),
            .gate = isSet(slot::kFilmWatched),
            .solve = {.flag = slot::kJanitorDrawerOpen,
                      .hint = hint::kOpenTheDrawer,
                      .also = [](PuzzleCloseUp&) { playSFX(sfx::kUnlock); },
                      .returnTo = scene::kJanitor,
                      .returnAfterMs = 500,
                      .returnSound = sfx::kOpenDrawer}};
  }

  // Each strip shows one face through the mask's window; a new visit draws it at its base x.
  void buildOwn(eng::Group& group) override {
    auto window = maskedGroup(group, "images/wh_closeup_janitordrawer1_woodmask.jpg");
    for (int block = 1; block <= kBlocks; ++block)
      strips_[size_t(block - 1)] =
          eng::newImage(window.get(), "images/wh_closeup_janitordrawer1_wood" + std::to_string(block) + ".png",
                        lock::kStripX[size_t(block - 1)], stripY(blockFace(block)));
  }

  // One face on; input is held until the strip has slid there and the lock has been checked.
  void turn(int block) {
    beginMove();
    const int face = nextFace(blockFace(block));
    playSFX(face == 1 ? sfx::kBlockWrap : sfx::kBlockStep);
    setPart(block, face);
    // Blocks 1 to 3 sit a little askew and drift right as they turn; block 4 only slides.
    const double x = lock::kStripX[size_t(block - 1)] + (block < kBlocks ? 0.7 * face : 0);
    tween(strips_[size_t(block - 1)], {{Prop::X, x}, {Prop::Y, stripY(face)}},
          {.time = 400, .easing = eng::ease::inOutQuad, .onComplete = [this] { check(); }});
  }

  std::array<std::shared_ptr<eng::Image>, kBlocks> strips_;
};

// ----- the open drawer -----

const ItemCloseUp kHook{.takenSlot = slot::kPirateHookTaken, .itemRow = item::kPirateHook, .textRow = text::kHookTaken};
const ItemCloseUp kKit{.takenSlot = slot::kSewingKitTaken, .itemRow = item::kSewingKit, .textRow = text::kSewingKitTaken};

SceneSpec openDrawer() {
  SceneSpec s;
  s.name = scene::kDrawer;
  s.background = Background::fixed("images/wh_closeup_janitordrawer2_bg.jpg");
  s.overlays = {
      {.picture = "images/wh_closeup_janitordrawer2_hook.png", .x = drawer::kHook.x, .y = drawer::kHook.y,
       .shows = isNotSet(slot::kPirateHookTaken)},
      {.picture = "images/wh_closeup_janitordrawer2_sewingkit.png", .x = drawer::kSewingKit.x,
       .y = drawer::kSewingKit.y, .shows = isNotSet(slot::kSewingKitTaken)},
  };
  s.layers = {Layer::Overlays};
  // Two turned rectangles that do not overlap; each takes its own item once.
  s.hotspots = {
      {.w = 500, .h = 400, .x = drawer::kHook.x, .y = drawer::kHook.y, .claim = Claim::WhenActing,
       .action = [](WorldScene& d, const Hotspot&) { return takeItem(d, kHook, d.overlay(0), 0); }, .rotation = 45},
      {.w = 400, .h = 200, .x = drawer::kSewingKit.x, .y = drawer::kSewingKit.y, .claim = Claim::WhenActing,
       .action = [](WorldScene& d, const Hotspot&) { return takeItem(d, kKit, d.overlay(1), 0); }, .rotation = -45},
  };
  return s;
}
}  // namespace

void registerJanitorScenes() {
  scenes().add(scene::kJanitor, [] { return std::make_unique<JanitorRoom>(); });
  scenes().add(scene::kCabinet, [] {
    return std::make_unique<WorldScene>(itemCloseUp({.name = scene::kCabinet,
                                                     .background = "images/wh_closeup_janitorcabinet_bg.jpg",
                                                     .takenPicture = "images/wh_closeup_janitorcabinet_filmreel.jpg",
                                                     .takenSlot = slot::kFilmReelTaken,
                                                     .itemRow = item::kFilmReel,
                                                     .textRow = text::kFilmReelTaken}));
  });
  scenes().add(scene::kLock, [] { return std::make_unique<DrawerLock>(); });
  scenes().add(scene::kDrawer, [] { return std::make_unique<WorldScene>(openDrawer()); });
}

}  // namespace wh::harbour::cinema
