#include "engine/gl/textures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/gl/image_io.h"

namespace eng::gl {

namespace {
void setSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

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

Texture uploadPremultiplied(const RgbaImage& image) {
  Texture t;
  if (!image.valid()) return t;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (image.width > maxSize || image.height > maxSize) {
    std::fprintf(stderr, "renderer: a %d x %d picture exceeds the largest texture (%d)\n", image.width,
                 image.height, maxSize);
    return t;
  }
  glGenTextures(1, &t.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t.id);
  setSampling();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  t.width = image.width;
  t.height = image.height;
  return t;
}

void releaseTexture(Texture& t) {
  if (t.id) glDeleteTextures(1, &t.id);
  t = {};
}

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

TextureCache::TextureCache(Assets& assets, uint64_t releaseAfterPasses, int decodeThreads)
    : assets_(assets), releaseAfter_(releaseAfterPasses), decoder_(decodeThreads) {
  RgbaImage white(1, 1);
  std::fill(white.pixels.begin(), white.pixels.end(), uint8_t(255));
  white_ = uploadTexture(white);
}

TextureCache::~TextureCache() {
  for (auto& [name, e] : entries_) releaseTexture(e.texture);
  releaseTexture(white_);
}

TextureCache::Entry& TextureCache::start(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return it->second;
  Entry e;
  e.loading = true;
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
  if (e.job->pixels) e.texture = uploadPremultiplied(*e.job->pixels);
  e.job.reset();
  e.loading = false;
  e.missing = e.texture.id == 0;
  if (e.missing) assets_.noteMissing(name);
}

const Texture* TextureCache::use(std::string_view name) {
  Entry& e = start(name);
  if (e.loading) finish(std::string(name), e);
  e.keepUntil = std::max(e.keepUntil, pass_ + releaseAfter_);
  return e.missing ? nullptr : &e.texture;
}

void TextureCache::want(std::string_view name, uint64_t passes) {
  Entry& e = start(name);
  e.keepUntil = std::max(e.keepUntil, pass_ + passes);
}

void TextureCache::uploadReady(double budgetMs) {
  using Clock = std::chrono::steady_clock;
  const auto begun = Clock::now();
  const auto spent = [&begun] { return std::chrono::duration<double, std::milli>(Clock::now() - begun).count(); };
  bool first = true;
  for (auto line = loadingLine_.begin(); line != loadingLine_.end();) {
    auto it = entries_.find(line->second);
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
    if (!first && spent() >= budgetMs) break;
    first = false;
    finish(it->first, e);
    line = loadingLine_.erase(line);
  }
}

void TextureCache::finishLoading() {
  for (auto& [name, e] : entries_)
    if (e.loading) finish(name, e);
}

void TextureCache::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.keepUntil < pass_) {
      releaseTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::forgetFile(const std::string& path) {
  const std::string written = canonical(path);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.missing || it->second.file == written) {
      releaseTexture(it->second.texture);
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

}  // namespace eng::gl
