#pragma once
// The retained display tree. Scenes build it from groups, pictures, shapes, sprites and texts;
// the renderer draws it and the engine dispatches touches through it.
//
// Ownership: a group holds its children by shared_ptr, and game code may keep shared_ptrs to the
// objects it builds. Removing an object destroys it: it leaves the tree with its whole subtree,
// its touch handler is dropped, and every tween, timer and frame listener that targets it ends
// without running its completion. A destroyed object is inert: changing it later is harmless and
// draws nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/text_shaper.h"

namespace eng {

class Group;

enum class Kind { Group, Image, Rect, RoundedRect, Circle, Text, Sprite, Snapshot, Emitter };
enum class BlendMode { Normal, Add, DstOut };
enum class Phase { Began, Moved, Ended, Cancelled };
enum class HitShape { Box, Ellipse };

struct TouchEvent {
  Phase phase = Phase::Began;
  double x = 0, y = 0;            // screen (root) coordinates
  double xStart = 0, yStart = 0;  // where this touch began
  int id = 0;                     // one id per finger; the mouse is 0
};
// Returns true when it handled (claims) the touch, which keeps it from the objects below.
using TouchHandler = std::function<bool(const TouchEvent&)>;

struct Color {
  double r = 1, g = 1, b = 1;
};

// Offsets of the four corners of a picture or rectangle, which turn it into a quadrilateral:
// 1 top-left, 2 bottom-left, 3 bottom-right, 4 top-right.
struct Corners {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  bool any() const { return x1 || y1 || x2 || y2 || x3 || y3 || x4 || y4; }
};

// A luminance mask: white shows, black hides, and nothing shows outside the mask picture. It lies
// centred on the object (a group's origin; the middle of a picture's, shape's or text's box,
// whatever its anchor), moved by its own offset, scale and rotation, and follows the object's
// transform.
struct Mask {
  std::string image;
  Size size;  // the mask picture's size
  double x = 0, y = 0, xScale = 1, yScale = 1, rotation = 0;
};

// Properties that tweens can drive.
enum class Prop {
  X, Y, XScale, YScale, Rotation, Alpha, Width, Height,
  MaskX, MaskY, MaskXScale, MaskYScale, MaskRotation,
  TintR, TintG, TintB,
  CornerX1, CornerY1, CornerX2, CornerY2, CornerX3, CornerY3, CornerX4, CornerY4,
  Wobble,
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(Kind kind) : kind_(kind) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }

  // Transform and look. Positions are in the parent's space.
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;  // negative mirrors
  double rotation = 0;            // degrees, clockwise
  double alpha = 1;
  bool isVisible = true;
  bool isHitTestable = false;     // takes touches even while invisible or at alpha 0
  double anchorX = 0.5, anchorY = 0.5;  // fractions of width/height; groups ignore them
  double width = 0, height = 0;   // own content size (pictures, shapes, texts)
  std::string name;               // free-form tag (an item icon keeps the item's name here)

  Color tint;                     // multiplies the colours (fill colour for shapes)
  BlendMode blend = BlendMode::Normal;
  Corners corners;
  double wobble = 0;              // amplitude of the wavy fill distortion, 0 for none
  HitShape hitShape = HitShape::Box;
  std::optional<Mask> mask;

  TouchHandler onTouch;

  void setMask(const std::string& image);  // size from the engine's assets
  void clearMask() { mask.reset(); }

  Group* parent() const { return parent_; }
  bool destroyed() const { return destroyed_; }
  // Removes and destroys this object and its subtree (see the header comment).
  void removeSelf();
  // Raises this object to the top of its parent.
  void toFront();
  void toBack();

  // This object's own transform: translate, rotate, scale.
  Affine localTransform() const;
  // Local content space to screen space, through every ancestor.
  Affine contentTransform() const;
  Point localToContent(Point p) const { return contentTransform().apply(p); }
  // Screen point to local space; returns false for a degenerate (zero-scale) transform.
  bool contentToLocal(Point p, Point& out) const;

  // The box the object's own content covers in local space (from its anchor and size).
  double left() const { return -anchorX * width; }
  double top() const { return -anchorY * height; }

  // Whether a local point lies on the object's own content (box, ellipse or cornered quad).
  virtual bool hitsLocal(Point p) const;

  // The tweenable property's storage, or null when the object has none (a mask property while
  // no mask is set).
  double* property(Prop p);

  // Unique per object for the engine's bookkeeping.
  uint64_t serial() const { return serial_; }

 protected:
  friend class Group;
  virtual void destroyTree();

 private:
  Kind kind_;
  Group* parent_ = nullptr;
  bool destroyed_ = false;
  uint64_t serial_ = nextSerial();
  static uint64_t nextSerial();
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  Group() : DisplayObject(Kind::Group) {}

  // Adds on top (or moves to the top if it is already a child); a child of another group is
  // taken from it. With keepPlace the object keeps its on-screen position.
  void insert(ObjectPtr child, bool keepPlace = false);
  // Adds at a 0-based index from the bottom (clamped to the child count).
  void insertAt(size_t index, ObjectPtr child, bool keepPlace = false);
  size_t numChildren() const { return children_.size(); }
  const ObjectPtr& child(size_t index) const { return children_.at(index); }
  const std::vector<ObjectPtr>& children() const { return children_; }
  // Destroys every child, topmost first.
  void removeChildren();

  bool hitsLocal(Point) const override { return false; }

 protected:
  void destroyTree() override;

