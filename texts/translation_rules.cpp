#include "texts/translation_rules.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "texts/item_names.h"
#include "texts/utf8.h"

namespace texts {
namespace {

constexpr std::string_view kHintSeparator = " ### ";
constexpr std::string_view kImagePlaceholder = "IMAGE";
constexpr std::string_view kEnglish = "en";
constexpr int kItemRows = 89;

// ---- quotation marks -----------------------------------------------------------------------

struct LanguageQuotes {
  std::string_view code;
  QuotationMarks marks;
};
constexpr LanguageQuotes kQuotes[] = {
    {"ar", {"\u201C", "\u201D"}}, {"da", {"\u00BB", "\u00AB"}}, {"de", {"\u201E", "\u201C"}},
    {"el", {"\u00AB", "\u00BB"}}, {"en", {"\u201C", "\u201D"}}, {"es", {"\u00AB", "\u00BB"}},
    {"fr", {"\u00AB", "\u00BB"}}, {"it", {"\u00AB", "\u00BB"}}, {"ja", {"\u300C", "\u300D"}},
    {"ko", {"\u201C", "\u201D"}}, {"nb", {"\u00AB", "\u00BB"}}, {"nl", {"\u201C", "\u201D"}},
    {"pt", {"\u201C", "\u201D"}}, {"ru", {"\u00AB", "\u00BB"}}, {"sv", {"\u201D", "\u201D"}},
    {"tr", {"\u201C", "\u201D"}}, {"zh_Hans", {"\u201C", "\u201D"}}, {"he", {"\u201C", "\u201D"}},
    {"vi", {"\u201C", "\u201D"}}, {"fa", {"\u00AB", "\u00BB"}},
};

// ---- what a translation may keep of the English ---------------------------------------------

// Names and abbreviations every language may write as English does.
constexpr std::string_view kSameInEveryLanguage[] = {"Wrenhollow", "Quorvane Games", "OK", "UV", "3-D", "cryptex", "frisbee"};
// Words a language writes exactly as English does, and rightly so.
struct SameWords {
  std::string_view code;
  std::vector<std::string_view> words;
};
const std::vector<SameWords>& sameWords() {
  static const std::vector<SameWords> list = {
      {"da", {"Start", "brochure", "popcorn"}},
      {"de", {"Start"}},
      {"fr", {"Options", "Instructions", "brochure"}},
      {"it", {"cracker", "popcorn"}},
      {"nb", {"Start"}},
      {"nl", {"Start", "Credits", "Hint", "cracker", "brochure", "popcorn"}},
      {"sv", {"popcorn"}},
  };
  return list;
}
bool mayStayEnglish(std::string_view code, std::string_view text) {
  if (std::find(std::begin(kSameInEveryLanguage), std::end(kSameInEveryLanguage), text) != std::end(kSameInEveryLanguage))
    return true;
  for (const SameWords& same : sameWords())
    if (same.code == code && std::find(same.words.begin(), same.words.end(), text) != same.words.end()) return true;
  return false;
}

// Words of English that no other language of the game writes with Latin letters.
const std::regex& englishWords() {
  static const std::regex words(R"((^|[^A-Za-z])(the|and|with|your|you|this|that|from|here|are)([^A-Za-z]|$))",
                                std::regex::icase);
  return words;
}

// ---- characters ----------------------------------------------------------------------------

bool isBlank(char32_t c) {
  return c == ' ' || c == '\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
         c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The other case of a letter of the Latin, Greek and Cyrillic alphabets the game's languages
// use; a sentence may start with an item's name.
char32_t otherCase(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c >= 0x391 && c <= 0x3A9) return c + 0x20;
  if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c == 0x130) return 'i';  // Turkish dotted capital I
  return c;
}

bool holdsForm(std::string_view text, std::string_view form) {
  if (form.empty()) return false;
  if (text.find(form) != std::string_view::npos) return true;
  std::size_t pos = 0;
  const auto first = nextCodePoint(form, pos);
  if (!first || otherCase(*first) == *first) return false;
  std::string flipped;
  appendUtf8(flipped, otherCase(*first));
  flipped += form.substr(pos);
  return text.find(flipped) != std::string_view::npos;
}

bool isNfc(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return true;  // no normalizer to ask: nothing to report
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
  const bool normalized = nfc->isNormalized(s, status);
  return U_FAILURE(status) || normalized;
}

// ---- the parts of a row ----------------------------------------------------------------------

// The parts of a row that are words: a hint's goal and solution (not the "IMAGE" placeholder),
// an item's shown name, any other row whole.
std::vector<std::string_view> wordParts(Kind kind, std::string_view text) {
  if (kind == Kind::InvNames) return {shownItemName(text)};
  if (kind != Kind::Hints) return {text};
  const std::size_t at = text.find(kHintSeparator);
  if (at == std::string_view::npos) return {text};
  std::string_view solution = text.substr(at + kHintSeparator.size());
  std::vector<std::string_view> parts{text.substr(0, at)};
  std::string_view bare = solution;
  if (bare.ends_with(' ')) bare.remove_suffix(1);  // a blank after IMAGE does no harm
  if (bare != kImagePlaceholder) parts.push_back(solution);
  return parts;
}

// The text two rows are compared by: an item's shown name (two rows may share it), else the row.
std::string_view comparable(Kind kind, std::string_view text) {
  return kind == Kind::InvNames ? shownItemName(text) : text;
}

// ASCII punctuation that Japanese and Chinese write full width; a colon or point between two
// digits (a time, a number) is no punctuation.
bool asciiPunctuationAt(const std::vector<char32_t>& chars, std::size_t i) {
  static constexpr std::u32string_view kMarks = U",.!?;()[]\"'";
  const char32_t c = chars[i];
  const auto digit = [&](std::size_t j) { return j < chars.size() && chars[j] >= '0' && chars[j] <= '9'; };
  if (c == ':' || c == '.') return !(i > 0 && digit(i - 1) && digit(i + 1));
  return kMarks.find(c) != std::u32string_view::npos;
}

struct Number {
  std::string digits;
  bool isHour = false;  // an English time's hour: the translation may give it on a 24-hour clock
};

// The numbers and codes an English text carries: codes such as 4-2-3-7 whole, a time's hour
// (and its minutes unless they are 00), and every other run of digits.
std::vector<Number> numbersOf(std::string_view text) {
  static const std::regex token(R"((\d{1,2}):(\d\d)\s*[ap]\.m\.|\d+(?:-\d+)+|\d+)");
  std::vector<Number> numbers;
  const std::string s(text);
  for (std::sregex_iterator it(s.begin(), s.end(), token), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      numbers.push_back({m[1].str(), true});
      if (m[2].str() != "00") numbers.push_back({m[2].str(), false});
    } else {
      numbers.push_back({m[0].str(), false});
    }
  }
  return numbers;
}

