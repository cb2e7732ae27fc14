#include "engine/text/utf8.h"

namespace eng::text {
namespace {

// Well-formed UTF-8: a lead byte says how many continuation bytes follow and which range
// the first of them may take; later continuation bytes are always 80..BF.
struct LeadByte {
  int continuation;  // -1: not a lead byte
  uint8_t firstLow, firstHigh;
  uint8_t payloadMask;
};

LeadByte classify(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF, 0x1F};
  if (b == 0xE0) return {2, 0xA0, 0xBF, 0x0F};  // no overlong three-byte forms
  if (b == 0xED) return {2, 0x80, 0x9F, 0x0F};  // no surrogates
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF, 0x0F};
  if (b == 0xF0) return {3, 0x90, 0xBF, 0x07};  // no overlong four-byte forms
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF, 0x07};
  if (b == 0xF4) return {3, 0x80, 0x8F, 0x07};  // nothing past U+10FFFF
  return {-1, 0, 0, 0};
}

}  // namespace

DecodedText decodeUtf8(std::string_view utf8) {
  DecodedText out;
  out.chars.reserve(utf8.size());
  out.offsets.reserve(utf8.size() + 1);
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    out.offsets.push_back(static_cast<uint32_t>(i));
    const auto b0 = static_cast<uint8_t>(utf8[i]);
    if (b0 < 0x80) {
      out.chars.push_back(b0);
      ++i;
      continue;
    }
    const LeadByte lead = classify(b0);
    if (lead.continuation < 0) {
      out.chars.push_back(kReplacementChar);
      ++i;
      continue;
    }
    char32_t cp = b0 & lead.payloadMask;
    int taken = 0;
    while (taken < lead.continuation && i + 1 + taken < n) {
      const auto b = static_cast<uint8_t>(utf8[i + 1 + taken]);
      const uint8_t low = taken == 0 ? lead.firstLow : 0x80;
      const uint8_t high = taken == 0 ? lead.firstHigh : 0xBF;
      if (b < low || b > high) break;
      cp = (cp << 6) | (b & 0x3F);
      ++taken;
    }
    if (taken == lead.continuation) {
      out.chars.push_back(cp);
    } else {
      out.chars.push_back(kReplacementChar);  // the lead and the continuation bytes it took
    }
    i += 1 + taken;
  }
  out.offsets.push_back(static_cast<uint32_t>(n));
  return out;
}

}  // namespace eng::text
