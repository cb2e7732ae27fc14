#pragma once
// Strict UTF-8 reading for the text tables: every table is checked byte for byte before the
// game uses it, so decoding rejects overlong forms, surrogates and values past U+10FFFF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

// Decodes the code point that starts at `pos` and moves `pos` past it; nullopt (and `pos`
// unchanged) when the bytes there are not well-formed UTF-8.
std::optional<char32_t> nextCodePoint(std::string_view bytes, std::size_t& pos);

// Byte offset of the first ill-formed sequence, or nullopt when the whole string is UTF-8.
std::optional<std::size_t> firstInvalidUtf8(std::string_view bytes);

// The code points of a string, up to its first ill-formed sequence.
std::vector<char32_t> codePoints(std::string_view bytes);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t c);

}  // namespace texts
