/*
 * Implements the display tree: groups hold shared pointers to their children, and each child
 * points back to its parent with a plain pointer. Insertion and detaching keep both links in step,
 * and transforms and hit tests rely on the parent chain. Removal first unlinks an object, then
 * tears down its subtree and cancels its tweens. Text sizes, picture sizes and the sprite clock
 * come from the current Engine. The builder functions at the end fill in an object before
 * inserting it into the given group or the stage.
 */
#include "engine/core/display.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace eng {

uint64_t DisplayObject::nextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

void DisplayObject::setMask(const std::string& image) {
  Mask m;
  m.image = image;
  // Without an engine the mask keeps its default size. The assignment below replaces the whole
  // mask, so an earlier mask's position, scale and rotation are lost.
  if (Engine::hasCurrent()) m.size = Engine::current().assets().imageSize(image);
  mask = m;
}

void DisplayObject::removeSelf() {
  // A second call does nothing.
  if (destroyed_) return;
  // Keep ourselves alive until the subtree is torn down: the parent may hold the last reference.
  auto self = shared_from_this();
  if (parent_) parent_->detach(this);
  destroyTree();
}

// Does not touch the parent link: removeSelf detaches the object beforehand, and
// Group::destroyTree clears the link itself.
void DisplayObject::destroyTree() {
  destroyed_ = true;
  onTouch = nullptr;
  if (Engine::hasCurrent()) Engine::current().cancelTweens(*this);
}

void DisplayObject::toFront() {
  if (!parent_) return;
  auto self = shared_from_this();
  parent_->insert(self);
}

void DisplayObject::toBack() {
  if (!parent_) return;
  auto self = shared_from_this();
  parent_->insertAt(0, self);
}

