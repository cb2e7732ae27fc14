#pragma once
// Textures of the pictures the display tree names, and off-screen targets to draw into.
//
// A picture is decoded and uploaded the first time a draw pass meets it in the tree (visible or
// not, so that a picture waiting at alpha 0 for its fade-in is ready before the fade starts) or
// when it is preloaded. Every pass marks what the tree still holds; a texture that no pass has
// marked for a while is released, so the pictures of a scene that has gone leave with it.
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/pixels.h"

namespace eng::gl {

struct Texture {
  GLuint id = 0;
  int width = 0, height = 0;
};

// Uploads pixels (straight alpha) as a premultiplied, linearly filtered texture. The pixels are
// premultiplied in place: a caller that is done with them moves them in and saves a copy.
Texture uploadTexture(RgbaImage image);
void releaseTexture(Texture& t);

// A texture that can be drawn into.
struct RenderTarget {
  Texture texture;
  GLuint fbo = 0;
  bool create(int width, int height);
  void release();
};

// Pixels for a picture that has no file (generated placeholders).
using PixelProvider = std::function<std::optional<RgbaImage>(std::string_view name)>;

class TextureCache {
 public:
  TextureCache(Assets& assets, uint64_t releaseAfterPasses);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void setProvider(PixelProvider p) { provider_ = std::move(p); }
  // The picture's texture, decoded and uploaded now if it isn't held; null when no file and no
  // provider supplies it (the name is then recorded as missing). Keeps it for this pass and the
  // release period after it.
  const Texture* use(std::string_view name);
  // Loads it now and keeps it for at least `passes` passes even while nothing uses it.
  void preload(std::string_view name, uint64_t passes);

  void beginPass() { ++pass_; }
  // Releases what no pass has used within the release period.
  void sweep();
  // Drops what came from a file that has just been written, and the names that had no picture
  // (the file may be theirs now), so that the next use reads the file again.
  void forgetFile(const std::string& path);

  size_t size() const { return entries_.size(); }
  bool holds(std::string_view name) const;
  // A 1 x 1 white texture for plain coloured rectangles.
  const Texture& white() const { return white_; }

 private:
  struct Entry {
    Texture texture;
    bool missing = false;
    std::string file;
    uint64_t keepUntil = 0;
  };
  Entry& load(std::string_view name);

  Assets& assets_;
  PixelProvider provider_;
  uint64_t releaseAfter_;
  uint64_t pass_ = 0;
  std::map<std::string, Entry, std::less<>> entries_;
  Texture white_;
};

}  // namespace eng::gl
