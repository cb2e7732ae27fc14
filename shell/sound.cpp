#include "shell/sound.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "shell/globals.h"

namespace wh {

std::vector<LoopRecord> current_loops_playing;
std::vector<int> currentSongList;
int currentSongIndex = 0;

namespace {

eng::Audio* g_audio = nullptr;
std::array<eng::Sound, 4> g_music;  // "game0.mp3" .. "game3.mp3", tracks 1 to 4
eng::TimerId g_pendingStart = 0;
constexpr double kLoopRetuneMs = 1000;
constexpr double kLoopStopMs = 1000;

double effectsVolume() { return userSettings[setting::kEffectsVolume].number(); }
double musicVolume() { return userSettings[setting::kMusicVolume].number(); }

// Track k (1 to 4) of the music, or an empty sound for a number outside them.
eng::Sound track(int k) { return k >= 1 && k <= int(g_music.size()) ? g_music[size_t(k - 1)] : eng::Sound{}; }

void playNextTrack(bool stopped) {
  if (stopped || !g_audio || currentSongList.empty()) return;
  g_audio->stop(eng::kMusicChannel);
  currentSongIndex = 1 + currentSongIndex % int(currentSongList.size());
  const eng::Sound next = track(currentSongList[size_t(currentSongIndex - 1)]);
  if (!next) return;
  g_audio->play(next, {.channel = eng::kMusicChannel,
                       .onComplete = [](const eng::Completion& c) { playNextTrack(!c.completed); }});
  g_audio->fade(eng::kMusicChannel, musicVolume(), bgMusicFadeTime);
}

}  // namespace

void setUpSound(eng::Audio* audio) {
  g_audio = audio;
  current_loops_playing.clear();
  currentSongList.clear();
  currentSongIndex = 0;
  if (!g_audio) return;
  for (size_t i = 0; i < g_music.size(); ++i)
    g_music[i] = g_audio->loadStream("game" + std::to_string(i) + ".mp3");
}

eng::Audio* audio() { return g_audio; }

void playSFX(std::string_view name, double factor) {
  if (!g_audio) return;
  const eng::Sound s = g_audio->loadEffect(name);
  if (!s) return;
  const int channel = g_audio->play(s);
  if (channel > 0) g_audio->setVolume(channel, effectsVolume() * factor);
}

void playLoopingSFX(std::string_view name, double factor) {
  if (!g_audio) return;
  for (auto& loop : current_loops_playing) {
    if (loop.name == name) {
      loop.factor = factor;
      g_audio->fade(loop.channel, effectsVolume() * factor, kLoopRetuneMs);
      return;
    }
  }
  const eng::Sound s = g_audio->loadEffect(name);
  if (!s) return;
  const int channel = g_audio->play(s, {.loop = true});
  if (channel <= 0) return;
  g_audio->setVolume(channel, effectsVolume() * factor);
  current_loops_playing.push_back({std::string(name), factor, channel});
}

void stopLoopingSFX(std::string_view name) {
  auto it = std::find_if(current_loops_playing.begin(), current_loops_playing.end(),
                         [&](const LoopRecord& l) { return l.name == name; });
  if (it == current_loops_playing.end()) return;
  if (g_audio) g_audio->fadeOut(it->channel, kLoopStopMs);
  current_loops_playing.erase(it);
}

void stopAllLoopingSFX() {
  while (!current_loops_playing.empty()) stopLoopingSFX(current_loops_playing.front().name);
}

bool Compare(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

void playMusic(const std::vector<int>& list) {
  if (Compare(currentSongList, list)) return;
  currentSongList = list;
  if (!g_audio) return;
  if (g_audio->isPlaying(eng::kMusicChannel)) g_audio->fadeOut(eng::kMusicChannel, bgMusicFadeTime);
  for (const auto& m : g_music) g_audio->rewind(m);
  currentSongIndex = 0;
  // The tracks the list will play are made (where they are made) during the fade, in their
  // order, so that each finds its sound ready when its turn comes.
  for (const int k : list) g_audio->prepare(track(k));
  // A newer list asked for during the fade replaces this one's start.
  auto& e = eng::engine();
  e.cancelTimer(g_pendingStart);
  g_pendingStart = e.timer(bgMusicFadeTime, [] { playNextTrack(false); });
}

void applyVolumes() {
  if (!g_audio) return;
  g_audio->setVolume(eng::kMusicChannel, musicVolume());
  for (int c = eng::kFirstEffectChannel; c <= g_audio->channelCount(); ++c) g_audio->setVolume(c, effectsVolume());
}

void fadeOutChannel(int channel, double ms) {
  // A loop on the channel ends with the fade: forgotten now, as stopLoopingSFX forgets it, so
  // that a scene asking for it again starts it instead of retuning a silent channel.
  std::erase_if(current_loops_playing, [channel](const LoopRecord& l) { return l.channel == channel; });
  if (g_audio) g_audio->fadeOut(channel, ms);
}

}  // namespace wh
