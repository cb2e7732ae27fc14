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
//
// A picture larger than a band is uploaded in horizontal bands, each its own texture, one (or as
// many as the pass's budget allows) a pass: making a texture's storage is what an upload costs
// (the driver fills fresh memory page by page), so no pass makes more than about a band's worth.
// The picture counts as loading until every band is in; one drawn now finishes its bands at once.
#include "engine/sdl/gl_functions.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// The same for the rows [first, first + rows) of the pixels alone.
Texture uploadRows(const RgbaImage& image, int first, int rows);
void releaseTexture(Texture& t);

// One horizontal band of a picture: its texture holds the picture's rows from `first`, and it
// draws the rows [top, bottom). It holds one row more beyond each inner edge, so that linear
// filtering across a band's edge reads what one whole texture would have read there.
struct Band {
  Texture texture;
  int first = 0;
  int top = 0, bottom = 0;
};

// A picture's textures: one texture holding it whole, or its bands from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<Band> bands;
  bool whole() const { return bands.size() == 1; }
  const Texture& texture() const { return bands.front().texture; }  // of a whole picture
  void release();
};

// The rows [top, bottom) of each band of a width x height picture whose bands hold about
// `bandBytes` each: one band when it is no larger, else bands of nearly equal height.
std::vector<std::pair<int, int>> bandRows(int width, int height, size_t bandBytes);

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
  // Pictures larger than `bandBytes` are held in bands (0: never).
  TextureCache(Assets& assets, uint64_t releaseAfterPasses, int decodeThreads = 2, size_t bandBytes = 0);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void setProvider(PixelProvider p) { provider_ = std::move(p); }
  // The picture's texture for drawing it now: loaded at once if it isn't ready (waiting for the
  // worker that makes it, or making it here if none has begun); null when no file and no provider
  // supplies it (the name is then recorded as missing). Keeps it for this pass and the release
  // period after it.
  const Picture* use(std::string_view name);
  // The same as one texture, for uses that sample across the picture (a wobble): a picture
  // held in bands is copied into one texture now and its bands are released.
  const Texture* useWhole(std::string_view name);
  // Whether useWhole would replace the picture's bands (which a draw queued from them must not
  // outlive).
  bool banded(std::string_view name) const;
  // The picture is wanted soon: its making begins on a worker and it is kept for at least
  // `passes` passes, even while nothing uses it.
  void want(std::string_view name, uint64_t passes);
  // Uploads the pictures the workers have made, in the order they were first wanted (the tree's
  // drawing order, or when preloaded), a whole picture or a band at a time, until `budgetMs` has
  // gone or the next would take the storage made beyond `budgetBytes` (0: no such limit); at
  // least one when one is ready, so that loading always moves on (a budget of 0 uploads one a
  // pass). Never waits for a worker.
  void uploadReady(double budgetMs, size_t budgetBytes = 0);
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
  // The textures (bands) it holds so far.
  size_t textureCount(std::string_view name) const;
  // Pixel buffers kept for later decodings (tests).
  size_t recycledBuffers() const { return decoder_.recycled(); }
  // A 1 x 1 white texture for plain coloured rectangles.
  const Texture& white() const { return white_; }

 private:
  struct Entry {
    Picture picture;  // its bands so far while loading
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
  // Uploads the next band (or the whole) of a done job's pixels; the storage it made, in bytes.
  size_t uploadNext(const std::string& name, Entry& e);
  // The bytes of storage the entry's next upload will make.
  size_t nextBytes(const Entry& e) const;
  // Ends the entry's loading: its pixels go, and a picture that did not go up is missing.
  void done(const std::string& name, Entry& e);

  Assets& assets_;
  PixelProvider provider_;
  uint64_t releaseAfter_;
  size_t bandBytes_;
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
