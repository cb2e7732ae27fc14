#pragma once
// Where lines may break, from ICU's line and character break iterators, kept for reuse since
// building one costs far more than running it.
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

struct BreakOpportunity {
  uint32_t pos;  // index in the paragraph's chars where a new line may start
  bool hard;     // the line must end here (a line or paragraph separator inside the paragraph)
};

class LineBreaker {
 public:
  // Break opportunities in increasing order, the last one at text.size(); none for empty text.
  // Korean keeps its words whole and breaks at spaces, as Korean is set; Japanese and Chinese
  // break between characters, except where their punctuation rules forbid it.
  std::vector<BreakOpportunity> lineBreaks(std::u32string_view text, std::string_view language);
  // Ends of user-perceived characters, in increasing order, the last at text.size(): where a
  // word too long for its line is cut.
  std::vector<uint32_t> characterBreaks(std::u32string_view text);

 private:
  icu::BreakIterator& lineIterator(std::string_view language);
  // Sets the iterator to the text and maps its UTF-16 positions back to char indices.
  std::vector<std::pair<uint32_t, int32_t>> run(icu::BreakIterator& it, std::u32string_view text);

  icu::UnicodeString utf16_;  // the iterators keep a reference to the text they run over
  std::vector<uint32_t> charIndex_;
  std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> lineIterators_;
  std::unique_ptr<icu::BreakIterator> characterIterator_;
};

}  // namespace eng::text
