#pragma once
// The channel bookkeeping that every audio backend shares: which sound plays on which
// channel, volumes and their ramps, and the queue of completions that update() delivers.
// A backend only loads data, starts and halts voices, applies volumes and reports voices
// that ran to their end.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/background_maker.h"

namespace eng {

// One entry of the record a backend may keep of what the game asked for.
struct AudioEvent {
  enum class Kind {
    Start,    // a sound started (`volume` is the channel's volume then, `durationMs` its length)
    End,      // a sound played to its end
    Stop,     // a sound was stopped (by stop(), a fade-out, or a sound taking its channel)
    Volume,   // setVolume (`volume` is the new volume)
    Fade,     // fade (`volume` is the target, `durationMs` the fade's length)
    FadeOut,  // fadeOut (`durationMs` the fade's length)
    Rewind,   // rewind of a playing stream
  };
  double timeMs = 0;
  Kind kind = Kind::Start;
  int channel = 0;
  std::string sound;  // the name the game loaded it by ("" for volume changes)
  double volume = 0;
  double durationMs = 0;
  bool loop = false;

  bool operator==(const AudioEvent&) const = default;
};

// Channels a backend starts with; more are added when effects need them.
inline constexpr int kDefaultChannels = 32;

class ChannelAudio : public Audio {
 public:
  Sound loadEffect(std::string_view name) final;
  Sound loadStream(std::string_view name) final;
  int play(Sound sound, PlayOptions options = {}) final;
  void stop(int channel) final;
  bool isPlaying(int channel) final;
  int channelCount() const final { return static_cast<int>(channels_.size()); }
  double volume(int channel) const final;
  void setVolume(int channel, double volume) final;
  void fade(int channel, double volume, double durationMs) final;
  void fadeOut(int channel, double durationMs) final;
  void rewind(Sound stream) final;
  void prepare(Sound sound) final;
  void update(double nowMs) final;

  // Whether the play on `channel` waits for its sound to be made (in the background), so that
  // nothing is heard of it yet.
  bool waitsForItsSound(int channel) const;
  // Blocks until every sound being made in the background is made; the plays waiting for them
  // start at the next update() (for tests and measurements).
  void waitForMaking();

 protected:
  // A voice the backend saw end by itself. `playback` is the number startVoice was given.
  struct Finished {
    int channel = 0;
    std::uint64_t playback = 0;
    double atMs = 0;
  };

  // A backend whose device opens in the background (`opensInBackground`) has none of its load,
  // voice, volume or channel functions called until deviceOpened() says it is open: sounds of
  // files and bytes are loaded then, volumes and channels given then, and plays asked meanwhile
  // wait for it as plays of sounds being made do (and start when it opens, nothing lost). When
  // it fails, every play asked meanwhile ends as stopped, and no sound plays from then on.
  ChannelAudio(SoundResolver resolver, int initialChannels, bool opensInBackground = false);
  ~ChannelAudio() override { stopMaking(); }

  // Backend: keep the data of sound `id` (ids count from 1); false when it cannot be used.
  // The source is a file or bytes, never a maker (made sounds come here on their first play,
  // so ids may come in any order).
  virtual bool loadData(int id, const SoundSource& source, SoundKind kind) = 0;
  // Backend: start sound `id` on `channel`; `playback` identifies this play in Finished.
  virtual bool startVoice(int channel, int id, bool loop, std::uint64_t playback) = 0;
  virtual void haltVoice(int channel) = 0;
  virtual void restartVoice(int channel) = 0;
  virtual void applyVolume(int channel, double volume) = 0;
  // Backend: make channels up to `count` usable.
  virtual void growChannels(int count) = 0;
  // Backend: append the voices that ended by themselves since the last call.
  virtual void collectFinished(std::vector<Finished>& out) = 0;
  // Backend: note what happened, for backends that keep a record.
  virtual void record(const AudioEvent& /*event*/) {}
  // Backend: whether sounds of this kind whose bytes are made (SoundMaker) are made on a thread
  // of their own (one for each kind). Their play then returns at once and the voice starts
  // once the bytes are there; until then the channel is playing to the game (stop, fades and
  // volumes act on it as on any play), only nothing is heard. Otherwise they are made inside
  // their first play.
  virtual bool makesInBackground(SoundKind /*kind*/) const { return false; }
  // Backend: how long the play of a sound of this kind still being made may wait for it, in
  // milliseconds: one made in that time starts with its play, as a sound made at once would.
  virtual double madeWaitMs(SoundKind /*kind*/) const { return 0; }
  // Set by a backend that turns made bytes into its own data on the making thread (decoding an
  // effect takes milliseconds too). It runs there, so it may touch nothing but the bytes and
  // the sound library's thread-safe loading; it gives null to have the bytes loaded by
  // loadData on the game's thread, else what loadDecoded takes.
  using Decoder = std::function<std::shared_ptr<void>(const SoundBytes& bytes, SoundKind kind)>;
  void setDecoder(Decoder decoder) { decoder_ = std::move(decoder); }
  // Backend: keep the data of sound `id` from what the decoder made; false when it cannot be used.
  virtual bool loadDecoded(int /*id*/, const std::shared_ptr<void>& /*decoded*/, SoundKind /*kind*/) {
    return false;
  }
  // Backend (one whose device opens in the background): whether it is open yet, asked on the
  // game's thread (in update(), load() and play()) until it answers: nullopt while it opens,
  // true once open, false when it cannot open.
  virtual std::optional<bool> deviceOpened() { return true; }
  // Backend (one whose device opens in the background): a sound was played or prepared while it
  // opens, so it is wanted now.
  virtual void deviceWanted() {}
  // Takes the device's opening if it has ended since last asked (see deviceOpened).
  void settleDevice();

