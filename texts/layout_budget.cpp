#include "texts/layout_budget.h"

#include <algorithm>
#include <cstdio>

#include "engine/text/layout.h"

namespace texts {
namespace {
// A hair of tolerance: measured widths are sums of rounded advances.
constexpr double kSlack = 0.5;

std::string format(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.0f", value);
  return out;
}
}  // namespace

std::string_view fontFor(std::string_view code) { return code == "en" ? "Cochin" : "native"; }

Measured measure(eng::TextShaper& shaper, std::string_view font, const Room& room, std::string_view text) {
  const eng::TextStyle style{.font = std::string(font), .size = room.size, .wrapWidth = room.wrapWidth};
  const eng::ShapedText shaped = shaper.shape(style, text);
  Measured result{shaped.width, shaped.height, 0};
  if (const eng::text::Layout* layout = eng::text::layoutOf(shaped)) {
    result.lines = static_cast<int>(layout->lines.size());
    // The box of a wrapped text is the wrap width; what counts is its widest line.
    result.width = 0;
    for (const auto& line : layout->lines) result.width = std::max(result.width, double(line.width));
  }
  return result;
}

std::optional<std::string> overflow(eng::TextShaper& shaper, std::string_view font, const Room& room,
                                    std::string_view text, double growth) {
  Room narrowed = room;
  narrowed.wrapWidth = room.wrapWidth / growth;
  narrowed.maxWidth = room.maxWidth / growth;
  const Measured m = measure(shaper, font, narrowed, text);
  std::string why;
  if (m.width > narrowed.maxWidth + kSlack)
    why = format(m.width * growth) + " wide where " + format(room.maxWidth) + " fit";
  if (m.height > room.maxHeight + kSlack) {
    if (!why.empty()) why += ", ";
    why += std::to_string(m.lines) + " lines, " + format(m.height) + " high where " + format(room.maxHeight) + " fit";
  }
  if (why.empty()) return std::nullopt;
  if (growth > 1.0) why += " (with room for " + format((growth - 1.0) * 100) + "% longer translations)";
  return why;
}

std::vector<std::string> checkHintLayout(eng::TextShaper& shaper, std::string_view code,
                                         const std::vector<TableRow>& rows) {
  constexpr std::string_view kSeparator = " ### ";
  constexpr int kTextHint = 0;
  const std::string_view font = fontFor(code);
  const double growth = code == "en" ? kTranslationGrowth : 1.0;
  std::vector<std::string> faults;
  for (const TableRow& row : rows) {
    const std::string_view text = row.text;
    const std::size_t at = text.find(kSeparator);
    if (at == std::string_view::npos) continue;  // the table rules report a row without one
    const auto check = [&](std::string_view what, const Room& room, std::string_view part) {
      if (auto why = overflow(shaper, font, room, part, growth))
        faults.push_back("hint " + std::to_string(row.number) + ": the " + std::string(what) + " does not fit the hint guide: " + *why);
    };
    check("goal", kHintGoalRoom, text.substr(0, at));
    if (row.value == kTextHint) check("solution", kHintSolutionRoom, text.substr(at + kSeparator.size()));
  }
  return faults;
}

}  // namespace texts