 private:
  friend class DisplayObject;
  void detach(DisplayObject* child);
  std::vector<ObjectPtr> children_;
};

class Image : public DisplayObject {
 public:
  explicit Image(std::string path) : DisplayObject(Kind::Image), path(std::move(path)) {}
  std::string path;  // as the game names it, e.g. "images/wh_cloud1.png"
  // A sub-rectangle of the picture, in picture pixels (frames of a sheet); empty for all of it.
  struct Region { double x = 0, y = 0, w = 0, h = 0; };
  std::optional<Region> region;
};

class Shape : public DisplayObject {
 public:
  using DisplayObject::DisplayObject;
  double cornerRadius = 0;   // rounded rectangles
  Color strokeColor{0, 0, 0};
  double strokeWidth = 0;
};

class Text : public DisplayObject {
 public:
  Text() : DisplayObject(Kind::Text) {}
  const std::string& text() const { return text_; }
  const TextStyle& style() const { return style_; }
  // Replaces the string and lays it out again, keeping font, size, wrap width and alignment.
  void setText(std::string text);
  void setStyle(TextStyle style);
  const ShapedText& shaped() const { return shaped_; }

 private:
  void relayout();
  std::string text_;
  TextStyle style_;
  ShapedText shaped_;
};

// Frames of one size laid out in rows inside a picture, each frame with a border around it.
// Stands first in a record that is written in tables, so that every table names the fields
// ({.path = ..., .frameWidth = 40, ...}): a record given as a bare list of values does not
// compile, and no table can swap two numbers silently.
struct NamedFieldsOnly {
  constexpr NamedFieldsOnly() {}
};

struct ImageSheet {
  NamedFieldsOnly namedFieldsOnly;
  std::string path;
  int frameWidth = 0, frameHeight = 0;
  int numFrames = 0;
  int border = 1;
  int sheetWidth = 0;   // 0: taken from the picture
  int sheetHeight = 0;
  // Frame n (1-based) in picture pixels.
  Image::Region frame(int n) const;
};

struct SpriteSequence {
  std::string name;
  int start = 1, count = 1;   // a run of frames, used when `frames` is empty
  std::vector<int> frames;    // an explicit list of frames (1-based)
  double time = 1000;         // ms for one pass over the frames
  int loopCount = 0;          // 0: without end
  bool bounce = false;        // forwards then backwards
};

class Sprite : public DisplayObject {
 public:
  Sprite(ImageSheet sheet, std::vector<SpriteSequence> sequences);
  const ImageSheet& sheet() const { return sheet_; }
  void setSequence(const std::string& name);
  void play();
  void pause();
  // Shows frame n (1-based within the sequence) and pauses.
  void setFrame(int n);
  int frame() const { return frame_; }                // 1-based within the sequence
  int sheetFrame() const;                             // 1-based within the sheet
  bool isPlaying() const { return playing_; }
  const std::string& sequence() const { return seq_.name; }
  std::function<void()> onEnded;  // a sequence with a loop count finished

  // Advances the animation; the engine calls it every frame.
  void update(double nowMs);

 private:
  const SpriteSequence* find(const std::string& name) const;
  int framesInSequence() const;
  ImageSheet sheet_;
  std::vector<SpriteSequence> sequences_;
  SpriteSequence seq_;
  bool playing_ = false;
  int frame_ = 1;
  double startedAt_ = 0;   // time of frame 1 of the current pass
  int startFrame_ = 1;
};

// A group drawn once into a picture of a fixed size, which is then drawn like a picture. The
// group's space has its origin at the centre of the picture, one unit a pixel; the picture keeps
// the size it was first drawn at (a later width or height only stretches it).
//
// The canvas makes it a drawing surface: objects put into canvas() are drawn once on top of the
// picture as it stands, without clearing it, and then destroyed, so that strokes stamped into it
// accumulate in the picture itself (without a renderer they wait in the canvas). invalidate()
// draws the group again from a clear picture, which also wipes out what was stamped.
class Snapshot : public DisplayObject {
 public:
  Snapshot(double w, double h);
  Group& group() { return *group_; }
  Group& canvas() { return *canvas_; }
  // Asks the renderer to draw the group into the picture again.
  void invalidate() { ++generation_; }
  uint64_t generation() const { return generation_; }

 protected:
  void destroyTree() override;

 private:
  std::shared_ptr<Group> group_;
  std::shared_ptr<Group> canvas_;
  uint64_t generation_ = 1;
};

// ----- Building objects. A null parent means the engine's stage. -----
std::shared_ptr<Group> newGroup(Group* parent);
// A picture at its own size.
std::shared_ptr<Image> newImage(Group* parent, const std::string& path, double x = 0, double y = 0);
// A picture drawn at a given size.
std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, double w, double h);
std::shared_ptr<Shape> newRect(Group* parent, double x, double y, double w, double h);
std::shared_ptr<Shape> newRoundedRect(Group* parent, double x, double y, double w, double h,
                                      double radius);
std::shared_ptr<Shape> newCircle(Group* parent, double x, double y, double radius);
std::shared_ptr<Text> newText(Group* parent, std::string text, double x, double y,
                              TextStyle style, Color color = {});
std::shared_ptr<Sprite> newSprite(Group* parent, ImageSheet sheet,
                                  std::vector<SpriteSequence> sequences);
std::shared_ptr<Snapshot> newSnapshot(Group* parent, double w, double h);

}  // namespace eng
