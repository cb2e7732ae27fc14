#pragma once
// The asset manifest (assets/manifest.tsv): every picture and sound the game names, with what a
// placeholder for it must be. The file's format is described in assets/README.md.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::placeholder {

enum class PictureKind { Scene, Cutout, Mask, Sheet, Hud, Strip };
enum class SoundKind { Effect, Loop, Music };

// Where a mask is white (shows what it masks); everything else is black.
struct MaskShape {
  enum class Form { Full, Sky, Rect, Round, Ellipse, LeftHalf, RightHalf } form = Form::Full;
  int horizon = 0;               // Sky: white above this row, fading to black below it
  int x = 0, y = 0, w = 0, h = 0;  // Rect
};

// What a picture stands for when it is more than a labelled panel.
enum class PictureShape { Panel, Knob, Arrow, Cloud, Plain, Frame };

// One thing drawn on a picture at a place the screen's layout relies on (layout "draw=1"; the
// text column holds one a line as "FORM X,Y WxH [TEXT]", X,Y the centre in the picture's pixels).
struct DrawnItem {
  enum class Form { Face, Track, Text, TextRight } form = Form::Text;
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;
};

struct PictureEntry {
  std::string name;
  PictureKind kind = PictureKind::Scene;
  int width = 0, height = 0;
  bool sizeChosen = false;  // the size is ours: the layout gives none
  int hour = 0;             // 5..10 for an hourly background, else 0
  double scale = 1;         // heads-up display pictures: the multiplier they are drawn for
  int frames = 0, frameWidth = 0, frameHeight = 0;  // sheets
  bool digits = false;      // sheet frames show the digit of their key
  MaskShape mask;
  PictureShape shape = PictureShape::Panel;
  bool pressed = false;     // the pressed or hover picture of a pair: it must look pressed
  // One half of a picture in two pieces that the game lays together: its content keeps to it.
  enum class Part { Whole, Left, Right } part = Part::Whole;
  int holeX = 0, holeY = 0, holeW = 0, holeH = 0;  // a frame's opening, when not the clear middle
  std::vector<DrawnItem> drawn;
  std::string place;        // colour key
  std::string label;
  std::vector<std::string> text;  // clue lines, or a sheet's frame labels

  // Sheet layout: frames sit in cells of (frame + 2) pixels, row by row.
  int columns() const { return frameWidth > 0 ? width / (frameWidth + 2) : 0; }
};

struct SoundEntry {
  std::string name;
  SoundKind kind = SoundKind::Effect;
  int lengthMs = 0;
  std::string label;
};

class Manifest {
 public:
  // Reads the manifest; throws std::runtime_error naming the file and line of a bad entry.
  static Manifest load(const std::string& path);
  static Manifest parse(std::string_view text, const std::string& origin = "manifest");

  // The entry for a picture name; a name with "*" in the manifest matches any text there.
  const PictureEntry* picture(std::string_view name) const;
  const SoundEntry* sound(std::string_view name) const;
  const std::vector<PictureEntry>& pictures() const { return pictures_; }
  const std::vector<SoundEntry>& sounds() const { return sounds_; }

 private:
  std::vector<PictureEntry> pictures_;
  std::vector<SoundEntry> sounds_;
  std::map<std::string, size_t, std::less<>> pictureIndex_, soundIndex_;
  std::vector<size_t> patterns_;  // pictures whose name holds "*"
};

// Whether `name` matches `pattern`, in which one "*" stands for any text.
bool matchesPattern(std::string_view pattern, std::string_view name);

}  // namespace eng::placeholder
