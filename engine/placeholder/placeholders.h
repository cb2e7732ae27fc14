#pragma once
// Generated stand-ins for every picture and sound the game names, made on demand from the asset
// manifest when no real file exists. A real file under the asset roots always wins:
//   pictures "images/..." are looked up as they are named;
//   an effect "x" is the file "sounds/x.wav", music "game0.mp3" the file "sounds/game0.mp3".
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/assets.h"
#include "engine/placeholder/manifest.h"
#include "engine/placeholder/pictures.h"
#include "engine/placeholder/rgba_image.h"

namespace eng {
class Engine;
}

namespace eng::placeholder {

using Bytes = std::shared_ptr<const std::vector<std::byte>>;

// A sound as the audio layer takes it: a file to read, or bytes made here. Making them takes
// time (a music track tens of milliseconds), so they are made only when `make` is called,
// which the audio does when the sound first plays.
struct SoundData {
  std::optional<std::string> file;
  std::function<Bytes()> make;
};

class Placeholders {
 public:
  explicit Placeholders(Manifest manifest) : manifest_(std::move(manifest)) {}
  static std::shared_ptr<Placeholders> load(const std::string& manifestPath);

  const Manifest& manifest() const { return manifest_; }

  // The size the manifest gives a picture; nothing for a name it does not list.
  std::optional<Size> pictureSize(std::string_view name) const;
  // Generated pixels for a picture the manifest lists (whether or not a real file exists),
  // drawn in the given context (its label writer and touch areas).
  std::optional<RgbaImage> picture(std::string_view name, const PictureContext& context = {}) const;
  // A WAV for a sound the manifest lists as music (music true) or as an effect or loop.
  std::optional<std::vector<std::byte>> synthesizeSound(std::string_view name, bool music) const;

  // Whether the manifest lists the sound as music (music true) or as an effect or loop.
  bool listsSound(std::string_view name, bool music) const;

  // For eng::Assets::setProvider: picture sizes for names without a real file.
  Assets::Provider sizeProvider() const;

 private:
  Manifest manifest_;
};

// Loads the manifest and makes the engine's assets take the sizes of pictures without a real
// file from it. The returned object serves the renderer's pixels and the audio's sounds.
std::shared_ptr<Placeholders> installPlaceholders(Engine& engine, const std::string& manifestPath);

// The pixels to draw for a picture that has no real file under the asset roots; nothing when a
// real file exists (the renderer decodes that) or when nothing provides the name.
std::optional<RgbaImage> placeholderPixels(const Assets& assets, const Placeholders& p,
                                           std::string_view name, const PictureContext& context = {});
// The same made later, on any thread: empty when a real file exists or the manifest does not list
// the name (both looked up now). The maker holds the placeholders, the context and the label
// writer (set as the context's when given), so nothing it reads changes or goes meanwhile.
PixelMaker placeholderMaker(const Assets& assets, std::shared_ptr<const Placeholders> p, std::string_view name,
                            PictureContext context = {}, std::shared_ptr<const LabelWriter> labels = nullptr);

// The real file for a sound, else the way to make its bytes; nothing when neither exists.
std::optional<SoundData> resolveSound(const Assets& assets, const Placeholders& p, std::string_view name,
                                      bool music);

// The file name below an asset root under which a real sound is looked for.
std::string soundFileName(std::string_view name, bool music);

// What nothing provides: every picture the assets were asked for and could not size (with the
// placeholders installed, names that neither a real file nor the manifest has), and every sound
// of `soundsAsked` (name, music) without a real file or manifest entry. Sorted, no repeats.
std::vector<std::string> unprovided(const Assets& assets, const Placeholders& p,
                                    const std::vector<std::pair<std::string, bool>>& soundsAsked = {});

// For tests: "" when everything is provided, else a message that names each missing asset.
std::string describeUnprovided(const Assets& assets, const Placeholders& p,
                               const std::vector<std::pair<std::string, bool>>& soundsAsked = {});

}  // namespace eng::placeholder
