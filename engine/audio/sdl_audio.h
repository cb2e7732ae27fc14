#pragma once
// Audio through SDL2_mixer. Channel 1 is the mixer's music stream; channels from 2 are mixer
// channels (channel c is mixer channel c - 2). Only one SdlAudio may be open at a time, since
// the mixer's finished-callbacks carry no user data.
//
// The mixer library is loaded, and the device opened, on a thread of the audio's own while the
// game goes on (see open()); until the device is open the audio takes every play, volume and
// load as usual and they reach the device when it opens.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/channel_audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

struct MixerLibrary;

struct SdlAudioOptions {
  int channels = kDefaultChannels;
  // The mixer library's soname ("libSDL2_mixer-2.0.so.0"; tests name others).
  std::string library;
  // Told, on the game's thread from update(), why the device could not open (the library is
  // missing or lacks a function, there is no audio device, the mixer cannot be opened). The
  // audio then plays nothing: the game goes on without sound.
  std::function<void(const std::string& why)> onNoSound;
  // How long after open() the device begins to open, unless a sound is played or prepared (or
  // waitUntilOpen asked) sooner: a game whose first sound comes later keeps the loading of the
  // mixer's libraries out of its first frames. Closed before then, it never opens.
  double openAfterMs = 0;
  // Runs on the opening thread when the device begins to open (tests hold the opening with it).
  std::function<void()> beforeOpening;
};

class SdlAudio final : public ChannelAudio {
 public:
  // Starts opening the default audio device and returns at once. Gives nullptr, and the reason
  // in `error`, while another SdlAudio is open.
  static std::unique_ptr<SdlAudio> open(SoundResolver resolver, std::string* error = nullptr,
                                        SdlAudioOptions options = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Blocks until the device has opened or failed to, and starts what waited for it; whether it
  // is open (for tests and measurements).
  bool waitUntilOpen();

  // The mixer's callbacks run on the audio thread (or inside our own halt calls); they only
  // note which play ended here, and update() takes the notes on the game's thread.
  struct FinishedQueue {
    std::mutex mutex;
    std::vector<std::uint64_t> playback;  // by channel - 1: the play the mixer voice belongs to
    std::vector<Finished> finished;
  };

 protected:
  bool loadData(int id, const SoundSource& source, SoundKind kind) override;
  bool startVoice(int channel, int id, bool loop, std::uint64_t playback) override;
  void haltVoice(int channel) override;
  void restartVoice(int channel) override;
  void applyVolume(int channel, double volume) override;
  void growChannels(int count) override;
  void collectFinished(std::vector<Finished>& out) override;
  // Sounds the game makes itself take milliseconds (an effect) to tens of them (a track) to
  // make and decode: never inside a frame. An effect's play waits for it a little (most are
  // made in that time and start with their action), a track's never (it fades in).
  bool makesInBackground(SoundKind /*kind*/) const override { return true; }
  double madeWaitMs(SoundKind kind) const override;
  bool loadDecoded(int id, const std::shared_ptr<void>& decoded, SoundKind kind) override;
  std::optional<bool> deviceOpened() override;
  void deviceWanted() override;

 private:
  struct Data {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    SoundBytes bytes;  // a stream read from memory decodes from these while it plays
  };
  enum class State { Opening, Open, Failed };

  SdlAudio(SoundResolver resolver, SdlAudioOptions options);
  // The opening thread: loads the library, opens the device and says how it went.
  void openDevice(double afterMs, const std::string& library, const std::function<void()>& before);
  // Waits for the opening to end; whether the device is open. Any thread.
  bool awaitOpening();
  void setPlayback(int channel, std::uint64_t playback);
  void keep(int id, Data d);

  FinishedQueue queue_;
  std::vector<Data> data_;  // sound id - 1
  std::function<void(const std::string&)> onNoSound_;

  std::mutex stateMutex_;
  std::condition_variable opened_;  // the opening ended
  std::condition_variable wanted_;  // a sound is wanted now, or the audio closes
  State state_ = State::Opening;    // under stateMutex_
  bool wantedNow_ = false;         // under stateMutex_
  bool closing_ = false;            // under stateMutex_
  std::string why_;                 // why it failed, under stateMutex_
  const MixerLibrary* mix_ = nullptr;  // set by the opening thread before the state says Open
  std::thread opener_;
};

}  // namespace eng
