// Every picture and sound that the game asks for, at every picture scale, is provided by a real
// file or by the asset manifest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/headless/headless.h"
#include "engine/text/shaper.h"
#include "engine/placeholder/pictures.h"
#include "shell/game_assets.h"
#include "shell/globals.h"
#include "app/scene_table.h"
#include "shell/screen.h"
#include "shell/stager.h"
#include "shell/startup.h"

namespace {

struct Screen {
  const char* name;
  int w, h;
  const char* suffix;
};

// One screen per picture scale: "", "@2x", "@3x" at 2.3, "@3x" at 3 and "@4x".
const Screen kScreens[] = {{"1x", 720, 480, ""},
                           {"2x", 1136, 726, "@2x"},
                           {"3x at 2.3", 1600, 1200, "@3x"},
                           {"3x at 3", 1919, 1920, "@3x"},
                           {"4x", 2732, 2048, "@4x"}};

// The game booted headless on a screen of w x h over a fresh documents folder, with the shipped
// pictures and sounds; `heard` (when given) learns of every sound the audio is asked for.
struct BootedGame {
  using Heard = std::function<void(std::string_view, eng::SoundKind)>;
  BootedGame(const std::string& tag, int w, int h, Heard heard = nullptr)
      : docs(std::filesystem::path(::testing::TempDir()) / (tag + std::to_string(::getpid()) + "_" + std::to_string(w))),
        headless({w, h, 1}),
        assets(WH_DATA_DIR),
        audio([this, heard = std::move(heard)](std::string_view name, eng::SoundKind kind) {
          if (heard) heard(name, kind);
          return assets.sounds()(name, kind);
        }) {
    wh::registerScenes();
    std::filesystem::remove_all(docs);
    std::filesystem::create_directories(docs);
    headless.engine().setTextShaper(&shaper);
    assets.install(headless.engine());
    headless.engine().addSystemUpdate([this](double now) { audio.update(now); });
    wh::GameEnvironment env;
    env.width = w;
    env.height = h;
    env.dataDir = WH_DATA_DIR;
    env.documentsDir = docs.string();
    env.audio = &audio;
    game = std::make_unique<wh::Game>(env);
  }
  // The game goes first: it ends once its saves are on the disk, and then its folder goes.
  ~BootedGame() {
    game.reset();
    std::error_code ignored;
    std::filesystem::remove_all(docs, ignored);
  }
  std::filesystem::path docs;
  eng::Headless headless;
  eng::text::Shaper shaper;
  const wh::GameAssets assets;
  eng::HeadlessAudio audio;
  std::unique_ptr<wh::Game> game;
};

class AssetCheck : public ::testing::TestWithParam<Screen> {};

TEST_P(AssetCheck, EveryModuleBuildsWithProvidedPicturesAndSounds) {
  const Screen s = GetParam();
  std::vector<std::pair<std::string, bool>> sounds;
  BootedGame booted("wh_assets_", s.w, s.h, [&](std::string_view name, eng::SoundKind kind) {
    sounds.emplace_back(std::string(name), kind == eng::SoundKind::Stream);
  });
  eng::Headless& h = booted.headless;
  const wh::GameAssets& assets = booted.assets;
  ASSERT_EQ(wh::scaleFactor, s.suffix);
  // Every scene and pop-up, each built once as a visit would.
  for (const auto& name : wh::scenes().names()) {
    auto scene = wh::scenes().create(name);
    scene->create()->removeSelf();
  }
  for (const auto& name : wh::popUps().names()) {
    auto pop = wh::popUps().create(name);
    pop->create()->removeSelf();
  }
  h.advance(3000);
  EXPECT_EQ(eng::placeholder::describeUnprovided(h.engine().assets(), assets.placeholders(), sounds), "");
}

INSTANTIATE_TEST_SUITE_P(Scales, AssetCheck, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The game that draws has the fonts of the placeholders' labels loaded on a thread of their own
// from the start: the first placeholders it makes are those a game that loads them on first use
// makes, in English and in a language of another script.
TEST(PlaceholderLabels, PreparedAtTheStartTheyWriteWhatLabelsMadeOnFirstUseWrite) {
  BootedGame booted("wh_labels_", 1136, 726);
  for (const char* language : {"en", "ja"}) {
    wh::userSettings[wh::setting::kLanguage] = wh::Value(language);
    wh::GameAssets prepared(WH_DATA_DIR);
    prepared.prepareLabels();
    const wh::GameAssets onFirstUse(WH_DATA_DIR);
    for (const char* picture : {"images/qvg1.jpg", "images/menu_btn_up@2x.png"}) {
      const auto a = prepared.placeholderPixels(picture), b = onFirstUse.placeholderPixels(picture);
      ASSERT_TRUE(a && b) << picture;
      EXPECT_TRUE(a->pixels == b->pixels) << picture << " in " << language;
    }
  }
}

// What a placeholder shows of the game's state (here a background's touch areas) is read when the
// renderer asks for its maker, on the drawing thread; the maker paints it later, on a worker,
// whatever the state is by then.
TEST(PlaceholderMakers, PaintWhatTheGameHeldWhenTheyWereAskedFor) {
  BootedGame booted("wh_makers_", 1136, 726);
  const std::string background = "images/wh_library_exterior_bg_5.jpg";
  wh::setTouchAreaSource([](std::string_view, int, int) {
    return std::vector<eng::placeholder::TouchArea>{
        {eng::placeholder::TouchArea::Kind::Way, {100, 500, 300, 150}, "Town square"}};
  });
  const eng::PixelMaker asked = booted.assets.placeholderMaker(background);
  wh::setTouchAreaSource(nullptr);
  const auto plain = booted.assets.placeholderPixels(background);
  wh::registerScenes();  // the game's own source again
  ASSERT_TRUE(asked);
  const auto made = asked();
  ASSERT_TRUE(made && plain);
  EXPECT_FALSE(made->pixels == plain->pixels) << "the touch area is outlined";
  EXPECT_FALSE(booted.assets.placeholderMaker("images/nowhere_listed.png"));
}

// ----- clues a player must read -----

struct Drawn {
  const eng::Image* image;
  bool shown;  // visible and not transparent, through every group above it
};

void collect(const eng::DisplayObject& obj, bool shown, std::vector<Drawn>& out) {
  shown = shown && obj.isVisible && obj.alpha > 0;
  if (obj.kind() == eng::Kind::Image) out.push_back({static_cast<const eng::Image*>(&obj), shown});
  if (obj.kind() == eng::Kind::Group)
    for (const auto& c : static_cast<const eng::Group&>(obj).children()) collect(*c, shown, out);
}

// A picture's pixels to the design space, through the image and every group above it (the pop-up
// layer lies at the design centre).
eng::Affine pictureToDesign(const eng::Image& img, eng::Size picture, eng::Point layer) {
  return eng::Affine::translate(layer.x, layer.y) * img.contentTransform() *
         eng::Affine::translate(img.left(), img.top()) *
         eng::Affine::scale(img.width / picture.width, img.height / picture.height);
}

// Clues that the player uncovers by what they do in the pop-up: the business card lies inside the
// cryptex until it opens; the stamps' back shows when the sheet is turned over.
const std::set<std::pair<std::string, std::string>> kUncoveredInPlay = {
    {"images/wh_superitem_cryptex_businesscard.png", "images/wh_superitem_cryptex_top.png"},
    {"images/wh_superitem_stamps_back.png", "images/wh_superitem_stamps_front.png"},
};

struct ClueScreen {
  const char* name;
  int w, h;
};
class ClueCheck : public ::testing::TestWithParam<ClueScreen> {};

// Every clue picture, on the screen where the game shows it (each scene and pop-up built as a
// visit builds it): the clue's box lies inside the part of the design space the screen shows,
// and nothing drawn over the picture covers it.
TEST_P(ClueCheck, EveryClueLiesInTheVisibleFrameAboveWhatIsDrawnOverIt) {
  const ClueScreen s = GetParam();
  BootedGame booted("wh_clues_", s.w, s.h);
  const wh::GameAssets& assets = booted.assets;
  // What the screen shows of the design space: scaled uniformly to fit, centred.
  const double scale = double(s.w) / s.h > 1.5 ? s.h / 640.0 : s.w / 960.0;
  const double halfW = s.w / scale / 2, halfH = s.h / scale / 2;
  const eng::Rect visible{480 - halfW, 320 - halfH, 2 * halfW, 2 * halfH};

  const auto& manifest = assets.placeholders().manifest();
  std::map<std::string, std::optional<eng::RgbaImage>> pixels;
  auto pixelsOf = [&](const std::string& name) -> const std::optional<eng::RgbaImage>& {
    auto it = pixels.find(name);
    if (it == pixels.end()) it = pixels.emplace(name, assets.placeholderPixels(name)).first;
    return it->second;
  };
  int clues = 0;
  auto check = [&](const std::string& where, eng::Group& group, eng::Point layer) {
    std::vector<Drawn> drawn;
    collect(group, true, drawn);
    for (size_t i = 0; i < drawn.size(); ++i) {
      const eng::Image& img = *drawn[i].image;
      const auto* entry = manifest.picture(img.path);
      if (!entry || entry->text.empty() || entry->kind == eng::placeholder::PictureKind::Sheet) continue;
      std::vector<eng::placeholder::Box> boxes;
      eng::placeholder::synthesizePicture(*entry, img.path, {nullptr, {}, &boxes});
      const eng::Size size{double(entry->width), double(entry->height)};
      const eng::Affine toDesign = pictureToDesign(img, size, layer);
      for (const auto& b : boxes) {
        ++clues;
        const std::string what = img.path + " in " + where + " on " + s.name;
        std::vector<eng::Point> points;  // the box's corners and a grid inside it
        for (int gy = 0; gy <= 4; ++gy)
          for (int gx = 0; gx <= 4; ++gx)
            points.push_back(toDesign.apply({b.x + b.w * gx / 4.0, b.y + b.h * gy / 4.0}));
        for (const auto& p : points)
          EXPECT_TRUE(p.x >= visible.x - 0.5 && p.x <= visible.x + visible.width + 0.5 && p.y >= visible.y - 0.5 &&
                      p.y <= visible.y + visible.height + 0.5)
              << what << ": the clue reaches " << p.x << "," << p.y << " outside the frame shown";
        for (size_t j = i + 1; j < drawn.size(); ++j) {
          if (!drawn[j].shown) continue;
          const eng::Image& over = *drawn[j].image;
          if (kUncoveredInPlay.count({img.path, over.path})) continue;
          const auto& overPixels = pixelsOf(over.path);
          if (!overPixels) continue;
          eng::Affine back;
          if (!pictureToDesign(over, {double(overPixels->width), double(overPixels->height)}, layer).invert(back))
            continue;
          int covered = 0;
          for (const auto& p : points) {
            const eng::Point q = back.apply(p);
            const int x = int(q.x), y = int(q.y);
            if (x >= 0 && y >= 0 && x < overPixels->width && y < overPixels->height && overPixels->at(x, y)[3] > 160)
              ++covered;
          }
          EXPECT_LE(covered, 2) << what << ": covered by " << over.path;
        }
      }
    }
  };
  for (const auto& name : wh::scenes().names()) {
    auto scene = wh::scenes().create(name);
    auto group = scene->create();
    check(name, *group, {0, 0});
    group->removeSelf();
  }
  for (const auto& name : wh::popUps().names()) {
    auto pop = wh::popUps().create(name);
    auto group = pop->create();
    check(name, *group, {480, 320});
    group->removeSelf();
  }
  EXPECT_GT(clues, 0) << "no clue picture was shown by any scene";
}

INSTANTIATE_TEST_SUITE_P(Screens, ClueCheck,
                         ::testing::Values(ClueScreen{"1136x726", 1136, 726}, ClueScreen{"2048x1536", 2048, 1536}),
                         [](const auto& info) { return std::string("screen_") + info.param.name; });

}  // namespace
