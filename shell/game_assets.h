#pragma once
// Where the game's pictures and sounds come from: real files under the data folder's "assets",
// else placeholders made from the asset manifest.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/pixels.h"
#include "engine/placeholder/placeholders.h"
#include "engine/placeholder/text_labels.h"

namespace wh {

class GameAssets {
 public:
  // Reads the manifest of the data folder; throws when it is missing or damaged.
  explicit GameAssets(const std::string& dataDir);

  // A game that will draw: when the assets hold no picture files, the fonts of the placeholders'
  // labels begin loading now on a thread of their own, so that the first placeholder does not
  // wait for them.
  void prepareLabels();
  // Points an engine's assets at the real files and the manifest's sizes.
  void install(eng::Engine& engine) const;
  // The maker of the pixels of a picture that has no real file (for the renderer, which runs it
  // on a worker); empty when a real file exists or the manifest does not list it. Their words are
  // set with the game's text layout in the player's language; a location's background shows its
  // touch areas as the touch area source gives them. Both are read now, on the calling thread.
  eng::PixelMaker placeholderMaker(std::string_view name) const;
  // The same pixels made at once.
  std::optional<eng::RgbaImage> placeholderPixels(std::string_view name) const;
  // Sounds for the audio layer: the real file, else a synthesized one.
  const eng::SoundResolver& sounds() const { return sounds_; }
  const eng::placeholder::Placeholders& placeholders() const { return *placeholders_; }
  // Shared with makers that may outlive this object.
  const std::shared_ptr<const eng::placeholder::Placeholders>& sharedPlaceholders() const { return placeholders_; }

 private:
  std::string root_;
  std::shared_ptr<const eng::placeholder::Placeholders> placeholders_;
  std::shared_ptr<eng::Assets> files_;  // the real files, for lookups that need no engine
  eng::SoundResolver sounds_;
  // Begun when the first placeholder is asked for, unless prepared: loading fonts costs time a
  // run may not need.
  const std::shared_ptr<const eng::placeholder::LabelWriter>& labels() const;
  mutable std::shared_ptr<const eng::placeholder::LabelWriter> labels_;
};

// The touch areas a placeholder picture of the given size shows (a location's hotspots); set by
// the composition root, which knows the scenes. None by default.
using TouchAreaSource =
    std::function<std::vector<eng::placeholder::TouchArea>(std::string_view picture, int width, int height)>;
void setTouchAreaSource(TouchAreaSource source);

}  // namespace wh
