#pragma once
// Audio without a sound device, for scripted runs and tests: it plays nothing, ends every
// sound after the playing time read from its file, and keeps a record of all it was asked.
#include <limits>
#include <map>
#include <vector>

#include "engine/audio/channel_audio.h"

namespace eng {

class HeadlessAudio final : public ChannelAudio {
 public:
  explicit HeadlessAudio(SoundResolver resolver, int channels = kDefaultChannels);

  // Every start, end, stop, volume change, fade and rewind, in order, at the time of the last
  // update() before it (an end at the exact moment the sound ran out).
  const std::vector<AudioEvent>& log() const { return log_; }
  void clearLog() { log_.clear(); }

 protected:
  bool loadData(int id, const SoundSource& source, SoundKind kind) override;
  bool startVoice(int channel, int id, bool loop, std::uint64_t playback) override;
  void haltVoice(int channel) override;
  void restartVoice(int channel) override;
  void applyVolume(int /*channel*/, double /*volume*/) override {}
  void growChannels(int /*count*/) override {}
  void collectFinished(std::vector<Finished>& out) override;
  void record(const AudioEvent& event) override { log_.push_back(event); }
  double lengthMs(int id) const override;

 private:
  struct Voice {
    int sound = 0;
    std::uint64_t playback = 0;
    double endsMs = std::numeric_limits<double>::infinity();  // loops never end by themselves
  };
  std::vector<double> lengths_;  // sound id - 1
  std::map<int, Voice> voices_;  // by channel
  std::vector<AudioEvent> log_;
};

}  // namespace eng
