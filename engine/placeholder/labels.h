#pragma once
// What writes the words on placeholder pictures. Without a writer the built-in 5 x 7 font does
// (ASCII only, upper case); the game hands in one that sets them with its own text layout and
// fonts, so labels read well at every size and in every script.
#include <string>
#include <string_view>
#include <vector>

#include "engine/placeholder/canvas.h"

namespace eng::placeholder {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

enum class LabelAlign { Centre, Left, Right };

class LabelWriter {
 public:
  virtual ~LabelWriter() = default;
  // Writes the lines one under the other, the block centred in the box vertically and each line
  // aligned in it, as large as they fit with no line taller than maxLineHeight pixels. Nothing
  // is drawn outside the box. `language` is the reader's (a BCP 47 tag, "" when none is chosen):
  // it decides what the characters alone cannot (a row of kanji alone takes Japanese forms for
  // "ja"). False when it cannot write them (the built-in font then does). Pictures are painted
  // on several threads at once: a writer may be called from any of them.
  virtual bool write(RgbaImage& image, const std::vector<std::string>& lines, Box box, Rgba ink,
                     int maxLineHeight, LabelAlign align, std::string_view language) const = 0;
};

}  // namespace eng::placeholder
