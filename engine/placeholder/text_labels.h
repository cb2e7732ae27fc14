#pragma once
// Placeholder labels set with the game's text layout and fonts (the system font of every
// language other than English). It keeps a layout of its own, so the glyphs of labels never
// crowd the atlas that the game's texts are drawn from.
#include <memory>
#include <string>
#include <string_view>

#include "engine/placeholder/labels.h"

namespace eng::text {
class Shaper;
}

namespace eng::placeholder {

class TextLabels final : public LabelWriter {
 public:
  // Throws std::runtime_error when the fonts cannot be loaded.
  TextLabels();
  ~TextLabels() override;

  // The player's language (a BCP 47 tag): rows of kanji alone take Japanese forms for "ja".
  void setReaderLanguage(std::string_view language);

  bool write(RgbaImage& image, const std::vector<std::string>& lines, Box box, Rgba ink, int maxLineHeight,
             LabelAlign align) const override;

 private:
  std::unique_ptr<text::Shaper> shaper_;
};

}  // namespace eng::placeholder
