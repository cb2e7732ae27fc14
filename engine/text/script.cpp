/*
 * Answers questions about characters and paragraphs from ICU's Unicode properties.
 * paragraphLanguage reads the whole paragraph before it decides, while isRightToLeft stops at the
 * first character that settles the matter. The functions keep no state, and the language tags they
 * return are views of string literals, so they stay valid after the text is gone.
 */
#include "engine/text/script.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>

namespace eng::text {
namespace {

UScriptCode scriptOf(char32_t cp) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(cp), &status);
  // A failed lookup counts as unknown, which matches no case in paragraphLanguage and so doesn't
  // sway it.
  return U_SUCCESS(status) ? script : USCRIPT_UNKNOWN;
}

// Letters of the Arabic script that Persian writes and Arabic does not (pe, che, zhe, keheh,
// gaf, Farsi yeh) and the Persian digits.
bool isPersianOnly(char32_t cp) {
  constexpr char32_t kLetters[] = {0x067E, 0x0686, 0x0698, 0x06A9, 0x06AF, 0x06CC};
  return std::find(std::begin(kLetters), std::end(kLetters), cp) != std::end(kLetters) ||
         (cp >= 0x06F0 && cp <= 0x06F9);
}

}  // namespace

std::string_view paragraphLanguage(std::u32string_view text) {
  bool hangul = false, kana = false, han = false, persian = false, arabic = false, hebrew = false;
  for (char32_t cp : text) {
    switch (scriptOf(cp)) {
      case USCRIPT_HANGUL: hangul = true; break;
      case USCRIPT_HIRAGANA:
      case USCRIPT_KATAKANA: kana = true; break;
      case USCRIPT_HAN: han = true; break;
      case USCRIPT_ARABIC:
        if (isPersianOnly(cp)) {
          persian = true;
        } else {
          arabic = true;
        }
        break;
      case USCRIPT_HEBREW: hebrew = true; break;
      default: break;
    }
  }
  // The order of these tests matters, since a paragraph often sets several flags. Japanese mixes
  // Han with kana, so kana must win over Han; Persian shares most letters with Arabic, so a single
  // pe among them is enough for "fa".
  if (hangul) return "ko";
  if (kana) return "ja";
  if (han) return "zh-Hans";
  if (persian) return "fa";
  if (arabic) return "ar";
  if (hebrew) return "he";
  return "";
}

std::string_view paragraphLanguage(std::u32string_view text, std::string_view readerLanguage) {
  const std::string_view language = paragraphLanguage(text);
  // Only the Han-only result is open to change; text with Hangul or kana keeps its own language
  // whoever reads it.
  if (language == "zh-Hans" && readerLanguage == "ja") return "ja";
  return language;
}

bool isRightToLeft(std::u32string_view text) {
  for (char32_t cp : text) {
    switch (u_charDirection(static_cast<UChar32>(cp))) {
      case U_LEFT_TO_RIGHT: return false;
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC: return true;
      // Digits, spaces and punctuation aren't strong, so the search goes on: "12" followed by
      // Hebrew letters runs right to left. Text without a strong character ends up left to right.
      default: break;
    }
  }
  return false;
}

bool isMark(char32_t cp) {
  const int8_t type = u_charType(static_cast<UChar32>(cp));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

bool isDefaultIgnorable(char32_t cp) {
  return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Many combining marks have the inherited script rather than the common one, which is why
// itemise() tests isMark() as well.
bool isCommonScript(char32_t cp) { return scriptOf(cp) == USCRIPT_COMMON; }
bool isWhiteSpace(char32_t cp) { return u_isUWhiteSpace(static_cast<UChar32>(cp)); }
bool isHangul(char32_t cp) { return scriptOf(cp) == USCRIPT_HANGUL; }

}  // namespace eng::text
