// Small scenes drawn by the real renderer and compared with reference pictures in ref/. Set
// WH_UPDATE_REFERENCES=1 to write the references anew from what is drawn (then look at them
// before committing). What each run draws is left in the build tree's out/ folder.
#include <cstdlib>
#include <filesystem>
#include <functional>


#include "engine/gl/image_io.h"
#include "engine/gl/tests/gl_fixture.h"

using namespace eng;
using namespace eng::gl;
using namespace eng::gl::test;

namespace {

constexpr int kW = 64, kH = 48;

std::shared_ptr<Shape> background(Color c) {
  auto bg = newRect(nullptr, kW / 2.0, kH / 2.0, kW, kH);
  bg->tint = c;
  return bg;
}

// Glyph quads for any text, on one coverage page holding a ring and a bar.
class FakeGlyphs : public TextDrawSource {
 public:
  static constexpr int kPageW = 20, kPageH = 8;
  FakeGlyphs() : page_(kPageW * kPageH, 0) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const double d = std::hypot(x + 0.5 - 4, y + 0.5 - 4);
        page_[size_t(y * kPageW + x)] = d > 2 && d < 3.6 ? 255 : 0;
        page_[size_t(y * kPageW + 10 + x)] = x >= 3 && x <= 4 ? 255 : 0;  // two pixels apart
      }
  }
  void glyphQuads(const ShapedText&, std::vector<GlyphQuad>& out) override {
    out.push_back({0, 0, 8, 8, 0, 0, 8, 8, 0});
    out.push_back({9, 0, 17, 8, 10, 0, 18, 8, 0});
    out.push_back({18, 0, 26, 8, 0, 0, 8, 8, 0});
    out.push_back({30, 0, 38, 8, 0, 0, 8, 8, 7});  // a page the source doesn't know: skipped
  }
  std::optional<CoveragePageView> page(uint32_t index) override {
    if (index != 0) return std::nullopt;
    return CoveragePageView{kPageW, kPageH, page_.data(), 1};
  }

 private:
  std::vector<uint8_t> page_;
};

struct Case {
  const char* name;
  std::function<void(GlFixture&)> build;  // builds the scene and runs its frames
  Tolerance tolerance{};
  int drawableWidth = 0, drawableHeight = 0;  // 0: the frame's own size
};

void pictures(GlFixture& f) {
  background({0.2, 0.2, 0.25});
  newImage(nullptr, "images/checker.png", 12, 12);                     // own size
  auto photo = newImageRect(nullptr, "images/photo.jpg", 32, 24);      // a JPEG at a given size
  photo->x = 44;
  photo->y = 14;
  newImage(nullptr, "images/generated.png", 12, 36);                   // from the pixel provider
  auto turned = newImage(nullptr, "images/checker.png", 50, 38);
  turned->rotation = 30;
  turned->alpha = 0.5;
  auto mirrored = newImage(nullptr, "images/checker.png", 26, 30);
  mirrored->anchorX = mirrored->anchorY = 0;
  mirrored->xScale = -1;
  (void)f;
}

void alphaDownTheTree(GlFixture&) {
  background({1, 1, 1});
  auto outer = newGroup(nullptr);
  outer->alpha = 0.5;
  auto a = newRect(outer.get(), 20, 24, 28, 28);
  a->tint = {0.9, 0.1, 0.1};
  auto inner = newGroup(outer.get());
  inner->alpha = 0.5;
  auto b = newRect(inner.get(), 40, 24, 28, 28);
  b->tint = {0.1, 0.1, 0.9};
  auto pic = newImage(inner.get(), "images/checker.png", 52, 12);
  pic->alpha = 0.5;
  auto hidden = newRect(outer.get(), 32, 40, 60, 6);
  hidden->isVisible = false;
}

void tintAndShapes(GlFixture&) {
  background({0.85, 0.85, 0.8});
  auto warm = newImage(nullptr, "images/checker.png", 10, 10);
  warm->tint = {1, 0.5, 0};
  auto dark = newImage(nullptr, "images/checker.png", 28, 10);
  dark->tint = {0, 0, 0};  // tinted to black: the shape stays, the colours go
  auto half = newImage(nullptr, "images/checker.png", 46, 10);
  half->tint = {0.5, 0.5, 1};
  auto rect = newRect(nullptr, 12, 34, 16, 14);
  rect->tint = {0.1, 0.6, 0.2};
  auto rounded = newRoundedRect(nullptr, 32, 34, 18, 14, 5);
  rounded->tint = {0.9, 0.8, 0.1};
  rounded->strokeWidth = 2;
  rounded->strokeColor = {0.2, 0.1, 0.5};
  auto circle = newCircle(nullptr, 52, 34, 8);
  circle->tint = {0.8, 0.2, 0.3};
  circle->strokeWidth = 3;
  circle->strokeColor = {1, 1, 1};
}

