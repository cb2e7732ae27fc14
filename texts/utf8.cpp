/*
 * Turns UTF-8 bytes into code points and back. nextCodePoint() does the strict decoding and moves
 * the position forward only on success; firstInvalidUtf8() and codePoints() walk a string with it
 * and stop where it fails. appendUtf8() goes the other way and picks the length from the value
 * alone.
 */
#include "texts/utf8.h"

namespace texts {

std::optional<char32_t> nextCodePoint(std::string_view bytes, std::size_t& pos) {
  if (pos >= bytes.size()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t value = 0;
  // The smallest value that needs this length: C0 AF gives 0x2F, below 0x80, and is refused as
  // overlong.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  // A sequence cut off by the end of the string must fail before byte() reads past it.
  if (bytes.size() - pos < static_cast<std::size_t>(length)) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  pos += length;
  return value;
}

std::optional<std::size_t> firstInvalidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A failed decode leaves pos at the start of the bad sequence, which is the offset wanted.
    if (!nextCodePoint(bytes, pos)) return pos;
  }
  return std::nullopt;
}

std::vector<char32_t> codePoints(std::string_view bytes) {
  std::vector<char32_t> result;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const auto c = nextCodePoint(bytes, pos);
    if (!c) break;
    result.push_back(*c);
  }
  return result;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC.
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace texts
