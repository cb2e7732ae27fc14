/*
 * Checks the channel, volume and completion rules of HeadlessAudio on a clock that the tests move
 * by hand, so ends and fades can be compared with exact times. The fixture gives the audio a
 * resolver over sounds in memory; a test loads them, plays them, and calls runTo to step through
 * frames. Results are read from three places: the completions the handlers collect, the state of
 * the channels, and the event log. The last two tests build their own audio, one on sounds made on
 * demand and one on files in a temporary folder.
 */
#include "engine/audio/headless_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/audio/tests/sound_fixtures.h"

namespace eng {
namespace {

using test::Bytes;
using Kind = AudioEvent::Kind;

// Sounds held in memory by name, as a resolver that synthesizes sounds would give them.
struct Library {
  // The transparent std::less<> lets find take the resolver's string_view without building a
  // std::string first.
  std::map<std::string, Bytes, std::less<>> sounds;
  std::vector<std::pair<std::string, SoundKind>> asked;

  SoundResolver resolver() {
    // The lambda keeps a pointer to this Library, so the Library must outlive the audio that holds
    // the resolver. Every request is noted before the lookup, so names that are not found show up
    // in asked too.
    return [this](std::string_view name, SoundKind kind) -> std::optional<SoundSource> {
      asked.emplace_back(std::string(name), kind);
      auto it = sounds.find(name);
      if (it == sounds.end()) return std::nullopt;
      return SoundSource{test::shared(it->second)};
    };
  }
};

struct Completions {
  std::vector<Completion> got;
  // The handler points back at this object, so no update may deliver a completion through it once
  // the object is gone.
  CompletionHandler handler() {
    return [this](const Completion& c) { got.push_back(c); };
  }
};

class HeadlessAudioTest : public ::testing::Test {
 protected:
  HeadlessAudioTest() {
    library.sounds["sfx_short"] = test::makeWav(250, 8000);
    library.sounds["sfx_long"] = test::makeWav(2000, 44100, 2);
    library.sounds["game0.mp3"] = test::makeMp3({.frames = 10});  // 10 * 1152 / 44100 s
    library.sounds["game1.mp3"] = test::makeMp3({.frames = 80});  // about 2090 ms
  }
  // Runs frames of 16 ms from the current time up to `ms`, then exactly at `ms`.
  void runTo(double ms) {
    // Frames step from the last clock and stay strictly below ms, so the final update lands on ms
    // itself and is not doubled. From 0, runTo(249) updates at 16, 32 and so on to 240, then at
    // 249.
    for (double t = clock + 16; t < ms; t += 16) audio.update(t);
    audio.update(ms);
    // Moved only after the frames have run: a handler called during them still reads the time at
    // which this run began.
    clock = ms;
  }

