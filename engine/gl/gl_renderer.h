#pragma once
// The OpenGL renderer: draws the engine's display tree with GL ES 2.0-class shaders (desktop GL
// 2.1 serves as well), with every effect the display objects carry: pictures and sheet frames,
// shapes with strokes, glyphs, tint and alpha down the tree, additive and destination-out
// blending, moved corners, wobble, nested luminance masks, snapshots and canvases, and particles.
//
// It needs a current GL context for its whole life (the window's). Constructing it makes it the
// engine's picture services (preload, saving snapshots and screenshots).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/pictures.h"
#include "engine/core/pixels.h"
#include "engine/core/text_draw.h"
#include "engine/gl/batch.h"
#include "engine/gl/programs.h"
#include "engine/gl/textures.h"
#include "engine/sdl/renderer.h"

namespace eng::gl {

struct GlRendererOptions {
  // Draw passes a picture may go unused (out of the tree) before its texture is released.
  uint64_t releaseAfterPasses = 60;
  // Draw passes a preloaded picture is kept while nothing in the tree uses it yet.
  uint64_t preloadKeepPasses = 300;
  // Time a pass may spend uploading pictures that are not drawn yet (at least one a pass).
  double uploadBudgetMs = 3;
  // Texture storage a pass may make for them: making it is what an upload costs (at least one
  // picture or band a pass). 0: no limit.
  size_t uploadBudgetBytes = size_t(1) << 20;
  // Pictures larger than this are held in horizontal bands of about this size, each uploaded on
  // its own (0: every picture in one texture).
  size_t bandBytes = size_t(1) << 20;
  // Worker threads decoding picture files and making the provider's pictures.
  int decodeThreads = 3;
};

class GlRenderer : public Renderer, public Pictures {
 public:
  explicit GlRenderer(Engine& engine, GlRendererOptions options = {});
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Makers of the pixels of pictures that have no file; asked on the drawing thread, only after
  // the asset roots have none, and run on the decoding threads.
  void setPixelProvider(PixelProvider provider) { textures_.setProvider(std::move(provider)); }
  // Where Text objects get their glyphs; without one, texts draw nothing.
  void setTextSource(TextDrawSource* source) { textSource_ = source; }

  // Draws the stage into the current framebuffer (the window), letterboxed into the viewport.
  void draw(Engine& engine, const Viewport& viewport) override;
  // Draws the stage into an off-screen picture of the viewport's drawable size and returns it
  // (screenshots and tests).
  RgbaImage capture(const Viewport& viewport);

  void preload(std::string_view name) override;
  // Finishes every picture whose loading has begun (tests and benchmarks).
  void finishLoading() { textures_.finishLoading(); }
  bool saveSnapshot(Snapshot& snapshot, const std::string& file,
                    const std::optional<Rect>& area = std::nullopt) override;
  bool saveScreenshot(const std::string& file) override;
  // The snapshot's picture as it stands now (straight alpha), brought up to date first.
  std::optional<RgbaImage> readSnapshot(Snapshot& snapshot, const std::optional<Rect>& area = std::nullopt);

  // For tests of the cache and of batching.
  size_t textureCount() const { return textures_.size(); }
  bool holdsTexture(std::string_view name) const { return textures_.holds(name); }
  // The textures (bands) a picture is held in so far.
  size_t bandCount(std::string_view name) const { return textures_.textureCount(name); }
  size_t snapshotCount() const { return snapshots_.size(); }
  int takeDrawCalls() { return batch_.takeDrawCalls(); }

 private:
  // Where a pass draws: the window's framebuffer (0) or an off-screen target.
  struct Target {
    GLuint fbo = 0;
    int width = 0, height = 0;
    bool window = false;  // GL counts the window's rows from the bottom
  };
  struct SnapshotPicture {
    RenderTarget target;
    uint64_t generation = 0;
    uint64_t keepUntil = 0;
  };
  struct TextPage {
    Texture texture;
    uint64_t generation = 0;
  };

  // The GL state of what is drawn into now; drawing a snapshot in the middle of a pass saves
  // it and puts it back.
  struct Frame {
    GLuint fbo = 0;
    int width = 0, height = 0;
    float proj[4] = {1, 1, 0, 0};
    bool scissor = false;
    int clip[4] = {0, 0, 0, 0};
    double pixelScale = 1;  // target pixels per unit of the target's space
    Rect visible;           // what of the target's space shows: beyond it nothing is drawn
  };
  enum class MaskPush { None, Pushed, HidesAll };

  void pass(Engine& engine, const Target& target, const Viewport& viewport);
  void applyFrame(const Frame& f);
  void mark(DisplayObject& obj);
  void drawObject(DisplayObject& obj, const Affine& parent, double parentAlpha);
  void drawPicture(const DisplayObject& obj, const Affine& m, double alpha, const Texture& tex,
                   const UvRect& uv, bool wobble = true);
  // A picture from the cache, whole or in bands (an object that wobbles takes it whole).
  void drawPicture(const DisplayObject& obj, const Affine& m, double alpha, const Picture& picture,
                   const UvRect& uv);
  // The picture for drawing `obj` now: whole when the object wobbles (its sampling reaches
  // across the picture).
  const Picture* usePicture(const DisplayObject& obj, std::string_view name);
  // The picture as one texture (a wobble); what is queued from its bands draws first.
  const Texture* useWhole(std::string_view name);
  // Queues a mesh under the state's masks, those from `fromMask` on not yet given their
  // texture: under a mask held in bands the mesh is cut by the mask's bands.
  void add(DrawState state, const Mesh& mesh, int fromMask = 0);
  // Queues the mesh of a whole picture's quad cut into its bands, each drawn from its own.
  void addBanded(DrawState state, const Picture& picture, const Mesh& whole);
  void drawShape(const Shape& shape, const Affine& m, double alpha);
  void drawText(const Text& text, const Affine& m, double alpha);
  void drawParticles(const ParticleEmitter& emitter, const Affine& parent, double alpha);
  // Brings a snapshot's picture up to date (its group, then its canvas stamps).
  SnapshotPicture* updateSnapshot(Snapshot& snapshot);
  void renderInto(RenderTarget& target, Group& content, bool clear);
  MaskPush pushMask(const DisplayObject& obj, const Affine& m);
  DrawState baseState(const DisplayObject& obj) const;
  const Texture* textPage(uint32_t page);
  // Reads an off-screen target back; `area` is in the space whose origin is the target's centre.
  RgbaImage readTarget(const RenderTarget& target, const std::optional<Rect>& area);

  Engine& engine_;
  GlRendererOptions options_;
  bool desktopGl_;
  Programs programs_;
  Batch batch_;
  TextureCache textures_;
  TextDrawSource* textSource_ = nullptr;
  std::map<uint64_t, SnapshotPicture> snapshots_;  // by the snapshot's serial
  std::map<uint32_t, TextPage> textPages_;
  Frame frame_;
  std::vector<MaskSlot> masks_;  // the masks over what is drawn now, outermost first
  std::vector<const Picture*> maskPictures_;  // their pictures
  int maskOverflow_ = 0;         // masks beyond kMaxMasks being ignored
  uint64_t pass_ = 0;
  double time_ = 0;              // seconds of game time, for the wobble
  Viewport lastViewport_;
  bool haveViewport_ = false;
  Mesh mesh_, bandMesh_;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace eng::gl
