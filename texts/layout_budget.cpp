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
  if (room.maxHeight > 0 && m.height > room.maxHeight + kSlack) {
    if (!why.empty()) why += ", ";
    why += std::to_string(m.lines) + " lines, " + format(m.height) + " high where " + format(room.maxHeight) + " fit";
  }
  if (room.maxLines > 0 && m.lines > room.maxLines) {
    if (!why.empty()) why += ", ";
    why += std::to_string(m.lines) + " lines where " + std::to_string(room.maxLines) + " fit";
  }
  if (why.empty()) return std::nullopt;
  if (growth > 1.0) why += " (with room for " + format((growth - 1.0) * 100) + "% longer translations)";
  return why;
}

namespace {

// How a screen sets a row: as it stands, between brackets beside a button, or as the hint
// guide's countdown line (a line break, then the row with the longest wait in place of "0000").
enum class Frame { Plain, Bracketed, Countdown };

// The options screen sets its labels smaller in every language but English.
constexpr double kOptionsSize = 0;  // stands for 34 in English, 28 otherwise
double sizeFor(double size, std::string_view code) {
  if (size != kOptionsSize) return size;
  return code == "en" ? 34 : 28;
}

struct UiPlace {
  int row;
  std::string_view where;
  Frame frame;
  Room room;
};

// Rows that only other languages show: English has the words on the button pictures.
constexpr int kNotShownInEnglish[] = {2, 3, 4, 5, 12, 14, 15, 29};

// Captions beside a button run from 5 right of its right edge to the design space's right edge
// (x 960), less a margin; labels on a button face stay 10 inside its edges.
const std::vector<UiPlace>& uiPlaces() {
  static const std::vector<UiPlace> places = [] {
    std::vector<UiPlace> list;
    const Room menuCaption{.size = 30, .maxWidth = 620, .maxLines = 1};  // buttons 300 wide from x 20
    for (int row : {2, 3, 4, 5, 29}) list.push_back({row, "beside its main menu button", Frame::Bracketed, menuCaption});
    list.push_back({3, "beside the continue button of a talk", Frame::Bracketed, {.size = 32, .maxWidth = 320, .maxLines = 1}});
    list.push_back({5, "beside the options button of the language and credits screens", Frame::Bracketed,
                    {.size = 30, .maxWidth = 320, .maxLines = 1}});
    list.push_back({15, "beside the main menu button of the options and other-games screens", Frame::Bracketed,
                    {.size = 30, .maxWidth = 260, .maxLines = 1}});
    for (int row : {6, 7, 8})
      list.push_back({row, "on its options button", Frame::Plain, {.size = kOptionsSize, .maxWidth = 280, .maxLines = 1}});
    list.push_back({6, "as the reset box's title", Frame::Plain, {.size = 48, .maxWidth = 820, .maxLines = 1}});
    for (int row : {16, 17})
      list.push_back({row, "on its reset box button", Frame::Plain, {.size = kOptionsSize, .maxWidth = 280, .maxLines = 1}});
    for (int row : {12, 14})
      list.push_back({row, "as a volume label", Frame::Plain,
                      {.size = kOptionsSize, .wrapWidth = 300, .maxWidth = 300, .maxLines = 1}});
    list.push_back({7, "as the language screen's heading", Frame::Plain, {.size = 40, .maxWidth = 900, .maxLines = 1}});
    list.push_back({9, "as the hint guide's heading", Frame::Plain, {.size = 60, .maxWidth = 900, .maxLines = 1}});
    list.push_back({10, "on the show-solution button", Frame::Plain, {.size = 30, .maxWidth = 520, .maxLines = 1}});
    list.push_back({11, "in the new-journal-entry badge", Frame::Plain, {.size = 16, .maxWidth = 330, .maxLines = 1}});
    list.push_back({19, "as the hint guide's countdown", Frame::Countdown, kHintGoalRoom});
    // 650 is the heading's width after the ending, the narrower of its two.
    for (int row : {18, 53})
      list.push_back({row, "as the other-games heading", Frame::Plain, {.size = 30, .wrapWidth = 650, .maxWidth = 650, .maxLines = 3}});
    for (int row : {32, 33, 34, 35, 36, 38, 39, 41, 42, 43, 44, 45, 47, 48})
      list.push_back({row, "on its instructions page", Frame::Plain, {.size = 30, .wrapWidth = 700, .maxWidth = 700, .maxLines = 5}});
    return list;
  }();
  return places;
}

std::string framed(Frame frame, std::string_view text) {
  switch (frame) {
    case Frame::Plain: break;
    case Frame::Bracketed: return "(" + std::string(text) + ")";
    case Frame::Countdown: {
      std::string line(text);
      if (const std::size_t at = line.find("0000"); at != std::string::npos) line.replace(at, 4, "10:00");
      return "\n" + line;
    }
  }
  return std::string(text);
}

}  // namespace

std::vector<std::string> checkUiLayout(eng::TextShaper& shaper, std::string_view code,
                                       const std::vector<TableRow>& rows) {
  std::vector<std::string> faults;
  for (const UiPlace& place : uiPlaces()) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const TableRow& r) { return r.number == place.row; });
    if (row == rows.end()) continue;
    if (code == "en" && std::find(std::begin(kNotShownInEnglish), std::end(kNotShownInEnglish), place.row) !=
                            std::end(kNotShownInEnglish))
      continue;
    Room room = place.room;
    room.size = sizeFor(room.size, code);
    if (auto why = overflow(shaper, fontFor(code), room, framed(place.frame, row->text)))
      faults.push_back("ui row " + std::to_string(place.row) + " does not fit " + std::string(place.where) + ": " + *why);
  }
  return faults;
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
