#pragma once
// Whether a text fits the room its screen gives it, measured with the game's own text layout
// (the shaper every Text object uses), in the font the language is shown in.
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "engine/core/text_shaper.h"
#include "texts/languages.h"
#include "texts/table_format.h"

namespace texts {

// Where a text is set: its size, the width it wraps at (0: one line, never wrapped) and the box
// its lines must stay inside (a height of 0 leaves it free), or the lines it may take (0: any).
struct Room {
  double size = 0;
  double wrapWidth = 0;
  double maxWidth = 0;
  double maxHeight = 0;
  int maxLines = 0;
};

// The measured box of a text set in that room.
struct Measured {
  double width = 0, height = 0;
  int lines = 0;
};
Measured measure(eng::TextShaper& shaper, std::string_view font, const Room& room, std::string_view text);

// English texts leave room for the languages that run longer: an English text must fit as if
// it were this much longer (set in a room this much narrower).
inline constexpr double kTranslationGrowth = 1.3;

// Why the text does not fit the room, or nullopt when it does. With growth above 1 the text
// is measured in a room that much narrower, as a text that much longer would fill the real one.
std::optional<std::string> overflow(eng::TextShaper& shaper, std::string_view font, const Room& room,
                                    std::string_view text, double growth = 1.0);

// The hint guide sets the goal, and a text hint's solution in its place, 700 wide at size 38
// from y 200. The goal ends above the show-solution caption at y 500; the solution, once the
// button has gone, ends above y 574, where a picture hint's picture ends.
inline constexpr Room kHintGoalRoom{.size = 38, .wrapWidth = 700, .maxWidth = 700, .maxHeight = 500 - 200};
inline constexpr Room kHintSolutionRoom{.size = 38, .wrapWidth = 700, .maxWidth = 700, .maxHeight = 574 - 200};

// The faults of one language's hint rows against the guide's room: English with room for
// longer translations, every other language as it stands.
std::vector<std::string> checkHintLayout(eng::TextShaper& shaper, std::string_view code,
                                         const std::vector<TableRow>& rows);

// The faults of one language's interface rows against every place a screen sets them: each
// label in its box or button at its size, each caption in the room beside its button, each
// longer text in the lines its screen has for it.
std::vector<std::string> checkUiLayout(eng::TextShaper& shaper, std::string_view code,
                                       const std::vector<TableRow>& rows);

}  // namespace texts
