// The mixer backend on SDL's "dummy" audio driver, which needs no sound card: sounds really
// play (into nothing) on the audio thread, and their ends come back through the mixer's
// callbacks. The device opens in the background: most tests wait for it, the last ones hold it.
#include "engine/audio/sdl_audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "engine/audio/mixer_library.h"
#include "engine/audio/tests/sound_fixtures.h"

namespace eng {
namespace {

// Holds threads until the test lets them go.
struct Gate {
  void pass() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return open; });
  }
  void release() {
    std::lock_guard lock(mutex);
    open = true;
    done.notify_all();
  }
  void close() {
    std::lock_guard lock(mutex);
    open = false;
  }
  std::mutex mutex;
  std::condition_variable done;
  bool open = false;
};

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    openAudio();
    ASSERT_TRUE(audio->waitUntilOpen());
  }
  void openAudio(SdlAudioOptions options = {}) {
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
              ++makes;
              making.pass();
              return test::shared(bytes);
            })};
          }
          auto it = sounds.find(std::string(name));
          if (it == sounds.end()) return std::nullopt;
          return SoundSource{test::shared(it->second)};
        },
        &error, std::move(options));
    ASSERT_TRUE(audio) << error;
    start = std::chrono::steady_clock::now();
  }
  void TearDown() override { openGate(); }  // no maker is left waiting when the audio goes

  void openGate() { making.release(); }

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
  Gate making;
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

// The device's opening held until the test lets it go on.
class SdlAudioOpeningTest : public SdlAudioTest {
 protected:
  void SetUp() override {}
  void TearDown() override {
    opening.release();
    SdlAudioTest::TearDown();
    audio.reset();  // before the gate goes: the opening thread may still be passing it
  }
  void open(std::string library = {}) {
    openAudio({.library = std::move(library),
               .onNoSound = [this](const std::string& why) { noSound.push_back(why); },
               .beforeOpening = [this] { opening.pass(); }});
  }
  Gate opening;
  std::vector<std::string> noSound;
};

