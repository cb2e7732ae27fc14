#pragma once
// Audio through SDL2_mixer. Channel 1 is the mixer's music stream; channels from 2 are mixer
// channels (channel c is mixer channel c - 2). Only one SdlAudio may be open at a time, since
// the mixer's finished-callbacks carry no user data.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/channel_audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudio final : public ChannelAudio {
 public:
  // Opens the default audio device. Gives nullptr, and the reason in `error`, when there is no
  // device, when the mixer cannot be opened, or while another SdlAudio is open.
  static std::unique_ptr<SdlAudio> open(SoundResolver resolver, std::string* error = nullptr,
                                        int channels = kDefaultChannels);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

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

 private:
  struct Data {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    SoundBytes bytes;  // a stream read from memory decodes from these while it plays
  };

  SdlAudio(SoundResolver resolver, int channels);
  void setPlayback(int channel, std::uint64_t playback);
  void keep(int id, Data d);

  FinishedQueue queue_;
  std::vector<Data> data_;  // sound id - 1
};

}  // namespace eng
