#pragma once
// What a paragraph's characters tell about it: the language its script suggests and its base
// direction. Text objects carry no language of their own, so both come from the text.
#include <string_view>

namespace eng::text {

// A BCP 47 tag for the paragraph's script where it matters (line breaking, CJK glyph forms,
// shaping): "ko" with Hangul, "ja" with kana, "zh-Hans" with Han only, "fa" with letters only
// Persian uses, "ar" with other Arabic letters, "he" with Hebrew; "" otherwise.
std::string_view paragraphLanguage(std::u32string_view text);
// The same, where the reader's language settles what the script leaves open: Han alone is
// Japanese for a Japanese reader ("ja"), Chinese otherwise.
std::string_view paragraphLanguage(std::u32string_view text, std::string_view readerLanguage);

// The paragraph runs right to left when its first strongly directional character does.
bool isRightToLeft(std::u32string_view text);

// Combining marks: drawn from the font of the letter they sit on where that font has them.
bool isMark(char32_t cp);
// Invisible format characters (joiners, non-joiners, zero-width spaces): always drawn from the
// font of the character before them, so that they act on the letters around them.
bool isDefaultIgnorable(char32_t cp);
// Spaces, punctuation and digits shared by every script.
bool isCommonScript(char32_t cp);
bool isWhiteSpace(char32_t cp);
bool isHangul(char32_t cp);

}  // namespace eng::text
