/*
 * Builds small WAV and MP3 files as byte vectors and lends tests a folder to put them in. Numbers
 * go through two writers because RIFF fields are stored low byte first, while MPEG headers, ID3
 * sizes and Info counts are stored high byte first. Each builder appends strictly in file order,
 * so every size must be known before its header is written.
 */
#include "engine/audio/tests/sound_fixtures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>

namespace eng::test {

namespace {

void put(Bytes& b, std::string_view s) {
  for (char c : s) b.push_back(std::byte(c));
}
void putLe(Bytes& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(std::byte(v >> (8 * i) & 0xFF));
}
void putBe(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(std::byte(v >> (8 * i) & 0xFF));
}

}  // namespace

Bytes makeWav(double ms, int sampleRate, int channels) {
  // Rounds to whole sample frames, so the real length can miss ms by up to half a frame: 1 ms at
  // 22050 Hz gives 22 frames, not 22.05.
  auto frames = static_cast<std::uint32_t>(std::lround(ms * sampleRate / 1000.0));
  std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
  Bytes b;
  put(b, "RIFF");
  // The RIFF size leaves out its own 8 bytes: the 44-byte header less 8 is 36, plus the samples.
  putLe(b, 36 + dataBytes, 4);
  put(b, "WAVEfmt ");
  putLe(b, 16, 4);
  putLe(b, 1, 2);  // PCM
  putLe(b, static_cast<std::uint32_t>(channels), 2);
  putLe(b, static_cast<std::uint32_t>(sampleRate), 4);
  putLe(b, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
  putLe(b, static_cast<std::uint32_t>(channels * 2), 2);
  putLe(b, 16, 2);
  put(b, "data");
  putLe(b, dataBytes, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    auto sample =
        static_cast<std::int16_t>(1000 * std::sin(2 * std::numbers::pi * 440 * i / sampleRate));
    // Going through uint16_t keeps the bit pattern of negative samples, of which putLe writes the
    // low two bytes.
    for (int c = 0; c < channels; ++c) putLe(b, static_cast<std::uint16_t>(sample), 2);
  }
  return b;
}

Bytes makeMp3(const Mp3Spec& spec) {
  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, no checksum, stereo: 417 bytes a frame.
  // MPEG-2 layer III, 64 kbit/s, 22.05 kHz, no checksum, stereo: 208 bytes a frame.
  std::uint32_t header = spec.mpeg2 ? 0xFFF38000u : 0xFFFB9000u;
  // Integer division drops the fraction (417.96 becomes 417), which matches the clear padding bit
  // in both headers.
  std::size_t frameBytes = spec.mpeg2 ? 72 * 64000 / 22050 : 144 * 128000 / 44100;
  std::size_t sideInfo = spec.mpeg2 ? 17 : 32;
  Bytes b;
  if (spec.id3Tag) {
    put(b, "ID3");
    b.insert(b.end(), {std::byte(4), std::byte(0), std::byte(0)});
    putBe(b, 0x00000201);  // 257 bytes of tag body, in 7-bit bytes (2 << 7 | 1)
    b.resize(b.size() + 257, std::byte(0));
  }
  // Pads each frame to exactly frameBytes, so the next header starts where a decoder looks for it.
  // The Info frame comes on top of spec.frames: 7 frames with infoFrame set make 8 in the file.
  auto frame = [&](bool info) {
    std::size_t start = b.size();
    putBe(b, header);
    b.resize(start + 4 + sideInfo, std::byte(0));
    if (info) {
      put(b, "Info");
      putBe(b, 1);  // the frame count is present
      putBe(b, static_cast<std::uint32_t>(spec.frames));
    }
    b.resize(start + frameBytes, std::byte(0));
  };
  if (spec.infoFrame) frame(true);
  for (int i = 0; i < spec.frames; ++i) frame(false);
  return b;
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::shared_ptr<const Bytes> shared(Bytes bytes) {
  return std::make_shared<const Bytes>(std::move(bytes));
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wh_audio_XXXXXX").string();
  // mkdtemp overwrites the X's in place, so it needs a writable buffer.
  path = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  // With an error code, a failed removal is ignored and does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace eng::test