// The translation with Arabic-Indic and Persian digits written as ASCII ones.
std::string asciiDigits(std::string_view text) {
  std::string out;
  for (char32_t c : codePoints(text)) {
    if (c >= 0x660 && c <= 0x669) c = '0' + (c - 0x660);
    if (c >= 0x6F0 && c <= 0x6F9) c = '0' + (c - 0x6F0);
    if (c >= 0xFF10 && c <= 0xFF19) c = '0' + (c - 0xFF10);  // full-width digits
    appendUtf8(out, c);
  }
  return out;
}

// Whether `digits` (a number or a hyphenated code) stands in the text with no digit beside it.
bool holdsNumber(std::string_view text, std::string_view digits) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t at = text.find(digits); at != std::string_view::npos; at = text.find(digits, at + 1)) {
    const bool before = at > 0 && isDigit(text[at - 1]);
    const bool after = at + digits.size() < text.size() && isDigit(text[at + digits.size()]);
    if (!before && !after) return true;
  }
  return false;
}

class Faults {
 public:
  void add(const TableRow& row, const std::string& what) {
    list_.push_back("row " + std::to_string(row.number) + ": " + what);
  }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
};

}  // namespace

QuotationMarks quotationMarksOf(std::string_view code) {
  for (const LanguageQuotes& q : kQuotes)
    if (q.code == code) return q.marks;
  return {"\u201C", "\u201D"};
}

std::vector<std::string> checkWriting(Kind kind, std::string_view code, const std::vector<TableRow>& rows) {
  Faults faults;
  const bool persian = code == "fa", arabic = code == "ar";
  const bool fullWidth = code == "ja" || code == "zh_Hans";
  for (const TableRow& row : rows) {
    if (row.text.empty()) continue;
    if (!isNfc(row.text)) faults.add(row, "is not in Unicode NFC; store its composed form");
    for (std::string_view part : wordParts(kind, row.text)) {
      const std::vector<char32_t> chars = codePoints(part);
      if (chars.empty()) continue;
      if (isBlank(chars.front()) || isBlank(chars.back()))
        faults.add(row, "a blank at the start or end of \"" + std::string(part) + "\"");
      for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (persian && (c == 0x064A || c == 0x0643))
          faults.add(row, "Arabic letter U+0" + std::string(c == 0x064A ? "64A yeh" : "643 kaf") +
                              " in Persian; write \u06CC or \u06A9");
        if (arabic && (c == 0x06CC || c == 0x06A9))
          faults.add(row, "Persian letter U+0" + std::string(c == 0x06CC ? "6CC yeh" : "6A9 keheh") +
                              " in Arabic; write \u064A or \u0643");
        if (fullWidth && asciiPunctuationAt(chars, i)) {
          std::string mark;
          appendUtf8(mark, c);
          faults.add(row, "ASCII \"" + mark + "\" where this language writes full-width punctuation");
        }
        if (code != kEnglish && c == '"') faults.add(row, "straight double quote; use this language's quotation marks");
      }
    }
  }
  return faults.take();
}

