#include "engine/audio/sdl_audio.h"

#include <SDL.h>

#include "engine/audio/mixer_library.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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
  const MixerLibrary* mix = nullptr;
  Mix_Chunk* chunk = nullptr;
  ~DecodedChunk() {
    if (chunk) mix->FreeChunk(chunk);
  }
};

// Opens the device through the loaded mixer; why it cannot, or "" when it is open. Runs on the
// opening thread: SDL's audio may start on any thread, and no other subsystem starts or ends
// meanwhile (the window's video opens before the sound and closes after it).
std::string openMixer(const MixerLibrary& mix) {
  auto fail = [](const char* what) { return std::string(what) + ": " + SDL_GetError(); };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio device");
  mix.Init(MIX_INIT_MP3);
  if (mix.OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    std::string why = fail("cannot open the mixer");
    mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why;
  }
  mix.ChannelFinished(onChannelFinished);
  mix.HookMusicFinished(onMusicFinished);
  return "";
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(SoundResolver resolver, std::string* error, SdlAudioOptions options) {
  if (gQueue.load()) {
    if (error) *error = "audio is already open";
    return nullptr;
  }
  return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(resolver), std::move(options)));
}

SdlAudio::SdlAudio(SoundResolver resolver, SdlAudioOptions options)
    : ChannelAudio(std::move(resolver), options.channels, /*opensInBackground=*/true),
      onNoSound_(std::move(options.onNoSound)) {
  // Loading a chunk on the making thread reads only the bytes and the mixer's output format,
  // which stays as it is while the mixer is open (the audio stops the making before it closes).
  // A stream is opened on the game's thread: that only reads its header.
  setDecoder([this](const SoundBytes& bytes, SoundKind kind) -> std::shared_ptr<void> {
    if (kind != SoundKind::Effect || !awaitOpening()) return nullptr;
    auto decoded = std::make_shared<DecodedChunk>();
    decoded->mix = mix_;
    decoded->chunk = mix_->LoadWAV_RW(readFrom(bytes), 1);
    return decoded;
  });
  queue_.playback.assign(static_cast<std::size_t>(channelCount()), 0);
  gQueue.store(&queue_);
  opener_ = std::thread([this, afterMs = options.openAfterMs,
                         library = options.library.empty() ? std::string(kMixerLibrary) : options.library,
                         before = std::move(options.beforeOpening)] { openDevice(afterMs, library, before); });
}

void SdlAudio::openDevice(double afterMs, const std::string& library, const std::function<void()>& before) {
  bool calledOff = false;
  {
    std::unique_lock lock(stateMutex_);
    wanted_.wait_for(lock, std::chrono::duration<double, std::milli>(afterMs),
                     [this] { return wantedNow_ || closing_; });
    if (closing_) {
      state_ = State::Failed;
      why_ = "closed before it opened";
      calledOff = true;
    }
  }
  // A sound being made may be waiting for the opening: it hears how it ended either way (else the
  // audio's closing waits for that maker, and the maker for an opening that never comes).
  if (calledOff) {
    opened_.notify_all();
    return;
  }
  if (before) before();
  std::string why;  // which library or function is missing, or why the device did not open
  const MixerLibrary* mix = loadMixerLibrary(library, &why);
  if (mix) why = openMixer(*mix);
  // SDL keeps its error text per thread; a thread SDL did not start frees it itself.
  SDL_TLSCleanup();
  {
    std::lock_guard lock(stateMutex_);
    if (why.empty()) {
      mix_ = mix;
      state_ = State::Open;
    } else {
      why_ = std::move(why);
      state_ = State::Failed;
    }
  }
  opened_.notify_all();
}

bool SdlAudio::awaitOpening() {
  std::unique_lock lock(stateMutex_);
  opened_.wait(lock, [this] { return state_ != State::Opening; });
  return state_ == State::Open;
}

std::optional<bool> SdlAudio::deviceOpened() {
  std::string why;
  {
    std::lock_guard lock(stateMutex_);
    if (state_ == State::Opening) return std::nullopt;
    if (state_ == State::Open) return true;
    why = why_;
  }
  if (onNoSound_) onNoSound_(why);
  return false;
}

void SdlAudio::deviceWanted() {
  {
    std::lock_guard lock(stateMutex_);
    if (wantedNow_) return;
    wantedNow_ = true;
  }
  wanted_.notify_all();
}

bool SdlAudio::waitUntilOpen() {
  deviceWanted();
  const bool open = awaitOpening();
  settleDevice();
  return open;
}

SdlAudio::~SdlAudio() {
  // An opening not yet begun is called off; one begun ends by itself (a library loads, a device
  // opens or fails): wait for it, so that the device is either open here or never will be.
  {
    std::lock_guard lock(stateMutex_);
    closing_ = true;
  }
  wanted_.notify_all();
  if (opener_.joinable()) opener_.join();
  // No sound is made or decoded once the mixer begins to close.
  stopMaking();
  const bool open = state_ == State::Open;
  // Silence everything and unhook before any data goes: callbacks never see freed sounds.
  gQueue.store(nullptr);
  if (!open) return;
  mix_->ChannelFinished(nullptr);
  mix_->HookMusicFinished(nullptr);
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  for (Data& d : data_) {
    if (d.chunk) mix_->FreeChunk(d.chunk);
    if (d.music) mix_->FreeMusic(d.music);
  }
  mix_->CloseAudio();
  mix_->Quit();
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
    d.chunk = path ? mix_->LoadWAV(path->c_str()) : mix_->LoadWAV_RW(readFrom(d.bytes), 1);
    d.bytes.reset();  // an effect is decoded whole: its bytes are no longer needed
    if (!d.chunk) return false;
  } else {
    d.music = path ? mix_->LoadMUS(path->c_str()) : mix_->LoadMUS_RW(readFrom(d.bytes), 1);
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
                     ? mix_->PlayMusic(d.music, loop ? -1 : 1) == 0
                     : mix_->PlayChannel(mixerChannel(channel), d.chunk, loop ? -1 : 0) >= 0;
  if (!started) setPlayback(channel, 0);
  return started;
}

void SdlAudio::haltVoice(int channel) {
  if (channel == kMusicChannel) {
    mix_->HaltMusic();
  } else {
    mix_->HaltChannel(mixerChannel(channel));
  }
}

void SdlAudio::restartVoice(int channel) {
  if (channel == kMusicChannel) mix_->RewindMusic();
}

void SdlAudio::applyVolume(int channel, double volume) {
  int level = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
  if (channel == kMusicChannel) {
    mix_->VolumeMusic(level);
  } else {
    mix_->Volume(mixerChannel(channel), level);
  }
}

void SdlAudio::growChannels(int count) {
  {
    std::lock_guard lock(queue_.mutex);
    queue_.playback.resize(static_cast<std::size_t>(count), 0);
  }
  mix_->AllocateChannels(mixerChannel(count) + 1);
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
