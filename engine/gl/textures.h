#pragma once
// Textures of the pictures the display tree names, and off-screen targets to draw into.
//
// A picture file is decoded on a worker thread from the first draw pass that meets it in the
// tree (shown or not) or from its preload; the drawing thread only uploads it. Decoded pictures
// are uploaded within a time budget each pass, so a scene whose pictures wait hidden (at alpha 0
// for its fade-in, say) has them ready over the frames before it shows, without a long frame. A
// picture that must be drawn now and is not ready yet is finished at once: nothing shown ever
// pops in half-loaded. Every pass marks what the tree still holds; a texture that no pass has
// marked for a while is released, so the pictures of a scene that has gone leave with it.
#include "engine/sdl/gl_functions.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/assets.h"
#include "engine/core/pixels.h"
#include "engine/gl/decode_pool.h"

namespace eng::gl {

struct Texture {
  GLuint id = 0;
  int width = 0, height = 0;
};

// Uploads pixels (straight alpha) as a premultiplied, linearly filtered texture. The pixels are
// premultiplied in place: a caller that is done with them moves them in and saves a copy.
Texture uploadTexture(RgbaImage image);
// The same for pixels already premultiplied (decodeForTexture's).
Texture uploadPremultiplied(const RgbaImage& image);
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
  TextureCache(Assets& assets, uint64_t releaseAfterPasses, int decodeThreads = 2);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void setProvider(PixelProvider p) { provider_ = std::move(p); }
  // The picture's texture for drawing it now: loaded at once if it isn't ready (waiting for its
  // decoding); null when no file and no provider supplies it (the name is then recorded as
  // missing). Keeps it for this pass and the release period after it.
  const Texture* use(std::string_view name);
  // The picture is wanted soon: its loading begins (a file's decoding on a worker) and it is
  // kept for at least `passes` passes, even while nothing uses it.
  void want(std::string_view name, uint64_t passes);
  // Uploads decoded pictures (and makes the provider's), in the order they were first wanted
  // (the tree's drawing order, or when preloaded), until `budgetMs` has gone; at least one, so
  // that loading always moves on (a budget of 0 uploads one a pass). A picture the provider makes
  // may take far longer than an upload: the time it takes beyond the budget, the passes after it
  // make up, one budget each, before they make another (uploads of decoded files go on).
  void uploadReady(double budgetMs);
  // Finishes every loading begun (tests and benchmarks).
  void finishLoading();

  void beginPass() { ++pass_; }
  // Releases what no pass has used within the release period.
  void sweep();
  // Drops what came from a file that has just been written, and the names that had no picture
  // (the file may be theirs now), so that the next use reads the file again.
  void forgetFile(const std::string& path);

  size_t size() const { return entries_.size(); }
  // Whether its texture is uploaded.
  bool holds(std::string_view name) const;
  // A 1 x 1 white texture for plain coloured rectangles.
  const Texture& white() const { return white_; }

 private:
  struct Entry {
    Texture texture;
    bool missing = false;
    bool loading = false;  // begun, not uploaded yet
    std::string file;
    std::shared_ptr<DecodePool::Job> job;  // the file's decoding, while it runs
    uint64_t keepUntil = 0;
    uint64_t serial = 0;  // when it was first wanted
  };
  Entry& start(std::string_view name);
  // Uploads the decoded file, or else the provider's pixels, waiting for the decoding if need be.
  void finish(const std::string& name, Entry& e);

  Assets& assets_;
  PixelProvider provider_;
  uint64_t releaseAfter_;
  uint64_t pass_ = 0;
  std::map<std::string, Entry, std::less<>> entries_;
  // The entries still loading, first wanted first, by serial and name (an entry released or
  // forgotten meanwhile leaves its line stale, and the line goes when it is met).
  std::deque<std::pair<uint64_t, std::string>> loadingLine_;
  uint64_t serial_ = 0;
  double overrunMs_ = 0;  // spent beyond the budget making pictures here, still to be made up
  Texture white_;
  DecodePool decoder_;  // last: its workers stop before the entries go
};

}  // namespace eng::gl
