#include "satchel/journal/page_curl.h"

#include <algorithm>
#include <cmath>

#include "shell/globals.h"

namespace wh::journal {

namespace {
using eng::Prop;

constexpr const char* kGroupMask = "images/journalgroupmask.png";
constexpr const char* kLeftPageMask = "images/pageflip_left_mask.png";
constexpr const char* kRightPageMask = "images/pageflip_right_mask.png";
constexpr const char* kHighlightMask = "images/pageflip_highlight_mask.png";
// The group mask and the shadow masks lie fixed over the book.
constexpr eng::Point kBookCentre{480, 320};

// The driver swings to just short of the spine, then settles onto it.
constexpr double kSwingTime = 900;
constexpr double kSettleTime = 150;
constexpr double kSwingShortOfSpine = 10;

// At the outer edge the leaf stands turned 90 about the corner and the fold 45; the fold snaps
// from 8 to 3 and holds there until the fold itself comes below 3.
constexpr double kLeafTurnAtEdge = 90;
constexpr double kHalfTurnAtEdge = 45;
constexpr double kFoldSnapsBelow = 8;
constexpr double kFoldHolds = 3;

constexpr double kShadowYScale = 1.5;
constexpr double kHighlightYScale = 2;
constexpr double kHighlightAnchorY = 0.6;
constexpr double kNarrowest = 0.1;
// The shadow starts twice as wide as its picture and narrows with s, opaque until s falls to 0.5;
// the highlight is opaque until s falls to 0.3 and widens from half its width to one and a half.
constexpr double kShadowPerS = 2;
constexpr double kHighlightFadesBelow = 0.3;
constexpr double kHighlightWidestScale = 1.5;
constexpr double kDriverSize = 50;

// Where the curl driver stands in each of the 66 frames that the highlight path covers.
constexpr std::array<double, kHighlightPathPoints> kForwardDriver = {
    874.0, 872.9, 852.7, 843.4, 837.9, 830.7, 824.9, 818.2, 811.6, 804.6, 797.7, 790.8, 783.9, 777.6,
    770.5, 763.6, 756.8, 750.0, 743.3, 736.3, 729.8, 722.6, 715.9, 708.7, 702.3, 694.4, 688.4, 680.2,
    674.3, 667.3, 659.0, 654.4, 647.6, 640.7, 634.3, 626.8, 620.3, 613.4, 606.4, 599.8, 592.9, 585.9,
    579.6, 572.7, 565.6, 559.1, 552.1, 545.1, 537.8, 530.4, 523.5, 517.3, 508.9, 504.5, 495.2, 490.7,
    490.0, 489.0, 487.9, 486.8, 485.8, 484.7, 483.6, 482.6, 481.5, 480.5};
constexpr std::array<double, kHighlightPathPoints> kBackwardDriver = {
    86.0,  87.0,  107.5, 108.1, 116.7, 121.9, 132.3, 136.1, 142.9, 149.8, 156.4, 163.2, 170.3, 176.5,
    183.9, 190.6, 197.4, 204.2, 211.0, 217.5, 224.3, 231.5, 238.4, 245.4, 251.7, 259.8, 267.0, 274.0,
    280.8, 287.8, 294.7, 299.9, 306.8, 313.6, 320.0, 327.3, 334.1, 340.7, 347.8, 354.6, 361.2, 368.0,
    374.5, 381.3, 388.2, 395.1, 402.2, 409.4, 416.4, 422.9, 430.8, 437.3, 443.9, 451.2, 459.1, 466.3,
    470.0, 471.1, 472.1, 473.2, 474.3, 475.3, 476.4, 477.4, 478.6, 479.6};

// What differs between the two directions: a backward turn mirrors a forward one about the spine.
struct Side {
  double outerEdge;
  double sign;          // of every turn
  eng::Easing settle;
  bool uncoversRight;   // which of the target's pictures lies uncovered (the other rides the leaf)
  Corner targetCorner;  // the uncovered picture's corner on the spine
  Corner leafCorner;    // the leaf picture's corner at the leaf's origin
  const char* targetMask;
  const char* leafMask;
  const char* shadow;
  const char* shadowMask;
  double shadowAnchorX;  // the shadow hangs from its edge at the fold
  const char* highlight;
  double highlightAnchorX;
  const std::array<double, kHighlightPathPoints>& driver;
};

const Side kForward{.outerEdge = kSpineX + kPageWidth,
                    .sign = 1,
                    .settle = eng::ease::inOutQuad,
                    .uncoversRight = true,
                    .targetCorner = Corner::BottomLeft,
                    .leafCorner = Corner::BottomLeft,
                    .targetMask = kRightPageMask,
                    .leafMask = kLeftPageMask,
                    .shadow = "images/pageflip_shadowright.png",
                    .shadowMask = "images/pageflip_shadowright_mask.png",
                    .shadowAnchorX = 0,
                    .highlight = "images/pageflip_highlightright.png",
                    .highlightAnchorX = 1,
                    .driver = kForwardDriver};
const Side kBackward{.outerEdge = kSpineX - kPageWidth,
                     .sign = -1,
                     .settle = eng::ease::linear,
                     .uncoversRight = false,
                     .targetCorner = Corner::BottomRight,
                     .leafCorner = Corner::BottomRight,
                     .targetMask = kLeftPageMask,
                     .leafMask = kRightPageMask,
                     .shadow = "images/pageflip_shadowleft.png",
                     .shadowMask = "images/pageflip_shadowleft_mask.png",
                     .shadowAnchorX = 1,
                     .highlight = "images/pageflip_highlightleft.png",
                     .highlightAnchorX = 0,
                     .driver = kBackwardDriver};

const Side& sideOf(Turn turn) { return turn == Turn::Forward ? kForward : kBackward; }

// The centre of the leaf's picture, on the screen, with the curl driver at x.
eng::Point leafPictureCentre(Turn turn, double x) {
  const Side& side = sideOf(turn);
  const CurlPose pose = curlPose(turn, x);
  const double towardsCentre = side.leafCorner == Corner::BottomLeft ? kPageWidth / 2 : -kPageWidth / 2;
  const eng::Point inLeaf{pose.leafPictureX + towardsCentre, -kPageHeight / 2};
  return (eng::Affine::translate(x, kPageBottom) * eng::Affine::rotate(pose.leafTurn)).apply(inLeaf);
}

std::array<eng::Point, kHighlightPathPoints> makePath(Turn turn) {
  std::array<eng::Point, kHighlightPathPoints> path;
  const auto& driver = sideOf(turn).driver;
  for (size_t i = 0; i < path.size(); ++i) path[i] = leafPictureCentre(turn, driver[i]);
  return path;
}

void setMask(eng::DisplayObject& layer, const char* picture, eng::Point centre, double rotation = 0) {
  layer.setMask(picture);
  layer.mask->x = centre.x;
  layer.mask->y = centre.y;
  layer.mask->rotation = rotation;
}
}  // namespace

CurlPose curlPose(Turn turn, double x) {
  const Side& side = sideOf(turn);
  CurlPose p{};
  p.t = side.sign * (x - kSpineX) / kPageWidth;
  p.s = (turn == Turn::Forward ? std::floor(x - kSpineX) : std::ceil(kSpineX - x)) / kPageWidth;
  const double fold = kHalfTurnAtEdge * p.t;
  p.fold = side.sign * (fold > kFoldSnapsBelow ? fold : std::min(kFoldHolds, fold));
  p.leafTurn = side.sign * kLeafTurnAtEdge * p.t;
  p.halfTurn = side.sign * kHalfTurnAtEdge * p.t;
  p.leafPictureX = x - side.outerEdge;
  p.shadowAlpha = std::min(1.0, kShadowPerS * p.s);
  p.shadowXScale = std::max(kNarrowest, kShadowPerS * p.s);
  p.highlightAlpha = std::min(1.0, p.s / kHighlightFadesBelow);
  p.highlightXScale = std::max(kNarrowest, kHighlightWidestScale - p.s);
  return p;
}

const std::array<eng::Point, kHighlightPathPoints>& highlightPath(Turn turn) {
  static const auto forward = makePath(Turn::Forward);
  static const auto backward = makePath(Turn::Backward);
  return turn == Turn::Forward ? forward : backward;
}

PageCurl::PageCurl(eng::Group& scene, Turn turn, const Spread& target, std::function<void()> onEnd)
    : turn_(turn), onEnd_(std::move(onEnd)) {
  const Side& side = sideOf(turn_);
  auto& e = eng::engine();
  lock_ = InputLock::take();
  build(target);
  running_ = true;
  e.to(layers_.driver, {{Prop::X, kSpineX + side.sign * kSwingShortOfSpine}},
       {.time = kSwingTime, .easing = eng::ease::outQuad});
  e.to(layers_.driver, {{Prop::X, kSpineX}},
       {.time = kSettleTime, .delay = kSwingTime, .easing = side.settle, .onComplete = [this] { end(); }});
  frameListener_ = e.onFrame([this](double) { onFrame(); }, layers_.turnLayer);
  scene.insert(layers_.turnLayer);
  setMask(*layers_.turnLayer, kGroupMask, kBookCentre);
}

// A curl never outlives its scene's group while it runs (the scene manager changes no scene while
// input is locked); if the scene goes anyway, nothing of the turn may call back into it.
PageCurl::~PageCurl() {
  if (!eng::Engine::hasCurrent()) return;
  if (frameListener_) eng::engine().removeFrameListener(frameListener_);
  eng::engine().cancelTweens(*layers_.driver);
}

void PageCurl::build(const Spread& target) {
  const Side& side = sideOf(turn_);
  auto& L = layers_;
  const std::string& uncovered = side.uncoversRight ? target.right : target.left;
  const std::string& onLeaf = side.uncoversRight ? target.left : target.right;
  const eng::Point edgeCorner{side.outerEdge, kPageBottom};

  L.turnLayer = std::make_shared<eng::Group>();
  eng::Group* top = L.turnLayer.get();

  L.targetLayer = eng::newGroup(top);
  setMask(*L.targetLayer, side.targetMask, edgeCorner);
  L.targetPage = newPagePicture(L.targetLayer.get(), uncovered, side.targetCorner, kSpineX, kPageBottom);

  L.shadowLayer = eng::newGroup(top);
  setMask(*L.shadowLayer, side.shadowMask, kBookCentre);
  L.shadow = eng::newImage(L.shadowLayer.get(), side.shadow);
  L.shadow->anchorX = side.shadowAnchorX;
  L.shadow->anchorY = 0.5;
  L.shadow->yScale = kShadowYScale;

  L.leafLayer = eng::newGroup(top);
  setMask(*L.leafLayer, side.leafMask, edgeCorner);
  L.leaf = eng::newGroup(L.leafLayer.get());
  L.leafPicture = newPagePicture(L.leaf.get(), onLeaf, side.leafCorner, 0, 0);

  L.highlightLayer = eng::newGroup(top);
  setMask(*L.highlightLayer, kHighlightMask, highlightPath(turn_)[0]);
  L.highlight = eng::newImage(L.highlightLayer.get(), side.highlight);
  L.highlight->anchorX = side.highlightAnchorX;
  L.highlight->anchorY = kHighlightAnchorY;
  L.highlight->yScale = kHighlightYScale;

  L.driver = eng::newRect(top, side.outerEdge, kPageBottom, kDriverSize, kDriverSize);
  L.driver->isVisible = false;

  place(side.outerEdge, 1);
}

void PageCurl::place(double x, int point) {
  const CurlPose p = curlPose(turn_, x);
  auto& L = layers_;
  for (eng::Group* pageLayer : {L.targetLayer.get(), L.leafLayer.get()}) {
    pageLayer->mask->x = x;
    pageLayer->mask->y = kPageBottom;
    pageLayer->mask->rotation = p.fold;
  }
  L.leaf->x = x;
  L.leaf->y = kPageBottom;
  L.leaf->rotation = p.leafTurn;
  L.leafPicture->x = p.leafPictureX;
  L.leafPicture->y = 0;
  for (eng::Image* fromFold : {L.shadow.get(), L.highlight.get()}) {
    fromFold->x = x;
    fromFold->y = kPageBottom;
    fromFold->rotation = p.halfTurn;
  }
  L.shadow->alpha = p.shadowAlpha;
  L.shadow->xScale = p.shadowXScale;
  L.highlight->alpha = p.highlightAlpha;
  L.highlight->xScale = p.highlightXScale;
  const eng::Point onPath = highlightPath(turn_)[size_t(point - 1)];
  L.highlightLayer->mask->x = onPath.x;
  L.highlightLayer->mask->y = onPath.y;
  L.highlightLayer->mask->rotation = p.leafTurn;
  shownPoint_ = point;
}

// One point of the highlight path per displayed frame, whatever the leaf's own position.
void PageCurl::onFrame() {
  if (!running_) return;
  place(layers_.driver->x, nextPoint_);
  nextPoint_ = std::min(nextPoint_ + 1, kHighlightPathPoints);
}

void PageCurl::end() {
  // The driver reached the spine in this frame's tweens, before the frame handlers run: lay the
  // curl out on it here, so the turn layer rests exactly on the target spread.
  place(layers_.driver->x, nextPoint_);
  lock_.release();
  running_ = false;
  eng::engine().removeFrameListener(frameListener_);
  frameListener_ = 0;
  // The callback changes the scene; nothing of this curl is touched after it.
  auto onEnd = std::move(onEnd_);
  if (onEnd) onEnd();
}

}  // namespace wh::journal