  // Ends the making threads: jobs not begun are dropped, running ones waited for, what they
  // made is let go. A backend whose decoder needs the sound library open calls this first in
  // its destructor; no sound is made after it.
  void stopMaking();

  double now() const { return nowMs_; }
  // Length of sound `id` in milliseconds as the backend knows it (0 when unknown).
  virtual double lengthMs(int /*id*/) const { return 0; }

 private:
  struct Playback {
    std::uint64_t id = 0;
    int sound = 0;
    bool loop = false;
    CompletionHandler onComplete;
    bool waiting = false;  // its sound is being made: the voice starts when it is
  };
  struct Ramp {
    double from = 0;
    double to = 0;
    double startMs = 0;
    double durationMs = 0;
  };
  struct Channel {
    double volume = 1;
    std::optional<Playback> playing;
    std::optional<Ramp> ramp;
    std::optional<double> stopAtMs;  // a fade-out's end: the play then on the channel stops
  };
  struct SoundInfo {
    std::string name;
    SoundKind kind = SoundKind::Effect;
    SoundMaker make;      // until the first play of a made sound
    bool making = false;  // its bytes are being made in the background
    bool usable = true;   // false once its bytes could not be made or loaded
    std::optional<SoundSource> unloaded;  // a file or bytes, until the device opens
  };
  struct Pending {
    CompletionHandler handler;
    Completion completion;
  };

  Sound load(std::string_view name, SoundKind kind);
  // Makes a made sound's bytes on its first play, or has them made in the background (see
  // makesInBackground); whether the sound can play (now or once made).
  bool ready(int id);
  // Hands a made sound's maker to the background thread, once.
  void makeInBackground(int id, bool first);
  // Loads the sound's made bytes (or what the decoder made of them); whether it can play.
  bool loadMade(int id, const MadeSound& made);
  BackgroundMaker& makerFor(SoundKind kind) { return makers_[kind == SoundKind::Effect ? 0 : 1]; }
  // Takes the sounds made in the background and starts the plays that waited for them (in
  // update(), or in a play that waited for its sound).
  void startMade();
  Channel* channelAt(int channel);
  const Channel* channelAt(int channel) const;
  int chooseChannel(SoundKind kind, int asked);
  void collect();
  // Takes the play off its channel and queues its completion.
  void finish(int channel, bool completed);
  // Stops the play on `channel`: recorded, completion queued as stopped, voice halted.
  void stopPlaying(int channel);
  // Starts the voice of the play that waited on `channel` (for its sound or the device), or ends
  // it as stopped when its sound cannot be used.
  void startWaiting(int channel);
  // Whether the backend's device is open, so that voices, volumes and loads reach it.
  bool live() const { return device_ == Device::Open; }
  // The device could not open: every play ends as stopped, every sound plays nothing.
  void failDevice();
  void changeVolume(int channel, double volume);
  void advance();
  // Records an event on `channel`, naming the sound that plays there.
  void note(AudioEvent::Kind kind, int channel, double volume = 0, double durationMs = 0,
            std::optional<double> atMs = std::nullopt);

  SoundResolver resolver_;
  std::vector<SoundInfo> sounds_;  // sound id - 1
  std::map<std::pair<SoundKind, std::string>, int, std::less<>> byName_;
  std::vector<Channel> channels_;  // channel number - 1
  std::vector<Pending> pending_;
  std::vector<Finished> finished_;  // scratch for collect()
  std::uint64_t nextPlayback_ = 1;
  double nowMs_ = 0;
  std::vector<BackgroundMaker::Made> made_;  // scratch for startMade()
  Decoder decoder_;
  enum class Device { Opening, Open, Failed } device_;
  std::array<BackgroundMaker, 2> makers_;  // effects, streams; last, so their threads end first
};

}  // namespace eng
