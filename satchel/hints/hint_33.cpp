#include "satchel/hints/hint_33.h"

#include <array>
#include <vector>

namespace wh {

namespace {
using eng::Prop;
using eng::ease::inOutQuad;
using eng::ease::linear;

// What a move of the demonstration turns or shifts: the rings are the buttons with their shadows.
enum class Part { Pointer, Poster, Arrow, Rings };

// One tween of the cycle, `at` ms after the cycle began.
struct Move {
  Part part;
  double at, time;
  std::vector<eng::PropTarget> to;
  eng::Easing easing;
};

// One press of a dial button: when it begins, the poster's angle, where the fingertip presses,
// the fingertip's x after each half of the tap, and the rings' angles after the press.
struct Press {
  double start;
  double posterAngle;
  eng::Point target;
  double tapX, tapBackX;
  double arrowAngle, ringAngle;
};
// The dial's buttons 1, 8, 2, 4 and 6 in turn.
constexpr std::array<Press, 5> kPresses = {{
    {0, 0, {0, -150}, 10, 0, 225, -180},
    {9000, -135, {105, 100}, 115, 105, 90, -135},
    {18000, 90, {-150, 0}, -150, -140, 180, -225},
    {27000, 180, {-150, 0}, -150, -140, -135, -45},
    {36000, -135, {0, 150}, 10, 0, 0, 0},
}};

constexpr double kMoveTime = 1000;  // a pointer movement, a ring turn, the poster's turn-and-fade
constexpr double kFadeTime = 200;   // the pointer's fades
constexpr double kJumpTime = 50;    // the pointer back to the centre while unseen
constexpr double kTapTime = 100;
constexpr double kTapTilt = 20;
constexpr double kPosterOutTime = 500;
// The first press: the poster is set straight quickly and fades in on its own.
constexpr double kFirstPosterTurnTime = 100, kFirstPosterInDelay = 500, kFirstPosterInTime = 500;
constexpr double kFirstToCentre = 1500, kFirstToTarget = 3000;
// Steps of every press, after its start.
constexpr double kPointerIn = 1000, kToTarget = 2000;
constexpr double kPointerOut = 4200, kBackToCentre = 4400, kAgain = 4500;
constexpr double kPosterOut = 6000, kTap = 6800, kTapBack = 6900;
constexpr double kPointerAway = 7100, kPointerHome = 7300, kRingsTurn = 7500;
// After the last press the hand comes home visibly and the rings turn back to 0.
constexpr double kHomeAtEnd = 44100, kRingsBackAtEnd = 44500;

constexpr eng::Point kPointerStart{-200, 170};
constexpr double kPointerStartTilt = -15;

std::vector<eng::PropTarget> place(eng::Point p) { return {{Prop::X, p.x}, {Prop::Y, p.y}}; }

// The cycle's moves, each step of each press in time order.
std::vector<Move> cycleMoves() {
  std::vector<Move> m;
  const auto centre = place({0, 0});
  for (size_t i = 0; i < kPresses.size(); ++i) {
    const Press& p = kPresses[i];
    const double T = p.start;
    const auto target = place(p.target);
    if (i == 0) {
      m.push_back({Part::Poster, T, kFirstPosterTurnTime, {{Prop::Rotation, p.posterAngle}}, linear});
      m.push_back({Part::Poster, T + kFirstPosterInDelay, kFirstPosterInTime, {{Prop::Alpha, 1}}, linear});
      m.push_back({Part::Pointer, T + kFirstToCentre, kMoveTime, centre, inOutQuad});
      m.push_back({Part::Pointer, T + kFirstToTarget, kMoveTime, target, inOutQuad});
    } else {
      m.push_back({Part::Poster, T, kMoveTime, {{Prop::Rotation, p.posterAngle}, {Prop::Alpha, 1}}, inOutQuad});
      m.push_back({Part::Pointer, T + kPointerIn, kFadeTime, {{Prop::Alpha, 1}}, linear});
      m.push_back({Part::Pointer, T + kToTarget, kMoveTime, target, inOutQuad});
    }
    // The way to the button is shown once more from the centre, then the button is pressed.
    m.push_back({Part::Pointer, T + kPointerOut, kFadeTime, {{Prop::Alpha, 0}}, linear});
    m.push_back({Part::Pointer, T + kBackToCentre, kJumpTime, centre, linear});
    m.push_back({Part::Pointer, T + kAgain, kFadeTime, {{Prop::Alpha, 1}}, linear});
    m.push_back({Part::Pointer, T + kAgain, kMoveTime, target, inOutQuad});
    m.push_back({Part::Poster, T + kPosterOut, kPosterOutTime, {{Prop::Alpha, 0}}, linear});
    m.push_back({Part::Pointer, T + kTap, kTapTime, {{Prop::X, p.tapX}, {Prop::Rotation, kTapTilt}}, linear});
    m.push_back({Part::Pointer, T + kTapBack, kTapTime, {{Prop::X, p.tapBackX}, {Prop::Rotation, 0}}, linear});
    if (i + 1 < kPresses.size()) {
      m.push_back({Part::Pointer, T + kPointerAway, kFadeTime, {{Prop::Alpha, 0}}, linear});
      m.push_back({Part::Pointer, T + kPointerHome, kJumpTime, centre, linear});
      m.push_back({Part::Arrow, T + kRingsTurn, kMoveTime, {{Prop::Rotation, p.arrowAngle}}, inOutQuad});
      m.push_back({Part::Rings, T + kRingsTurn, kMoveTime, {{Prop::Rotation, p.ringAngle}}, inOutQuad});
    }
  }
  m.push_back({Part::Pointer, kHomeAtEnd, kMoveTime, centre, inOutQuad});
  m.push_back({Part::Arrow, kRingsBackAtEnd, kMoveTime, {{Prop::Rotation, 0}}, inOutQuad});
  m.push_back({Part::Rings, kRingsBackAtEnd, kMoveTime, {{Prop::Rotation, 0}}, inOutQuad});  // last: restarts
  return m;
}
}  // namespace

void Hint33::build(eng::Group& g) {
  eng::newImageRect(&g, "images/hint_33_bg.jpg", 860, 530);
  auto ring = [&g](const char* picture, double x, double y) {
    auto r = eng::newImageRect(&g, picture, 1136, 726);
    r->x = x;
    r->y = y;
    return r;
  };
  arrow_ = ring("images/hint_33_arrow.png", -2, 0);
  shadows_ = ring("images/hint_33_shadows.png", 5, 10);
  buttons_ = ring("images/hint_33_buttons.png", -2, 0);

  auto posterGroup = eng::newGroup(&g);
  posterGroup->setMask("images/hint_33_postermask.jpg");
  posterGroup->mask->y = 10;
  poster_ = eng::newImageRect(posterGroup.get(), "images/hint_33_poster.png", 1136, 726);
  poster_->anchorX = 630.0 / 1136;
  poster_->anchorY = 365.0 / 726;
  poster_->x = -1;
  poster_->y = 8;
  poster_->alpha = 0;

  // Turned about the fingertip: 60 % across its top edge.
  pointer_ = eng::newImage(&g, "images/hint_pointer.png", kPointerStart.x, kPointerStart.y);
  pointer_->anchorX = 0.6;
  pointer_->anchorY = 0;
  pointer_->rotation = kPointerStartTilt;
}

void Hint33::startAnimation() { runCycle(); }

// Every tween of one cycle starts now with its delay; the shadows' last turn begins the next.
void Hint33::runCycle() {
  static const std::vector<Move> moves = cycleMoves();
  auto& e = eng::engine();
  for (size_t i = 0; i < moves.size(); ++i) {
    const Move& mv = moves[i];
    const bool last = i + 1 == moves.size();
    std::vector<std::shared_ptr<eng::Image>> targets;
    switch (mv.part) {
      case Part::Pointer: targets = {pointer_}; break;
      case Part::Poster: targets = {poster_}; break;
      case Part::Arrow: targets = {arrow_}; break;
      case Part::Rings: targets = {buttons_, shadows_}; break;
    }
    for (const auto& obj : targets) {
      eng::TweenOptions o{.time = mv.time, .delay = mv.at, .easing = mv.easing};
      if (last && obj == shadows_) o.onComplete = [this] { runCycle(); };
      e.to(obj, mv.to, std::move(o));
    }
  }
}

// The poster's own fades end with the rest, so nothing of the demonstration acts after the
// hint guide has been left.
void Hint33::cleanUp() {
  auto& e = eng::engine();
  for (const auto& obj : {pointer_, arrow_, buttons_, shadows_, poster_})
    if (obj) e.cancelTweens(*obj);
}

}  // namespace wh
