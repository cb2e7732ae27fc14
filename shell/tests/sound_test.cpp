#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>

#include "engine/audio/headless_audio.h"
#include "engine/audio/tests/making_audio.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "shell_fixture.h"

using namespace wh;
using wh::test::ShellFixture;
using Kind = eng::AudioEvent::Kind;

namespace {
// A silent 8 kHz mono 8-bit WAV of the given length.
eng::SoundBytes wav(double ms) {
  const uint32_t samples = uint32_t(8 * ms);
  std::vector<std::byte> b(44 + samples, std::byte{0x80});
  auto put = [&](size_t at, const void* p, size_t n) { std::memcpy(b.data() + at, p, n); };
  auto u32 = [&](size_t at, uint32_t v) { put(at, &v, 4); };
  auto u16 = [&](size_t at, uint16_t v) { put(at, &v, 2); };
  put(0, "RIFF", 4);
  u32(4, 36 + samples);
  put(8, "WAVEfmt ", 8);
  u32(16, 16);
  u16(20, 1);
  u16(22, 1);
  u32(24, 8000);
  u32(28, 8000);
  u16(32, 1);
  u16(34, 8);
  put(36, "data", 4);
  u32(40, samples);
  return std::make_shared<const std::vector<std::byte>>(std::move(b));
}
}  // namespace

class Sound : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    const std::map<std::string, double> lengths = {{"sfx_button", 200}, {"wh_sfx_waves2", 3000},
                                                   {"game0.mp3", 30000}, {"game1.mp3", 5000},
                                                   {"game2.mp3", 6000},  {"game3.mp3", 7000}};
    // Made as the placeholders are: bytes made on demand, counted.
    audio_ = std::make_unique<eng::HeadlessAudio>(
        [this, lengths](std::string_view name, eng::SoundKind) -> std::optional<eng::SoundSource> {
          auto it = lengths.find(std::string(name));
          if (it == lengths.end()) return std::nullopt;
          return eng::SoundSource{eng::SoundMaker([this, name = it->first, ms = it->second] {
            ++made_[name];
            return wav(ms);
          })};
        });
    setUpSound(audio_.get());
    headless_.engine().addSystemUpdate([this](double now) { audio_->update(now); });
    userSettings[3] = 0.5;
    applyVolumes();
    audio_->clearLog();
  }
  void TearDown() override { setUpSound(nullptr); }

  std::vector<eng::AudioEvent> events(Kind k, std::string_view sound = "") const {
    std::vector<eng::AudioEvent> out;
    for (const auto& e : audio_->log())
      if (e.kind == k && (sound.empty() || e.sound == sound)) out.push_back(e);
    return out;
  }
  std::map<std::string, int> made_;
  std::unique_ptr<eng::HeadlessAudio> audio_;
};

TEST_F(Sound, MadeSoundsAreMadeWhenFirstPlayedAndOnlyOnce) {
  EXPECT_TRUE(made_.empty()) << "the set-up loads the four tracks without making them";
  playMusic({2, 3});
  headless_.advance(1100);  // track 2 ("game1.mp3", 5 s) starts
  playSFX("sfx_button");
  playSFX("sfx_button");
  EXPECT_EQ(made_, (std::map<std::string, int>{{"game1.mp3", 1}, {"sfx_button", 1}}));
  headless_.advance(12000);  // track 3 from 6 s, track 2 again from 12 s
  EXPECT_EQ(events(Kind::Start, "game1.mp3").size(), 2u);
  EXPECT_EQ(made_, (std::map<std::string, int>{{"game1.mp3", 1}, {"game2.mp3", 1}, {"sfx_button", 1}}));
}

TEST_F(Sound, EffectPlaysOnceAtTheEffectsVolumeTimesItsFactorFromChannelThree) {
  playSFX("sfx_button");
  playSFX("sfx_button", 0.4);
  headless_.frame();
  const auto starts = events(Kind::Start, "sfx_button");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].channel, 3);
  EXPECT_EQ(starts[1].channel, 4);
  EXPECT_DOUBLE_EQ(audio_->volume(3), 0.5);
  EXPECT_DOUBLE_EQ(audio_->volume(4), 0.2);
  playSFX("no_such_sound");  // nothing provides it: nothing plays
  headless_.advance(300);
  EXPECT_EQ(events(Kind::End, "sfx_button").size(), 2u);
}

