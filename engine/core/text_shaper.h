#pragma once
// The seam between display-tree Text objects and the text layout library: the core asks a
// TextShaper to lay a string out and keeps the result; the renderer draws it.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font;        // family name as the game names it ("Cochin", "native")
  double size = 16;        // pixels of the object's own space
  double wrapWidth = 0;    // 0: one line per paragraph, no wrapping
  TextAlign align = TextAlign::Left;
};

// A finished layout. width/height are the measured box; `data` is owned by the shaper that
// made it and is opaque to the core (glyph runs for the renderer).
struct ShapedText {
  double width = 0;
  double height = 0;
  std::shared_ptr<const void> data;
};

class TextShaper {
 public:
  virtual ~TextShaper() = default;
  virtual ShapedText shape(const TextStyle& style, std::string_view utf8) = 0;
  // The language the reader has chosen, as a BCP 47 tag ("ja", "zh-Hans") or "": it decides what
  // the characters alone cannot, such as whether a row written only in Han characters takes
  // Japanese or Chinese forms.
  virtual void setReaderLanguage(std::string_view) {}
};

}  // namespace eng
