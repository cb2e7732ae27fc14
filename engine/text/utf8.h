#pragma once
// UTF-8 to UTF-32 for the layout code. Text tables are outside data as far as rendering is
// concerned: a malformed byte sequence must show as U+FFFD and never stop the game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

struct DecodedText {
  std::u32string chars;
  // Byte offset in the UTF-8 input of every char, plus one entry for the input's end, so
  // offsets[i + 1] - offsets[i] is the length of char i's bytes.
  std::vector<uint32_t> offsets;
};

// Decodes UTF-8; each maximal ill-formed subpart (as Unicode recommends) becomes one U+FFFD:
// truncated sequences, stray continuation bytes, overlong forms, surrogates and values past
// U+10FFFF.
DecodedText decodeUtf8(std::string_view utf8);

}  // namespace eng::text