TEST_F(Sound, SecondLoopStartOnlyRetunesTheRunningLoop) {
  playLoopingSFX("wh_sfx_waves2", 0.2);
  playLoopingSFX("wh_sfx_waves2", 0.5);
  ASSERT_EQ(current_loops_playing.size(), 1u);
  EXPECT_EQ(current_loops_playing[0].factor, 0.5);
  const auto fades = events(Kind::Fade);
  ASSERT_EQ(fades.size(), 1u);
  EXPECT_DOUBLE_EQ(fades[0].volume, 0.25);
  EXPECT_EQ(fades[0].durationMs, 1000);
  headless_.advance(10000);
  EXPECT_TRUE(events(Kind::End, "wh_sfx_waves2").empty());  // loops without end
  stopLoopingSFX("wh_sfx_waves2");
  EXPECT_TRUE(current_loops_playing.empty());  // forgotten at once...
  headless_.advance(500);
  EXPECT_TRUE(audio_->isPlaying(3));  // ...while it fades
  headless_.advance(600);
  EXPECT_FALSE(audio_->isPlaying(3));
  stopLoopingSFX("wh_sfx_waves2");  // no record: nothing happens
}

// The menu button silences channel 3. A loop that played there has ended, so the scene the
// player continues in starts it again instead of retuning a silent channel.
TEST_F(Sound, ALoopOnAFadedOutChannelStartsAgainWhenAskedFor) {
  playLoopingSFX("wh_sfx_waves2", 0.2);  // channel 3
  playLoopingSFX("sfx_button", 0.4);     // channel 4
  fadeOutChannel(3, 1000);
  ASSERT_EQ(current_loops_playing.size(), 1u);
  EXPECT_EQ(current_loops_playing[0].name, "sfx_button") << "the other loop plays on";
  headless_.advance(1100);
  EXPECT_FALSE(audio_->isPlaying(3));
  playLoopingSFX("wh_sfx_waves2", 0.2);
  EXPECT_EQ(events(Kind::Start, "wh_sfx_waves2").size(), 2u);
  headless_.frame();
  EXPECT_TRUE(audio_->isPlaying(current_loops_playing.back().channel));
  fadeOutChannel(5, 1000);  // a silent channel: nothing changes
  EXPECT_EQ(current_loops_playing.size(), 2u);
}

TEST_F(Sound, MusicListsFadeAndStartAfterASecondAndCycle) {
  playMusic({2, 3, 4});
  headless_.advance(900);
  EXPECT_TRUE(events(Kind::Start).empty());
  headless_.advance(200);
  auto starts = events(Kind::Start);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].sound, "game1.mp3");
  EXPECT_EQ(starts[0].channel, 1);
  playMusic({2, 3, 4});  // the same list: nothing changes
  headless_.advance(5000);
  starts = events(Kind::Start);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].sound, "game2.mp3");  // the next track when the first ends
  audio_->clearLog();
  playMusic({1});
  EXPECT_EQ(events(Kind::FadeOut).size(), 1u);
  headless_.advance(1100);
  starts = events(Kind::Start);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].sound, "game0.mp3");
  EXPECT_EQ(currentSongIndex, 1);
}

TEST_F(Sound, OneTrackListRepeatsAndAStoppedTrackStartsNothing) {
  playMusic({2});
  headless_.advance(1100 + 5000 + 100);
  EXPECT_EQ(events(Kind::Start, "game1.mp3").size(), 2u);
  audio_->clearLog();
  playMusic({3});
  playMusic({4});  // asked during the fade: only the newer list starts
  headless_.advance(1200);
  const auto starts = events(Kind::Start);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].sound, "game3.mp3");
}

// An audio that makes its sounds in the background (the game's mixer) is told of a new list's
// tracks at once: they are made during the fade, so the first starts on time, heard from its
// beginning, and none waits for its sound when its turn comes.
TEST_F(Sound, ANewListsTracksAreMadeDuringTheFadeWhereTheAudioMakesInTheBackground) {
  std::map<std::string, std::atomic<int>> made;
  for (const char* name : {"game0.mp3", "game1.mp3", "game2.mp3", "game3.mp3"}) made[name] = 0;
  eng::test::MakingAudio making([&made](std::string_view name, eng::SoundKind) -> std::optional<eng::SoundSource> {
    auto* count = &made.at(std::string(name));
    return eng::SoundSource{eng::SoundMaker([count] {
      ++*count;
      return wav(100);
    })};
  });
  setUpSound(&making);
  headless_.engine().addSystemUpdate([&making](double now) { making.update(now); });
  playMusic({2, 3});
  making.waitForMaking();
  EXPECT_EQ(made["game1.mp3"], 1);
  EXPECT_EQ(made["game2.mp3"], 1);
  EXPECT_EQ(made["game0.mp3"] + made["game3.mp3"], 0) << "only the list's tracks";
  headless_.advance(1100);
  ASSERT_EQ(making.starts.size(), 1u);
  EXPECT_EQ(making.starts[0].channel, eng::kMusicChannel);
  EXPECT_FALSE(making.waitsForItsSound(eng::kMusicChannel));
  playMusic({2, 3});  // the same list: nothing more is made
  making.waitForMaking();
  EXPECT_EQ(made["game1.mp3"], 1);
  setUpSound(nullptr);
}
