/*
 * Sets label lines into a box of an image with shaped text, and loads the fonts for that on
 * another thread. A label is shaped once at a trial size, scaled to fit, shaped again, then
 * blended pixel by pixel. The labels handed out by loadTextLabels wait on a shared future before
 * passing a call on, and return false when loading failed.
 */
#include "engine/placeholder/text_labels.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>

#include "engine/text/raster.h"
#include "engine/text/shaper.h"

namespace eng::placeholder {

namespace {
// The face every language but English uses: one sans face for all scripts.
constexpr const char* kLabelFont = "native";
constexpr double kSmallestSize = 5;  // pixels; a label smaller than this is not worth setting
}  // namespace

TextLabels::TextLabels() : shaper_(std::make_unique<text::Shaper>()) {}
// Defined here because destroying the unique_ptr needs the complete Shaper, which the header only
// declares.
TextLabels::~TextLabels() = default;

bool TextLabels::write(RgbaImage& image, const std::vector<std::string>& lines, Box box, Rgba ink,
                       int maxLineHeight, LabelAlign align, std::string_view language) const {
  // Nothing to draw counts as success; false is kept for text that could not be set.
  if (lines.empty() || box.w <= 0 || box.h <= 0) return true;
  // Held until the layouts below are gone: they share the atlas that later labels grow.
  std::lock_guard lock(mutex_);
  shaper_->setReaderLanguage(language);
  // Measured at one size, then set at the size that fits: widths and heights grow with it.
  const double trial = 32;
  double widest = 0, tallest = 0;
  for (const auto& l : lines) {
    const ShapedText t = shaper_->shape({kLabelFont, trial}, l);
    widest = std::max(widest, t.width);
    tallest = std::max(tallest, t.height);
  }
  if (tallest <= 0) return false;
  const double n = double(lines.size());
  // The tightest of three limits wins. Two lines measuring at most 200 by 40 at 32 pixels, in a
  // 100 by 60 box with a line limit of 24, give min(0.5, 0.75, 0.6), so size 16.
  double size = trial * std::min({box.w / std::max(widest, 1.0), box.h / (tallest * n), maxLineHeight / tallest});
  // Rounds down to half pixels, since rounding up could overflow the box: 16.3 becomes 16.
  size = std::floor(size * 2) / 2;
  // Raising the size can make the text larger than its box; the clipping below then cuts it.
  if (size < kSmallestSize) size = kSmallestSize;

  std::vector<ShapedText> set;
  double total = 0;
  for (const auto& l : lines) {
    set.push_back(shaper_->shape({kLabelFont, size}, l));
    total += set.back().height;
  }
  const text::Rgb colour{ink.r / 255.0f, ink.g / 255.0f, ink.b / 255.0f};
  double top = box.y + (box.h - total) / 2;
  for (const ShapedText& t : set) {
    const text::Bitmap b = text::renderRgba(t, colour);
    double left = box.x + (box.w - t.width) / 2;
    if (align == LabelAlign::Left) left = box.x;
    if (align == LabelAlign::Right) left = box.x + box.w - t.width;
    const int ox = int(std::lround(left)) - b.originX, oy = int(std::lround(top)) - b.originY;
    for (int y = 0; y < b.height; ++y) {
      const int py = oy + y;
      if (py < box.y || py >= box.y + box.h) continue;
      for (int x = 0; x < b.width; ++x) {
        const int px = ox + x;
        if (px < box.x || px >= box.x + box.w) continue;
        // Only the coverage is taken from the bitmap; it scales the ink's own alpha, so 128 with
        // ink alpha 128 blends at 64.
        const uint8_t a = b.pixels[size_t(y * b.width + x) * 4 + 3];
        if (a) blendPixel(image, px, py, {ink.r, ink.g, ink.b, uint8_t(a * ink.a / 255)});
      }
    }
    top += t.height;
  }
  return true;
}

namespace {
class LoadingLabels final : public LabelWriter {
 public:
  // A shared_future can be read through a const method and more than once. Being made by
  // std::async, it also makes destruction wait for a load still running.
  LoadingLabels()
      : loaded_(std::async(std::launch::async, []() -> std::shared_ptr<const TextLabels> {
          try {
            return std::make_shared<const TextLabels>();
          } catch (const std::exception&) {
            return nullptr;
          }
        })) {}

  bool write(RgbaImage& image, const std::vector<std::string>& lines, Box box, Rgba ink, int maxLineHeight,
             LabelAlign align, std::string_view language) const override {
    const std::shared_ptr<const TextLabels>& labels = loaded_.get();
    return labels && labels->write(image, lines, box, ink, maxLineHeight, align, language);
  }

 private:
  std::shared_future<std::shared_ptr<const TextLabels>> loaded_;
};
}  // namespace

std::shared_ptr<const LabelWriter> loadTextLabels() { return std::make_shared<const LoadingLabels>(); }

}  // namespace eng::placeholder