Affine DisplayObject::localTransform() const {
  // Read from right to left: a local point is scaled, then rotated, then moved. Another order
  // would let the scale or rotation act on x and y too.
  return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::contentTransform() const {
  Affine m = localTransform();
  // Each ancestor multiplies from the left because its transform applies after those below it.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
  return m;
}

bool DisplayObject::contentToLocal(Point p, Point& out) const {
  Affine inv;
  // There may be no inverse, for instance when a scale in the chain is zero; out then keeps its
  // old value.
  if (!contentTransform().invert(inv)) return false;
  out = inv.apply(p);
  return true;
}

namespace {
// Inside a quadrilateral given in order (convex or not): even-odd ray casting.
bool insideQuad(const Point q[4], Point p) {
  bool inside = false;
  for (int i = 0, j = 3; i < 4; j = i++) {
    // An edge counts only when its ends lie on different sides of p.y. This skips horizontal
    // edges, so the division never has a zero divisor, and counts a corner shared by two edges
    // consistently.
    if ((q[i].y > p.y) != (q[j].y > p.y) &&
        p.x < (q[j].x - q[i].x) * (p.y - q[i].y) / (q[j].y - q[i].y) + q[i].x)
      inside = !inside;
  }
  return inside;
}
}  // namespace

// Moved corners take priority over the hit shape, so a distorted ellipse is tested as a
// quadrilateral. Points exactly on the border of the plain box or ellipse count as hits.
bool DisplayObject::hitsLocal(Point p) const {
  const double l = left(), t = top(), r = l + width, b = t + height;
  if (corners.any()) {
    // The corners run top left, bottom left, bottom right, top right, each as an offset from the
    // box. insideQuad needs them in this order around the outline.
    const Point q[4] = {{l + corners.x1, t + corners.y1},
                        {l + corners.x2, b + corners.y2},
                        {r + corners.x3, b + corners.y3},
                        {r + corners.x4, t + corners.y4}};
    return insideQuad(q, p);
  }
  if (hitShape == HitShape::Ellipse) {
    const double rx = width / 2, ry = height / 2;
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (p.x - (l + rx)) / rx, dy = (p.y - (t + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
  }
  return p.x >= l && p.x <= r && p.y >= t && p.y <= b;
}

// Returns the address of the field itself, so writing through it changes the object directly, with
// no relayout or other follow-up.
double* DisplayObject::property(Prop p) {
  switch (p) {
    case Prop::X: return &x;
    case Prop::Y: return &y;
    case Prop::XScale: return &xScale;
    case Prop::YScale: return &yScale;
    case Prop::Rotation: return &rotation;
    case Prop::Alpha: return &alpha;
    case Prop::Width: return &width;
    case Prop::Height: return &height;
    case Prop::TintR: return &tint.r;
    case Prop::TintG: return &tint.g;
    case Prop::TintB: return &tint.b;
    case Prop::CornerX1: return &corners.x1;
    case Prop::CornerY1: return &corners.y1;
    case Prop::CornerX2: return &corners.x2;
    case Prop::CornerY2: return &corners.y2;
    case Prop::CornerX3: return &corners.x3;
    case Prop::CornerY3: return &corners.y3;
    case Prop::CornerX4: return &corners.x4;
    case Prop::CornerY4: return &corners.y4;
    case Prop::Wobble: return &wobble;
    default: break;
  }
  // The remaining properties live in the mask, so without one there is nothing to point to and the
  // caller gets null.
  if (!mask) return nullptr;
  switch (p) {
    case Prop::MaskX: return &mask->x;
    case Prop::MaskY: return &mask->y;
    case Prop::MaskXScale: return &mask->xScale;
    case Prop::MaskYScale: return &mask->yScale;
    case Prop::MaskRotation: return &mask->rotation;
    default: return nullptr;
  }
}

// ----- Group -----

void Group::insert(ObjectPtr child, bool keepPlace) {
  // For a child already in this group the index is one too high once the child is taken out;
  // insertAt corrects that.
  insertAt(children_.size(), std::move(child), keepPlace);
}

void Group::insertAt(size_t index, ObjectPtr child, bool keepPlace) {
  if (!child || child.get() == this || destroyed()) return;
  // A group cannot go inside its own subtree.
  for (const DisplayObject* p = this; p; p = p->parent()) {
    // Such a loop would keep parent walks like contentTransform from ever ending.
    if (p == child.get()) return;
  }
  Point screen{};
  // Must be read before the child leaves its old parent, whose transform gives x and y their
  // meaning. A child without a parent is taken to be in content coordinates already.
  if (keepPlace) screen = child->parent() ? child->parent()->localToContent({child->x, child->y})
                                          : Point{child->x, child->y};
  if (Group* old = child->parent_) {
    if (old == this) {
      auto it = std::find(children_.begin(), children_.end(), child);
      const size_t from = size_t(it - children_.begin());
      children_.erase(it);
      // Taking the child out shifts later ones down. With A B C, moving A to index 2 becomes index
      // 1 after the removal and gives B A C; without this step it would land behind C.
      if (index > from) --index;
    } else {
      old->detach(child.get());
    }
  }
  // An index past the end means the end.
  index = std::min(index, children_.size());
  child->parent_ = this;
  children_.insert(children_.begin() + long(index), child);
  if (keepPlace) {
    // This group's content space is where its children are placed.
    Point local;
    // Only the position is converted. Rotation and scale stay as they are, so the child may look
    // turned or resized under the new parent. If this group's transform has no inverse, x and y
    // stay too.
    if (contentToLocal(screen, local)) {
      child->x = local.x;
      child->y = local.y;
    }
  }
}

void Group::detach(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const ObjectPtr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  // Comes after the parent link is cleared, because dropping this pointer may delete the child.
  children_.erase(it);
}

// Each removeSelf detaches its child from this group, which is what shortens the list and ends the
// loop. The group itself stays usable.
void Group::removeChildren() {
  while (!children_.empty()) children_.back()->removeSelf();
}

void Group::destroyTree() {
  // Topmost child first.
  while (!children_.empty()) {
    // This copy keeps the child alive after pop_back until its own subtree is torn down.
    ObjectPtr c = children_.back();
    children_.pop_back();
    c->parent_ = nullptr;
    c->destroyTree();
  }
  DisplayObject::destroyTree();
}

// ----- Text -----

void Text::setText(std::string text) {
  text_ = std::move(text);
  relayout();
}

void Text::setStyle(TextStyle style) {
  style_ = std::move(style);
  relayout();
}

// Without an engine the new text or style is stored but the old size stays until a later change
// lays it out. Otherwise the measured size overwrites any width and height set by hand.
void Text::relayout() {
  if (!Engine::hasCurrent()) return;
  shaped_ = Engine::current().textShaper().shape(style_, text_);
  width = shaped_.width;
  height = shaped_.height;
}

// ----- Sprites -----

Image::Region ImageSheet::frame(int n) const {
  // An unknown sheet width counts as one cell, which puts all frames in a single column.
  const int w = sheetWidth > 0 ? sheetWidth : frameWidth + 2 * border;
  const int cellW = frameWidth + 2 * border, cellH = frameHeight + 2 * border;
  const int perRow = std::max(1, w / cellW);
  // Frames count from 1, and lower numbers give the first. With 60 x 60 frames, a border of 2 and
  // a sheet 256 wide, cells are 64 and a row holds 4; frame 6 is then in column 1, row 1, at (66,
  // 66).
  const int i = std::max(0, n - 1);
  return {double((i % perRow) * cellW + border), double((i / perRow) * cellH + border),
          double(frameWidth), double(frameHeight)};
}

Sprite::Sprite(ImageSheet sheet, std::vector<SpriteSequence> sequences)
    : DisplayObject(Kind::Sprite), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
  // A sprite always has at least one sequence, so front() below is valid. seq_ is a copy, not a
  // reference into the list.
  if (sequences_.empty()) {
    SpriteSequence all;
    all.name = "default";
    all.count = std::max(1, sheet_.numFrames);
    sequences_.push_back(all);
  }
  seq_ = sequences_.front();
  width = sheet_.frameWidth;
  height = sheet_.frameHeight;
}

const SpriteSequence* Sprite::find(const std::string& name) const {
  for (const auto& s : sequences_)
    if (s.name == name) return &s;
  return nullptr;
}

// An explicit frame list overrides count. The result is at least 1, which update relies on when it
// divides by it.
int Sprite::framesInSequence() const {
  return seq_.frames.empty() ? std::max(1, seq_.count) : int(seq_.frames.size());
}

int Sprite::sheetFrame() const {
  if (!seq_.frames.empty()) return seq_.frames[size_t(std::clamp(frame_, 1, framesInSequence()) - 1)];
  // frame_ is a position in the sequence, counted from 1: with start 9, position 3 is sheet frame
  // 11.
  return seq_.start + frame_ - 1;
}

// An unknown name changes nothing. A known one rewinds and stops, so play must follow to animate
// it.
void Sprite::setSequence(const std::string& name) {
  if (const SpriteSequence* s = find(name)) {
    seq_ = *s;
    frame_ = 1;
    playing_ = false;
  }
}

void Sprite::play() {
  if (destroyed()) return;
  if (!Engine::hasCurrent()) return;
  playing_ = true;
  // Remembering the current frame lets play go on from there after a pause or setFrame.
  startFrame_ = frame_;
  startedAt_ = Engine::current().now();
  Engine::current().trackSprite(std::static_pointer_cast<Sprite>(shared_from_this()));
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int n) {
  frame_ = std::clamp(n, 1, framesInSequence());
  playing_ = false;
}

void Sprite::update(double nowMs) {
  if (!playing_ || destroyed()) return;
  const int n = framesInSequence();
  // time covers one run through the n frames: 800 ms over 8 frames is 100 ms each. The small term
  // added below keeps a quotient just under a whole number from being rounded down a step.
  const double perFrame = seq_.time > 0 ? seq_.time / n : Engine::kFrameMs;
  // Steps since the pass began; a bounce runs n frames out and n - 2 back.
  const long steps = long(std::floor((nowMs - startedAt_) / perFrame + 1e-9)) + (startFrame_ - 1);
  // With 4 frames a bounce has a period of 6 and shows 1 2 3 4 3 2; step 4 gives 6 - 4 + 1 = 3. A
  // single frame must not bounce, as its period would be 0 and the division would fail.
  const long period = seq_.bounce && n > 1 ? 2L * n - 2 : n;
  const long pass = steps / period;
  // A loopCount of zero or less repeats without end. A finished bounce rests on frame 1, a plain
  // run on its last frame.
  if (seq_.loopCount > 0 && pass >= seq_.loopCount) {
    frame_ = seq_.bounce && n > 1 ? 1 : n;
    playing_ = false;
    // Called last, with the state settled, so a handler that starts another sequence is not
    // overwritten.
    if (onEnded) onEnded();
    return;
  }
  const long i = steps % period;
  frame_ = int(i < n ? i + 1 : period - i + 1);
}

// ----- Snapshot -----

Snapshot::Snapshot(double w, double h)
    : DisplayObject(Kind::Snapshot), group_(std::make_shared<Group>()), canvas_(std::make_shared<Group>()) {
  width = w;
  height = h;
}

// The two groups are not in any child list of the snapshot, so it has to tear them down itself.
void Snapshot::destroyTree() {
  group_->removeSelf();
  canvas_->removeSelf();
  DisplayObject::destroyTree();
}

// ----- building -----

namespace {
template <class T>
std::shared_ptr<T> place(Group* parent, std::shared_ptr<T> obj) {
  // A null parent means the stage, which needs a current engine.
  Group* g = parent ? parent : &Engine::current().stage();
  g->insert(obj);
  return obj;
}
}  // namespace

std::shared_ptr<Group> newGroup(Group* parent) { return place(parent, std::make_shared<Group>()); }

std::shared_ptr<Image> newImage(Group* parent, const std::string& path, double x, double y) {
  auto img = std::make_shared<Image>(path);
  const Size s = Engine::current().assets().imageSize(path);
  img->width = s.width;
  img->height = s.height;
  img->x = x;
  img->y = y;
  return place(parent, img);
}

std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, double w, double h) {
  auto img = std::make_shared<Image>(path);
  Engine::current().assets().imageSize(path);  // records a missing picture
  img->width = w;
  img->height = h;
  return place(parent, img);
}

std::shared_ptr<Shape> newRect(Group* parent, double x, double y, double w, double h) {
  auto r = std::make_shared<Shape>(Kind::Rect);
  r->x = x;
  r->y = y;
  r->width = w;
  r->height = h;
  return place(parent, r);
}

std::shared_ptr<Shape> newRoundedRect(Group* parent, double x, double y, double w, double h,
                                      double radius) {
  auto r = std::make_shared<Shape>(Kind::RoundedRect);
  r->x = x;
  r->y = y;
  r->width = w;
  r->height = h;
  r->cornerRadius = radius;
  return place(parent, r);
}

std::shared_ptr<Shape> newCircle(Group* parent, double x, double y, double radius) {
  auto c = std::make_shared<Shape>(Kind::Circle);
  c->x = x;
  c->y = y;
  // The box is the square around the circle; the ellipse hit shape leaves its corners out.
  c->width = c->height = 2 * radius;
  c->hitShape = HitShape::Ellipse;
  return place(parent, c);
}

std::shared_ptr<Text> newText(Group* parent, std::string text, double x, double y,
                              TextStyle style, Color color) {
  auto t = std::make_shared<Text>();
  t->x = x;
  t->y = y;
  t->tint = color;
  // Both calls lay the text out; the second one has style and text together and sets the final
  // size.
  t->setStyle(std::move(style));
  t->setText(std::move(text));
  return place(parent, t);
}

std::shared_ptr<Sprite> newSprite(Group* parent, ImageSheet sheet,
                                  std::vector<SpriteSequence> sequences) {
  // Zero means not given. The size is filled in before the sprite is made because
  // ImageSheet::frame needs the width to know how many frames fit in a row. A dimension given by
  // the caller is kept.
  if (sheet.sheetWidth == 0 || sheet.sheetHeight == 0) {
    const Size s = Engine::current().assets().imageSize(sheet.path);
    if (sheet.sheetWidth == 0) sheet.sheetWidth = int(s.width);
    if (sheet.sheetHeight == 0) sheet.sheetHeight = int(s.height);
  } else {
    // The result is dropped; the call only records a missing picture.
    Engine::current().assets().imageSize(sheet.path);
  }
  return place(parent, std::make_shared<Sprite>(std::move(sheet), std::move(sequences)));
}

std::shared_ptr<Snapshot> newSnapshot(Group* parent, double w, double h) {
  return place(parent, std::make_shared<Snapshot>(w, h));
}

}  // namespace eng
