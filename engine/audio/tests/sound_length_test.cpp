/*
 * Checks soundLengthMs against sounds whose length follows from how they were built, then against
 * the output of a real encoder. The fixtures cover plain files, extra chunks and tags, files cut
 * short, and data that must give no length at all. The encoder test runs an outside command and is
 * skipped when that command fails.
 */
#include "engine/audio/sound_length.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/audio/tests/sound_fixtures.h"

namespace eng {
namespace {

using test::Bytes;

// The tolerance is one sample period, which covers the rounding in makeWav. The 0 ms case must
// still return a value: an empty data chunk has a length of zero, not an unknown one.
TEST(SoundLength, WavFromDataChunkAndByteRate) {
  struct Case {
    double ms;
    int rate;
    int channels;
  } cases[] = {{250, 22050, 1}, {1000, 44100, 2}, {33, 8000, 1}, {0, 44100, 1}};
  for (const Case& c : cases) {
    std::optional<double> length = soundLengthMs(test::makeWav(c.ms, c.rate, c.channels));
    ASSERT_TRUE(length) << c.ms;
    EXPECT_NEAR(*length, c.ms, 1000.0 / c.rate) << c.ms;
  }
}

TEST(SoundLength, WavSkipsOddSizedChunksAndReadsACutFileAsFarAsItGoes) {
  Bytes wav = test::makeWav(1000, 8000);
  // A 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
  Bytes list = {std::byte('L'), std::byte('I'), std::byte('S'), std::byte('T'),
                std::byte(3),   std::byte(0),   std::byte(0),   std::byte(0),
                std::byte(1),   std::byte(2),   std::byte(3),   std::byte(0)};
  // Offset 36 is the end of the 12-byte RIFF header plus the 24-byte "fmt " chunk. The RIFF size
  // field keeps its old value.
  wav.insert(wav.begin() + 36, list.begin(), list.end());
  EXPECT_NEAR(*soundLengthMs(wav), 1000, 0.2);
  // The data chunk still claims 16000 bytes, so the length must come from the bytes present: 8000
  // at 16000 bytes a second is 500 ms.
  wav.resize(wav.size() - 8000);  // half of the 16000 sample bytes
  EXPECT_NEAR(*soundLengthMs(wav), 500, 0.2);
}

// The Info case expects 7 frames although the file holds 8, since the Info frame carries no sound.
TEST(SoundLength, Mp3FromItsFrames) {
  struct Case {
    test::Mp3Spec spec;
    double ms;
  } cases[] = {
      {{.frames = 10}, 1000.0 * 10 * 1152 / 44100},
      {{.frames = 38, .id3Tag = true}, 1000.0 * 38 * 1152 / 44100},
      {{.frames = 5, .mpeg2 = true}, 1000.0 * 5 * 576 / 22050},
      {{.frames = 7, .infoFrame = true}, 1000.0 * 7 * 1152 / 44100},
      {{.frames = 1}, 1000.0 * 1152 / 44100},
  };
  for (const Case& c : cases) {
    std::optional<double> length = soundLengthMs(test::makeMp3(c.spec));
    ASSERT_TRUE(length) << c.ms;
    EXPECT_DOUBLE_EQ(*length, c.ms);
  }
}

TEST(SoundLength, Mp3EndsAtTrailingTagOrCutFrame) {
  Bytes mp3 = test::makeMp3({.frames = 4});
  Bytes withTag = mp3;
  for (char c : std::string_view("TAG")) withTag.push_back(std::byte(c));
  // An ID3v1 tag is 128 bytes long: "TAG" and 125 more.
  withTag.resize(withTag.size() + 125, std::byte(0));
  EXPECT_DOUBLE_EQ(*soundLengthMs(withTag), 1000.0 * 4 * 1152 / 44100);
  // Four frames of 417 bytes make 1668; the 1658 left hold three whole frames and 407 bytes of the
  // fourth.
  mp3.resize(mp3.size() - 10);  // the last frame is cut: it does not count
  EXPECT_DOUBLE_EQ(*soundLengthMs(mp3), 1000.0 * 3 * 1152 / 44100);
}

TEST(SoundLength, NothingForDataThatIsNoSound) {
  Bytes noFmt = test::makeWav(100);
  noFmt[12] = std::byte('x');  // "fmt " becomes an unknown chunk: no byte rate before "data"
  // The 0xFF block looks like a frame sync, but its bit rate and sample rate fields hold invalid
  // values. The last case stops inside the 10-byte ID3 header.
  const Bytes cases[] = {{},
                         Bytes(64, std::byte{0}),
                         Bytes(64, std::byte{0xFF}),
                         noFmt,
                         Bytes{std::byte('I'), std::byte('D'), std::byte('3')}};
  for (const Bytes& b : cases) EXPECT_FALSE(soundLengthMs(b)) << b.size();
}

TEST(SoundLength, Mp3MadeByAnEncoder) {
  test::TempDir dir;
  test::writeFile(dir.path / "in.wav", test::makeWav(1000, 44100, 1));
  std::string command = "lame --quiet -b 128 '" + (dir.path / "in.wav").string() + "' '" +
                        (dir.path / "out.mp3").string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "lame is not installed";
  std::ifstream in(dir.path / "out.mp3", std::ios::binary);
  std::vector<char> chars{std::istreambuf_iterator<char>(in), {}};
  Bytes mp3(chars.size());
  std::transform(chars.begin(), chars.end(), mp3.begin(), [](char c) { return std::byte(c); });
  std::optional<double> length = soundLengthMs(mp3);
  ASSERT_TRUE(length);
  // The encoder pads the sound with up to about two frames (52 ms).
  EXPECT_GE(*length, 1000);
  // The upper limit comes to about 1053.2 ms: 52.2 for the two frames and 1 ms to spare.
  EXPECT_LE(*length, 1000 + 2 * 1152 * 1000.0 / 44100 + 1);
}

}  // namespace
}  // namespace eng
