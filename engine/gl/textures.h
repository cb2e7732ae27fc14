#pragma once
// Textures of the pictures the display tree names, and off-screen targets to draw into.
//
// A picture's pixels are made on a worker thread from the first draw pass that meets it in the
// tree (shown or not) or from its preload: a file is decoded there, a picture that has no file is
// painted there by the maker its provider hands out. The drawing thread only asks the provider
// for the maker (what the painting needs of the game's state is read then) and uploads what the
// workers made, within a time budget each pass and in the order the pictures were first wanted,
// so a scene whose pictures wait hidden (at alpha 0 for its fade-in, say) has them ready over the
// frames before it shows, without a long frame, however long one takes to make. A picture that
// must be drawn now and is not ready yet is finished at once (made on the drawing thread if no
// worker has begun it): nothing shown ever pops in half-made. Every pass marks what the tree still
// holds; a texture that no pass has marked for a while is released, so the pictures of a scene
// that has gone leave with it.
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

// For a picture that has no file (generated placeholders), the maker of its pixels (straight
// alpha), or an empty one when there is no such picture. Called on the drawing thread when the
// picture is first wanted; the maker runs later, on a worker.
using PixelProvider = std::function<PixelMaker(std::string_view name)>;

class TextureCache {
 public:
  TextureCache(Assets& assets, uint64_t releaseAfterPasses, int decodeThreads = 2);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void setProvider(PixelProvider p) { provider_ = std::move(p); }
  // The picture's texture for drawing it now: loaded at once if it isn't ready (waiting for the
  // worker that makes it, or making it here if none has begun); null when no file and no provider
  // supplies it (the name is then recorded as missing). Keeps it for this pass and the release
  // period after it.
  const Texture* use(std::string_view name);
  // The picture is wanted soon: its making begins on a worker and it is kept for at least
  // `passes` passes, even while nothing uses it.
  void want(std::string_view name, uint64_t passes);
  // Uploads the pictures the workers have made, in the order they were first wanted (the tree's
  // drawing order, or when preloaded), until `budgetMs` has gone; at least one when one is ready,
  // so that loading always moves on (a budget of 0 uploads one a pass). Never waits for a worker.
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
    std::shared_ptr<DecodePool::Job> job;  // the making of its pixels, while it runs
    uint64_t keepUntil = 0;
    uint64_t serial = 0;  // when it was first wanted
  };
  Entry& start(std::string_view name);
  // The job that makes the provider's pixels for the name, premultiplied; null when it has none.
  std::shared_ptr<DecodePool::Job> makeJob(std::string_view name);
  // When the entry's done job was a file that could not be decoded: the provider's picture is
  // made in its stead (true), if it has one.
  bool fallBack(const std::string& name, Entry& e);
  // Uploads what the entry's job made, waiting for it (and its stand-in's) if need be.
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
  Texture white_;
  DecodePool decoder_;  // last: its workers stop before the entries go
};

}  // namespace eng::gl
