// Every picture and sound that the game asks for, at every picture scale, is provided by a real
// file or by the asset manifest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/headless_audio.h"
#include "engine/headless/headless.h"
#include "engine/text/shaper.h"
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

class AssetCheck : public ::testing::TestWithParam<Screen> {};

TEST_P(AssetCheck, EveryModuleBuildsWithProvidedPicturesAndSounds) {
  const Screen s = GetParam();
  wh::registerScenes();
  const std::filesystem::path docs =
      std::filesystem::path(::testing::TempDir()) / (std::string("wh_assets_") + std::to_string(::getpid()) + "_" + std::to_string(s.w));
  std::filesystem::remove_all(docs);
  std::filesystem::create_directories(docs);

  eng::Headless h({s.w, s.h, 1});
  eng::text::Shaper shaper;
  h.engine().setTextShaper(&shaper);
  const wh::GameAssets assets(WH_DATA_DIR);
  assets.install(h.engine());
  std::vector<std::pair<std::string, bool>> sounds;
  eng::HeadlessAudio audio([&](std::string_view name, eng::SoundKind kind) {
    sounds.emplace_back(std::string(name), kind == eng::SoundKind::Stream);
    return assets.sounds()(name, kind);
  });
  h.engine().addSystemUpdate([&](double now) { audio.update(now); });

  wh::GameEnvironment env;
  env.width = s.w;
  env.height = s.h;
  env.dataDir = WH_DATA_DIR;
  env.documentsDir = docs.string();
  env.audio = &audio;
  wh::Game game(env);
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

}  // namespace
