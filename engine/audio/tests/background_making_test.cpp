// Sounds made in the background, as the mixer's backend makes its placeholders: the play returns
// at once, the voice starts when the bytes are made, and whatever the game asked meanwhile
// (stop, fade-out, volumes, fades, another play) holds then. The makers here wait at a gate
// the test opens, so "still being made" lasts exactly as long as a test wants.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/tests/making_audio.h"
#include "engine/audio/tests/sound_fixtures.h"

namespace eng {
namespace {

// Makers that note when they run and then wait for their gate. "broken" makes nothing and
// "throws" throws; every other name makes a few usable bytes.
class Workshop {
 public:
  ~Workshop() { openAll(); }

  void open(const std::string& name) {
    std::lock_guard lock(mutex_);
    open_.insert(name);
    gate_.notify_all();
  }
  void openAll() { open("*"); }
  // Blocks until the maker of `name` has begun (it may wait at its gate).
  void waitUntilBegun(const std::string& name) {
    std::unique_lock lock(mutex_);
    begun_.wait(lock, [&] { return made_.count(name) > 0; });
  }
  std::map<std::string, int> made() {
    std::lock_guard lock(mutex_);
    return made_;
  }
  std::vector<std::string> order() {
    std::lock_guard lock(mutex_);
    return order_;
  }

  SoundResolver resolver() {
    return [this](std::string_view name, SoundKind) -> std::optional<SoundSource> {
      return SoundSource{SoundMaker([this, n = std::string(name)]() -> SoundBytes {
        std::unique_lock lock(mutex_);
        ++made_[n];
        order_.push_back(n);
        begun_.notify_all();
        gate_.wait(lock, [&] { return open_.count(n) > 0 || open_.count("*") > 0; });
        if (n == "throws") throw std::runtime_error("cannot make it");
        if (n == "broken") return nullptr;
        return test::shared(test::Bytes(16, std::byte{1}));
      })};
    };
  }

 private:
  std::mutex mutex_;
  std::condition_variable gate_, begun_;
  std::set<std::string> open_;
  std::map<std::string, int> made_;
  std::vector<std::string> order_;
};

// One audio on one workshop; the gates open before the audio goes, so no maker is left waiting.
struct Rig {
  explicit Rig(double effectWaitMs = 0) : audio(shop.resolver(), effectWaitMs) {}
  ~Rig() { shop.openAll(); }

  CompletionHandler note(const std::string& tag) {
    return [this, tag](const Completion& c) { got.push_back(tag + (c.completed ? " played" : " stopped")); };
  }
  // Opens the gate of `name`, waits until every sound is made and runs a frame at `nowMs`.
  void make(const std::string& name, double nowMs) {
    shop.open(name);
    audio.waitForMaking();
    audio.update(nowMs);
  }