void additiveLight(GlFixture&) {
  background({0.1, 0.1, 0.2});
  for (auto [x, tint] : {std::pair{24.0, Color{1, 0.2, 0.1}}, std::pair{38.0, Color{0.1, 1, 0.2}}}) {
    auto light = newImage(nullptr, "images/dot.png", x, 20);
    light->xScale = light->yScale = 2.2;
    light->tint = tint;
    light->blend = BlendMode::Add;
  }
  auto plain = newImage(nullptr, "images/dot.png", 32, 40);  // the same picture blended normally
  plain->tint = {1, 0.2, 0.1};
}

void cornerOffsets(GlFixture&) {
  background({0.15, 0.15, 0.15});
  // Convex: drawn in perspective, as a picture laid flat.
  auto flat = newImageRect(nullptr, "images/checker.png", 28, 28);
  flat->x = 16;
  flat->y = 22;
  flat->corners = {8, 0, -4, 0, 4, 0, -8, 0};
  // Concave: the bottom-right corner pulled in past the diagonal.
  auto bent = newImageRect(nullptr, "images/checker.png", 24, 24);
  bent->x = 46;
  bent->y = 16;
  bent->corners = {0, 0, 0, 0, -14, -14, 0, 0};
  // A rectangle skewed like a slanted hotspot.
  auto skew = newRect(nullptr, 46, 40, 24, 8);
  skew->tint = {0.3, 0.8, 0.9};
  skew->corners = {6, 0, 0, 0, -6, 0, 0, 0};
}

void wobble(GlFixture& f) {
  background({0, 0, 0});
  auto water = newImageRect(nullptr, "images/stripes.png", 44, 34);
  water->x = 32;
  water->y = 24;
  water->wobble = 3;
  f.engine().step(250);  // the waves drift with game time
}

void maskedGroup(GlFixture&) {
  background({0.3, 0.3, 0.3});
  auto g = newGroup(nullptr);
  g->x = 22;
  g->y = 24;
  g->setMask("images/mask_disc.png");
  g->mask->x = 3;
  g->mask->xScale = 1.3;
  g->mask->rotation = 20;
  auto pic = newImageRect(g.get(), "images/checker.png", 44, 44);
  pic->rotation = 10;
  auto bar = newRect(g.get(), 0, 0, 40, 4);
  bar->tint = {1, 1, 0};
  // A picture larger than its mask: nothing shows outside the mask's square.
  auto half = newImageRect(nullptr, "images/checker.png", 40, 40);
  half->x = 48;
  half->y = 24;
  half->setMask("images/mask_half.png");
  half->mask->rotation = 30;
  half->mask->xScale = 0.8;
}

// The same masked picture at each of nine anchors, in a grid: the soft oval of the mask sits in
// the middle of every picture, as it does on the centred one in the middle, and a half mask cuts
// each picture of the bottom row down the middle wherever its anchor lies.
void maskedAnchors(GlFixture&) {
  background({0.3, 0.3, 0.3});
  constexpr double kPicW = 16, kPicH = 12;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const double ax = col / 2.0, ay = row / 2.0;
      const double cx = 11 + col * 21, cy = 8 + row * 16;
      auto pic = newImageRect(nullptr, "images/checker.png", kPicW, kPicH);
      pic->anchorX = ax;
      pic->anchorY = ay;
      pic->x = cx + (ax - 0.5) * kPicW;
      pic->y = cy + (ay - 0.5) * kPicH;
      if (row < 2) {
        pic->setMask("images/mask_disc.png");
        pic->mask->xScale = kPicW / 32;
        pic->mask->yScale = kPicH / 32;
      } else {
        pic->setMask("images/mask_half.png");
        pic->mask->yScale = kPicH / 32;
      }
    }
}

void nestedMasks(GlFixture& f) {
  background({0.9, 0.9, 0.85});
  // A page-curl-like arrangement: a masked layer holding a masked, turned leaf, moved and turned
  // every frame by tweens and a frame listener.
  auto layer = newGroup(nullptr);
  layer->x = 32;
  layer->y = 24;
  layer->setMask("images/mask_disc.png");
  layer->mask->xScale = layer->mask->yScale = 1.6;
  auto under = newImageRect(layer.get(), "images/photo.jpg", 50, 40);
  under->alpha = 0.8;
  auto leaf = newGroup(layer.get());
  leaf->setMask("images/mask_half.png");
  auto page = newImageRect(leaf.get(), "images/checker.png", 36, 36);
  page->anchorX = 0;
  f.engine().to(leaf, {{Prop::Rotation, 35}, {Prop::X, -6}}, {.time = 500});
  f.engine().to(leaf, {{Prop::MaskRotation, -25}, {Prop::MaskX, 22}}, {.time = 500});
  f.engine().onFrame([page](double now) { page->y = std::sin(now / 200) * 3; });
  for (int i = 0; i < 20; ++i) {
    f.app().frame(Engine::kFrameMs);
  }
}

