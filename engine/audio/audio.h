#pragma once
// The game's sound: numbered channels that play loaded effects and streamed music, with
// per-channel volume, timed fades and completion callbacks that run on the game's thread.
//
// Channels are numbered from 1. Channel 1 plays music (streams only), channel 2 is kept
// silent, and effects take the first free channel from 3; when every effect channel is busy
// more channels are added, so an effect is never dropped.
//
// Nothing happens behind the game's back: ramps advance and completions are delivered only
// inside update(), which the frame loop calls once per frame with the frame's time.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

inline constexpr int kMusicChannel = 1;
inline constexpr int kSilentChannel = 2;
inline constexpr int kFirstEffectChannel = 3;
// Passed as a channel: the music channel for a stream, the first free effect channel otherwise.
inline constexpr int kAnyChannel = 0;

// Effects are loaded whole into memory; streams (music) are decoded while they play.
enum class SoundKind { Effect, Stream };

// A loaded sound. An empty one (default, or a sound that failed to load) plays nothing.
class Sound {
 public:
  Sound() = default;
  explicit Sound(int id) : id_(id) {}
  int id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const Sound&) const = default;

 private:
  int id_ = 0;
};

// Where a sound's data lives: a file, bytes in memory, or bytes the game makes itself, which
// the audio makes when the sound first plays, or when asked to prepare it, and keeps from then
// on (so a sound that never plays costs nothing, and none is made twice). A maker may run on
// a thread of the audio's own: it must not touch the game's state.
using SoundBytes = std::shared_ptr<const std::vector<std::byte>>;
using SoundMaker = std::function<SoundBytes()>;
using SoundSource = std::variant<std::filesystem::path, SoundBytes, SoundMaker>;

// Maps the name the game uses for a sound to its data, or to nothing when there is none.
// Effects are named without extension ("sfx_button"), streams with it ("game0.mp3").
using SoundResolver =
    std::function<std::optional<SoundSource>(std::string_view name, SoundKind kind)>;

// Finds sounds as files in `folder`: an effect "x" is "x.wav", a stream is its name as given.
// Names of files that do not exist resolve to nothing.
SoundResolver folderResolver(std::filesystem::path folder);
// The game's own layout: the folder "sounds" inside the data folder.
SoundResolver defaultResolver(const std::filesystem::path& dataDir);

// What a completion callback learns: `completed` is true when the sound played to its end and
// false when it was stopped (by stop(), a fade-out, or another sound taking its channel).
struct Completion {
  int channel = 0;
  Sound sound;
  bool completed = false;
};
using CompletionHandler = std::function<void(const Completion&)>;

struct PlayOptions {
  int channel = kAnyChannel;
  bool loop = false;                  // loop without end until stopped
  CompletionHandler onComplete = {};  // called once, from update(), however the sound ends
};

class Audio {
 public:
  virtual ~Audio() = default;

  // Loading the same name again gives the same sound; loaded sounds stay for the whole run.
  // A sound whose bytes are made (SoundMaker) has them made on its first play, once; when
  // they cannot be made or used it plays nothing from then on. A backend may make them in the
  // background: the play then returns its channel at once, the channel counts as playing,
  // and the sound is heard from when its bytes are ready (stopped or faded out meanwhile, it
  // never is; volumes and fades asked meanwhile hold when it starts).
  virtual Sound loadEffect(std::string_view name) = 0;
  virtual Sound loadStream(std::string_view name) = 0;

  // Starts the sound from its beginning and returns its channel, or 0 when it cannot play (an
  // empty sound, a stream asked onto a channel other than 1, an effect asked onto channel 1).
  // A sound already on the chosen channel is stopped first.
  virtual int play(Sound sound, PlayOptions options = {}) = 0;
  virtual void stop(int channel) = 0;
  virtual bool isPlaying(int channel) = 0;
  // The highest channel number; grows when effects need more channels.
  virtual int channelCount() const = 0;

  // Channel volumes run from 0 to 1 and stay with the channel from one sound to the next.
  virtual double volume(int channel) const = 0;
  // Sets the volume at once, ending a running fade on that channel.
  virtual void setVolume(int channel, double volume) = 0;
  // Moves the volume linearly to `volume` over `durationMs`, replacing a running fade.
  virtual void fade(int channel, double volume, double durationMs) = 0;
  // Fades to 0 over `durationMs`, then stops the sound that played when it was asked for; a
  // later volume change on the channel does not keep it from stopping, and a sound started
  // on the channel meanwhile is not stopped. Does nothing on a silent channel.
  virtual void fadeOut(int channel, double durationMs) = 0;

  // Every play starts at the beginning; rewinding a stream that plays now restarts it.
  virtual void rewind(Sound stream) = 0;

  // Says that the sound will soon play: a backend that makes sounds' bytes in the background
  // begins making this one's now, so that its play finds them ready. Changes nothing else.
  virtual void prepare(Sound sound) = 0;

  // Called by the frame loop once per frame: advances fades and delivers completions.
  virtual void update(double nowMs) = 0;
};

}  // namespace eng
