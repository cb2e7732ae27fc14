#pragma once
// A backend that makes its made sounds in the background, as the mixer's does, and notes what
// reaches it: every voice started, with the volume its channel had been given then. Nothing
// ends by itself; nothing is heard.
#include <map>
#include <vector>

#include "engine/audio/channel_audio.h"

namespace eng::test {

class MakingAudio final : public ChannelAudio {
 public:
  explicit MakingAudio(SoundResolver resolver, double effectWaitMs = 0)
      : ChannelAudio(std::move(resolver), 8), effectWaitMs_(effectWaitMs) {}

  struct Start {
    int channel = 0;
    int sound = 0;
    double volume = 0;
    bool operator==(const Start&) const = default;
  };
  std::vector<Start> starts;
  std::map<int, double> applied;  // the volume each channel was last given
  int halts = 0, restarts = 0;

 protected:
  bool loadData(int, const SoundSource&, SoundKind) override { return true; }
  bool startVoice(int channel, int id, bool, std::uint64_t) override {
    starts.push_back({channel, id, applied.count(channel) ? applied[channel] : 1.0});
    return true;
  }
  void haltVoice(int) override { ++halts; }
  void restartVoice(int) override { ++restarts; }
  void applyVolume(int channel, double volume) override { applied[channel] = volume; }
  void growChannels(int) override {}
  void collectFinished(std::vector<Finished>&) override {}  // nothing ends by itself here
  bool makesInBackground(SoundKind) const override { return true; }
  double madeWaitMs(SoundKind kind) const override { return kind == SoundKind::Effect ? effectWaitMs_ : 0; }

 private:
  double effectWaitMs_;
};

}  // namespace eng::test