void snapshot(GlFixture&) {
  background({0.1, 0.3, 0.2});
  auto snap = newSnapshot(nullptr, 40, 30);
  auto bg = newRect(&snap->group(), 0, 0, 40, 30);
  bg->tint = {0.9, 0.9, 0.7};
  newImage(&snap->group(), "images/checker.png", -8, 0);
  auto dot = newCircle(&snap->group(), 10, 2, 7);
  dot->tint = {0.8, 0.1, 0.1};
  snap->x = 30;
  snap->y = 24;
  snap->xScale = snap->yScale = 1.3;
  snap->corners = {6, 4, 0, 0, -2, -2, -6, 2};
  snap->setMask("images/mask_disc.png");
  snap->mask->xScale = 1.6;
  snap->mask->yScale = 1.2;
}

void spriteFrame(GlFixture&) {
  background({0.5, 0.5, 0.5});
  ImageSheet sheetDef{.path = "images/sheet.png", .frameWidth = 8, .frameHeight = 8, .numFrames = 4};
  auto s = newSprite(nullptr, sheetDef, {});
  s->setFrame(3);
  s->x = 18;
  s->y = 24;
  s->xScale = s->yScale = 3.5;  // magnified: a frame's border would show at its edges
  auto frame2 = newImage(nullptr, "images/sheet.png", 48, 24);
  frame2->region = sheetDef.frame(2);
  frame2->width = frame2->height = 8;
  frame2->xScale = frame2->yScale = 3;
  frame2->rotation = 90;
}

void particles(GlFixture& f) {
  background({0.05, 0.05, 0.1});
  ParticleSettings s;
  s.images = {"images/dot.png", "images/leaf.png"};
  s.width = 8;
  s.height = 8;
  s.blend = BlendMode::Add;
  s.rate = 40;
  s.life = 900;
  s.lifeVariation = 200;
  s.direction = -90;
  s.spread = 100;
  s.speed = 40;
  s.speedVariation = 20;
  s.gravity = {0, 25};
  s.scale = 1;
  s.scaleVariation = 0.6;
  s.scaleSpeed = 0.5;
  s.spin = 90;
  s.alpha = {{0, 0}, {0.15, 1}, {1, 0}};
  s.color = {{0, {1, 1, 0.6}}, {1, {1, 0.2, 0}}};
  auto flame = newEmitter(nullptr, s);
  flame->x = 32;
  flame->y = 40;
  flame->start();
  for (int i = 0; i < 36; ++i) f.engine().step();
}

void canvasDestinationOut(GlFixture& f) {
  background({0.1, 0.5, 0.5});
  auto canvas = newSnapshot(nullptr, 56, 40);
  canvas->x = 32;
  canvas->y = 24;
  auto stamp = [&](const char* image, double x, double y, Color tint, BlendMode blend) {
    auto s = newImage(&canvas->canvas(), image, x, y);
    s->tint = tint;
    s->blend = blend;
  };
  // A sheet of paper, then ink strokes stamped over two frames: they stay in the picture after
  // their stamps are gone.
  auto paper = newRect(&canvas->canvas(), 0, 0, 48, 32);
  paper->tint = {1, 1, 0.8};
  for (int i = 0; i < 12; ++i) stamp("images/brush.png", -22 + i * 4, -10 + i, {0, 0, 0}, BlendMode::Normal);
  f.frame();
  EXPECT_EQ(canvas->canvas().numChildren(), 0u);
  for (int i = 0; i < 12; ++i) stamp("images/brush.png", -22 + i * 4, 10 - i, {0.9, 0, 0}, BlendMode::Normal);
  f.frame();
  // The eraser clears through ink and paper down to the transparent picture.
  for (int i = 0; i < 4; ++i) stamp("images/eraser.png", -15 + i * 10, 0, {1, 1, 1}, BlendMode::DstOut);
}

void letterbox(GlFixture&) {
  background({0.7, 0.7, 0.9});
  auto tl = newImage(nullptr, "images/checker.png", 8, 8);
  auto br = newImage(nullptr, "images/checker.png", kW - 8, kH - 8);
  auto out = newRect(nullptr, kW / 2.0, -4, 20, 30);  // half outside the frame: cut at its edge
  out->tint = {0.9, 0.3, 0.1};
  auto c = newCircle(nullptr, kW / 2.0, kH / 2.0, 10);
  c->tint = {0.2, 0.4, 0.9};
  (void)tl;
  (void)br;
}

