#include "engine/gl/gl_renderer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "engine/core/particles.h"
#include "engine/gl/image_io.h"

namespace eng::gl {

namespace {
// The wobble: waves across the picture, drifting with game time.
constexpr double kWobbleWaves = 2.0;        // whole waves across the picture
constexpr double kWobbleSpeed = 2 * M_PI;   // radians of phase a second

// Tints and alphas that an elastic tween carries past their range draw at the range's end.
Rgba premultiplied(const Color& c, double alpha) {
  auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
  alpha = unit(alpha);
  return {float(unit(c.r) * alpha), float(unit(c.g) * alpha), float(unit(c.b) * alpha), float(alpha)};
}

int pixels(double units) { return std::max(1, int(std::lround(units))); }

// Texture coordinates of a part of a picture (a sheet frame), half a texel inside its edges so
// that filtering never reaches into the border or the neighbouring frame.
UvRect regionUv(const Image::Region& r, const Picture& pic) {
  const double inX = r.w > 1 ? 0.5 : 0, inY = r.h > 1 ? 0.5 : 0;
  return {float((r.x + inX) / pic.width), float((r.y + inY) / pic.height), float((r.x + r.w - inX) / pic.width),
          float((r.y + r.h - inY) / pic.height)};
}

// Where a mask's centre lies in an object's own space before its offset: a group's origin, else
// the middle of the box its content covers, so a picture anchored at a corner or an edge is
// masked as the same picture centred would be.
Point maskCentre(const DisplayObject& obj) {
  if (obj.kind() == Kind::Group || obj.kind() == Kind::Emitter) return {};
  return {obj.left() + obj.width / 2, obj.top() + obj.height / 2};
}
}  // namespace

GlRenderer::GlRenderer(Engine& engine, GlRendererOptions options)
    : engine_(engine),
      options_(options),
      desktopGl_(contextIsDesktop()),
      programs_(desktopGl_),
      batch_(programs_),
      textures_(engine.assets(), options.releaseAfterPasses, options.decodeThreads, options.bandBytes) {
  engine_.setPictures(this);
}

GlRenderer::~GlRenderer() {
  if (engine_.hasPictures() && &engine_.pictures() == this) engine_.setPictures(nullptr);
  for (auto& [serial, pic] : snapshots_) pic.target.release();
  for (auto& [index, page] : textPages_) releaseTexture(page.texture);
}

// ----- passes -----

void GlRenderer::draw(Engine& engine, const Viewport& viewport) {
  lastViewport_ = viewport;
  haveViewport_ = true;
  pass(engine, {0, viewport.drawableWidth, viewport.drawableHeight, true}, viewport);
}

RgbaImage GlRenderer::capture(const Viewport& viewport) {
  RenderTarget target;
  if (!target.create(std::max(1, viewport.drawableWidth), std::max(1, viewport.drawableHeight))) return {};
  pass(engine_, {target.fbo, target.texture.width, target.texture.height, false}, viewport);
  RgbaImage image = readTarget(target, std::nullopt);
  // The window shows the frame opaque whatever its alpha holds.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  target.release();
  frame_.fbo = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

void GlRenderer::pass(Engine& engine, const Target& target, const Viewport& viewport) {
  ++pass_;
  textures_.beginPass();
  time_ = engine.now() / 1000.0;
  // Everything in the tree, shown or not, keeps its textures or begins loading them; what is
  // ready goes up within the pass's budget, and what is drawn below is finished if it is not.
  mark(engine.stage());
  textures_.uploadReady(options_.uploadBudgetMs, options_.uploadBudgetBytes);

  Frame f;
  f.fbo = target.fbo;
  f.width = target.width;
  f.height = target.height;
  f.pixelScale = viewport.scale;
  // The logical frame, scaled and letterboxed; what lies outside it is cut off.
  const double s = viewport.scale;
  f.proj[0] = float(2 * s / target.width);
  f.proj[2] = float(2 * viewport.offsetX / target.width - 1);
  const int clipH = int(std::lround(engine.screenHeight() * s));
  const int clipY = int(std::lround(viewport.offsetY));
  if (target.window) {
    f.proj[1] = float(-2 * s / target.height);
    f.proj[3] = float(1 - 2 * viewport.offsetY / target.height);
  } else {
    f.proj[1] = float(2 * s / target.height);
    f.proj[3] = float(2 * viewport.offsetY / target.height - 1);
  }
  f.scissor = true;
  f.clip[0] = int(std::lround(viewport.offsetX));
  f.clip[1] = target.window ? target.height - clipY - clipH : clipY;
  f.clip[2] = int(std::lround(engine.screenWidth() * s));
  f.clip[3] = clipH;
  f.visible = {0, 0, double(engine.screenWidth()), double(engine.screenHeight())};

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  glViewport(0, 0, f.width, f.height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  applyFrame(f);
  masks_.clear();
  maskPictures_.clear();
  maskOverflow_ = 0;
  drawObject(engine.stage(), Affine{}, 1.0);
  batch_.flush();
  glDisable(GL_SCISSOR_TEST);

  textures_.sweep();
  for (auto it = snapshots_.begin(); it != snapshots_.end();) {
    if (it->second.keepUntil >= pass_) {
      ++it;
      continue;
    }
    it->second.target.release();
    it = snapshots_.erase(it);
  }
}

void GlRenderer::applyFrame(const Frame& f) {
  batch_.flush();
  frame_ = f;
  glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
  glViewport(0, 0, f.width, f.height);
  if (f.scissor) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(f.clip[0], f.clip[1], f.clip[2], f.clip[3]);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  batch_.setProjection(f.proj[0], f.proj[1], f.proj[2], f.proj[3]);
}

void GlRenderer::mark(DisplayObject& obj) {
  const auto wanted = [this](std::string_view name) { textures_.want(name, options_.releaseAfterPasses); };
  if (obj.mask) wanted(obj.mask->image);
  switch (obj.kind()) {
    case Kind::Group:
      for (const auto& c : static_cast<Group&>(obj).children()) mark(*c);
      break;
    case Kind::Image:
      wanted(static_cast<Image&>(obj).path);
      break;
    case Kind::Sprite:
      wanted(static_cast<Sprite&>(obj).sheet().path);
      break;
    case Kind::Emitter:
      for (const auto& image : static_cast<ParticleEmitter&>(obj).settings.images) wanted(image);
      break;
    case Kind::Snapshot: {
      auto& snap = static_cast<Snapshot&>(obj);
      if (auto it = snapshots_.find(snap.serial()); it != snapshots_.end())
        it->second.keepUntil = pass_ + options_.releaseAfterPasses;
      mark(snap.group());
      mark(snap.canvas());
      break;
    }
    default:
      break;
  }
}

// ----- the tree -----

void GlRenderer::drawObject(DisplayObject& obj, const Affine& parent, double parentAlpha) {
  if (!obj.isVisible || obj.destroyed()) return;
  const double alpha = parentAlpha * std::clamp(obj.alpha, 0.0, 1.0);
  if (alpha <= 0) return;
  const Affine m = parent * obj.localTransform();
  // A picture that lies wholly off the screen (a button slid out of view) is neither drawn nor
  // loaded at once: it stays wanted and loads with the hidden ones.
  if ((obj.kind() == Kind::Image || obj.kind() == Kind::Sprite) &&
      quadOutside(m, obj.left(), obj.top(), obj.left() + obj.width, obj.top() + obj.height, obj.corners,
                  frame_.visible))
    return;
  MaskPush masked = MaskPush::None;
  if (obj.mask) {
    masked = pushMask(obj, m);
    if (masked == MaskPush::HidesAll) return;
  }
  switch (obj.kind()) {
    case Kind::Group: {
      auto& g = static_cast<Group&>(obj);
      for (size_t i = 0; i < g.numChildren(); ++i) {
        ObjectPtr child = g.child(i);  // held while it draws
        drawObject(*child, m, alpha);
      }
      break;
    }
    case Kind::Image: {
      const auto& img = static_cast<Image&>(obj);
      if (const Picture* pic = usePicture(obj, img.path)) {
        drawPicture(obj, m, alpha, *pic, img.region ? regionUv(*img.region, *pic) : UvRect{});
      }
      break;
    }
    case Kind::Sprite: {
      const auto& sprite = static_cast<Sprite&>(obj);
      if (const Picture* pic = usePicture(obj, sprite.sheet().path)) {
        drawPicture(obj, m, alpha, *pic, regionUv(sprite.sheet().frame(sprite.sheetFrame()), *pic));
      }
      break;
    }
    case Kind::Rect:
    case Kind::RoundedRect:
    case Kind::Circle:
      drawShape(static_cast<Shape&>(obj), m, alpha);
      break;
    case Kind::Text:
      drawText(static_cast<Text&>(obj), m, alpha);
      break;
    case Kind::Snapshot:
      if (SnapshotPicture* pic = updateSnapshot(static_cast<Snapshot&>(obj)))
        drawPicture(obj, m, alpha, pic->target.texture, {});
      break;
    case Kind::Emitter:
      // Particles live in the parent's space: only the emitter's look applies to them.
      drawParticles(static_cast<ParticleEmitter&>(obj), parent, alpha);
      break;
  }
  if (masked == MaskPush::Pushed) {
    if (maskOverflow_ > 0) {
      --maskOverflow_;
    } else {
      masks_.pop_back();
      maskPictures_.pop_back();
    }
  }
}

GlRenderer::MaskPush GlRenderer::pushMask(const DisplayObject& obj, const Affine& m) {
  const Mask& mask = *obj.mask;
  const Picture* pic = textures_.use(mask.image);
  if (!pic) return MaskPush::None;  // a missing mask picture masks nothing (it is reported missing)
  if (masks_.size() >= size_t(kMaxMasks)) {
    if (maskOverflow_++ == 0 && masks_.size() == size_t(kMaxMasks))
      std::fprintf(stderr, "renderer: masks nested deeper than %d; the inner ones are ignored\n", kMaxMasks);
    return MaskPush::Pushed;
  }
  const double w = mask.size.width > 0 ? mask.size.width : pic->width;
  const double h = mask.size.height > 0 ? mask.size.height : pic->height;
  // Mask texture coordinates (0..1) to the target: centred on the object's content (a group's
  // origin; a picture's, shape's or text's centre, wherever its anchor lies), moved, turned and
  // scaled by the mask's own values, then carried by the object's transform.
  const Point centre = maskCentre(obj);
  const Affine toTarget = m * Affine::translate(centre.x + mask.x, centre.y + mask.y) * Affine::rotate(mask.rotation) *
                          Affine::scale(mask.xScale, mask.yScale) * Affine::translate(-w / 2, -h / 2) *
                          Affine::scale(w, h);
  Affine inv;
  if (!toTarget.invert(inv)) return MaskPush::HidesAll;  // squashed flat: it shows nothing
  MaskSlot slot;
  slot.texture = 0;  // the picture's texture, or each band's, as it is drawn
  slot.u = {float(inv.a), float(inv.c), float(inv.tx)};
  slot.v = {float(inv.b), float(inv.d), float(inv.ty)};
  masks_.push_back(slot);
  maskPictures_.push_back(pic);
  return MaskPush::Pushed;
}

DrawState GlRenderer::baseState(const DisplayObject& obj) const {
  DrawState s;
  s.blend = obj.blend;
  s.maskCount = int(masks_.size());
  std::copy(masks_.begin(), masks_.end(), s.masks.begin());
  return s;
}

void GlRenderer::drawPicture(const DisplayObject& obj, const Affine& m, double alpha, const Texture& tex,
                             const UvRect& uv, bool wobble) {
  DrawState state = baseState(obj);
  state.texture = tex.id;
  if (wobble && obj.wobble != 0) {
    // Amplitude in the object's own units, turned into texture coordinates of its region.
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    state.wobble = true;
    state.wobbleParams = {float(obj.wobble / std::max(1.0, obj.width) * du),
                          float(obj.wobble / std::max(1.0, obj.height) * dv),
                          float(2 * M_PI * kWobbleWaves / (du != 0 ? du : 1)),
                          float(2 * M_PI * kWobbleWaves / (dv != 0 ? dv : 1)),
                          float(std::fmod(time_ * kWobbleSpeed, 2 * M_PI * 1000)),
                          {std::min(uv.u0, uv.u1), std::min(uv.v0, uv.v1), std::max(uv.u0, uv.u1),
                           std::max(uv.v0, uv.v1)}};
  }
  const double l = obj.left(), t = obj.top();
  mesh_.clear();
  appendQuad(mesh_, m, l, t, l + obj.width, t + obj.height, obj.corners, uv, premultiplied(obj.tint, alpha));
  add(state, mesh_);
}

void GlRenderer::drawPicture(const DisplayObject& obj, const Affine& m, double alpha, const Picture& picture,
                             const UvRect& uv) {
  if (picture.whole()) {
    drawPicture(obj, m, alpha, picture.texture(), uv);
    return;
  }
  const double l = obj.left(), t = obj.top();
  mesh_.clear();
  appendQuad(mesh_, m, l, t, l + obj.width, t + obj.height, obj.corners, uv, premultiplied(obj.tint, alpha));
  addBanded(baseState(obj), picture, mesh_);
}

void GlRenderer::addBanded(DrawState state, const Picture& picture, const Mesh& whole) {
  const double h = picture.height;
  for (size_t i = 0; i < picture.bands.size(); ++i) {
    const Band& b = picture.bands[i];
    // The outer bands take everything beyond the picture's edges too (clamped there as one
    // texture would be); a band's own v is its rows' place in its texture.
    const double from = i == 0 ? -HUGE_VAL : b.top / h;
    const double to = i + 1 == picture.bands.size() ? HUGE_VAL : b.bottom / h;
    bandMesh_.clear();
    appendRows(bandMesh_, whole, from, to, h / b.texture.height, -double(b.first) / b.texture.height);
    state.texture = b.texture.id;
    add(state, bandMesh_);
  }
}

void GlRenderer::add(DrawState state, const Mesh& mesh, int fromMask) {
  for (int i = fromMask; i < state.maskCount; ++i) {
    const Picture& mask = *maskPictures_[size_t(i)];
    MaskSlot& slot = state.masks[size_t(i)];
    if (mask.whole()) {
      slot.texture = mask.texture().id;
      continue;
    }
    // A mask held in bands: the mesh is cut where the mask's rows change bands (its v is an
    // affine function of the position), each part masked by its own band.
    const MaskSlot whole = slot;
    const double h = mask.height;
    Mesh part;
    for (size_t k = 0; k < mask.bands.size(); ++k) {
      const Band& b = mask.bands[k];
      part.clear();
      appendCut(part, mesh, RowMeasure::position(whole.v[0], whole.v[1], whole.v[2]),
                k == 0 ? -HUGE_VAL : b.top / h, k + 1 == mask.bands.size() ? HUGE_VAL : b.bottom / h);
      if (part.indices.empty()) continue;
      const double scale = h / b.texture.height, offset = -double(b.first) / b.texture.height;
      slot.texture = b.texture.id;
      slot.v = {float(whole.v[0] * scale), float(whole.v[1] * scale), float(whole.v[2] * scale + offset)};
      add(state, part, i + 1);
    }
    return;
  }
  batch_.add(state, mesh);
}

const Picture* GlRenderer::usePicture(const DisplayObject& obj, std::string_view name) {
  if (obj.wobble == 0) return textures_.use(name);
  return useWhole(name) ? textures_.use(name) : nullptr;
}

const Texture* GlRenderer::useWhole(std::string_view name) {
  if (textures_.banded(name)) batch_.flush();  // draws queued from its bands go before they do
  return textures_.useWhole(name);
}

void GlRenderer::drawShape(const Shape& shape, const Affine& m, double alpha) {
  const bool plain = shape.kind() == Kind::Rect && shape.strokeWidth <= 0 && shape.cornerRadius <= 0;
  if (plain) {
    drawPicture(shape, m, alpha, textures_.white(), {}, false);
    return;
  }
  const double halfW = shape.width / 2, halfH = shape.height / 2;
  const double stroke = std::max(0.0, shape.strokeWidth);
  const double radius = shape.kind() == Kind::Circle ? std::min(halfW, halfH)
                        : shape.kind() == Kind::RoundedRect ? std::clamp(shape.cornerRadius, 0.0, std::min(halfW, halfH))
                                                            : 0.0;
  DrawState state = baseState(shape);
  state.fill = Fill::Shape;
  state.texture = textures_.white().id;
  // One pixel of the target in the shape's own units, for the soft edge.
  const double unitsToPixels = std::sqrt(std::abs(m.determinant())) * frame_.pixelScale;
  state.shape = {float(halfW), float(halfH), float(halfW + stroke / 2), float(halfH + stroke / 2), float(radius),
                 float(stroke), float(unitsToPixels > 0 ? 1 / unitsToPixels : 1),
                 premultiplied(shape.strokeColor, alpha)};
  const double cx = shape.left() + halfW, cy = shape.top() + halfH;
  mesh_.clear();
  appendQuad(mesh_, m, cx - state.shape.extentW, cy - state.shape.extentH, cx + state.shape.extentW,
             cy + state.shape.extentH, shape.corners, {}, premultiplied(shape.tint, alpha));
  add(state, mesh_);
}

void GlRenderer::drawText(const Text& text, const Affine& m, double alpha) {
  if (!textSource_) return;
  glyphs_.clear();
  textSource_->glyphQuads(text.shaped(), glyphs_);
  DrawState state = baseState(text);
  state.fill = Fill::Coverage;
  const Rgba color = premultiplied(text.tint, alpha);
  const double l = text.left(), t = text.top();
  for (const GlyphQuad& g : glyphs_) {
    const Texture* page = textPage(g.page);
    if (!page) continue;
    state.texture = page->id;
    mesh_.clear();
    appendQuad(mesh_, m, l + g.x0, t + g.y0, l + g.x1, t + g.y1, {},
               {g.u0 / page->width, g.v0 / page->height, g.u1 / page->width, g.v1 / page->height}, color);
    add(state, mesh_);
  }
}

const Texture* GlRenderer::textPage(uint32_t index) {
  const auto view = textSource_->page(index);
  if (!view || !view->coverage || view->width <= 0 || view->height <= 0) return nullptr;
  TextPage& page = textPages_[index];
  if (page.texture.id == 0 || page.generation != view->generation || page.texture.width != view->width ||
      page.texture.height != view->height) {
    batch_.flush();  // glyphs queued from the old pixels draw first
    if (page.texture.id == 0) glGenTextures(1, &page.texture.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, page.texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, view->width, view->height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 view->coverage);
    page.texture.width = view->width;
    page.texture.height = view->height;
    page.generation = view->generation;
  }
  return &page.texture;
}

void GlRenderer::drawParticles(const ParticleEmitter& emitter, const Affine& parent, double alpha) {
  const ParticleSettings& s = emitter.settings;
  if (s.images.empty()) return;
  DrawState state = baseState(emitter);
  state.blend = s.blend;
  for (const Particle& p : emitter.particles()) {
    const double a = alpha * p.alpha;
    if (a <= 0 || p.image >= s.images.size()) continue;
    const Picture* pic = textures_.use(s.images[p.image]);
    if (!pic) continue;
    const Color c{p.color.r * emitter.tint.r, p.color.g * emitter.tint.g, p.color.b * emitter.tint.b};
    const Affine m = parent * Affine::translate(p.x, p.y) * Affine::rotate(p.rotation) *
                     Affine::scale(p.scale, p.scale);
    mesh_.clear();
    appendQuad(mesh_, m, -s.width / 2, -s.height / 2, s.width / 2, s.height / 2, {}, {}, premultiplied(c, a));
    if (pic->whole()) {
      state.texture = pic->texture().id;
      add(state, mesh_);
    } else {
      addBanded(state, *pic, mesh_);
    }
  }
}

// ----- snapshots and canvases -----

GlRenderer::SnapshotPicture* GlRenderer::updateSnapshot(Snapshot& snap) {
  SnapshotPicture& pic = snapshots_[snap.serial()];
  pic.keepUntil = std::max(pic.keepUntil, pass_ + options_.releaseAfterPasses);
  // The picture keeps the size it was first drawn at; changing the object's size later only
  // stretches it.
  if (pic.target.fbo == 0) {
    // Making the target binds its framebuffer: what is queued for the frame being drawn goes
    // out first, and the frame's own framebuffer is bound again after.
    batch_.flush();
    const bool made = pic.target.create(pixels(snap.width), pixels(snap.height));
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    if (!made) {
      snapshots_.erase(snap.serial());
      return nullptr;
    }
    pic.generation = 0;
  }
  if (pic.generation != snap.generation()) {
    renderInto(pic.target, snap.group(), true);
    pic.generation = snap.generation();
  }
  if (snap.canvas().numChildren() > 0) {
    renderInto(pic.target, snap.canvas(), false);
    snap.canvas().removeChildren();
  }
  return &pic;
}

void GlRenderer::renderInto(RenderTarget& target, Group& content, bool clear) {
  const Frame outer = frame_;
  const std::vector<MaskSlot> outerMasks = std::move(masks_);
  const std::vector<const Picture*> outerMaskPictures = std::move(maskPictures_);
  const int outerOverflow = maskOverflow_;
  masks_.clear();
  maskPictures_.clear();
  maskOverflow_ = 0;

  Frame f;
  f.fbo = target.fbo;
  f.width = target.texture.width;
  f.height = target.texture.height;
  // The snapshot's space has its origin at the picture's centre, one unit a pixel; the first
  // row of the picture is its top.
  f.proj[0] = 2.0f / float(f.width);
  f.proj[1] = 2.0f / float(f.height);
  f.proj[2] = -1;
  f.proj[3] = -1;
  f.pixelScale = 1;
  f.visible = {0, 0, double(f.width), double(f.height)};
  glEnable(GL_BLEND);
  applyFrame(f);
  if (clear) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  drawObject(content, Affine::translate(f.width / 2.0, f.height / 2.0), 1.0);

  applyFrame(outer);
  masks_ = outerMasks;
  maskPictures_ = outerMaskPictures;
  maskOverflow_ = outerOverflow;
}

RgbaImage GlRenderer::readTarget(const RenderTarget& target, const std::optional<Rect>& area) {
  batch_.flush();
  const int w = target.texture.width, h = target.texture.height;
  int x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (area) {
    x0 = std::clamp(int(std::floor(area->x + w / 2.0)), 0, w);
    y0 = std::clamp(int(std::floor(area->y + h / 2.0)), 0, h);
    x1 = std::clamp(int(std::ceil(area->x + area->width + w / 2.0)), x0, w);
    y1 = std::clamp(int(std::ceil(area->y + area->height + h / 2.0)), y0, h);
  }
  RgbaImage image(x1 - x0, y1 - y0);
  if (image.width > 0 && image.height > 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Off-screen targets hold their top row first.
    glReadPixels(x0, y0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  }
  unpremultiply(image);
  return image;
}

// ----- services -----

void GlRenderer::preload(std::string_view name) { textures_.want(name, options_.preloadKeepPasses); }

std::optional<RgbaImage> GlRenderer::readSnapshot(Snapshot& snapshot, const std::optional<Rect>& area) {
  if (snapshot.destroyed()) return std::nullopt;
  SnapshotPicture* pic = updateSnapshot(snapshot);
  if (!pic) return std::nullopt;
  RgbaImage image = readTarget(pic->target, area);
  if (!image.valid()) return std::nullopt;
  return image;
}

bool GlRenderer::saveSnapshot(Snapshot& snapshot, const std::string& file, const std::optional<Rect>& area) {
  auto image = readSnapshot(snapshot, area);
  if (!image) {
    errno = EIO;
    return false;
  }
  if (!savePng(*image, file)) return false;
  textures_.forgetFile(file);
  return true;
}

bool GlRenderer::saveScreenshot(const std::string& file) {
  const Viewport v = haveViewport_ ? lastViewport_
                                   : fitViewport(engine_.screenWidth(), engine_.screenHeight(),
                                                 engine_.screenWidth(), engine_.screenHeight());
  const RgbaImage image = capture(v);
  return image.valid() && savePng(image, file);
}

}  // namespace eng::gl
