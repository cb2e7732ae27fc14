#pragma once
// Where the game's pictures and sounds come from: real files under the data folder's "assets",
// else placeholders made from the asset manifest.
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/pixels.h"
#include "engine/placeholder/placeholders.h"

namespace wh {

class GameAssets {
 public:
  // Reads the manifest of the data folder; throws when it is missing or damaged.
  explicit GameAssets(const std::string& dataDir);

  // Points an engine's assets at the real files and the manifest's sizes.
  void install(eng::Engine& engine) const;
  // The pixels of a picture that has no real file (for the renderer).
  std::optional<eng::RgbaImage> placeholderPixels(std::string_view name) const;
  // Sounds for the audio layer: the real file, else a synthesized one.
  const eng::SoundResolver& sounds() const { return sounds_; }
  const eng::placeholder::Placeholders& placeholders() const { return *placeholders_; }

 private:
  std::string root_;
  std::shared_ptr<eng::placeholder::Placeholders> placeholders_;
  std::shared_ptr<eng::Assets> files_;  // the real files, for lookups that need no engine
  eng::SoundResolver sounds_;
};

}  // namespace wh
