#include "engine/audio/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace eng {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;   // stereo
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz: short enough for button clicks
// How long an effect's first play waits for it to be made and decoded: the short ones (a click,
// a page turn) are made in that time and start at once; a longer one starts at the first frame
// after it is made. Within the 2 ms a frame may spend on sound.
constexpr double kEffectWaitMs = 1.5;

// The open SdlAudio's queue, reached by the mixer's callbacks.
std::atomic<SdlAudio::FinishedQueue*> gQueue{nullptr};

// Our channels from 2 are the mixer's channels from 0 (channel 1 is the mixer's music).
int mixerChannel(int channel) { return channel - kSilentChannel; }
int channelOfMixer(int mixer) { return mixer + kSilentChannel; }

void noteFinished(int channel) {
  SdlAudio::FinishedQueue* q = gQueue.load();
  if (!q) return;
  std::lock_guard lock(q->mutex);
  auto index = static_cast<std::size_t>(channel - 1);
  if (index >= q->playback.size() || q->playback[index] == 0) return;
  q->finished.push_back({channel, q->playback[index], 0});
}

void SDLCALL onChannelFinished(int mixer) { noteFinished(channelOfMixer(mixer)); }
void SDLCALL onMusicFinished() { noteFinished(kMusicChannel); }

SDL_RWops* readFrom(const SoundBytes& bytes) {
  return SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
}

// An effect decoded on the making thread (into the mixer's format: the conversion is most of
// the cost), until the game's thread takes it; let go unused, it frees itself.
struct DecodedChunk {
  Mix_Chunk* chunk = nullptr;
  ~DecodedChunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

// Runs on the making thread. Loading a chunk reads only the bytes and the mixer's output format,
// which stays as it is while the mixer is open (the audio stops the making before it closes).
// A stream is opened on the game's thread: that only reads its header.
std::shared_ptr<void> decodeMade(const SoundBytes& bytes, SoundKind kind) {
  if (kind != SoundKind::Effect) return nullptr;
  auto decoded = std::make_shared<DecodedChunk>();
  decoded->chunk = Mix_LoadWAV_RW(readFrom(bytes), 1);
  return decoded;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(SoundResolver resolver, std::string* error, int channels) {
  auto fail = [&](const char* what) -> std::unique_ptr<SdlAudio> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (gQueue.load()) {
    if (error) *error = "audio is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio device");
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("cannot open the mixer");
  }
  return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(resolver), channels));
}

SdlAudio::SdlAudio(SoundResolver resolver, int channels)
    : ChannelAudio(std::move(resolver), channels) {
  setDecoder(decodeMade);
  queue_.playback.assign(static_cast<std::size_t>(channelCount()), 0);
  Mix_AllocateChannels(mixerChannel(channelCount()) + 1);
  gQueue.store(&queue_);
  Mix_ChannelFinished(onChannelFinished);
  Mix_HookMusicFinished(onMusicFinished);
}

SdlAudio::~SdlAudio() {
  // No sound is made or decoded once the mixer begins to close.
  stopMaking();
  // Silence everything and unhook before any data goes: callbacks never see freed sounds.
  gQueue.store(nullptr);
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Data& d : data_) {
    if (d.chunk) Mix_FreeChunk(d.chunk);
    if (d.music) Mix_FreeMusic(d.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::loadData(int id, const SoundSource& source, SoundKind kind) {
  Data d;
  const auto* path = std::get_if<std::filesystem::path>(&source);
  if (!path) {
    const auto* bytes = std::get_if<SoundBytes>(&source);
    if (!bytes || !*bytes) return false;
    d.bytes = *bytes;
  }
  if (kind == SoundKind::Effect) {
    d.chunk = path ? Mix_LoadWAV(path->c_str()) : Mix_LoadWAV_RW(readFrom(d.bytes), 1);
    d.bytes.reset();  // an effect is decoded whole: its bytes are no longer needed
    if (!d.chunk) return false;
  } else {
    d.music = path ? Mix_LoadMUS(path->c_str()) : Mix_LoadMUS_RW(readFrom(d.bytes), 1);
    if (!d.music) return false;
  }
  keep(id, std::move(d));
  return true;
}

bool SdlAudio::loadDecoded(int id, const std::shared_ptr<void>& decoded, SoundKind /*kind*/) {
  auto* made = static_cast<DecodedChunk*>(decoded.get());
  if (!made->chunk) return false;
  keep(id, {std::exchange(made->chunk, nullptr), nullptr, nullptr});
  return true;
}

double SdlAudio::madeWaitMs(SoundKind kind) const { return kind == SoundKind::Effect ? kEffectWaitMs : 0; }

void SdlAudio::keep(int id, Data d) {
  data_.resize(std::max(data_.size(), static_cast<std::size_t>(id)));
  data_[static_cast<std::size_t>(id - 1)] = std::move(d);
}

void SdlAudio::setPlayback(int channel, std::uint64_t playback) {
  std::lock_guard lock(queue_.mutex);
  queue_.playback[static_cast<std::size_t>(channel - 1)] = playback;
}

bool SdlAudio::startVoice(int channel, int id, bool loop, std::uint64_t playback) {
  const Data& d = data_[static_cast<std::size_t>(id - 1)];
  // Halt first: once the voice is silent no callback can still report its old play, so the
  // new play's number is set without a race against the audio thread.
  haltVoice(channel);
  setPlayback(channel, playback);
  bool started = channel == kMusicChannel
                     ? Mix_PlayMusic(d.music, loop ? -1 : 1) == 0
                     : Mix_PlayChannel(mixerChannel(channel), d.chunk, loop ? -1 : 0) >= 0;
  if (!started) setPlayback(channel, 0);
  return started;
}

void SdlAudio::haltVoice(int channel) {
  if (channel == kMusicChannel) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(mixerChannel(channel));
  }
}

void SdlAudio::restartVoice(int channel) {
  if (channel == kMusicChannel) Mix_RewindMusic();
}

void SdlAudio::applyVolume(int channel, double volume) {
  int level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
  if (channel == kMusicChannel) {
    Mix_VolumeMusic(level);
  } else {
    Mix_Volume(mixerChannel(channel), level);
  }
}

void SdlAudio::growChannels(int count) {
  {
    std::lock_guard lock(queue_.mutex);
    queue_.playback.resize(static_cast<std::size_t>(count), 0);
  }
  Mix_AllocateChannels(mixerChannel(count) + 1);
}

void SdlAudio::collectFinished(std::vector<Finished>& out) {
  std::vector<Finished> taken;
  {
    std::lock_guard lock(queue_.mutex);
    taken.swap(queue_.finished);
  }
  for (Finished& f : taken) {
    f.atMs = now();
    out.push_back(f);
  }
}

}  // namespace eng
