/*
 * Plays sounds without any device: a voice is only the time at which it will run out. Loading
 * measures each source's length, starting or restarting a voice adds that length to now(), and
 * collectFinished hands back the voices whose time has passed. That clock moves only in update(),
 * so nothing ends between updates, however much real time goes by.
 */
#include "engine/audio/headless_audio.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/audio/sound_length.h"

namespace eng {

namespace {

std::vector<std::byte> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::byte> bytes(chars.size());
  std::transform(chars.begin(), chars.end(), bytes.begin(), [](char c) { return std::byte(c); });
  return bytes;
}

}  // namespace

HeadlessAudio::HeadlessAudio(SoundResolver resolver, int channels)
    : ChannelAudio(std::move(resolver), channels) {}

bool HeadlessAudio::loadData(int id, const SoundSource& source, SoundKind /*kind*/) {
  std::optional<double> length;
  if (const auto* path = std::get_if<std::filesystem::path>(&source)) {
    length = soundLengthMs(readFile(*path));
  } else if (const auto* bytes = std::get_if<SoundBytes>(&source); bytes && *bytes) {
    length = soundLengthMs(**bytes);
  }
  if (!length) return false;
  // Made sounds load on their first play, so ids can arrive out of order; loading id 2 after id 5
  // must keep five entries.
  lengths_.resize(std::max(lengths_.size(), static_cast<std::size_t>(id)));
  lengths_[static_cast<std::size_t>(id - 1)] = *length;
  return true;
}

double HeadlessAudio::lengthMs(int id) const { return lengths_[static_cast<std::size_t>(id - 1)]; }

bool HeadlessAudio::startVoice(int channel, int id, bool loop, std::uint64_t playback) {
  Voice voice{id, playback};
  // A 500 ms sound started at 1000 ends at 1500, and an update at 1600 still reports 1500.
  if (!loop) voice.endsMs = now() + lengthMs(id);
  voices_[channel] = voice;
  return true;
}

// A waiting play can be stopped before its voice starts; erasing a missing channel does nothing.
void HeadlessAudio::haltVoice(int channel) { voices_.erase(channel); }

void HeadlessAudio::restartVoice(int channel) {
  auto it = voices_.find(channel);
  // An infinite end marks a loop, which has no end to move.
  if (it != voices_.end() && it->second.endsMs != std::numeric_limits<double>::infinity()) {
    it->second.endsMs = now() + lengthMs(it->second.sound);
  }
}

void HeadlessAudio::collectFinished(std::vector<Finished>& out) {
  // Entries already in the caller's list stay unsorted in front.
  std::size_t first = out.size();
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.endsMs <= now()) {
      out.push_back({it->first, it->second.playback, it->second.endsMs});
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  // In the order they ran out, as a device would report them.
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                   [](const Finished& a, const Finished& b) { return a.atMs < b.atMs; });
}

}  // namespace eng