FakeGlyphs g_glyphs;
void text(GlFixture& f) {
  background({0.95, 0.95, 0.95});
  f.renderer().setTextSource(&g_glyphs);
  auto t = newText(nullptr, "abc", 32, 16, TextStyle{"native", 8}, {0.8, 0.1, 0.1});
  t->width = 26;
  t->height = 8;
  auto big = newText(nullptr, "abc", 32, 34, TextStyle{"native", 8}, {0.1, 0.2, 0.7});
  big->width = 26;
  big->height = 8;
  big->xScale = big->yScale = 2;
  big->rotation = -8;
}

const Tolerance kSoft{10, 0.01};  // pictures with long soft gradients or moving parts

const Case kCases[] = {
    {"pictures", pictures, {10, 0.004}},
    {"alpha_down_the_tree", alphaDownTheTree},
    {"tint_and_shapes", tintAndShapes},
    {"additive_light", additiveLight},
    {"corner_offsets", cornerOffsets},
    {"wobble", wobble, kSoft},
    {"masked_group", maskedGroup, kSoft},
    {"nested_masks", nestedMasks, kSoft},
    {"masked_anchors", maskedAnchors, kSoft},
    {"masked_anchors_large", maskedAnchors, kSoft, 128, 96},
    {"snapshot", snapshot, kSoft},
    {"sprite_frame", spriteFrame},
    {"particles", particles, kSoft},
    {"canvas_destination_out", canvasDestinationOut},
    {"letterbox", letterbox, {}, 120, 60},
    {"text_quads", text},
};

struct Param {
  const Case* c;
  bool desktop;
};

void PrintTo(const Param& p, std::ostream* os) { *os << p.c->name << (p.desktop ? " on desktop GL" : " on GL ES"); }

class Reference : public ::testing::TestWithParam<Param> {};

TEST_P(Reference, MatchesItsPicture) {
  const Case& c = *GetParam().c;
  std::unique_ptr<GlFixture> f;
  try {
    f = std::make_unique<GlFixture>(kW, kH, GetParam().desktop);
  } catch (const std::exception& e) {
    if (GetParam().desktop) GTEST_SKIP() << "no desktop GL context here: " << e.what();
    FAIL() << e.what();
  }
  if (GetParam().desktop != contextIsDesktop()) GTEST_SKIP() << "the driver gave the other kind of GL";
  RecordProperty("gl", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  f->addStandardPictures();
  f->renderer().setPixelProvider([](std::string_view name) -> PixelMaker {
    if (name != "images/generated.png") return nullptr;
    return []() -> std::optional<RgbaImage> { return solid(8, 8, {150, 40, 200, 255}); };
  });
  f->engine().assets().setProvider([](std::string_view name) -> std::optional<Size> {
    if (name == "images/generated.png") return Size{8, 8};
    return std::nullopt;
  });
  c.build(*f);
  const RgbaImage actual = f->frame(c.drawableWidth, c.drawableHeight);
  ASSERT_TRUE(actual.valid());

  const std::filesystem::path out = WH_GL_OUT_DIR;
  std::filesystem::create_directories(out);
  const std::string suffix = GetParam().desktop ? "_desktop" : "";
  savePng(actual, (out / (std::string(c.name) + suffix + ".png")).string());

  const std::filesystem::path ref = std::filesystem::path(WH_GL_REF_DIR) / (std::string(c.name) + ".png");
  const char* update = std::getenv("WH_UPDATE_REFERENCES");
  if (update && *update && std::string(update) != "0" && !GetParam().desktop) {
    ASSERT_TRUE(savePng(actual, ref.string()));
    return;
  }
  const auto expected = loadImageFile(ref.string());
  ASSERT_TRUE(expected) << "no reference picture " << ref << " (run with WH_UPDATE_REFERENCES=1)";
  EXPECT_TRUE(matches(actual, *expected, c.tolerance)) << c.name << suffix << ": see " << out;
}

std::vector<Param> params(bool desktop) {
  std::vector<Param> out;
  for (const Case& c : kCases) out.push_back({&c, desktop});
  return out;
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) { return info.param.c->name; }

INSTANTIATE_TEST_SUITE_P(GlEs, Reference, ::testing::ValuesIn(params(false)), caseName);
INSTANTIATE_TEST_SUITE_P(DesktopGl, Reference, ::testing::ValuesIn(params(true)), caseName);

}  // namespace
