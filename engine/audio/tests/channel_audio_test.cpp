// The channel bookkeeping against a backend that reports voice ends the way SDL_mixer may:
// twice for one voice, and late, after the channel was stopped or given to another sound.
#include "engine/audio/channel_audio.h"

#include <gtest/gtest.h>

#include <map>

namespace eng {
namespace {

class ScriptedAudio final : public ChannelAudio {
 public:
  ScriptedAudio()
      : ChannelAudio(
            [](std::string_view, SoundKind) { return SoundSource{std::filesystem::path("x")}; },
            8) {}

  // The play that the backend last started on `channel`.
  std::uint64_t playbackOn(int channel) { return started_[channel]; }
  // The backend says that play `playback` on `channel` has ended.
  void report(int channel, std::uint64_t playback) {
    reports_.push_back({channel, playback, now()});
  }
  int halts = 0;

 protected:
  bool loadData(int, const SoundSource&, SoundKind) override { return true; }
  bool startVoice(int channel, int, bool, std::uint64_t playback) override {
    started_[channel] = playback;
    return true;
  }
  void haltVoice(int) override { ++halts; }
  void restartVoice(int) override {}
  void applyVolume(int, double) override {}
  void growChannels(int) override {}
  void collectFinished(std::vector<Finished>& out) override {
    out.insert(out.end(), reports_.begin(), reports_.end());
    reports_.clear();
  }

 private:
  std::map<int, std::uint64_t> started_;
  std::vector<Finished> reports_;
};

class ChannelAudioTest : public ::testing::Test {
 protected:
  CompletionHandler note(const char* tag) {
    return [this, tag](const Completion& c) {
      got.push_back(std::string(tag) + (c.completed ? " played" : " stopped"));
    };
  }
  ScriptedAudio audio;
  Sound beep = audio.loadEffect("beep");
  std::vector<std::string> got;
};

TEST_F(ChannelAudioTest, AnEndReportedTwiceIsDeliveredOnce) {
  int channel = audio.play(beep, {.onComplete = note("a")});
  std::uint64_t a = audio.playbackOn(channel);
  audio.report(channel, a);
  audio.report(channel, a);
  audio.update(10);
  audio.report(channel, a);
  audio.update(20);
  EXPECT_EQ(got, std::vector<std::string>{"a played"});
}

TEST_F(ChannelAudioTest, LateReportsOfStoppedOrReplacedPlaysAreIgnored) {
  audio.play(beep, {.channel = 3, .onComplete = note("a")});
  std::uint64_t a = audio.playbackOn(3);
  audio.stop(3);
  audio.play(beep, {.channel = 3, .onComplete = note("b")});
  std::uint64_t b = audio.playbackOn(3);
  audio.play(beep, {.channel = 3, .onComplete = note("c")});
  std::uint64_t c = audio.playbackOn(3);
  audio.report(3, a);  // the halts' callbacks, arriving after the new plays started
  audio.report(3, b);
  audio.update(10);
  EXPECT_TRUE(audio.isPlaying(3));
  EXPECT_EQ(got, (std::vector<std::string>{"a stopped", "b stopped"}));
  audio.report(3, c);
  audio.update(20);
  EXPECT_EQ(got, (std::vector<std::string>{"a stopped", "b stopped", "c played"}));
  EXPECT_FALSE(audio.isPlaying(3));
}

TEST_F(ChannelAudioTest, FadeOutHaltsTheVoiceOnceAndReportsStopped) {
  int channel = audio.play(beep, {.loop = true, .onComplete = note("loop")});
  std::uint64_t loop = audio.playbackOn(channel);
  int halts = audio.halts;
  audio.fadeOut(channel, 100);
  audio.update(50);
  EXPECT_EQ(audio.halts, halts);
  audio.update(100);
  EXPECT_EQ(audio.halts, halts + 1);
  audio.report(channel, loop);  // the halt's own callback, and a second one for the fade
  audio.report(channel, loop);
  audio.update(150);
  EXPECT_EQ(audio.halts, halts + 1);
  EXPECT_EQ(got, std::vector<std::string>{"loop stopped"});
}

}  // namespace
}  // namespace eng
