/*
 * Turns pixel buffers into GL textures and keeps a cache of them by name, fed by jobs on a decode
 * pool. A name enters through start(), which begins a job and adds a line to loadingLine_;
 * uploadReady() works along that line within its budget, while use() waits for one entry and
 * finishes it at once. Both go through uploadNext(), which adds one band a call until done() drops
 * the job and settles whether the entry is missing. Entries carry the pass they are kept until,
 * which sweep() compares with the current one. The GL context must be current wherever textures
 * are made or released.
 */
#include "engine/gl/textures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/gl/image_io.h"

namespace eng::gl {

namespace {
// Acts on whatever texture is bound to GL_TEXTURE_2D, so callers bind first. The minifying filter
// has to be set: GL's default expects mipmaps, which are not built here, and the texture would
// count as incomplete.
void setSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Resolves a path so that two spellings of one file compare equal; start() and forgetFile() both
// go through it. The weak form accepts a path whose last parts do not exist, and an error leaves
// the path as it was given.
std::string canonical(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}
}  // namespace

Texture uploadTexture(RgbaImage image) {
  premultiply(image);
  return uploadPremultiplied(image);
}

Texture uploadPremultiplied(const RgbaImage& image) { return uploadRows(image, 0, image.height); }

// A refused request returns a texture with id 0, which is what callers test for. On success the
// new texture stays bound to unit 0.
Texture uploadRows(const RgbaImage& image, int first, int rows) {
  Texture t;
  if (!image.valid() || first < 0 || rows <= 0 || first + rows > image.height) return t;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  // The rows asked for are compared, not the image's height, so a picture taller than the limit
  // can still go up in bands.
  if (image.width > maxSize || rows > maxSize) {
    std::fprintf(stderr, "renderer: a %d x %d picture exceeds the largest texture (%d)\n", image.width, rows,
                 maxSize);
    return t;
  }
  glGenTextures(1, &t.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.id);
  setSampling();
  // The rows follow each other without padding; a wider alignment set elsewhere could make GL skip
  // bytes between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.at(0, first));
  t.width = image.width;
  t.height = rows;
  return t;
}

void releaseTexture(Texture& t) {
  if (t.id) glDeleteTextures(1, &t.id);
  // Clearing the id makes a second release do nothing.
  t = {};
}

void Picture::release() {
  for (Band& b : bands) releaseTexture(b.texture);
  bands.clear();
}

// The result depends on the arguments alone, and uploadNext() relies on that: it works the layout
// out again for every band. For 100 x 10 pixels and 1200 bytes, a row is 400 bytes, so 3 rows fit
// a band and 4 bands are needed: [0, 2), [2, 5), [5, 7), [7, 10).
std::vector<std::pair<int, int>> bandRows(int width, int height, size_t bandBytes) {
  const size_t rowBytes = size_t(std::max(width, 1)) * 4;
  if (bandBytes == 0 || rowBytes * size_t(height) <= bandBytes || height < 2) return {{0, height}};
  // A single row larger than the band size still gets a band to itself.
  const size_t perBand = std::max<size_t>(1, bandBytes / rowBytes);
  const int n = int(std::min<size_t>(size_t(height), (size_t(height) + perBand - 1) / perBand));
  std::vector<std::pair<int, int>> rows;
  // Each band's end is computed exactly as the next one's start, so no row is lost or doubled. The
  // product is taken in 64 bits because height times k can exceed an int.
  for (int k = 0; k < n; ++k) rows.emplace_back(int(int64_t(height) * k / n), int(int64_t(height) * (k + 1) / n));
  return rows;
}

namespace {
// The rows of the pixels a band's texture holds: its own and one more beyond each inner edge.
std::pair<int, int> heldRows(std::pair<int, int> own, int height) {
  // Of 10 rows, a band owning [2, 5) holds [1, 6), and one owning [0, 2) holds [0, 3), as there is
  // nothing above row 0.
  return {std::max(0, own.first - 1), std::min(height, own.second + 1)};
}

// Copies the bands into one texture of the whole picture (read from each band's texture through
// a framebuffer, so nothing is filtered or rounded); the framebuffer bound before stays bound.
Texture joinBands(const Picture& picture) {
  Texture whole;
  GLint boundBefore = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundBefore);
  glGenTextures(1, &whole.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, whole.id);
  setSampling();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  whole.width = picture.width;
  whole.height = picture.height;
  GLuint fbo = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  // The whole texture must stay bound through this loop: the copy reads from the framebuffer's
  // attachment and writes to the bound texture.
  for (const Band& b : picture.bands) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture.id, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      std::fprintf(stderr, "renderer: a picture's bands cannot be read to join them\n");
      releaseTexture(whole);
      // Leaves the loop rather than the function, so that the earlier framebuffer is bound again
      // and the temporary one deleted.
      break;
    }
    // The source offset skips the extra row above the band: one owning [2, 5) and held from row 1
    // is read from its row 1 for 3 rows, and lands at row 2.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, b.top, 0, b.top - b.first, picture.width, b.bottom - b.top);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundBefore));
  glDeleteFramebuffers(1, &fbo);
  return whole;
}
}  // namespace

