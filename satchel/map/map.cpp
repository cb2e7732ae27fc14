#include "satchel/map/map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "shell/globals.h"

namespace wh {

namespace townmap {

namespace {
// Every location number that some location scene reports; each has its tile picture.
constexpr auto kLocations = std::to_array<int>({
    3,   4,   5,   6,   7,   8,   13,  14,  19,  20,  21,  22,  26,  28,  29,  30,  32,  33,  34,  35,
    37,  39,  43,  44,  46,  47,  48,  50,  51,  55,  59,  60,  61,  64,  65,  68,  69,  70,  71,  73,
    74,  75,  77,  78,  79,  80,  82,  83,  86,  87,  88,  89,  91,  92,  95,  96,  97,  98,  100, 101,
    102, 104, 105, 106, 109, 111, 113, 115, 118, 119, 120, 121, 122, 123, 126, 127, 128, 129, 130, 131,
    132, 134, 136, 137, 138, 140, 141, 142, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155,
    156, 157, 158, 159, 160, 161, 163, 164, 167, 169, 170, 171, 172, 174, 175, 176, 177, 178, 179});
static_assert(kLocations.size() == 119);
}  // namespace

int column(int n) { return (n - 1) % kColumns; }
int row(int n) { return (n + kColumns - 1) / kColumns; }
eng::Point cellCentre(int n) { return {kCellWidth * column(n), -kCellHeight * row(n)}; }
bool hasTile(int n) { return std::binary_search(kLocations.begin(), kLocations.end(), n); }
std::string tilePicture(int n) { return "images/map_" + std::to_string(n) + ".jpg"; }

}  // namespace townmap

namespace {
using namespace townmap;
using eng::Prop;

// The pan window: the part of the design space the map shows, and how far inside it the tile
// box's edges may be dragged.
constexpr double kWindowLeft = 160, kWindowRight = 800, kWindowTop = 0, kWindowBottom = 640;
constexpr double kEdgeMargin = 10;
// Dragging the map up stops at this offset (row 1's lower edge 10 units above the window's).
constexpr double kLowestOffsetY = 686;
constexpr eng::Point kCentre{480, 320};

// Pictures joining diagonally adjacent places (lower, upper), in drawing order.
constexpr std::array<std::pair<int, int>, 18> kDiagonals = {{
    {26, 34}, {37, 47}, {47, 55}, {55, 65}, {60, 68}, {61, 71}, {65, 75}, {68, 78}, {80, 88},
    {89, 97}, {97, 105}, {101, 111}, {126, 134}, {134, 142}, {134, 144}, {144, 152}, {164, 174}, {171, 179},
}};

// Pictures joining places that are not neighbours, in drawing order.
struct Connector {
  std::string_view picture;
  eng::Point centre;
  int a, b;
  bool needsBasementOpen;
};
constexpr std::array<Connector, 10> kConnectors = {{
    {"images/map_special_26_126.png", {1235, -949}, 26, 126, false},
    {"images/map_special_77_121.png", {526, -1229}, 77, 121, false},
    {"images/map_special_101_119.png", {160, -1456}, 101, 119, false},
    {"images/map_special_101_119.png", {1280, -2016}, 153, 171, false},  // the same picture fits
    {"images/map_special_22_51.png", {644, -504}, 22, 51, false},
    {"images/map_special_30_37.png", {164, -532}, 30, 37, false},
    {"images/map_special_22_26.png", {800, -336}, 22, 26, false},
    {"images/map_special_3_102.png", {365, -728}, 3, 102, false},
    {"images/map_special_14_32.png", {640, -335}, 14, 32, false},
    {"images/map_special_8_35.png", {1083, -280}, 8, 35, true},
}};

// The ring's pulse: fade in, grow, fade out; the next pulse begins when the growth ends.
constexpr double kRingStartScale = 0.1;
constexpr double kRingInDelay = 200, kRingInTime = 300;
constexpr double kRingOutDelay = 1250, kRingOutTime = 500;
constexpr double kRingGrowDelay = 300, kRingGrowTime = 1500;

bool visited(int n) {
  return std::find(unlockedMapLocations.begin(), unlockedMapLocations.end(), n) != unlockedMapLocations.end();
}

template <class T>
std::shared_ptr<T> at(std::shared_ptr<T> obj, eng::Point p) {
  obj->x = p.x;
  obj->y = p.y;
  return obj;
}
}  // namespace

void TownMap::build(eng::Group& g) {
  eng::newRect(&g, kCentre.x, kCentre.y, 1440, 726)->tint = {0, 0, 0};
  layer_ = eng::newGroup(&g);

  Box box{};
  buildTiles(box);
  auto dragArea = eng::newRect(layer_.get(), box.left, box.top, 2 * (box.right - box.left), 2 * (box.bottom - box.top));
  dragArea->anchorX = dragArea->anchorY = 0;
  dragArea->isVisible = false;
  dragArea->isHitTestable = true;

  const eng::Point here = cellCentre(userSettings[setting::kMapLocation].integer());
  ring_ = at(eng::newImage(layer_.get(), "images/mapring.png"), {here.x - 0.5, here.y - 0.5});
  at(eng::newImage(layer_.get(), "images/mapdot.png"), here);
  layer_->onTouch = [this](const eng::TouchEvent& e) { return onTouch(e); };

  layer_->x = kCentre.x - here.x;
  layer_->y = kCentre.y - here.y;
  pulsing_ = true;
  pulseRing();
  setPanLimits(box);
  buildLinks();
}

// The tiles of the visited places in the order first visited; `box` becomes the rectangle they
// cover. A number that names no place (only a damaged save file holds one) gets no tile; with
// none left the box is the current location's cell.
void TownMap::buildTiles(Box& box) {
  int minColumn = kColumns, maxColumn = -1, minRow = 0, maxRow = 0;
  auto cover = [&](int n) {
    minColumn = std::min(minColumn, column(n));
    maxColumn = std::max(maxColumn, column(n));
    minRow = minRow == 0 ? row(n) : std::min(minRow, row(n));
    maxRow = std::max(maxRow, row(n));
  };
  for (int n : unlockedMapLocations) {
    if (!hasTile(n)) continue;
    at(eng::newImageRect(layer_.get(), tilePicture(n), kCellWidth, kCellHeight), cellCentre(n));
    cover(n);
  }
  if (maxColumn < 0) cover(userSettings[setting::kMapLocation].integer());
  box.left = kCellWidth * minColumn - kCellWidth / 2;
  box.right = kCellWidth * maxColumn + kCellWidth / 2;
  box.top = -kCellHeight * maxRow - kCellHeight / 2;
  box.bottom = -kCellHeight * minRow + kCellHeight / 2;
}

void TownMap::buildLinks() {
  for (const auto& [lower, upper] : kDiagonals) {
    if (!visited(lower) || !visited(upper)) continue;
    // The picture leans right; mirrored, it leans left.
    const double lean = column(upper) > column(lower) ? 1 : -1;
    const eng::Point c = cellCentre(lower);
    auto link = at(eng::newImage(layer_.get(), "images/map_diagonal.png"),
                   {c.x + lean * kCellWidth / 2, c.y - kCellHeight / 2});
    link->xScale = lean;
  }
  for (const Connector& k : kConnectors) {
    if (!visited(k.a) || !visited(k.b)) continue;
    if (k.needsBasementOpen && !gameData[slot::kCabinetMoved].truthy()) continue;
    at(eng::newImage(layer_.get(), std::string(k.picture)), k.centre);
  }
}

void TownMap::pulseRing() {
  auto& e = eng::engine();
  ring_->alpha = 0;
  ring_->xScale = ring_->yScale = kRingStartScale;
  e.to(ring_, {{Prop::Alpha, 1}}, {.time = kRingInTime, .delay = kRingInDelay});
  e.to(ring_, {{Prop::Alpha, 0}}, {.time = kRingOutTime, .delay = kRingOutDelay});
  e.to(ring_, {{Prop::XScale, 1}, {Prop::YScale, 1}}, {.time = kRingGrowTime, .delay = kRingGrowDelay, .onComplete = [this] {
                                                         if (pulsing_) pulseRing();
                                                       }});
}

void TownMap::cleanUp() {
  pulsing_ = false;
  if (ring_) eng::engine().cancelTweens(*ring_);
}

// Limits of the layer's offset, from the tile box as it lies on screen at the starting offset:
// a box wider or taller than the window may be dragged until its edges come 10 units inside it.
void TownMap::setPanLimits(const Box& box) {
  const double x0 = layer_->x, y0 = layer_->y;
  const double L = box.left + x0, R = box.right + x0, T = box.top + y0, B = box.bottom + y0;
  maxX_ = L < kWindowLeft ? x0 + (kWindowLeft - L) + kEdgeMargin : x0;
  minX_ = R > kWindowRight ? x0 + (kWindowRight - R) - kEdgeMargin : x0;
  maxY_ = T < kWindowTop ? y0 + (kWindowTop - T) + kEdgeMargin : y0;
  minY_ = B > kWindowBottom ? kLowestOffsetY : y0;
}

// Dragging: the layer keeps the touch from its beginning to its end, wherever the finger goes.
bool TownMap::onTouch(const eng::TouchEvent& e) {
  if (busy != 0) return true;
  eng::Point p;
  if (!group().contentToLocal({e.x, e.y}, p)) return true;
  auto& engine = eng::engine();
  switch (e.phase) {
    case eng::Phase::Began:
      engine.setFocus(layer_, e.id);
      dragging_ = true;
      dragTouch_ = e.id;
      grab_ = {p.x - layer_->x, p.y - layer_->y};
      break;
    case eng::Phase::Moved:
      if (!dragging_ || e.id != dragTouch_) break;  // it began elsewhere
      engine.setFocus(layer_, e.id);
      layer_->y = std::clamp(p.y - grab_.y, minY_, maxY_);
      layer_->x = std::clamp(p.x - grab_.x, minX_, maxX_);
      break;
    case eng::Phase::Ended:
    case eng::Phase::Cancelled:
      if (!dragging_ || e.id != dragTouch_) break;
      engine.setFocus(nullptr, e.id);
      dragging_ = false;
      break;
  }
  return true;
}

void registerMapScenes() {
  scenes().add("map", [] { return std::make_unique<TownMap>(); });
}

}  // namespace wh
