#include "engine/audio/sound_length.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

namespace {

std::uint32_t u8(std::span<const std::byte> d, std::size_t at) {
  return std::to_integer<std::uint32_t>(d[at]);
}
std::uint32_t le16(std::span<const std::byte> d, std::size_t at) {
  return u8(d, at) | u8(d, at + 1) << 8;
}
std::uint32_t le32(std::span<const std::byte> d, std::size_t at) {
  return le16(d, at) | le16(d, at + 2) << 16;
}
std::uint32_t be32(std::span<const std::byte> d, std::size_t at) {
  return u8(d, at) << 24 | u8(d, at + 1) << 16 | u8(d, at + 2) << 8 | u8(d, at + 3);
}
bool tagAt(std::span<const std::byte> d, std::size_t at, std::string_view tag) {
  return at + tag.size() <= d.size() && std::memcmp(d.data() + at, tag.data(), tag.size()) == 0;
}

// ---- WAV: RIFF chunks; "fmt " gives the byte rate, "data" the sample bytes.

std::optional<double> wavLengthMs(std::span<const std::byte> d) {
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    std::size_t size = le32(d, at + 4);
    std::size_t body = at + 8;
    if (tagAt(d, at, "fmt ") && size >= 16 && body + 16 <= d.size()) {
      byteRate = le32(d, body + 8);
    } else if (tagAt(d, at, "data")) {
      if (byteRate == 0) return std::nullopt;
      // A file cut short plays what it holds.
      std::size_t bytes = std::min(size, d.size() - body);
      return 1000.0 * static_cast<double>(bytes) / byteRate;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

// ---- MPEG audio (MP3): a run of frames, each with a 4-byte header.

enum Version { kMpeg25 = 0, kMpeg2 = 2, kMpeg1 = 3 };
enum Layer { kLayer3 = 1, kLayer2 = 2, kLayer1 = 3 };

// Kilobits per second by bitrate index; index 0 (free format) and 15 are not usable.
constexpr std::array<std::array<int, 15>, 5> kBitrates{{
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2/2.5 layer I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2/2.5 II, III
}};
constexpr std::array<int, 3> kMpeg1Rates{44100, 48000, 32000};

struct Frame {
  std::size_t bytes = 0;
  int samples = 0;
  int sampleRate = 0;
  std::size_t sideInfo = 0;  // bytes between the header (and its checksum) and the frame's data
};

std::optional<Frame> frameAt(std::span<const std::byte> d, std::size_t at) {
  if (at + 4 > d.size()) return std::nullopt;
  std::uint32_t h = be32(d, at);
  if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
  int version = static_cast<int>(h >> 19 & 3);
  int layer = static_cast<int>(h >> 17 & 3);
  int bitrateIndex = static_cast<int>(h >> 12 & 15);
  int rateIndex = static_cast<int>(h >> 10 & 3);
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  bool mpeg1 = version == kMpeg1;
  int table = mpeg1 ? 3 - layer : (layer == kLayer1 ? 3 : 4);
  int bitrate =
      kBitrates[static_cast<std::size_t>(table)][static_cast<std::size_t>(bitrateIndex)] * 1000;
  int rate = kMpeg1Rates[static_cast<std::size_t>(rateIndex)] >> (mpeg1               ? 0
                                                                  : version == kMpeg2 ? 1
                                                                                      : 2);
  int padding = static_cast<int>(h >> 9 & 1);
  bool mono = (h >> 6 & 3) == 3;
  bool checksum = (h >> 16 & 1) == 0;

  Frame f;
  f.sampleRate = rate;
  if (layer == kLayer1) {
    f.samples = 384;
    f.bytes = static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
  } else {
    bool half = layer == kLayer3 && !mpeg1;  // MPEG-2 layer III frames hold half the samples
    f.samples = half ? 576 : 1152;
    f.bytes = static_cast<std::size_t>((half ? 72 : 144) * bitrate / rate + padding);
  }
  if (layer == kLayer3) f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  f.sideInfo += checksum ? 2 : 0;
  return f;
}

std::optional<double> mpegLengthMs(std::span<const std::byte> d) {
  std::size_t at = 0;
  // An ID3v2 tag in front: 10-byte header, a size in 7-bit bytes, and maybe a 10-byte footer.
  if (tagAt(d, 0, "ID3") && d.size() >= 10) {
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) size = size << 7 | (u8(d, i) & 0x7F);
    at = 10 + size + ((u8(d, 5) & 0x10) ? 10 : 0);
  }
  std::optional<Frame> first = frameAt(d, at);
  if (!first || at + first->bytes > d.size()) return std::nullopt;
  double rate = first->sampleRate;

  // An encoder's "Xing"/"Info" frame carries no sound; when it counts the frames, use that.
  std::size_t info = at + 4 + first->sideInfo;
  if (tagAt(d, info, "Xing") || tagAt(d, info, "Info")) {
    if (info + 12 <= d.size() && (be32(d, info + 4) & 1)) {
      return 1000.0 * be32(d, info + 8) * first->samples / rate;
    }
    at += first->bytes;
  }

  long long samples = 0;
  for (std::optional<Frame> f; (f = frameAt(d, at)) && at + f->bytes <= d.size(); at += f->bytes) {
    samples += f->samples;
  }
  if (samples == 0) return std::nullopt;
  return 1000.0 * static_cast<double>(samples) / rate;
}

}  // namespace

std::optional<double> soundLengthMs(std::span<const std::byte> data) {
  if (tagAt(data, 0, "RIFF") && tagAt(data, 8, "WAVE")) return wavLengthMs(data);
  return mpegLengthMs(data);
}

}  // namespace eng
