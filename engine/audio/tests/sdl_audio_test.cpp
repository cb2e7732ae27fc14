// The mixer backend on SDL's "dummy" audio driver, which needs no sound card: sounds really
// play (into nothing) on the audio thread, and their ends come back through the mixer's
// callbacks.
#include "engine/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/tests/sound_fixtures.h"

namespace eng {
namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sounds["sfx_beep"] = test::makeWav(150, 22050, 1);
    sounds["game0.mp3"] = test::makeMp3({.frames = 12});  // about 313 ms
    std::string error;
    audio = SdlAudio::open(
        [this](std::string_view name, SoundKind) -> std::optional<SoundSource> {
          if (auto m = made.find(std::string(name)); m != made.end()) {
            // Made as the placeholders are, on the audio's making threads, once the test
            // lets them finish.
            return SoundSource{SoundMaker([this, bytes = m->second] {
              std::unique_lock lock(gateMutex);
              ++makes;
              gate.wait(lock, [this] { return gateOpen; });
              return test::shared(bytes);
            })};
          }
          auto it = sounds.find(std::string(name));
          if (it == sounds.end()) return std::nullopt;
          return SoundSource{test::shared(it->second)};
        },
        &error);
    ASSERT_TRUE(audio) << error;
    start = std::chrono::steady_clock::now();
  }
  void TearDown() override { openGate(); }  // no maker is left waiting when the audio goes

  void openGate() {
    std::lock_guard lock(gateMutex);
    gateOpen = true;
    gate.notify_all();
  }

  double nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  }
  // Runs frames until `done` holds or `limitMs` of real time has passed.
  template <class Pred>
  void runUntil(Pred done, double limitMs = 5000) {
    double end = nowMs() + limitMs;
    while (!done() && nowMs() < end) {
      audio->update(nowMs());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  void runFor(double ms) {
    runUntil([] { return false; }, ms);
  }

  // Notes every completion, and when it came.
  CompletionHandler note() {
    return [this](const Completion& c) {
      got.push_back(c);
      at.push_back(nowMs());
    };
  }
  std::vector<Completion> got;
  std::vector<double> at;

  std::map<std::string, test::Bytes> sounds;
  std::map<std::string, test::Bytes> made = {{"sfx_made", test::makeWav(150, 22050, 1)},
                                             {"made.mp3", test::makeWav(300, 22050, 1)}};
  std::atomic<int> makes = 0;
  std::mutex gateMutex;
  std::condition_variable gate;
  bool gateOpen = false;
  std::unique_ptr<SdlAudio> audio;
  std::chrono::steady_clock::time_point start;
};

TEST_F(SdlAudioTest, EffectAndMusicReportPlayedToTheEndOnce) {
  Sound beep = audio->loadEffect("sfx_beep");
  Sound music = audio->loadStream("game0.mp3");
  ASSERT_TRUE(beep);
  ASSERT_TRUE(music);
  EXPECT_EQ(audio->play(beep, {.onComplete = note()}), kFirstEffectChannel);
  EXPECT_EQ(audio->play(music, {.onComplete = note()}), kMusicChannel);
  EXPECT_TRUE(audio->isPlaying(kMusicChannel));
  runUntil([&] { return got.size() >= 2; });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].channel, kFirstEffectChannel);
  EXPECT_EQ(got[1].channel, kMusicChannel);
  EXPECT_TRUE(got[0].completed);
  EXPECT_TRUE(got[1].completed);
  // They really played: neither ended before most of its length had passed.
  EXPECT_GT(at[0], 100);
  EXPECT_GT(at[1], 250);
  runFor(200);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_FALSE(audio->isPlaying(kMusicChannel));
}

TEST_F(SdlAudioTest, StoppedAndFadedOutSoundsReportStoppedOnce) {
  std::vector<Completion> got;
  auto note = [&](const Completion& c) { got.push_back(c); };
  Sound beep = audio->loadEffect("sfx_beep");
  int looping = audio->play(beep, {.loop = true, .onComplete = note});
  int stopped = audio->play(beep, {.loop = true, .onComplete = note});
  audio->play(audio->loadStream("game0.mp3"), {.loop = true, .onComplete = note});
  runFor(100);
  audio->fadeOut(looping, 150);
  audio->fadeOut(kMusicChannel, 100);
  audio->stop(stopped);
  runUntil([&] { return got.size() >= 3; });
  runFor(300);
  ASSERT_EQ(got.size(), 3u);
  for (const Completion& c : got) EXPECT_FALSE(c.completed) << c.channel;
  EXPECT_FALSE(audio->isPlaying(looping));
  EXPECT_FALSE(audio->isPlaying(kMusicChannel));
}

TEST_F(SdlAudioTest, GrowsChannelsAndReplaysOnThem) {
  Sound beep = audio->loadEffect("sfx_beep");
  int last = 0;
  for (int i = 0; i < 40; ++i) last = audio->play(beep);
  EXPECT_EQ(last, kFirstEffectChannel + 39);
  EXPECT_GE(audio->channelCount(), last);
  EXPECT_TRUE(audio->isPlaying(last));
  audio->setVolume(last, 0.5);
  EXPECT_DOUBLE_EQ(audio->volume(last), 0.5);
}

TEST_F(SdlAudioTest, MadeSoundsPlayWithoutHoldingUpTheFrameAndEndAsPlayed) {
  const Sound track = audio->loadStream("made.mp3"), effect = audio->loadEffect("sfx_made");
  EXPECT_EQ(audio->play(track, {.onComplete = note()}), kMusicChannel);
  const int channel = audio->play(effect, {.onComplete = note()});
  // Neither play waited for its sound: both are still being made.
  EXPECT_TRUE(audio->waitsForItsSound(kMusicChannel));
  EXPECT_TRUE(audio->waitsForItsSound(channel));
  runFor(50);
  EXPECT_TRUE(got.empty());
  const double made = nowMs();
  openGate();
  runUntil([&] { return got.size() >= 2; });
  ASSERT_EQ(got.size(), 2u);
  for (const Completion& c : got) EXPECT_TRUE(c.completed) << c.channel;
  EXPECT_GT(at[0] - made, 100) << "played for most of its length once made";
  EXPECT_EQ(makes, 2);
  EXPECT_EQ(audio->play(effect), channel) << "made once: the second play starts at once";
  EXPECT_FALSE(audio->waitsForItsSound(channel));
  EXPECT_EQ(makes, 2);
}

TEST_F(SdlAudioTest, ClosesWhileSoundsAreBeingMade) {
  audio->play(audio->loadStream("made.mp3"));
  audio->play(audio->loadEffect("sfx_made"));
  while (makes < 2) std::this_thread::yield();
  std::thread opener([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    openGate();
  });
  audio.reset();  // waits for the makers that run, before the mixer closes
  opener.join();
  std::string error;
  EXPECT_TRUE(SdlAudio::open({}, &error)) << error;
}

TEST_F(SdlAudioTest, OnlyOneMixerAtATime) {
  std::string error;
  EXPECT_FALSE(SdlAudio::open({}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace eng
