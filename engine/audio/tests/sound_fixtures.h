#pragma once
// Small sound files made on the spot, so the tests need no binary fixtures.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {

using Bytes = std::vector<std::byte>;

// A 16-bit PCM WAV file of `ms` milliseconds of a quiet tone.
Bytes makeWav(double ms, int sampleRate = 22050, int channels = 1);

// MPEG audio frames whose side information is all zero, which decoders play as silence.
struct Mp3Spec {
  int frames = 10;
  bool mpeg2 =
      false;  // MPEG-2 layer III at 22.05 kHz (576 samples a frame), else MPEG-1 at 44.1 kHz
  bool id3Tag = false;     // an ID3v2 tag in front
  bool infoFrame = false;  // an encoder "Info" frame in front that counts the frames
};
Bytes makeMp3(const Mp3Spec& spec);

void writeFile(const std::filesystem::path& path, const Bytes& bytes);
std::shared_ptr<const Bytes> shared(Bytes bytes);

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempDir {
  std::filesystem::path path;
  TempDir();
  ~TempDir();
};

}  // namespace eng::test