TEST_F(SdlAudioOpeningTest, PlaysAskedBeforeTheDeviceOpensStartWhenItOpens) {
  sounds["sfx_broken"] = test::Bytes(64, std::byte{7});
  open();
  const Sound beep = audio->loadEffect("sfx_beep"), music = audio->loadStream("game0.mp3"),
              madeEffect = audio->loadEffect("sfx_made"), broken = audio->loadEffect("sfx_broken");
  // Nothing can be read before the device opens: every sound found is taken at its word.
  ASSERT_TRUE(beep && music && madeEffect && broken);
  audio->setVolume(kMusicChannel, 0.5);
  EXPECT_EQ(audio->play(music, {.onComplete = note()}), kMusicChannel);
  const int effect = audio->play(beep, {.onComplete = note()});
  const int made = audio->play(madeEffect, {.onComplete = note()});
  const int stopped = audio->play(beep, {.loop = true, .onComplete = note()});
  const int unusable = audio->play(broken, {.onComplete = note()});
  audio->setVolume(effect, 0.25);
  openGate();  // the made effect is made meanwhile; it is decoded once the device is open
  for (int c : {kMusicChannel, effect, made, stopped, unusable}) {
    EXPECT_TRUE(audio->isPlaying(c)) << c;
    EXPECT_TRUE(audio->waitsForItsSound(c)) << c;
  }
  runFor(100);
  EXPECT_TRUE(got.empty()) << "nothing plays, nothing ends while the device opens";
  audio->stop(stopped);
  audio->update(nowMs());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].channel, stopped);
  EXPECT_FALSE(got[0].completed);

  const double opened = nowMs();
  opening.release();
  runUntil([&] { return got.size() >= 5; });
  ASSERT_EQ(got.size(), 5u);
  std::map<int, std::pair<bool, double>> ends;  // by channel: completed, when
  for (std::size_t i = 1; i < got.size(); ++i) ends[got[i].channel] = {got[i].completed, at[i] - opened};
  EXPECT_FALSE(ends[unusable].first) << "bytes that cannot be read end their play as stopped";
  for (int c : {kMusicChannel, effect, made}) {
    EXPECT_TRUE(ends[c].first) << c;
    EXPECT_GT(ends[c].second, 100) << c << " played for most of its length once the device opened";
  }
  // The volumes asked before reached the device.
  const MixerLibrary* mix = loadMixerLibrary(kMixerLibrary, nullptr);
  ASSERT_TRUE(mix);
  EXPECT_EQ(mix->VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(mix->Volume(effect - kSilentChannel, -1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(audio->play(broken), 0);
  EXPECT_EQ(audio->play(beep), kFirstEffectChannel) << "an open device plays at once";
  EXPECT_FALSE(audio->waitsForItsSound(kFirstEffectChannel));
  EXPECT_TRUE(noSound.empty());
}

TEST_F(SdlAudioOpeningTest, WithoutAUsableMixerTheGameGoesOnWithoutSound) {
  struct Case {
    const char* library;
    const char* driver;
    const char* why;
  };
  openGate();
  for (const Case& c : {Case{"libwh-no-such-mixer.so.0", "dummy", "cannot load libwh-no-such-mixer.so.0"},
                        Case{"libSDL2-2.0.so.0", "dummy", "libSDL2-2.0.so.0 lacks Mix_Init"},
                        Case{"", "wh-no-such-driver", "no audio device"}}) {
    SCOPED_TRACE(c.library);
    got.clear();
    at.clear();
    noSound.clear();
    opening.close();
    open(c.library);
    setenv("SDL_AUDIODRIVER", c.driver, 1);  // read by the opening, held until now
    const Sound beep = audio->loadEffect("sfx_beep"), madeEffect = audio->loadEffect("sfx_made");
    const int effect = audio->play(beep, {.onComplete = note()});
    const int made = audio->play(madeEffect, {.onComplete = note()});
    EXPECT_GT(effect, 0);
    EXPECT_GT(made, 0);
    opening.release();
    EXPECT_FALSE(audio->waitUntilOpen());
    ASSERT_EQ(noSound.size(), 1u);
    EXPECT_EQ(noSound[0].rfind(c.why, 0), 0u) << noSound[0];
    audio->update(nowMs());
    ASSERT_EQ(got.size(), 2u) << "the plays asked meanwhile end as stopped";
    EXPECT_FALSE(got[0].completed);
    EXPECT_FALSE(got[1].completed);
    EXPECT_FALSE(audio->isPlaying(effect));
    EXPECT_EQ(audio->play(beep), 0);
    EXPECT_EQ(audio->play(madeEffect), 0);
    EXPECT_FALSE(audio->loadStream("game0.mp3"));
    runFor(50);
    EXPECT_EQ(noSound.size(), 1u) << "said once";
    audio.reset();
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto again = SdlAudio::open({}, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->waitUntilOpen()) << "a failed opening leaves the sound free to open again";
}

TEST_F(SdlAudioOpeningTest, ClosesWhileTheDeviceOpens) {
  open();
  audio->play(audio->loadEffect("sfx_beep"));
  audio->play(audio->loadEffect("sfx_made"));
  openGate();
  std::thread opener([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    opening.release();
  });
  audio.reset();  // waits for the opening, then closes the device it opened
  opener.join();
  std::string error;
  auto again = SdlAudio::open({}, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->waitUntilOpen());
}

TEST_F(SdlAudioOpeningTest, AClosingThatCallsTheOpeningOffFreesASoundWaitingToBeDecoded) {
  // The closing may come before the opening thread has seen that a sound asked for the device:
  // the opening is then called off, and a made sound waiting for it to be decoded must hear so,
  // or the closing waits for that sound for ever. The race is narrow: it is run many times.
  openGate();
  opening.release();
  for (int run = 0; run < 100; ++run) {
    open();
    audio->play(audio->loadEffect("sfx_made"));
    std::atomic<bool> closed = false;
    std::thread watchdog([&closed] {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!closed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!closed) {
        std::fprintf(stderr, "the audio's closing is still waiting after 20 s\n");
        std::_Exit(1);
      }
    });
    audio.reset();
    closed = true;
    watchdog.join();
  }
}

TEST_F(SdlAudioOpeningTest, ALaterOpeningBeginsAtTheFirstSoundAsked) {
  openGate();
  struct Case {
    const char* what;
    std::function<void(SdlAudio&)> ask;
  };
  for (const Case& c : {Case{"a play", [](SdlAudio& a) { a.play(a.loadEffect("sfx_beep")); }},
                        Case{"a preparation", [](SdlAudio& a) { a.prepare(a.loadEffect("sfx_made")); }}}) {
    SCOPED_TRACE(c.what);
    std::atomic<int> openings = 0;
    openAudio({.openAfterMs = 60000, .beforeOpening = [&openings] { ++openings; }});
    audio->loadStream("game0.mp3");
    runFor(50);
    EXPECT_EQ(openings, 0) << "loads and frames do not open it";
    c.ask(*audio);
    runUntil([&] { return openings > 0; });
    EXPECT_EQ(openings, 1);
    EXPECT_TRUE(audio->waitUntilOpen());
    audio.reset();
  }
}

TEST_F(SdlAudioOpeningTest, ClosedBeforeALaterOpeningItNeverOpens) {
  std::atomic<int> openings = 0;
  openAudio({.openAfterMs = 60000, .beforeOpening = [&openings] { ++openings; }});
  audio->loadEffect("sfx_beep");
  runFor(50);
  const auto start = std::chrono::steady_clock::now();
  audio.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the wait is called off";
  EXPECT_EQ(openings, 0);
  std::string error;
  auto again = SdlAudio::open({}, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(again->waitUntilOpen());
}

}  // namespace
}  // namespace eng