  Library library;
  // Declared after library because its resolver points into it: members are built in this order
  // and destroyed in reverse. The constructor fills library only after the audio exists, which
  // works because names are looked up when a sound is loaded.
  HeadlessAudio audio{library.resolver(), 8};
  double clock = 0;
};

// An MP3 frame here holds 1152 samples, so ten frames at 44100 Hz last about 261.22 ms.
constexpr double kGame0Ms = 1000.0 * 10 * 1152 / 44100;

TEST_F(HeadlessAudioTest, EffectCompletesOnceAfterItsLengthAsPlayed) {
  Completions done;
  Sound s = audio.loadEffect("sfx_short");
  ASSERT_TRUE(s);
  int channel = audio.play(s, {.onComplete = done.handler()});
  EXPECT_EQ(channel, kFirstEffectChannel);

  // One millisecond short of the end, the sound must still play; the update at exactly 250 must
  // already end it.
  runTo(249);
  EXPECT_TRUE(audio.isPlaying(channel));
  EXPECT_TRUE(done.got.empty());
  runTo(250);
  ASSERT_EQ(done.got.size(), 1u);
  EXPECT_TRUE(done.got[0].completed);
  EXPECT_EQ(done.got[0].channel, channel);
  EXPECT_EQ(done.got[0].sound, s);
  EXPECT_FALSE(audio.isPlaying(channel));
  runTo(2000);
  EXPECT_EQ(done.got.size(), 1u);

  // Time, kind, channel, name, volume, duration and loop, in that order. Fields left out, as in
  // the End event, must match their defaults.
  std::vector<AudioEvent> want{{0, Kind::Start, 3, "sfx_short", 1.0, 250, false},
                               {250, Kind::End, 3, "sfx_short"}};
  EXPECT_EQ(audio.log(), want);
}

TEST_F(HeadlessAudioTest, StopReportsStoppedOnceAndOnlyFromUpdate) {
  Completions done;
  runTo(100);
  int channel = audio.play(audio.loadEffect("sfx_long"), {.onComplete = done.handler()});
  runTo(500);
  // The channel is free as soon as stop returns, but the completion is held until the update at
  // 516.
  audio.stop(channel);
  audio.stop(channel);  // a second stop finds nothing to stop
  EXPECT_FALSE(audio.isPlaying(channel));
  EXPECT_TRUE(done.got.empty()) << "completions wait for the frame loop";
  runTo(516);
  ASSERT_EQ(done.got.size(), 1u);
  EXPECT_FALSE(done.got[0].completed);
  runTo(3000);  // past where the sound would have ended
  EXPECT_EQ(done.got.size(), 1u);
  ASSERT_EQ(audio.log().size(), 2u);
  // Stamped 500, the time of the last update before the stop. With only two events in the log, the
  // second stop left no trace and no End followed at 2100.
  EXPECT_EQ(audio.log()[1], (AudioEvent{500, Kind::Stop, 3, "sfx_long"}));
}

TEST_F(HeadlessAudioTest, LoopPlaysUntilFadedOutThenStops) {
  Completions done;
  int channel =
      audio.play(audio.loadEffect("sfx_short"), {.loop = true, .onComplete = done.handler()});
  audio.setVolume(channel, 0.8);
  // Twenty lengths of the 250 ms sound: passing its end in a loop is not a completion, so the
  // handler hears only of the stop later.
  runTo(5000);
  EXPECT_TRUE(audio.isPlaying(channel));
  audio.fadeOut(channel, 1000);
  runTo(5500);
  // Halfway through the fade from 0.8 to 0, so 0.8 * 0.5 = 0.4. The fade starts from the channel's
  // current volume, not from full.
  EXPECT_DOUBLE_EQ(audio.volume(channel), 0.4);
  EXPECT_TRUE(audio.isPlaying(channel));
  runTo(6000);
  EXPECT_FALSE(audio.isPlaying(channel));
  EXPECT_DOUBLE_EQ(audio.volume(channel), 0.0) << "a fade-out leaves the channel silent";
  ASSERT_EQ(done.got.size(), 1u);
  EXPECT_FALSE(done.got[0].completed);

  // Only the calls and the final stop are logged; the volume steps that the fade takes in each
  // frame are not.
  std::vector<AudioEvent> want{{0, Kind::Start, 3, "sfx_short", 1.0, 250, true},
                               {0, Kind::Volume, 3, "sfx_short", 0.8, 0, true},
                               {5000, Kind::FadeOut, 3, "sfx_short", 0, 1000, true},
                               {6000, Kind::Stop, 3, "sfx_short", 0, 0, true}};
  EXPECT_EQ(audio.log(), want);
}

TEST_F(HeadlessAudioTest, FadeOutNeverStopsASoundStartedOnTheChannelMeanwhile) {
  // The music change: the old track fades out, and a new one is started on channel 1 at the
  // moment the fade ends, possibly before the frame that finishes the fade.
  Completions oldTrack, newTrack;
  audio.play(audio.loadStream("game1.mp3"), {.onComplete = oldTrack.handler()});
  runTo(100);
  audio.fadeOut(kMusicChannel, 1000);
  // The fade begun at 100 would end at 1100, so the old track is stopped 1 ms before. The run to
  // 1200 then crosses 1100, where a fade that outlived its sound would stop the new track.
  runTo(1099);
  audio.stop(kMusicChannel);
  EXPECT_EQ(audio.play(audio.loadStream("game0.mp3"), {.onComplete = newTrack.handler()}),
            kMusicChannel);
  runTo(1200);
  EXPECT_TRUE(audio.isPlaying(kMusicChannel));
  EXPECT_TRUE(newTrack.got.empty());
  ASSERT_EQ(oldTrack.got.size(), 1u);
  EXPECT_FALSE(oldTrack.got[0].completed);
  runTo(1099 + kGame0Ms);
  ASSERT_EQ(newTrack.got.size(), 1u);
  EXPECT_TRUE(newTrack.got[0].completed) << "it played to its end";
}

TEST_F(HeadlessAudioTest, OneTrackListRestartsAtOnceFromItsCompletion) {
  Sound track = audio.loadStream("game0.mp3");
  std::vector<double> starts;
  CompletionHandler next = [&](const Completion& c) {
    // A stop calls the handler too; restarting then would make the list impossible to stop.
    if (!c.completed) return;
    starts.push_back(clock);
    audio.play(track, {.channel = kMusicChannel, .onComplete = next});
  };
  audio.play(track, {.channel = kMusicChannel, .onComplete = next});
  runTo(1000);
  // With frames every 16 ms, the ends at about 261, 533 and 805 are noticed at 272, 544 and 816,
  // and each starts the track again. The first play is not counted in starts.
  ASSERT_EQ(starts.size(), 3u);  // the track lasts about 261 ms
  std::vector<double> ends;
  for (const AudioEvent& e : audio.log()) {
    if (e.kind == Kind::End) ends.push_back(e.timeMs);
  }
  ASSERT_EQ(ends.size(), 3u);
  // The log holds the exact moment of the end, not the later frame that noticed it. The gap to the
  // next end is therefore 272 ms: the track's length plus the wait for that frame.
  EXPECT_DOUBLE_EQ(ends[0], kGame0Ms);
  // Each restart comes in the first frame after the end, and plays its full length again.
  EXPECT_NEAR(ends[1] - ends[0], kGame0Ms, 16);
  EXPECT_GE(ends[1] - ends[0], kGame0Ms);
}

TEST_F(HeadlessAudioTest, EffectsTakeFirstFreeChannelFromThreeAndGrowWhenAllAreBusy) {
  Sound s = audio.loadEffect("sfx_long");
  Sound shortOne = audio.loadEffect("sfx_short");
  EXPECT_EQ(audio.play(shortOne), 3);
  EXPECT_EQ(audio.play(s), 4);
  runTo(300);  // the short one has ended: its channel is free again
  EXPECT_EQ(audio.play(s), 3);

  // Gives all the effect channels one volume, different from the 1.0 of an untouched channel, so
  // that the channels added below can be seen to take it over.
  for (int c = 3; c <= audio.channelCount(); ++c) audio.setVolume(c, 0.6);
  for (int c = 5; c <= 8; ++c) EXPECT_EQ(audio.play(s), c);
  EXPECT_EQ(audio.channelCount(), 8);
  // Channels 3 to 8 are all busy now. Growth adds more than the one channel needed, and 1 and 2
  // stay unused although they are free.
  EXPECT_EQ(audio.play(s), 9) << "a full set of channels grows instead of dropping the effect";
  EXPECT_GT(audio.channelCount(), 9);
  EXPECT_DOUBLE_EQ(audio.volume(9), 0.6);
  EXPECT_DOUBLE_EQ(audio.volume(audio.channelCount()), 0.6);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_FALSE(audio.isPlaying(2));
}

TEST_F(HeadlessAudioTest, ChannelRulesForStreamsAndEffects) {
  Sound music = audio.loadStream("game0.mp3");
  Sound effect = audio.loadEffect("sfx_short");
  // A result of 0 means that the play was refused. Streams go only to the music channel and
  // effects never do; an effect may ask for the silent channel or for one beyond the current
  // count, such as 20 of 8. Empty and unknown sounds are refused as well.
  struct Case {
    Sound sound;
    int asked;
    int got;
  } cases[] = {
      {music, kAnyChannel, kMusicChannel},
      {music, kMusicChannel, kMusicChannel},
      {music, 3, 0},
      {effect, kMusicChannel, 0},
      {effect, kSilentChannel, 2},
      {effect, 6, 6},
      {effect, 20, 20},
      {effect, -1, 0},
      {Sound{}, kAnyChannel, 0},
      {Sound{99}, kAnyChannel, 0},
      {Sound{-1}, kAnyChannel, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(audio.play(c.sound, {.channel = c.asked}), c.got) << "asked " << c.asked;
  }
}

TEST_F(HeadlessAudioTest, PlayingOnABusyChannelStopsTheSoundThere) {
  Completions first, second;
  audio.play(audio.loadEffect("sfx_long"), {.channel = 5, .onComplete = first.handler()});
  runTo(100);
  // The replaced sound is reported as stopped in the next frame, at 116. The new one counts its
  // 250 ms from 100, so it ends at 350.
  audio.play(audio.loadEffect("sfx_short"), {.channel = 5, .onComplete = second.handler()});
  runTo(116);
  ASSERT_EQ(first.got.size(), 1u);
  EXPECT_FALSE(first.got[0].completed);
  runTo(350);
  ASSERT_EQ(second.got.size(), 1u);
  EXPECT_TRUE(second.got[0].completed);
  EXPECT_EQ(first.got.size(), 1u);
}

TEST_F(HeadlessAudioTest, VolumesClampFadeAndLastWordWins) {
  audio.setVolume(3, 1.5);
  EXPECT_DOUBLE_EQ(audio.volume(3), 1.0);
  audio.setVolume(3, -1);
  EXPECT_DOUBLE_EQ(audio.volume(3), 0.0);

  // A fade moves the volume of a channel whether or not anything plays on it.
  audio.setVolume(4, 0.2);
  audio.fade(4, 0.5, 1000);
  runTo(500);
  // Halfway from 0.2 to 0.5. The next fade starts at this 0.35, so halfway to 0.1 it stands at
  // 0.225.
  EXPECT_DOUBLE_EQ(audio.volume(4), 0.35);
  audio.fade(4, 0.1, 100);  // a new fade starts from where the old one got to
  runTo(550);
  EXPECT_DOUBLE_EQ(audio.volume(4), 0.225);
  runTo(600);
  EXPECT_DOUBLE_EQ(audio.volume(4), 0.1);

  audio.fade(4, 1.0, 1000);
  runTo(700);
  // The fade would have reached 1.0 at 1600; still finding 0.3 at 2000 shows that it was dropped.
  audio.setVolume(4, 0.3);  // ends the fade
  runTo(2000);
  EXPECT_DOUBLE_EQ(audio.volume(4), 0.3);

  // Unlike fade, which moves the volume of an idle channel, fadeOut on one leaves its volume
  // alone.
  audio.fadeOut(5, 100);  // nothing plays on 5: nothing to fade out
  runTo(2200);
  EXPECT_DOUBLE_EQ(audio.volume(5), 1.0);
  // Channel numbers outside 1 to channelCount read as silent.
  EXPECT_DOUBLE_EQ(audio.volume(0), 0.0);
  EXPECT_DOUBLE_EQ(audio.volume(audio.channelCount() + 1), 0.0);
}

TEST_F(HeadlessAudioTest, FadeOutStopsItsLoopEvenWhenTheVolumeIsSetMeanwhile) {
  // Setting every effect channel's volume (as the options screen does) must not leave a loop
  // that was being faded out playing for ever.
  Completions done;
  int channel =
      audio.play(audio.loadEffect("sfx_short"), {.loop = true, .onComplete = done.handler()});
  audio.fadeOut(channel, 1000);
  runTo(500);
  // Ends the volume's movement but not the pending stop: the channel is at full volume at 999 and
  // still stops at 1000.
  audio.setVolume(channel, 1);
  runTo(999);
  EXPECT_TRUE(audio.isPlaying(channel));
  EXPECT_DOUBLE_EQ(audio.volume(channel), 1.0);
  runTo(1000);
  EXPECT_FALSE(audio.isPlaying(channel));
  ASSERT_EQ(done.got.size(), 1u);
  EXPECT_FALSE(done.got[0].completed);
}

TEST_F(HeadlessAudioTest, RewindRestartsOnlyTheStreamThatPlays) {
  Completions done;
  Sound track = audio.loadStream("game0.mp3");
  Sound other = audio.loadStream("game1.mp3");
  audio.play(track, {.onComplete = done.handler()});
  runTo(200);
  // This track is loaded but not playing, so the call must do nothing, not even log an event. The
  // next one starts the playing track over at 200, which moves its end from about 261 to 461.
  audio.rewind(other);
  audio.rewind(track);
  runTo(kGame0Ms + 100);
  EXPECT_TRUE(done.got.empty()) << "rewound at 200, it plays on";
  runTo(kGame0Ms + 200);
  ASSERT_EQ(done.got.size(), 1u);
  EXPECT_TRUE(done.got[0].completed);
  int rewinds = 0;
  for (const AudioEvent& e : audio.log()) rewinds += e.kind == Kind::Rewind;
  EXPECT_EQ(rewinds, 1);
}

TEST_F(HeadlessAudioTest, HandlersThatStopOtherSoundsGetTheirCompletionsNextFrame) {
  Completions loop;
  int looping =
      audio.play(audio.loadEffect("sfx_long"), {.loop = true, .onComplete = loop.handler()});
  audio.play(audio.loadEffect("sfx_short"),
             {.onComplete = [&](const Completion&) { audio.stop(looping); }});
  // The short effect's handler stops the loop from inside this update. The loop's completion is
  // not added to the round being delivered; it waits for the update at 266.
  runTo(250);
  EXPECT_TRUE(loop.got.empty());
  runTo(266);
  ASSERT_EQ(loop.got.size(), 1u);
  EXPECT_FALSE(loop.got[0].completed);
}

TEST_F(HeadlessAudioTest, LoadingByNameAndKind) {
  library.sounds["broken"] = Bytes(100, std::byte{0x55});
  Sound a = audio.loadEffect("sfx_short");
  EXPECT_EQ(audio.loadEffect("sfx_short"), a) << "loaded once, then the same sound";
  EXPECT_FALSE(audio.loadEffect("sfx_missing"));
  EXPECT_FALSE(audio.loadEffect("broken"));
  Sound asEffect = audio.loadEffect("game0.mp3");
  Sound asStream = audio.loadStream("game0.mp3");
  // The kind is part of a sound's identity: one name loaded as effect and as stream gives two
  // sounds, and the resolver is asked for each.
  EXPECT_NE(asEffect, asStream);
  std::vector<std::pair<std::string, SoundKind>> want{{"sfx_short", SoundKind::Effect},
                                                      {"sfx_missing", SoundKind::Effect},
                                                      {"broken", SoundKind::Effect},
                                                      {"game0.mp3", SoundKind::Effect},
                                                      {"game0.mp3", SoundKind::Stream}};
  // sfx_short appears once although it was loaded twice, so the second load never reached the
  // resolver.
  EXPECT_EQ(library.asked, want);
}

// Made sounds as placeholders give them: the bytes come from a maker that counts its calls.
TEST(MadeSounds, AreMadeOnTheirFirstPlayAndOnlyOnce) {
  std::map<std::string, int, std::less<>> made;
  std::map<std::string, Bytes, std::less<>> bytes = {{"sfx_a", test::makeWav(300)},
                                                     {"sfx_b", test::makeWav(120)},
                                                     {"game0.mp3", test::makeMp3({.frames = 10})},
                                                     {"broken", Bytes(100, std::byte{0x55})},
                                                     {"gone", {}}};
  HeadlessAudio audio([&](std::string_view name, SoundKind) -> std::optional<SoundSource> {
    auto it = bytes.find(name);
    if (it == bytes.end()) return std::nullopt;
    // The maker owns copies of the name and bytes, and shares only the counter, which is declared
    // before the audio and so outlives it.
    return SoundSource{SoundMaker([&made, name = it->first, b = it->second] {
      ++made[name];
      // Empty SoundBytes is how a maker says that it could not make the sound.
      return b.empty() ? SoundBytes{} : test::shared(b);
    })};
  });
  const Sound a = audio.loadEffect("sfx_a"), b = audio.loadEffect("sfx_b"), music = audio.loadStream("game0.mp3");
  const Sound broken = audio.loadEffect("broken"), gone = audio.loadEffect("gone");
  ASSERT_TRUE(a && b && music && broken && gone) << "a made sound is a sound before it is made";
  EXPECT_TRUE(made.empty()) << "loading makes nothing";

  // Played in another order than loaded: each plays with its own length.
  EXPECT_EQ(audio.play(b), kFirstEffectChannel);
  EXPECT_EQ(audio.play(a), kFirstEffectChannel + 1);
  EXPECT_EQ(audio.play(music), kMusicChannel);
  EXPECT_EQ(audio.play(a), kFirstEffectChannel + 2);
  EXPECT_EQ(audio.loadEffect("sfx_a"), a);
  audio.update(1000);
  EXPECT_EQ(audio.play(b), kFirstEffectChannel);
  // Both effects were played twice, sfx_a even on two channels at once, yet each maker ran once.
  EXPECT_EQ(made, (std::map<std::string, int, std::less<>>{{"game0.mp3", 1}, {"sfx_a", 1}, {"sfx_b", 1}}));
  std::vector<double> lengths;
  for (const AudioEvent& e : audio.log())
    if (e.kind == Kind::Start) lengths.push_back(std::round(e.durationMs));
  // In order of play: b, a, music, a, b. Rounded because the MP3's length is not a whole number of
  // milliseconds.
  EXPECT_EQ(lengths, (std::vector<double>{120, 300, std::round(kGame0Ms), 300, 120}));

  // Bytes that cannot be made or used play nothing, then or later, and are not made again.
  for (const Sound s : {broken, gone, broken, gone}) EXPECT_EQ(audio.play(s), 0);
  EXPECT_EQ(made["broken"], 1);
  EXPECT_EQ(made["gone"], 1);
}

TEST(FolderResolver, FindsEffectsAsWavAndStreamsByTheirNameInTheSoundsFolder) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path / "sounds");
  test::writeFile(dir.path / "sounds" / "sfx_button.wav", test::makeWav(100));
  test::writeFile(dir.path / "sounds" / "game0.mp3", test::makeMp3({}));
  SoundResolver resolve = defaultResolver(dir.path);
  auto pathOf = [&](std::string_view name, SoundKind kind) {
    std::optional<SoundSource> s = resolve(name, kind);
    // An empty path stands for a name not found. std::get throws if the source is not a path,
    // which would fail the test.
    return s ? std::get<std::filesystem::path>(*s) : std::filesystem::path{};
  };
  EXPECT_EQ(pathOf("sfx_button", SoundKind::Effect), dir.path / "sounds" / "sfx_button.wav");
  EXPECT_EQ(pathOf("game0.mp3", SoundKind::Stream), dir.path / "sounds" / "game0.mp3");
  EXPECT_EQ(pathOf("sfx_click", SoundKind::Effect), "");
  // Effects get .wav added to their name, but a stream's name must already carry its extension.
  EXPECT_EQ(pathOf("game0", SoundKind::Stream), "");

  HeadlessAudio audio(resolve);
  EXPECT_TRUE(audio.loadEffect("sfx_button"));
  EXPECT_TRUE(audio.loadStream("game0.mp3"));
}

}  // namespace
}  // namespace eng
