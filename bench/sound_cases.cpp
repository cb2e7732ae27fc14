// Sound: the first play of a placeholder music track and of every placeholder effect, on the
// game's own mixer backend (SDL_mixer; SDL's "dummy" driver mixes on the audio thread into
// nothing, as a sound card would be fed), each against playing a sound of its kind that is
// already made. A fresh backend every iteration, so every first play is a first play.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/cases.h"
#include "bench/measure.h"
#include "bench/table.h"
#include "engine/audio/sdl_audio.h"
#include "shell/game_assets.h"

namespace wh::bench {

namespace {

const std::string kData = WH_DATA_DIR;

class OpenAudio {
 public:
  explicit OpenAudio(const GameAssets& assets) : start_(std::chrono::steady_clock::now()) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    audio_ = eng::SdlAudio::open(assets.sounds(), &error);
    if (!audio_) throw std::runtime_error("no audio: " + error);
    // The first plays are timed on an open device, as the game's are (it opens beside the first frames).
    if (!audio_->waitUntilOpen()) throw std::runtime_error("the audio device did not open");
  }
  eng::SdlAudio& operator*() { return *audio_; }
  eng::SdlAudio* operator->() { return audio_.get(); }
  double nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }
  // Frames (as often as they come, here every 0.1 ms) until the channel's sound is heard.
  void updateUntilHeard(int channel = eng::kMusicChannel) {
    while (audio_->waitsForItsSound(channel)) {
      audio_->update(nowMs());
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<eng::SdlAudio> audio_;
};

// What the game's music player does when a track's turn comes.
void playTrack(eng::Audio& audio, eng::Sound track) {
  audio.stop(eng::kMusicChannel);
  if (audio.play(track, {.channel = eng::kMusicChannel}) != eng::kMusicChannel)
    throw std::runtime_error("a music track did not play");
  audio.fade(eng::kMusicChannel, 1, 1000);
}

// value: the first play of "game0.mp3" on the game thread; floor: the play of "game1.mp3" made
// ahead; heard: from that first play until its voice starts; made: making the track's bytes
// on the game thread alone, which is what the first play cost the frame before.
void musicFirstPlay(benchmark::State& state) {
  const GameAssets assets(kData);
  const auto source = assets.sounds()("game0.mp3", eng::SoundKind::Stream);
  const auto* maker = source ? std::get_if<eng::SoundMaker>(&*source) : nullptr;
  if (!maker) throw std::runtime_error("game0.mp3 is not a placeholder");
  std::vector<double> values, floors, heard, made;
  bool caseFirst = true;
  for (auto _ : state) {
    OpenAudio audio(assets);
    const eng::Sound first = audio->loadStream("game0.mp3"), ahead = audio->loadStream("game1.mp3");
    double value = 0, floor = 0, until = 0;
    auto measureCase = [&] {
      const double start = audio.nowMs();
      value = seconds([&] { playTrack(*audio, first); });
      audio.updateUntilHeard();
      until = (audio.nowMs() - start) / 1000;
    };
    auto measureFloor = [&] {
      audio->prepare(ahead);
      audio->waitForMaking();
      audio->update(audio.nowMs());
      floor = seconds([&] { playTrack(*audio, ahead); });
    };
    if (caseFirst) {
      measureCase();
      measureFloor();
    } else {
      measureFloor();
      measureCase();
    }
    caseFirst = !caseFirst;
    made.push_back(seconds([&] { benchmark::DoNotOptimize((*maker)()); }));
    values.push_back(value);
    floors.push_back(floor);
    heard.push_back(until);
    state.SetIterationTime(value);
  }
  report(state, values, floors);
  report(state, heard, made, "heard", "made");
}

// Every placeholder effect and loop of the manifest, one after the other on a fresh backend, as
// playSFX plays it: value, its first play on the game thread; heard, from that play until its
// voice starts; floor, its play again once made. Reported: the slowest of all and the median.
void effectsFirstPlay(benchmark::State& state) {
  const GameAssets assets(kData);
  std::vector<std::string> names;
  for (const auto& entry : assets.placeholders().manifest().sounds())
    if (entry.kind != eng::placeholder::SoundKind::Music) names.push_back(entry.name);
  if (names.empty()) throw std::runtime_error("the manifest names no effects");
  std::vector<double> worst, worstFloor, worstHeard, middle, middleFloor, middleHeard;
  for (auto _ : state) {
    OpenAudio audio(assets);
    std::vector<double> firsts, again, heard;
    for (const auto& n : names) {
      const eng::Sound s = audio->loadEffect(n);
      auto play = [&] {
        int channel = 0;
        const double t = seconds([&] {
          channel = audio->play(s);
          if (channel > 0) audio->setVolume(channel, 1);
        });
        if (channel <= 0) throw std::runtime_error("the effect " + n + " did not play");
        return std::pair{t, channel};
      };
      const double start = audio.nowMs();
      const auto [first, channel] = play();
      audio.updateUntilHeard(channel);
      heard.push_back((audio.nowMs() - start) / 1000);
      firsts.push_back(first);
      audio->stop(channel);
      const auto [replay, same] = play();
      again.push_back(replay);
      audio->stop(same);
    }
    worst.push_back(quantile(firsts, 1));
    worstFloor.push_back(quantile(again, 1));
    worstHeard.push_back(quantile(heard, 1));
    middle.push_back(quantile(firsts));
    middleFloor.push_back(quantile(again));
    middleHeard.push_back(quantile(heard));
    state.SetIterationTime(worst.back());
  }
  report(state, worst, worstFloor);
  report(state, middle, middleFloor, "median", "median_floor");
  report(state, worstHeard, middleHeard, "heard", "median_heard");
}

}  // namespace

void registerSoundCases() {
  const std::string music = "sound/music_first_play";
  Row heard = row(music, "first play of a placeholder music track until it is heard",
                  "making the track on the game thread (what its first play cost a frame before)", Unit::Seconds,
                  Budget::none());
  heard.valueCounter = "heard";
  heard.floorCounter = "made";
  addCase(music, musicFirstPlay,
          {row(music, "first play of a placeholder music track, time on the game thread",
               "playing a track already made", Unit::Seconds, Budget::underMs(2)),
           heard})
      ->Iterations(20);
  const std::string effects = "sound/effect_first_play";
  auto effectRow = [&](const char* label, const char* floor, Budget budget, const char* value,
                       const char* floorCounter) {
    Row r = row(effects, label, floor, Unit::Seconds, budget);
    r.valueCounter = value;
    r.floorCounter = floorCounter;
    return r;
  };
  addCase(effects, effectsFirstPlay,
          {effectRow("first play of a placeholder effect or loop, the slowest, time on the game thread",
                     "playing it again, made", Budget::underMs(2), "value", "floor"),
           effectRow("first play of a placeholder effect or loop, the median, time on the game thread",
                     "playing it again, made", Budget::none(), "median", "median_floor"),
           effectRow("first play of a placeholder effect or loop until it is heard, the slowest",
                     "the same, the median", Budget::none(), "heard", "median_heard")})
      ->Iterations(10);
}

}  // namespace wh::bench
