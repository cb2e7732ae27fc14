// The mailbox dial in front of the post office: eight push buttons on a ring around an arrow.
// Every press turns the arrow and the ring on to the next of five positions; once the thank you
// note has been handed to the clerk, the presses 1, 8, 2, 4, 6 in a row open the mailbox, from
// any position of the rings. The mailbox poster, once taken in the back room, is pinned beside
// the dial on the next visit and can be brought to the middle and put back.
#include <array>
#include <memory>
#include <vector>

#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/kit/puzzle.h"
#include "world/town/postoffice.h"

namespace wh::town::postoffice {

namespace {
using namespace kit;
using eng::Prop;

constexpr int kButtons = 8, kSteps = 5;
// The buttons, clockwise from the top, around the dial's centre while the ring stands at 0.
constexpr std::array<eng::Point, kButtons> kButtonAt = {
    {{0, -231}, {160, -161}, {230, -1}, {160, 159}, {0, 229}, {-160, 159}, {-230, -1}, {-160, -161}}};
constexpr double kButtonRadius = 60;
constexpr std::array<int, 5> kButtonOrder = {1, 8, 2, 4, 6};
// The arrow's and the ring's angles at dial steps 1 to 5.
constexpr std::array<double, kSteps> kInnerAngles = {0, 225, 90, 180, -135};
constexpr std::array<double, kSteps> kOuterAngles = {0, -180, -135, -225, -45};

constexpr double kPressShowMs = 100, kPressFadeMs = 100, kTurnMs = 800;
// The poster: pinned at the right edge, or shown large in the middle over a dark veil.
constexpr eng::Point kPinnedAt{1270, 360}, kMiddle{480, 320};
constexpr double kPinnedAngle = 5, kVeilAlpha = 0.8, kVeilMs = 300, kPosterMoveMs = 1000;
constexpr double kPosterAreaPinnedX = 1570;
// The first pinning: it unfolds, then moves to its place, rustling on the way.
constexpr double kPinAfterMs = 1000, kPinFadeMs = 300, kPinMoveAfterMs = 1300, kPinRustleAfterMs = 1400;

std::shared_ptr<eng::Image> picture(eng::Group& parent, const char* name, double x = kCentreX, double y = kCentreY) {
  return eng::newImage(&parent, name, x, y);
}

class MailboxDial : public PuzzleCloseUp {
 public:
  MailboxDial() : MailboxDial(OrderedMoves(kButtonOrder)) {}

  int dialStep() const { return step_; }

 protected:
  void build(eng::Group& group) override {
    PuzzleCloseUp::build(group);
    outer_ = picture(group, "images/wh_closeup_mailbox1_outerspinner.png");
    picture(group, "images/wh_closeup_mailbox1_overlay2.png");
    inner_ = picture(group, "images/wh_closeup_mailbox1_innerspinner.png");
    picture(group, "images/wh_closeup_mailbox1_overlay1.png");
    shadows_ = picture(group, "images/wh_closeup_mailbox1_buttonshadows.png", 485, 332);
    shadows_->alpha = 0.6;
    buttons_ = picture(group, "images/wh_closeup_mailbox1_buttons.png");
    raised_ = buttonGroup(group);
    pressedPictures_ = buttonGroup(group);
    hits_ = buttonGroup(group);
    for (int b = 1; b <= kButtons; ++b) {
      const eng::Point at = kButtonAt[size_t(b - 1)];
      picture(*raised_, "images/wh_closeup_mailbox1_buttonup.png", at.x, at.y);
      picture(*pressedPictures_, "images/wh_closeup_mailbox1_buttondown.png", at.x, at.y)->alpha = 0;
      auto hit = buildHotspot(*hits_, *this,
                              {.w = 2 * kButtonRadius, .h = 2 * kButtonRadius, .x = at.x, .y = at.y, .claim = Claim::WhenActing,
                               .action = puzzleMove([this, b](PuzzleCloseUp&, const Hotspot&) { press(b); }), .rotation = 0, .ellipse = true});
      hit->name = std::to_string(b);
    }
    veil_ = eng::newRect(&group, kCentreX, kCentreY, kFullW, kFullH);
    veil_->tint = {0, 0, 0};
    veil_->alpha = 0;
    poster_ = picture(group, "images/wh_closeup_mailbox1_poster.png");
    poster_->alpha = 0;
    if (posterPinned()) placePoster(kPinnedAt, kPinnedAngle);
    posterArea_ = buildHotspot(group, *this,
                               {.w = kFullW, .h = kFullH, .x = kPosterAreaPinnedX, .y = kCentreY, .claim = Claim::WhenActing,
                                .action = [this](WorldScene&, const Hotspot&) { return tapPoster(); }});
    posterArea_->corners.x2 = -50;
    pinPosterOnce();
  }