// Releases what it held first, so it can be called again for another size. On success the new
// framebuffer is left bound; on failure both ids are back to 0, and deleting the bound framebuffer
// returns the binding to the default one.
bool RenderTarget::create(int width, int height) {
  release();
  glGenTextures(1, &texture.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  setSampling();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  texture.width = width;
  texture.height = height;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!ok) release();
  return ok;
}

void RenderTarget::release() {
  if (fbo) glDeleteFramebuffers(1, &fbo);
  fbo = 0;
  releaseTexture(texture);
}

TextureCache::TextureCache(Assets& assets, uint64_t releaseAfterPasses, int decodeThreads, size_t bandBytes)
    : assets_(assets), releaseAfter_(releaseAfterPasses), bandBytes_(bandBytes), decoder_(decodeThreads) {
  RgbaImage white(1, 1);
  std::fill(white.pixels.begin(), white.pixels.end(), uint8_t(255));
  white_ = uploadTexture(white);
}

// Texture is a plain id with no destructor of its own, so the GL objects have to be deleted here.
TextureCache::~TextureCache() {
  for (auto& [name, e] : entries_) e.picture.release();
  releaseTexture(white_);
}

// Makes an entry once for each name. A missing name keeps its entry too, so it is neither looked
// up nor reported again until that entry is dropped.
TextureCache::Entry& TextureCache::start(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  Entry e;
  e.loading = true;
  // A name dropped and started again gets a new serial, which tells its new line from the stale
  // one.
  e.serial = ++serial_;
  if (auto file = assets_.findFile(name)) {
    e.file = canonical(*file);
    e.job = decoder_.decode(*file);
  } else {
    e.job = makeJob(name);
  }
  if (e.job) {
    loadingLine_.emplace_back(e.serial, std::string(name));
  } else {
    e.loading = false;
    e.missing = true;
    assets_.noteMissing(name);
  }
  return entries_.emplace(std::string(name), std::move(e)).first->second;
}

std::shared_ptr<DecodePool::Job> TextureCache::makeJob(std::string_view name) {
  // Asked here, on the drawing thread: what the picture shows may depend on the game's state.
  PixelMaker maker = provider_ ? provider_(name) : nullptr;
  if (!maker) return nullptr;
  return decoder_.make([maker = std::move(maker)] {
    std::optional<RgbaImage> pixels = maker();
    // Done on the worker because uploadRows() takes the pixels as they are.
    if (pixels) premultiply(*pixels);
    return pixels;
  });
}

bool TextureCache::fallBack(const std::string& name, Entry& e) {
  if (e.job->pixels || e.file.empty()) return false;
  e.file.clear();
  e.job = makeJob(name);
  return e.job != nullptr;
}

void TextureCache::finish(const std::string& name, Entry& e) {
  do {
    decoder_.wait(e.job);
  } while (fallBack(name, e));
  while (e.loading) uploadNext(name, e);
}

// Matches what uploadNext() will return, extra rows included: rows [1, 6) of a picture 100 wide
// make 2000 bytes. Pixels that failed count as 0, so the byte budget does not hold them back.
size_t TextureCache::nextBytes(const Entry& e) const {
  if (!e.job->pixels) return 0;
  const RgbaImage& px = *e.job->pixels;
  const auto layout = bandRows(px.width, px.height, bandBytes_);
  if (e.picture.bands.size() >= layout.size()) return 0;
  const auto held = heldRows(layout[e.picture.bands.size()], px.height);
  return size_t(px.width) * size_t(held.second - held.first) * 4;
}

