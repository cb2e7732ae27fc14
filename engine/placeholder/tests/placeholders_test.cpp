/*
 * Checks how placeholders work with the engine's assets: a real file under the asset root is used
 * first, a name the manifest lists is generated otherwise, and any other name gets nothing and is
 * reported. installPlaceholders() connects the manifest to an engine and returns the placeholders,
 * which the later calls take along with that engine's assets. RealFiles supplies the few real
 * files for the second test, while the last test uses Placeholders without an engine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/engine.h"
#include "engine/placeholder/placeholders.h"
#include "engine/placeholder/tests/test_support.h"

using namespace eng;
using namespace eng::placeholder;
namespace fs = std::filesystem;

namespace {

// An asset root with one real picture (a 20 x 10 PNG header) and one real sound.
struct RealFiles {
  // The process id keeps test programs running at the same time out of each other's files. Two of
  // these objects in one process would share the directory.
  fs::path root = fs::path(::testing::TempDir()) / ("wh_placeholder_real_" + std::to_string(::getpid()));
  RealFiles() {
    fs::remove_all(root);
    fs::create_directories(root / "images");
    fs::create_directories(root / "sounds");
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H',
                                 'D', 'R', 0, 0, 0, 20, 0, 0, 0, 10, 8, 6, 0, 0, 0};
    // The size is taken from the array because the bytes contain zeros, which would end a string
    // early. Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a test reads them.
    std::ofstream(root / "images/wh_cloud1.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(root / "sounds/sfx_button.wav", std::ios::binary) << "RIFF";
    std::ofstream(root / "sounds/game1.mp3", std::ios::binary) << "ID3";
  }
  ~RealFiles() {
    // The overload with an error code reports trouble without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

}  // namespace

TEST(Placeholders, InstalledManifestSizesEveryNamedPictureAndReportsTheRest) {
  Engine engine;
  auto p = installPlaceholders(engine, test::manifestPath());
  Assets& assets = engine.assets();
  EXPECT_EQ(assets.imageSize("images/wh_library_exterior_bg_5.jpg").width, 1440);
  EXPECT_EQ(assets.imageSize("images/journal_page4_right.jpg").height, 612);
  EXPECT_EQ(assets.imageSize("images/menu_btn_up@3x.png").width, 147);
  // The flag beside a sound's name says whether it is wanted as music. The pictures asked for so
  // far are all listed, so the report is empty.
  EXPECT_EQ(describeUnprovided(assets, *p, {{"sfx_button", false}, {"game0.mp3", true}}), "");
  // Called for its effect, not its result: asking for an unlisted picture is what puts it in the
  // report.
  assets.imageSize("images/wh_nowhere.png");
  const std::string report = describeUnprovided(assets, *p, {{"wh_sfx_nothing", false}, {"sfx_button", true}});
  EXPECT_NE(report.find("images/wh_nowhere.png"), std::string::npos) << report;
  EXPECT_NE(report.find("wh_sfx_nothing"), std::string::npos) << report;
  EXPECT_NE(report.find("sfx_button"), std::string::npos) << "an effect is no music track";
  // This list covers pictures only, so the two sounds named in the report do not count.
  EXPECT_EQ(unprovided(assets, *p).size(), 1u);
}

TEST(Placeholders, ARealFileWinsOverThePlaceholder) {
  // Declared before the engine so that the directory outlives it.
  RealFiles real;
  Engine engine;
  auto p = installPlaceholders(engine, test::manifestPath());
  Assets& assets = engine.assets();
  assets.setRoots({real.root.string()});
  // The manifest lists this picture as 1024 wide, so 20 can only come from the file.
  EXPECT_EQ(assets.imageSize("images/wh_cloud1.png").width, 20);  // the file's own size
  EXPECT_FALSE(placeholderPixels(assets, *p, "images/wh_cloud1.png"));
  const auto generated = placeholderPixels(assets, *p, "images/wh_library_exterior_bg_6.jpg");
  ASSERT_TRUE(generated);
  EXPECT_EQ(generated->width, 1440);
  EXPECT_FALSE(placeholderPixels(assets, *p, "images/unknown.png"));
  // Made later, the same: the maker holds the placeholders, which may be gone elsewhere by then.
  EXPECT_FALSE(placeholderMaker(assets, p, "images/wh_cloud1.png"));
  EXPECT_FALSE(placeholderMaker(assets, p, "images/unknown.png"));
  // The exchange hands over the test's own pointer and leaves p null, so the maker cannot rely on
  // the test to keep the placeholders alive.
  const PixelMaker later = placeholderMaker(assets, std::exchange(p, nullptr), "images/wh_library_exterior_bg_6.jpg");
  ASSERT_TRUE(later);
  // Installing again replaces the first placeholders before the maker runs, and gives p a value
  // for the calls below.
  p = installPlaceholders(engine, test::manifestPath());
  const auto madeLater = later();
  ASSERT_TRUE(madeLater);
  EXPECT_TRUE(madeLater->pixels == generated->pixels);

  const auto button = resolveSound(assets, *p, "sfx_button", false);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->file, (real.root / "sounds/sfx_button.wav").string());
  const auto music = resolveSound(assets, *p, "game1.mp3", true);
  ASSERT_TRUE(music && music->file);
  // The root has no game2.mp3, so the result carries a function that makes the sound and no file
  // path.
  const auto made = resolveSound(assets, *p, "game2.mp3", true);
  ASSERT_TRUE(made && made->make);
  EXPECT_FALSE(made->file);
  const Bytes bytes = made->make();
  ASSERT_TRUE(bytes);
  // Both sides are dereferenced to compare the bytes themselves; making the same sound twice must
  // give the same data.
  EXPECT_EQ(*bytes, *p->synthesizeSound("game2.mp3", true));
  // A name that leads out of the sounds directory resolves to nothing, though the plain name was
  // found above.
  EXPECT_FALSE(resolveSound(assets, *p, "../sfx_button", false));
  EXPECT_FALSE(resolveSound(assets, *p, "wh_sfx_unknown", false));
}

// Each name is tried with both flags, which shows that a refusal is due to the kind and not to an
// unknown name.
TEST(Placeholders, SoundsAreMadeOnlyForTheirKind) {
  const Placeholders p(test::repositoryManifest());
  EXPECT_TRUE(p.synthesizeSound("wh_sfx_clockbell", false));
  EXPECT_FALSE(p.synthesizeSound("wh_sfx_clockbell", true));
  EXPECT_TRUE(p.synthesizeSound("game3.mp3", true));
  EXPECT_FALSE(p.synthesizeSound("game3.mp3", false));
}
