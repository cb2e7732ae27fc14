#include "engine/audio/channel_audio.h"

#include <algorithm>
#include <system_error>

namespace eng {

namespace {

// Channels added at once when every effect channel is busy.
constexpr int kChannelGrowth = 8;

double clampVolume(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace

SoundResolver folderResolver(std::filesystem::path folder) {
  return [folder = std::move(folder)](std::string_view name,
                                      SoundKind kind) -> std::optional<SoundSource> {
    std::filesystem::path file = folder / name;
    if (kind == SoundKind::Effect) file += ".wav";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return SoundSource{std::move(file)};
  };
}

SoundResolver defaultResolver(const std::filesystem::path& dataDir) {
  return folderResolver(dataDir / "sounds");
}

ChannelAudio::ChannelAudio(SoundResolver resolver, int initialChannels, bool opensInBackground)
    : resolver_(std::move(resolver)),
      channels_(static_cast<std::size_t>(std::max(initialChannels, kFirstEffectChannel))),
      device_(opensInBackground ? Device::Opening : Device::Open) {}

Sound ChannelAudio::loadEffect(std::string_view name) { return load(name, SoundKind::Effect); }
Sound ChannelAudio::loadStream(std::string_view name) { return load(name, SoundKind::Stream); }

Sound ChannelAudio::load(std::string_view name, SoundKind kind) {
  settleDevice();
  if (auto it = byName_.find(std::pair{kind, std::string(name)}); it != byName_.end()) {
    return Sound(it->second);
  }
  if (!resolver_ || device_ == Device::Failed) return {};
  std::optional<SoundSource> source = resolver_(name, kind);
  if (!source) return {};
  int id = static_cast<int>(sounds_.size()) + 1;
  if (auto* make = std::get_if<SoundMaker>(&*source)) {
    if (!*make) return {};
    sounds_.push_back({std::string(name), kind, std::move(*make)});
  } else if (!live()) {
    sounds_.push_back({std::string(name), kind});
    sounds_.back().unloaded = std::move(*source);  // loaded when the device opens
  } else {
    if (!loadData(id, *source, kind)) return {};
    sounds_.push_back({std::string(name), kind});
  }
  byName_.emplace(std::pair{kind, std::string(name)}, id);
  return Sound(id);
}

ChannelAudio::Channel* ChannelAudio::channelAt(int channel) {
  if (channel < 1 || channel > channelCount()) return nullptr;
  return &channels_[static_cast<std::size_t>(channel - 1)];
}

const ChannelAudio::Channel* ChannelAudio::channelAt(int channel) const {
  return const_cast<ChannelAudio*>(this)->channelAt(channel);
}

int ChannelAudio::chooseChannel(SoundKind kind, int asked) {
  if (kind == SoundKind::Stream) {
    return asked == kAnyChannel || asked == kMusicChannel ? kMusicChannel : 0;
  }
  if (asked == kMusicChannel || asked < 0) return 0;
  if (asked == kAnyChannel) {
    for (int c = kFirstEffectChannel; c <= channelCount(); ++c) {
      if (!channelAt(c)->playing) return c;
    }
    asked = channelCount() + 1;
  }
  if (asked > channelCount()) {
    // New channels start at the volume of the last one, so "every effect channel has the
    // effects volume" still holds after growing.
    double volume = channels_.back().volume;
    int old = channelCount();
    int count = std::max(asked, old + kChannelGrowth);
    Channel fresh;
    fresh.volume = volume;
    channels_.resize(static_cast<std::size_t>(count), fresh);
    if (live()) {  // else the device is given them when it opens
      growChannels(count);
      for (int c = old + 1; c <= count; ++c) applyVolume(c, volume);
    }
  }
  return asked;
}

bool ChannelAudio::ready(int id) {
  SoundInfo& info = sounds_[static_cast<std::size_t>(id - 1)];
  if (device_ == Device::Failed) return false;
  if (info.make && makesInBackground(info.kind)) {
    makeInBackground(id, true);
  } else if (info.make) {
    const SoundMaker make = std::move(info.make);
    info.make = nullptr;
    info.usable = loadMade(id, {make(), nullptr});
  } else if (info.making) {
    makerFor(info.kind).hurry(id);  // prepared ahead, now wanted: before the others made ahead
  }
  if (info.making && live()) {
    // A sound made within the wait starts with its play, as if made at once.
    const double waitMs = madeWaitMs(info.kind);
    if (waitMs > 0 && makerFor(info.kind).waitFor(id, waitMs)) startMade();
  }
  return info.usable;
}

void ChannelAudio::makeInBackground(int id, bool first) {
  SoundInfo& info = sounds_[static_cast<std::size_t>(id - 1)];
  if (!info.make) return;
  info.making = true;
  makerFor(info.kind).make(
      id,
      [make = std::move(info.make), decode = decoder_, kind = info.kind] {
        MadeSound made{make(), nullptr};
        if (made.bytes && decode) made.decoded = decode(made.bytes, kind);
        return made;
      },
      first);
  info.make = nullptr;
}

bool ChannelAudio::loadMade(int id, const MadeSound& made) {
  const SoundKind kind = sounds_[static_cast<std::size_t>(id - 1)].kind;
  if (made.decoded) return loadDecoded(id, made.decoded, kind);
  return made.bytes && loadData(id, SoundSource{made.bytes}, kind);
}

void ChannelAudio::waitForMaking() {
  for (BackgroundMaker& m : makers_) m.waitUntilIdle();
}

void ChannelAudio::stopMaking() {
  for (BackgroundMaker& m : makers_) m.stop();
}

void ChannelAudio::startMade() {
  if (!live()) return;  // what is made waits in the makers until the device opens
  made_.clear();
  for (BackgroundMaker& m : makers_) m.takeMade(made_);
  for (const BackgroundMaker::Made& m : made_) {
    SoundInfo& info = sounds_[static_cast<std::size_t>(m.id - 1)];
    info.making = false;
    info.usable = loadMade(m.id, m.sound);
    for (int c = 1; c <= channelCount(); ++c) {
      const std::optional<Playback>& p = channelAt(c)->playing;
      if (p && p->waiting && p->sound == m.id) startWaiting(c);
    }
  }
  made_.clear();  // the bytes now live in the backend, or nowhere
}

void ChannelAudio::startWaiting(int channel) {
  Playback& p = *channelAt(channel)->playing;
  p.waiting = false;
  // Bytes that cannot be used end the play as stopped: nothing was heard of it.
  if (!sounds_[static_cast<std::size_t>(p.sound - 1)].usable || !startVoice(channel, p.sound, p.loop, p.id))
    stopPlaying(channel);
}

void ChannelAudio::settleDevice() {
  if (device_ != Device::Opening) return;
  const std::optional<bool> opened = deviceOpened();
  if (!opened) return;
  if (!*opened) {
    failDevice();
    return;
  }
  device_ = Device::Open;
  // What was asked while it opened, in the order it would have reached an open device: the
  // channels and their volumes, the sounds' data, then the voices.
  growChannels(channelCount());
  for (int c = 1; c <= channelCount(); ++c) applyVolume(c, channelAt(c)->volume);
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    SoundInfo& info = sounds_[i];
    if (!info.unloaded) continue;
    info.usable = loadData(static_cast<int>(i) + 1, *info.unloaded, info.kind);
    info.unloaded.reset();
  }
  startMade();
  for (int c = 1; c <= channelCount(); ++c) {
    const std::optional<Playback>& p = channelAt(c)->playing;
    if (p && p->waiting && !sounds_[static_cast<std::size_t>(p->sound - 1)].making) startWaiting(c);
  }
}

void ChannelAudio::failDevice() {
  device_ = Device::Failed;
  stopMaking();
  for (SoundInfo& info : sounds_) {
    info.usable = false;
    info.make = nullptr;
    info.making = false;
    info.unloaded.reset();
  }
  for (int c = 1; c <= channelCount(); ++c) {
    if (channelAt(c)->playing) stopPlaying(c);
  }
}

void ChannelAudio::prepare(Sound sound) {
  if (device_ == Device::Opening) deviceWanted();
  if (sound.id() < 1 || sound.id() > static_cast<int>(sounds_.size())) return;
  if (makesInBackground(sounds_[static_cast<std::size_t>(sound.id() - 1)].kind))
    makeInBackground(sound.id(), false);
}

bool ChannelAudio::waitsForItsSound(int channel) const {
  const Channel* ch = channelAt(channel);
  return ch && ch->playing && ch->playing->waiting;
}

int ChannelAudio::play(Sound sound, PlayOptions options) {
  settleDevice();
  if (device_ == Device::Opening) deviceWanted();
  collect();
  if (sound.id() < 1 || sound.id() > static_cast<int>(sounds_.size())) return 0;
  if (!ready(sound.id())) return 0;
  const SoundInfo& info = sounds_[static_cast<std::size_t>(sound.id() - 1)];
  int channel = chooseChannel(info.kind, options.channel);
  if (channel == 0) return 0;
  if (channelAt(channel)->playing) stopPlaying(channel);
  std::uint64_t id = nextPlayback_++;
  // A sound still being made starts when it is (startMade), any sound asked before the device
  // opened when it opens (settleDevice); to the game it plays from now.
  const bool waiting = info.making || !live();
  if (!waiting && !startVoice(channel, sound.id(), options.loop, id)) return 0;
  Channel& ch = *channelAt(channel);
  ch.playing = Playback{id, sound.id(), options.loop, std::move(options.onComplete), waiting};
  note(AudioEvent::Kind::Start, channel, ch.volume, waiting ? 0 : lengthMs(sound.id()));
  return channel;
}

void ChannelAudio::stop(int channel) {
  collect();
  Channel* ch = channelAt(channel);
  if (ch && ch->playing) stopPlaying(channel);
}

bool ChannelAudio::isPlaying(int channel) {
  collect();
  const Channel* ch = channelAt(channel);
  return ch && ch->playing;
}

double ChannelAudio::volume(int channel) const {
  const Channel* ch = channelAt(channel);
  return ch ? ch->volume : 0;
}

void ChannelAudio::changeVolume(int channel, double volume) {
  Channel& ch = *channelAt(channel);
  if (ch.volume == volume) return;
  ch.volume = volume;
  if (live()) applyVolume(channel, volume);
}

void ChannelAudio::setVolume(int channel, double volume) {
  Channel* ch = channelAt(channel);
  if (!ch) return;
  ch->ramp.reset();
  volume = clampVolume(volume);
  note(AudioEvent::Kind::Volume, channel, volume);
  changeVolume(channel, volume);
}

void ChannelAudio::fade(int channel, double volume, double durationMs) {
  Channel* ch = channelAt(channel);
  if (!ch) return;
  volume = clampVolume(volume);
  note(AudioEvent::Kind::Fade, channel, volume, durationMs);
  ch->ramp = Ramp{ch->volume, volume, now(), std::max(durationMs, 0.0)};
  advance();
}

void ChannelAudio::fadeOut(int channel, double durationMs) {
  collect();
  Channel* ch = channelAt(channel);
  if (!ch || !ch->playing) return;
  note(AudioEvent::Kind::FadeOut, channel, 0, durationMs);
  durationMs = std::max(durationMs, 0.0);
  ch->ramp = Ramp{ch->volume, 0, now(), durationMs};
  ch->stopAtMs = now() + durationMs;
  advance();
}

void ChannelAudio::rewind(Sound stream) {
  collect();
  Channel& music = *channelAt(kMusicChannel);
  if (!stream || !music.playing || music.playing->sound != stream.id()) return;
  note(AudioEvent::Kind::Rewind, kMusicChannel);
  if (!music.playing->waiting) restartVoice(kMusicChannel);  // a waiting one starts at its beginning
}

void ChannelAudio::update(double nowMs) {
  nowMs_ = std::max(nowMs_, nowMs);
  settleDevice();
  collect();
  advance();
  // After the fades: a voice starts at its channel's volume of this moment, and a fade-out that
  // has just ended stopped its play before it could start.
  startMade();
  // Handlers may play, stop and fade; what they cause is delivered on the next update.
  std::vector<Pending> due;
  due.swap(pending_);
  for (Pending& p : due) {
    if (p.handler) p.handler(p.completion);
  }
}

void ChannelAudio::collect() {
  finished_.clear();
  collectFinished(finished_);
  for (const Finished& f : finished_) {
    Channel* ch = channelAt(f.channel);
    // A voice halted by us, or reported twice, no longer matches the channel's play.
    if (!ch || !ch->playing || ch->playing->id != f.playback) continue;
    note(AudioEvent::Kind::End, f.channel, 0, 0, f.atMs);
    finish(f.channel, true);
  }
}

void ChannelAudio::finish(int channel, bool completed) {
  Channel& ch = *channelAt(channel);
  Playback playback = std::move(*ch.playing);
  ch.playing.reset();
  ch.stopAtMs.reset();  // a fade-out stops only the play it was asked for
  pending_.push_back({std::move(playback.onComplete), {channel, Sound(playback.sound), completed}});
}

void ChannelAudio::stopPlaying(int channel) {
  note(AudioEvent::Kind::Stop, channel);
  finish(channel, false);
  if (live()) haltVoice(channel);  // before the device opens no voice was started
}

void ChannelAudio::advance() {
  for (int c = 1; c <= channelCount(); ++c) {
    Channel& ch = *channelAt(c);
    if (ch.ramp) {
      const Ramp& ramp = *ch.ramp;
      double elapsed = now() - ramp.startMs;
      bool done = elapsed >= ramp.durationMs;
      changeVolume(c,
                   done ? ramp.to : ramp.from + (ramp.to - ramp.from) * elapsed / ramp.durationMs);
      if (done) ch.ramp.reset();
    }
    if (ch.stopAtMs && now() >= *ch.stopAtMs) stopPlaying(c);
  }
}

void ChannelAudio::note(AudioEvent::Kind kind, int channel, double volume, double durationMs,
                        std::optional<double> atMs) {
  const Channel& ch = *channelAt(channel);
  AudioEvent e{atMs.value_or(now()), kind, channel, "", volume, durationMs, false};
  if (ch.playing) {
    e.sound = sounds_[static_cast<std::size_t>(ch.playing->sound - 1)].name;
    e.loop = ch.playing->loop;
  }
  record(e);
}

}  // namespace eng