std::vector<int> itemsNamedBy(std::string_view englishText, const Glossary& englishGlossary) {
  struct Form {
    std::string lower;
    int row;
  };
  std::vector<Form> forms;
  for (int row = 1; row <= kItemRows; ++row) {
    for (std::string form : englishGlossary.itemForms(row)) {
      for (char& c : form) c = char(std::tolower(static_cast<unsigned char>(c)));
      forms.push_back({std::move(form), row});
    }
  }
  std::stable_sort(forms.begin(), forms.end(), [](const Form& a, const Form& b) { return a.lower.size() > b.lower.size(); });
  std::string lower(englishText);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  const auto letter = [&](std::size_t i) { return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i])); };
  std::vector<bool> taken(lower.size(), false);
  std::set<int> rows;
  for (const Form& form : forms) {
    if (form.lower.empty()) continue;
    for (std::size_t at = lower.find(form.lower); at != std::string::npos; at = lower.find(form.lower, at + 1)) {
      const std::size_t end = at + form.lower.size();
      if ((at > 0 && letter(at - 1)) || letter(end)) continue;
      if (std::any_of(taken.begin() + long(at), taken.begin() + long(end), [](bool t) { return t; })) continue;
      std::fill(taken.begin() + long(at), taken.begin() + long(end), true);
      rows.insert(form.row);
    }
  }
  return {rows.begin(), rows.end()};
}

std::vector<std::string> checkTranslation(const TranslationInput& in) {
  Faults faults;
  std::map<int, const TableRow*> english;
  for (const TableRow& row : in.english) english[row.number] = &row;
  std::map<std::string_view, std::vector<int>> englishGroups;  // rows equal in English
  for (const TableRow& row : in.english)
    if (!row.text.empty()) englishGroups[comparable(in.kind, row.text)].push_back(row.number);
  std::map<int, std::string_view> translated;
  const QuotationMarks marks = quotationMarksOf(in.code);

  for (const TableRow& row : in.rows) {
    const auto found = english.find(row.number);
    if (found == english.end() || row.text.empty()) continue;
    const std::string_view source = found->second->text, text = row.text;
    translated[row.number] = comparable(in.kind, text);

    // Nothing left in English.
    const std::string_view shown = comparable(in.kind, text);
    if (shown == comparable(in.kind, source)) {
      if (!mayStayEnglish(in.code, shown)) faults.add(row, "is the English row; translate it");
    } else {
      std::string words(text);
      for (std::string_view name : kSameInEveryLanguage)
        for (std::size_t at = words.find(name); at != std::string::npos; at = words.find(name)) words.erase(at, name.size());
      std::smatch m;
      if (std::regex_search(words, m, englishWords())) faults.add(row, "holds the English word \"" + m[2].str() + "\"");
    }

    // The numbers and codes of the English row; an item name's "3-D" may become a word.
    const std::string digits = asciiDigits(text);
    for (const Number& number : in.kind == Kind::InvNames ? std::vector<Number>{} : numbersOf(source)) {
      bool kept = holdsNumber(digits, number.digits);
      if (!kept && number.isHour) kept = holdsNumber(digits, std::to_string(std::stoi(number.digits) + 12));
      if (!kept) faults.add(row, "lacks the " + std::string(number.isHour ? "hour " : "") + number.digits + " of the English row");
    }

    // Spoken lines in the language's own quotation marks.
    if (source.find("\u201C") != std::string_view::npos &&
        (text.find(marks.open) == std::string_view::npos ||
         text.find(marks.close, text.find(marks.open) + marks.open.size()) == std::string_view::npos))
      faults.add(row, "a spoken line stands in " + std::string(marks.open) + " " + std::string(marks.close) + " in this language");

    // Items by the glossary's forms.
    if (in.kind == Kind::Game || in.kind == Kind::Hints) {
      for (int item : itemsNamedBy(source, in.englishGlossary)) {
        const std::vector<std::string> forms = in.glossary.itemForms(item);
        const bool named = std::any_of(forms.begin(), forms.end(), [&](const std::string& f) { return holdsForm(text, f); });
        if (!named) {
          std::string list;
          for (const std::string& f : forms) list += (list.empty() ? "\"" : ", \"") + f + "\"";
          faults.add(row, "names item " + std::to_string(item) + " but in none of its glossary forms (" +
                              (list.empty() ? std::string("none given") : list) + ")");
        }
      }
    }
  }

  // Rows equal in English are equal in the translation.
  for (const auto& [text, group] : englishGroups) {
    for (std::size_t i = 1; i < group.size(); ++i) {
      const auto a = translated.find(group[0]), b = translated.find(group[i]);
      if (a != translated.end() && b != translated.end() && a->second != b->second) {
        const TableRow probe{group[i], 0, {}};
        faults.add(probe, "must read as row " + std::to_string(group[0]) + ", as the two do in English");
      }
    }
  }
  return faults.take();
}

}  // namespace texts