  Workshop shop;
  test::MakingAudio audio;
  std::vector<std::string> got;
};

TEST(BackgroundMaking, APlayReturnsAtOnceAndItsVoiceStartsOnceTheSoundIsMade) {
  Rig rig;
  const Sound music = rig.audio.loadStream("game0.mp3");
  EXPECT_TRUE(rig.shop.made().empty()) << "loading makes nothing";
  EXPECT_EQ(rig.audio.play(music, {.onComplete = rig.note("music")}), kMusicChannel);
  EXPECT_TRUE(rig.audio.isPlaying(kMusicChannel));
  EXPECT_TRUE(rig.audio.waitsForItsSound(kMusicChannel));
  for (double t = 16; t < 100; t += 16) rig.audio.update(t);
  EXPECT_TRUE(rig.audio.starts.empty()) << "nothing is heard before the sound is made";

  rig.make("game0.mp3", 100);
  EXPECT_EQ(rig.audio.starts, (std::vector<test::MakingAudio::Start>{{kMusicChannel, music.id(), 1}}));
  EXPECT_FALSE(rig.audio.waitsForItsSound(kMusicChannel));
  EXPECT_TRUE(rig.audio.isPlaying(kMusicChannel));
  EXPECT_TRUE(rig.got.empty());
  EXPECT_EQ(rig.shop.made(), (std::map<std::string, int>{{"game0.mp3", 1}}));
}

TEST(BackgroundMaking, IsMadeOnceHoweverOftenAskedForWhileBeingMade) {
  Rig rig;
  const Sound music = rig.audio.loadStream("game0.mp3");
  const Sound beep = rig.audio.loadEffect("sfx_beep");
  rig.audio.prepare(music);
  rig.audio.prepare(music);
  rig.shop.waitUntilBegun("game0.mp3");
  rig.audio.play(music, {.onComplete = rig.note("first")});
  rig.audio.play(music, {.onComplete = rig.note("second")});  // takes the channel from the first
  const int a = rig.audio.play(beep, {.onComplete = rig.note("beep a")});
  const int b = rig.audio.play(beep, {.onComplete = rig.note("beep b")});
  EXPECT_NE(a, b);
  rig.audio.update(10);
  EXPECT_EQ(rig.got, std::vector<std::string>{"first stopped"});

  rig.shop.open("game0.mp3");
  rig.make("sfx_beep", 20);
  EXPECT_EQ(rig.shop.made(), (std::map<std::string, int>{{"game0.mp3", 1}, {"sfx_beep", 1}}));
  std::vector<test::MakingAudio::Start> want = {{kMusicChannel, music.id(), 1}, {a, beep.id(), 1}, {b, beep.id(), 1}};
  std::sort(rig.audio.starts.begin(), rig.audio.starts.end(),
            [](const auto& x, const auto& y) { return x.channel < y.channel; });
  EXPECT_EQ(rig.audio.starts, want) << "the second play of the track starts, once; both beeps start";

  // Made, they play at once from then on and are not made again.
  rig.audio.starts.clear();
  rig.audio.play(music);
  rig.audio.prepare(music);
  EXPECT_EQ(rig.audio.starts.size(), 1u);
  EXPECT_FALSE(rig.audio.waitsForItsSound(kMusicChannel));
  rig.audio.waitForMaking();
  EXPECT_EQ(rig.shop.made(), (std::map<std::string, int>{{"game0.mp3", 1}, {"sfx_beep", 1}}));
}

TEST(BackgroundMaking, AStopOrAFadeOutEndedBeforeTheSoundIsMadeMeansItNeverStarts) {
  const std::vector<std::pair<const char*, std::function<void(Audio&)>>> cases = {
      {"stop", [](Audio& a) { a.stop(kMusicChannel); }},
      {"fade-out ended", [](Audio& a) {
         a.fadeOut(kMusicChannel, 100);
         a.update(150);
       }},
      {"another track", [](Audio& a) { a.play(a.loadStream("game1.mp3")); }},
  };
  for (const auto& [name, action] : cases) {
    SCOPED_TRACE(name);
    Rig rig;
    const Sound music = rig.audio.loadStream("game0.mp3");
    rig.audio.play(music, {.onComplete = rig.note("music")});
    rig.audio.update(10);
    action(rig.audio);
    rig.make("*", 200);
    rig.audio.update(300);
    for (const auto& s : rig.audio.starts) EXPECT_NE(s.sound, music.id());
    EXPECT_EQ(rig.got, std::vector<std::string>{"music stopped"});
  }
}

TEST(BackgroundMaking, VolumesFadesAndRewindsAskedWhileBeingMadeHoldWhenItStarts) {
  Rig rig;
  const Sound music = rig.audio.loadStream("game0.mp3");
  rig.audio.setVolume(kMusicChannel, 0.25);
  rig.audio.play(music);
  rig.audio.setVolume(kMusicChannel, 0);
  rig.audio.fade(kMusicChannel, 1, 1000);  // as a track's start fades it in
  rig.audio.rewind(music);
  rig.audio.update(400);
  rig.make("game0.mp3", 500);
  ASSERT_EQ(rig.audio.starts.size(), 1u);
  EXPECT_DOUBLE_EQ(rig.audio.starts[0].volume, 0.5) << "started where the fade had come to";
  EXPECT_EQ(rig.audio.restarts, 0) << "a play that waited starts at its beginning anyway";
  rig.audio.update(1000);
  EXPECT_DOUBLE_EQ(rig.audio.volume(kMusicChannel), 1);
  EXPECT_DOUBLE_EQ(rig.audio.applied[kMusicChannel], 1);

  // A fade-out still running when it is made: it starts, fading, and stops at the fade's end.
  Rig fading;
  const Sound beep = fading.audio.loadEffect("sfx_beep");
  const int channel = fading.audio.play(beep, {.loop = true, .onComplete = fading.note("loop")});
  fading.audio.fadeOut(channel, 1000);
  fading.make("sfx_beep", 250);
  ASSERT_EQ(fading.audio.starts.size(), 1u);
  EXPECT_DOUBLE_EQ(fading.audio.starts[0].volume, 0.75);
  const int halts = fading.audio.halts;
  fading.audio.update(1000);
  fading.audio.update(1010);
  EXPECT_EQ(fading.audio.halts, halts + 1);
  EXPECT_EQ(fading.got, std::vector<std::string>{"loop stopped"});
}

TEST(BackgroundMaking, ASoundThatCannotBeMadeEndsItsWaitingPlaysAsStoppedAndNeverPlays) {
  for (const char* name : {"broken", "throws"}) {
    SCOPED_TRACE(name);
    Rig rig;
    const Sound s = rig.audio.loadEffect(name);
    EXPECT_GT(rig.audio.play(s, {.onComplete = rig.note(name)}), 0);
    rig.make(name, 10);
    rig.audio.update(20);
    EXPECT_TRUE(rig.audio.starts.empty());
    EXPECT_EQ(rig.got, std::vector<std::string>{std::string(name) + " stopped"});
    EXPECT_EQ(rig.audio.play(s), 0);
    rig.audio.prepare(s);
    rig.audio.waitForMaking();
    EXPECT_EQ(rig.shop.made()[name], 1);
  }
}

TEST(BackgroundMaking, ATrackAskedToPlayIsMadeBeforeTheOnesPreparedAhead) {
  Rig rig;
  const Sound first = rig.audio.loadStream("game1.mp3"), second = rig.audio.loadStream("game2.mp3"),
              third = rig.audio.loadStream("game3.mp3");
  for (const Sound s : {first, second, third}) rig.audio.prepare(s);
  rig.shop.waitUntilBegun("game1.mp3");
  rig.audio.play(third);
  rig.make("*", 10);
  EXPECT_EQ(rig.shop.order(), (std::vector<std::string>{"game1.mp3", "game3.mp3", "game2.mp3"}));
  EXPECT_EQ(rig.audio.starts, (std::vector<test::MakingAudio::Start>{{kMusicChannel, third.id(), 1}}));
}

TEST(BackgroundMaking, AnEffectMadeWithinItsWaitStartsWithItsPlayAndATrackNeverWaits) {
  Rig rig(/*effectWaitMs=*/5000);  // far more than a made-at-once effect needs
  rig.shop.openAll();
  const int channel = rig.audio.play(rig.audio.loadEffect("sfx_button"));
  EXPECT_FALSE(rig.audio.waitsForItsSound(channel));
  EXPECT_EQ(rig.audio.starts.size(), 1u);
  EXPECT_EQ(rig.audio.play(rig.audio.loadStream("game0.mp3")), kMusicChannel);
  EXPECT_TRUE(rig.audio.waitsForItsSound(kMusicChannel));

  // One that takes longer than its wait plays from when it is made.
  Rig slow(/*effectWaitMs=*/5);
  const auto start = std::chrono::steady_clock::now();
  const int late = slow.audio.play(slow.audio.loadEffect("sfx_creak"));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(5));
  EXPECT_TRUE(slow.audio.waitsForItsSound(late));
  slow.make("sfx_creak", 16);
  EXPECT_FALSE(slow.audio.waitsForItsSound(late));
  EXPECT_EQ(slow.audio.starts.size(), 1u);
}

TEST(BackgroundMaking, TheAudioEndsCleanlyWithASoundStillBeingMade) {
  Workshop shop;
  auto audio = std::make_unique<test::MakingAudio>(shop.resolver());
  const Sound making = audio->loadStream("game0.mp3"), waiting = audio->loadStream("game1.mp3");
  audio->play(making);
  audio->prepare(waiting);
  shop.waitUntilBegun("game0.mp3");
  std::thread opener([&shop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shop.openAll();
  });
  audio.reset();  // waits for the track being made; the one waiting is never made
  opener.join();
  EXPECT_EQ(shop.order(), std::vector<std::string>{"game0.mp3"});
}

}  // namespace
}  // namespace eng