size_t TextureCache::uploadNext(const std::string& name, Entry& e) {
  if (!e.job->pixels || !e.job->pixels->valid()) {
    done(name, e);
    return 0;
  }
  const RgbaImage& px = *e.job->pixels;
  const auto layout = bandRows(px.width, px.height, bandBytes_);
  const auto own = layout[e.picture.bands.size()];
  const auto held = heldRows(own, px.height);
  Band band{uploadRows(px, held.first, held.second - held.first), held.first, own.first, own.second};
  if (band.texture.id == 0) {
    // Bands that went up earlier go too, so that done() finds none and marks the picture missing
    // instead of leaving it partly there.
    e.picture.release();
    done(name, e);
    return 0;
  }
  e.picture.width = px.width;
  e.picture.height = px.height;
  e.picture.bands.push_back(band);
  if (e.picture.bands.size() == layout.size()) done(name, e);
  // Taken from the band, since done() may just have dropped the job that px refers to.
  return size_t(band.texture.width) * size_t(band.texture.height) * 4;
}

void TextureCache::done(const std::string& name, Entry& e) {
  // The pixels' buffer goes to the decoding of a later picture rather than back to the system.
  if (e.job->pixels) decoder_.recycle(std::move(e.job->pixels->pixels));
  e.job.reset();
  e.loading = false;
  e.missing = e.picture.bands.empty();
  if (e.missing) assets_.noteMissing(name);
}

const Picture* TextureCache::use(std::string_view name) {
  Entry& e = start(name);
  if (e.loading) finish(std::string(name), e);
  // The maximum keeps a longer hold from want(): at pass 10 with a release period of 5, an entry
  // wanted until 110 stays at 110.
  e.keepUntil = std::max(e.keepUntil, pass_ + releaseAfter_);
  return e.missing ? nullptr : &e.picture;
}

const Texture* TextureCache::useWhole(std::string_view name) {
  if (!use(name)) return nullptr;
  Picture& picture = entries_.find(name)->second.picture;
  if (!picture.whole()) {
    Texture whole = joinBands(picture);
    // The bands are still in place here, so a failed join leaves the picture drawable through
    // use().
    if (whole.id == 0) return nullptr;
    picture.release();
    // One band covering every row makes whole() true, so later calls skip the copy.
    picture.bands.push_back({whole, 0, 0, picture.height});
  }
  return &picture.texture();
}

bool TextureCache::banded(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.picture.bands.size() > 1;
}

void TextureCache::want(std::string_view name, uint64_t passes) {
  Entry& e = start(name);
  e.keepUntil = std::max(e.keepUntil, pass_ + passes);
}

void TextureCache::uploadReady(double budgetMs, size_t budgetBytes) {
  using Clock = std::chrono::steady_clock;
  const auto begun = Clock::now();
  const auto spent = [&begun] { return std::chrono::duration<double, std::milli>(Clock::now() - begun).count(); };
  bool first = true;
  size_t made = 0;  // bytes of storage made so far
  for (auto line = loadingLine_.begin(); line != loadingLine_.end();) {
    auto it = entries_.find(line->second);
    // A line is stale when its entry is gone, when the name was started again under another
    // serial, or when use() has already finished it.
    if (it == entries_.end() || it->second.serial != line->first || !it->second.loading) {
      line = loadingLine_.erase(line);
      continue;
    }
    Entry& e = it->second;
    // Not made yet, or a file that failed whose stand-in has only now been asked for.
    if (!decoder_.done(*e.job) || fallBack(it->first, e)) {
      ++line;
      continue;
    }
    while (e.loading) {
      // Returning in the middle of a picture keeps its line, and the next call goes on from the
      // bands already up. With 3000 bytes made and a budget of 4000, a band of 2000 waits.
      if (!first && (spent() >= budgetMs || (budgetBytes > 0 && made + nextBytes(e) > budgetBytes))) return;
      first = false;
      made += uploadNext(it->first, e);
    }
    line = loadingLine_.erase(line);
  }
}

// Leaves loadingLine_ alone; the lines of finished entries are erased when uploadReady() meets
// them.
void TextureCache::finishLoading() {
  for (auto& [name, e] : entries_)
    if (e.loading) finish(name, e);
}

void TextureCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Strictly less: an entry last used at pass 10 with a release period of 5 is kept through pass
    // 15 and goes at 16. One still loading can go as well.
    if (it->second.keepUntil < pass_) {
      it->second.picture.release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::forgetFile(const std::string& path) {
  const std::string written = canonical(path);
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry still loading from the file matches too, so pixels read before the write are not
    // uploaded under it.
    if (it->second.missing || it->second.file == written) {
      it->second.picture.release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TextureCache::holds(std::string_view name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && !it->second.missing && !it->second.loading;
}

size_t TextureCache::textureCount(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? 0 : it->second.picture.bands.size();
}

}  // namespace eng::gl
