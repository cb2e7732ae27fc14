#pragma once
// Placeholder labels set with the game's text layout and fonts (the system font of every
// language other than English). It keeps a layout of its own, so the glyphs of labels never
// crowd the atlas that the game's texts are drawn from. The layout is not thread-safe, so one
// label is shaped and rendered at a time, in the language that comes with it.
#include <memory>
#include <mutex>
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

  bool write(RgbaImage& image, const std::vector<std::string>& lines, Box box, Rgba ink, int maxLineHeight,
             LabelAlign align, std::string_view language) const override;

 private:
  mutable std::mutex mutex_;  // over the layout, its glyph atlas and its reader's language
  std::unique_ptr<text::Shaper> shaper_;
};

// Text labels whose fonts begin loading now, on a thread of their own (reading them takes tens of
// milliseconds); a label written before they are loaded waits for them. When they cannot be
// loaded every label is refused, so the built-in font writes it.
std::shared_ptr<const LabelWriter> loadTextLabels();

}  // namespace eng::placeholder