 private:
  explicit MailboxDial(OrderedMoves pressed) : PuzzleCloseUp(table(), puzzle(pressed)), pressed_(std::move(pressed)) {}

  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kDial;
    s.background = Background::fixed("images/wh_closeup_mailbox1_bg.jpg");
    return s;
  }
  static Puzzle puzzle(const OrderedMoves& pressed) {
    return {.firstSlot = slot::kMailboxOpen,
            .parts = 0,
            .solved = pressed.complete(),
            // Presses count only once the clerk has the thank you note.
            .gate = isSet(slot::kNoteHandedOver),
            .checksAfterBuild = false,
            .solve = {.flag = slot::kMailboxOpen,
                      .hint = hint::kMailboxDial,
                      .returnTo = town::scene::kPostOfficeExterior,
                      .returnSound = sfx::kOpenMailbox}};
  }

  static std::shared_ptr<eng::Group> buttonGroup(eng::Group& parent) {
    auto g = eng::newGroup(&parent);
    g->x = kCentreX;
    g->y = kCentreY;
    return g;
  }
  static bool posterPinned() {
    return gameData[slot::kPosterTaken].truthy() && gameData[slot::kPosterPinned].truthy();
  }

  void placePoster(eng::Point at, double angle) {
    poster_->alpha = 1;
    poster_->x = at.x;
    poster_->y = at.y;
    poster_->rotation = angle;
  }

  // The first visit after the poster was taken pins it up; the item leaves the satchel.
  void pinPosterOnce() {
    if (!gameData[slot::kPosterTaken].truthy() || gameData[slot::kPosterPinned].truthy()) return;
    gameData[slot::kPosterPinned] = true;
    saveGameData();
    updateInventory(invName(item::kMailboxPoster), 0);
    holdInput(kPinAfterMs + kPinMoveAfterMs + kPosterMoveMs, [] {});
    later(kPinAfterMs, [this] {
      playSFX(sfx::kUnfoldPaper);
      tween(poster_, {{Prop::Alpha, 1}}, {.time = kPinFadeMs});
      tween(poster_, {{Prop::X, kPinnedAt.x}, {Prop::Y, kPinnedAt.y}, {Prop::Rotation, kPinnedAngle}},
            {.time = kPosterMoveMs, .delay = kPinMoveAfterMs, .easing = eng::ease::inOutQuad});
      later(kPinRustleAfterMs, [] { playSFX(sfx::kPaper); });
    });
  }

  bool tapPoster() {
    if (!gameData[slot::kPosterPinned].truthy()) return false;
    holdInput(kPosterMoveMs, [] {});
    playSFX(sfx::kPaper);
    zoomed_ = !zoomed_;
    // Shown large, the poster's area covers the whole dial: any tap puts it back.
    posterArea_->x = zoomed_ ? kMiddle.x : kPosterAreaPinnedX;
    const eng::Point to = zoomed_ ? kMiddle : kPinnedAt;
    tween(veil_, {{Prop::Alpha, zoomed_ ? kVeilAlpha : 0}}, {.time = kVeilMs});
    tween(poster_, {{Prop::X, to.x}, {Prop::Y, to.y}, {Prop::Rotation, zoomed_ ? 0 : kPinnedAngle}},
          {.time = kPosterMoveMs, .easing = eng::ease::inOutQuad});
    return true;
  }

  void press(int b) {
    beginMove();
    playSFX(sfx::kPushButton);
    pressed_.record(b);
    auto down = pressedPictures_->child(size_t(b - 1));
    down->alpha = 1;
    tween(down, {{Prop::Alpha, 0}},
          {.time = kPressFadeMs, .delay = kPressShowMs, .onComplete = [this] { turnRings(); }});
  }

  void turnRings() {
    step_ = step_ % kSteps + 1;
    playSFX(sfx::kSpinner);
    const eng::TweenOptions turn{.time = kTurnMs, .easing = eng::ease::inOutQuad};
    const double outer = kOuterAngles[size_t(step_ - 1)];
    std::vector<eng::ObjectPtr> ring = {outer_, buttons_, shadows_, raised_, pressedPictures_, hits_};
    // Each button picture also turns about its own centre.
    for (const auto& g : {raised_, pressedPictures_})
      for (const auto& child : g->children()) ring.push_back(child);
    for (const auto& o : ring) tween(o, {{Prop::Rotation, outer}}, turn);
    auto arrowTurn = turn;
    arrowTurn.onComplete = [this] { checkButtonOrder(); };
    tween(inner_, {{Prop::Rotation, kInnerAngles[size_t(step_ - 1)]}}, arrowTurn);
  }

  // Before the note is handed over, presses are only recorded, never compared.
  void checkButtonOrder() {
    if (gameData[slot::kNoteHandedOver].truthy()) pressed_.keepInOrder();
    check();
  }

  OrderedMoves pressed_;
  int step_ = 1;
  bool zoomed_ = false;
  std::shared_ptr<eng::Image> outer_, inner_, shadows_, buttons_, poster_;
  std::shared_ptr<eng::Group> raised_, pressedPictures_, hits_;
  std::shared_ptr<eng::Shape> veil_, posterArea_;
};
}  // namespace

void registerDial() {
  scenes().add(scene::kDial, [] { return std::make_unique<MailboxDial>(); });
}

}  // namespace wh::town::postoffice
