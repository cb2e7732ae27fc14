// What a placeholder background shows of its scene: the hotspots as it was built, in the
// picture's pixels, each a way or a thing, named in the player's language where a name exists.
#include <gtest/gtest.h>

#include "shell/globals.h"
#include "shell/language.h"
#include "world/kit/tests/world_fixture.h"
#include "world/kit/touch_areas.h"
#include "world/kit/world_scene.h"

namespace wh::test {
namespace {

using namespace kit;
using Area = eng::placeholder::TouchArea;

class TouchAreas : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    setDataDirectory(WH_DATA_DIR);
    start();
    settle();
  }
  void TearDown() override {
    shown_.reset();
    WorldFixture::TearDown();
  }
  void show(SceneSpec spec) {
    shown_ = std::make_unique<WorldScene>(std::move(spec));
    eng::engine().stage().insert(shown_->create());
  }
  std::unique_ptr<WorldScene> shown_;
};

SceneSpec square() {
  SceneSpec s;
  s.name = "wh_touchplace";
  s.background = Background::fixed("images/wh_touchplace_bg.jpg");
  s.hotspots = {
      {.w = 200, .h = 100, .x = 100, .y = 300, .claim = Claim::WhenActing,
       .action = walk("wh_artgallery_exterior", "wh_sfx_footsteps")},
      {.w = 80, .h = 40, .x = 600, .y = 200, .claim = Claim::WhenActing, .action = zoom("wh_closeup_clock")},
      {.w = 50, .h = 50, .x = 800, .y = 500, .claim = Claim::WhenActing, .action = showText(3)},
      {.w = 100, .h = 20, .x = 480, .y = 320, .claim = Claim::WhenActing, .action = showText(4), .rotation = 90},
      wholePicture(Claim::Never, showText(5)),
  };
  return s;
}

TEST_F(TouchAreas, AreTheBuiltHotspotsInThePicturesPixels) {
  show(square());
  const auto areas = touchAreasOf("images/wh_touchplace_bg.jpg", 1440, 726);
  ASSERT_EQ(areas.size(), 4u) << "the hotspot over the whole picture is left out";
  // The design space's origin lies at (240, 43) of a full-screen picture.
  EXPECT_EQ(areas[0].kind, Area::Kind::Way);
  EXPECT_EQ(areas[0].box.x, 100 - 100 + 240);
  EXPECT_EQ(areas[0].box.y, 300 - 50 + 43);
  EXPECT_EQ(areas[0].box.w, 200);
  EXPECT_EQ(areas[0].label, "art gallery");
  EXPECT_EQ(areas[1].kind, Area::Kind::Look);
  EXPECT_EQ(areas[1].label, "clock");
  EXPECT_EQ(areas[2].label, "") << "a text leads nowhere: no name";
  EXPECT_EQ(areas[3].box.w, 20) << "turned, it covers its turned box";
  EXPECT_EQ(areas[3].box.h, 100);
  // A picture of half the size: the areas scale with it.
  const auto half = touchAreasOf("images/wh_touchplace_bg.jpg", 720, 363);
  EXPECT_EQ(half[0].box.x, 120);
  EXPECT_EQ(half[0].box.w, 100);
  EXPECT_TRUE(touchAreasOf("images/some_other_bg.jpg", 1440, 726).empty());
}

TEST_F(TouchAreas, NamesComeFromTheGlossaryAndTheItemNames) {
  const struct {
    const char* language;
    const char* scene;
    const char* name;
  } cases[] = {
      {"en", "wh_townsquare2", "town square"},
      {"en", "wh_tattooparlor_exterior", "tattoo parlour"},
      {"en", "wh_closeup_artgalleryowner_talk1", "art gallery owner"},
      {"de", "wh_library_exterior", "Bibliothek"},
      {"de", "wh_policestation_interior", "Polizeiwache"},
      {"ja", "wh_piratemuseum_exterior", "海賊博物館"},
      // Scene words the glossary spells otherwise.
      {"de", "wh_movietheatre_lobby", "Kinofoyer"},
      {"de", "wh_movietheatre_concessions", "Snackbar"},
      {"en", "wh_closeup_movieclerk4", "cinema clerk"},
      {"en", "wh_closeup_movieclerk1a", "cinema clerk"},
      {"de", "wh_closeup_somethingunnamed", "somethingunnamed"},  // no name: the scene's own word
  };
  for (const auto& c : cases) {
    userSettings[setting::kLanguage] = c.language;
    EXPECT_EQ(areaName(c.scene), c.name) << c.language << " " << c.scene;
  }
}

}  // namespace
}  // namespace wh::test
