/*
 * Finds break positions by handing the text to ICU as UTF-16 and translating the boundaries back
 * to char indices. Both public methods go through run(), which overwrites the shared utf16_ and
 * charIndex_, so one LineBreaker can't serve two calls at the same time. Iterators are built on
 * first use and then kept, the line ones by language tag.
 */
#include "engine/text/line_breaker.h"

#include <unicode/locid.h>
#include <unicode/ubrk.h>

#include <stdexcept>

#include "engine/text/script.h"

namespace eng::text {
namespace {

std::unique_ptr<icu::BreakIterator> checked(icu::BreakIterator* it, UErrorCode status) {
  if (U_FAILURE(status) || !it) {
    delete it;
    throw std::runtime_error(std::string("ICU break iterator: ") + u_errorName(status));
  }
  return std::unique_ptr<icu::BreakIterator>(it);
}

}  // namespace

icu::BreakIterator& LineBreaker::lineIterator(std::string_view language) {
  if (auto it = lineIterators_.find(language); it != lineIterators_.end()) return *it->second;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale =
      language.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(std::string(language), status);
  // ICU calls return at once when handed a failed status, so it has to be reset before
  // createLineInstance.
  if (U_FAILURE(status)) status = U_ZERO_ERROR;  // unknown tag: root rules
  auto iterator = checked(icu::BreakIterator::createLineInstance(locale, status), status);
  // The map owns the iterator; its nodes don't move, so the returned reference survives later
  // insertions.
  return *lineIterators_.emplace(std::string(language), std::move(iterator)).first->second;
}

std::vector<std::pair<uint32_t, int32_t>> LineBreaker::run(icu::BreakIterator& it, std::u32string_view text) {
  utf16_.remove();
  charIndex_.clear();
  for (uint32_t i = 0; i < text.size(); ++i) {
    const auto cp = static_cast<UChar32>(text[i]);
    charIndex_.push_back(i);
    // For the chars A, U+1F600, B the map is 0, 1, 1, 2 and then the closing 3, so a boundary at
    // UTF-16 unit 3 becomes char index 2.
    if (cp > 0xFFFF) charIndex_.push_back(i);  // the trailing surrogate maps to the same char
    utf16_.append(cp);
  }
  // ICU also reports the end of the text as a boundary, which needs an entry of its own.
  charIndex_.push_back(static_cast<uint32_t>(text.size()));
  it.setText(utf16_);
  std::vector<std::pair<uint32_t, int32_t>> breaks;
  it.first();
  // The boundary at 0 is skipped, so positions are above 0 and empty text yields none. The rule
  // status belongs to the current boundary and must be read before the next step.
  for (int32_t b = it.next(); b != icu::BreakIterator::DONE; b = it.next()) {
    breaks.emplace_back(charIndex_[b], it.getRuleStatus());
  }
  return breaks;
}

std::vector<BreakOpportunity> LineBreaker::lineBreaks(std::u32string_view text, std::string_view language) {
  std::vector<BreakOpportunity> out;
  for (auto [pos, status] : run(lineIterator(language), text)) {
    const bool hard = status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT;
    // text[pos - 1] exists because run() leaves out 0, and the size check keeps the final break.
    const bool insideKoreanWord = pos < text.size() && isHangul(text[pos - 1]) && isHangul(text[pos]);
    if (hard || !insideKoreanWord) out.push_back({pos, hard});
  }
  return out;
}

std::vector<uint32_t> LineBreaker::characterBreaks(std::u32string_view text) {
  if (!characterIterator_) {
    UErrorCode status = U_ZERO_ERROR;
    characterIterator_ = checked(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status), status);
  }
  std::vector<uint32_t> out;
  for (auto [pos, status] : run(*characterIterator_, text)) out.push_back(pos);
  return out;
}

}  // namespace eng::text
