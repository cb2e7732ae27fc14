// The town map in the booted game on a screen the design space maps onto one to one, opened
// from a location as the heads-up display's map button opens it.
#include <gtest/gtest.h>

#include <cctype>
#include <tuple>
#include <vector>

#include "engine/placeholder/manifest.h"
#include "frontend/tests/options_fixture.h"
#include "satchel/map/map.h"
#include "shell/savefiles.h"

using namespace wh;
using namespace wh::test;

namespace {

// A picture of the map layer: its file, where it stands in the layer, and -1 when it is mirrored.
using Drawn = std::tuple<std::string, double, double, double>;

class TownMapScreen : public SettingsFixture {
 protected:
  void SetUp() override {
    SettingsFixture::SetUp();
    registerMapScenes();
    scenes().add("wh_townsquare1", [] { return std::make_unique<Counted>(); });
  }

  // From a location, with these places visited and the player at `here`.
  TownMap& openMap(const std::vector<int>& visited, int here) {
    open("wh_townsquare1");
    unlockedMapLocations = visited;
    userSettings[setting::kMapLocation] = here;
    return enterMap();
  }
  // As the map button does: the scene through black, the display in its map state.
  TownMap& enterMap() {
    game_->stager().changeScene("map", "fadetocolor");
    game_->hud().changeHUDfromGameToMap();
    headless_.advance(1500);
    EXPECT_EQ(busy, 0);
    return map();
  }
  TownMap& map() { return dynamic_cast<TownMap&>(*game_->stager().currentScene()); }
  eng::Point offset() { return {map().layer().x, map().layer().y}; }

  std::vector<Drawn> drawn() {
    std::vector<Drawn> out;
    for (const auto& c : map().layer().children())
      if (auto* i = dynamic_cast<eng::Image*>(c.get())) out.emplace_back(i->path, i->x, i->y, i->xScale < 0 ? -1 : 1);
    return out;
  }
  std::vector<Drawn> drawnLike(std::string_view prefix) {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn())
      if (std::get<0>(d).starts_with(prefix)) out.push_back(d);
    return out;
  }
  // The tiles: "images/map_" and a number.
  std::vector<Drawn> tiles() {
    std::vector<Drawn> out;
    for (const Drawn& d : drawnLike("images/map_"))
      if (std::isdigit(static_cast<unsigned char>(std::get<0>(d)[11]))) out.push_back(d);
    return out;
  }
  // Where a layer point shows on screen.
  eng::Point onScreenAt(eng::Point p) { return map().layer().localToContent(p); }

  // A drag that begins at (x, y) and moves by (dx, dy) in ten steps.
  void dragBy(double x, double y, double dx, double dy) {
    std::vector<eng::Point> path;
    for (int i = 1; i <= 10; ++i) path.push_back({x + dx * i / 10, y + dy * i / 10});
    drag(x, y, path);
  }
};

TEST_F(TownMapScreen, ANewGameShowsOneTileAtTheCentreWithTheMarkerAndCannotBeMoved) {
  openMap({21}, 21);
  EXPECT_EQ(tiles(), (std::vector<Drawn>{{"images/map_21.jpg", 320, -336, 1}}));
  const eng::Point tile = onScreenAt({320, -336});
  EXPECT_DOUBLE_EQ(tile.x, 480);
  EXPECT_DOUBLE_EQ(tile.y, 320);
  EXPECT_EQ(drawnLike("images/mapdot"), (std::vector<Drawn>{{"images/mapdot.png", 320, -336, 1}}));
  EXPECT_EQ(drawnLike("images/mapring"), (std::vector<Drawn>{{"images/mapring.png", 319.5, -336.5, 1}}));
  for (const eng::Point d : {eng::Point{-300, 0}, {300, 0}, {0, -250}, {0, 250}, {200, 200}}) {
    dragBy(480, 320, d.x, d.y);
    EXPECT_EQ(offset().x, 160);
    EXPECT_EQ(offset().y, 656);
  }
}

TEST_F(TownMapScreen, TilesStandInTheirCellsCountedFromTheBottomRow) {
  // Number, column x 160 and -112 x row (rows counted upward from 1).
  const struct {
    int n;
    double x, y;
  } cells[] = {{3, 320, -112},    {8, 1120, -112},  {13, 480, -224},   {19, 0, -336},
               {21, 320, -336},   {26, 1120, -336}, {126, 1280, -1568}, {144, 1280, -1792},
               {171, 1280, -2128}, {174, 320, -2240}, {179, 1120, -2240}};
  std::vector<int> visited;
  std::vector<Drawn> expected;
  for (const auto& c : cells) {
    visited.push_back(c.n);
    expected.emplace_back("images/map_" + std::to_string(c.n) + ".jpg", c.x, c.y, 1);
  }
  // A number that names no place (only a damaged save file could hold it) gets no tile.
  visited.insert(visited.begin() + 3, 9);
  openMap(visited, 21);
  EXPECT_EQ(tiles(), expected);  // in the order first visited
}

TEST_F(TownMapScreen, WithNoPlaceLeftInADamagedListTheMarkerStillShowsAndNothingMoves) {
  put("maplocations.txt", "zero\n");
  open("wh_townsquare1");
  ASSERT_TRUE(unlockedMapLocations.empty());
  enterMap();
  EXPECT_TRUE(tiles().empty());
  EXPECT_EQ(drawnLike("images/mapdot"), (std::vector<Drawn>{{"images/mapdot.png", 320, -336, 1}}));
  dragBy(480, 320, -200, -200);
  EXPECT_EQ(offset().x, 160);
  EXPECT_EQ(offset().y, 656);
}

TEST_F(TownMapScreen, LocationsReadBackAsTextAfterARestartGiveTheSameMap) {
  const std::vector<int> visited = {21, 22, 26, 34, 51, 126};
  openMap(visited, 34);
  const auto fromNumbers = drawn();
  game_.reset();

  put("maplocations.txt", "21\n22\n26\n34\n51\n126\n");
  put("userdata.txt", "true\n0.7\n1\nwh_townsquare1\nen\n1\n1\n34\n");
  open("wh_townsquare1");
  ASSERT_EQ(unlockedMapLocations, visited);
  ASSERT_TRUE(userSettings[setting::kMapLocation].isText());
  enterMap();
  EXPECT_EQ(drawn(), fromNumbers);
  EXPECT_EQ(drawnLike("images/map_diagonal").size(), 1u);
  EXPECT_EQ(drawnLike("images/map_special").size(), 3u);
}

TEST_F(TownMapScreen, DiagonalLinksJoinVisitedNeighboursOnTheirSharedCorner) {
  // 65 is not visited, so 55 and 65 stay apart.
  openMap({26, 34, 37, 47, 55, 164, 174}, 26);
  EXPECT_EQ(drawnLike("images/map_diagonal"), (std::vector<Drawn>{
                                                  {"images/map_diagonal.png", 1040, -392, -1},  // 26-34 leans left
                                                  {"images/map_diagonal.png", 80, -616, 1},     // 37-47 leans right
                                                  {"images/map_diagonal.png", 80, -728, -1},    // 47-55 leans left
                                                  {"images/map_diagonal.png", 240, -2184, 1},   // 164-174 right
                                              }));
}

TEST_F(TownMapScreen, EachSpecialConnectorShowsOnceBothOfItsPlacesAreVisited) {
  const struct {
    int a, b;
    const char* picture;
    double x, y;
  } connectors[] = {
      {26, 126, "images/map_special_26_126.png", 1235, -949},
      {77, 121, "images/map_special_77_121.png", 526, -1229},
      {101, 119, "images/map_special_101_119.png", 160, -1456},
      {153, 171, "images/map_special_101_119.png", 1280, -2016},  // cemetery 3 and grave 57 share it
      {22, 51, "images/map_special_22_51.png", 644, -504},
      {30, 37, "images/map_special_30_37.png", 164, -532},
      {22, 26, "images/map_special_22_26.png", 800, -336},
      {3, 102, "images/map_special_3_102.png", 365, -728},
      {14, 32, "images/map_special_14_32.png", 640, -335},
  };
  for (const auto& c : connectors) {
    SCOPED_TRACE(c.picture);
    openMap({21, c.a}, 21);
    EXPECT_TRUE(drawnLike("images/map_special").empty());
    game_.reset();
    openMap({21, c.a, c.b}, 21);
    EXPECT_EQ(drawnLike("images/map_special"), (std::vector<Drawn>{{c.picture, c.x, c.y, 1}}));
    game_.reset();
  }
}

TEST_F(TownMapScreen, TheBasementJoinsTheMuseumHallOnlyOnceTheWayDownHasOpened) {
  openMap({8, 35}, 35);
  EXPECT_TRUE(drawnLike("images/map_special").empty());
  game_->stager().changeScene("wh_townsquare1", "fade");
  headless_.advance(1500);
  gameData[242] = true;
  enterMap();
  EXPECT_EQ(drawnLike("images/map_special"), (std::vector<Drawn>{{"images/map_special_8_35.png", 1083, -280, 1}}));
}

TEST_F(TownMapScreen, EveryPictureTheWholeTownsMapDrawsIsInTheAssetManifest) {
  std::vector<int> everywhere;
  for (int n = 1; n <= kMapCells; ++n)
    if (townmap::hasTile(n)) everywhere.push_back(n);
  ASSERT_EQ(everywhere.size(), 119u);
  open("wh_townsquare1");
  gameData[242] = true;
  unlockedMapLocations = everywhere;
  enterMap();
  EXPECT_EQ(tiles().size(), 119u);
  EXPECT_EQ(drawnLike("images/map_diagonal").size(), 18u);
  EXPECT_EQ(drawnLike("images/map_special").size(), 10u);
  const auto manifest = eng::placeholder::Manifest::load(std::string(WH_DATA_DIR) + "/assets/manifest.tsv");
  for (const Drawn& d : drawn()) EXPECT_TRUE(manifest.picture(std::get<0>(d))) << std::get<0>(d);
}

TEST_F(TownMapScreen, TheMarkerLiesOverTheTilesAndTheLinksOverTheMarker) {
  openMap({22, 26, 34}, 22);
  std::vector<std::string> order;
  for (const auto& c : map().layer().children()) {
    if (auto* i = dynamic_cast<eng::Image*>(c.get()))
      order.push_back(i->path);
    else
      order.push_back(c->isHitTestable && !c->isVisible ? "drag area" : "?");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"images/map_22.jpg", "images/map_26.jpg", "images/map_34.jpg",
                                             "drag area", "images/mapring.png", "images/mapdot.png",
                                             "images/map_diagonal.png", "images/map_special_22_26.png"}));
}

TEST_F(TownMapScreen, DraggingStopsWhereTheTileBoxMeetsThePanWindow) {
  const struct {
    const char* what;
    std::vector<int> visited;
    int here;
    double dx, dy;
    eng::Point offset;
  } cases[] = {
      // The tile box spans columns 2 to 8 and rows 3 to 14; the start offset is (160, 656).
      {"right edge in to x 790", {21, 126}, 21, -3000, 0, {-570, 656}},
      {"never left of the leftmost column", {21, 126}, 21, 3000, 0, {160, 656}},
      {"top edge down to y 10", {21, 126}, 21, 0, 4000, {160, 1634}},
      {"the bottom row already shows", {21, 126}, 21, 0, -3000, {160, 656}},
      // From the top right corner: the start offset is (-800, 1888).
      {"left edge in to x 170", {21, 126}, 126, 3000, 0, {-70, 1888}},
      {"up as far as offset 686", {21, 126}, 126, 0, -3000, {-800, 686}},
      {"686 also when the lowest row is row 2", {13, 126}, 126, 0, -3000, {-800, 686}},
      {"both ways at once", {21, 126}, 126, 3000, -3000, {-70, 686}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openMap(c.visited, c.here);
    dragBy(480, 320, c.dx, c.dy);
    EXPECT_DOUBLE_EQ(offset().x, c.offset.x);
    EXPECT_DOUBLE_EQ(offset().y, c.offset.y);
    game_.reset();
  }
}

TEST_F(TownMapScreen, TheDragFollowsTheFingerFromWhereItTookHold) {
  openMap({21, 126}, 21);
  touchAt(eng::Phase::Began, 500, 300);
  touchAt(eng::Phase::Moved, 450, 380);
  EXPECT_EQ(offset().x, 110);
  EXPECT_EQ(offset().y, 736);
  // Off the map and past the screen's edge the layer keeps the touch.
  touchAt(eng::Phase::Moved, -100, 700);
  EXPECT_EQ(offset().x, -440);
  EXPECT_EQ(offset().y, 1056);
  touchAt(eng::Phase::Ended, -100, 700);
  // A new touch takes hold afresh.
  dragBy(480, 320, 10, 10);
  EXPECT_EQ(offset().x, -430);
  EXPECT_EQ(offset().y, 1066);
}

TEST_F(TownMapScreen, TouchesOffTheMapOrWhileInputIsLockedMoveNothing) {
  openMap({21, 126}, 21);
  // The tile box begins at x 400 on screen: left of it lies only the black background. The
  // touch goes on over the map, where a drag would have room to move.
  dragBy(100, 320, 380, 400);
  EXPECT_EQ(offset().x, 160);
  EXPECT_EQ(offset().y, 656);
  InputLock held = InputLock::take();
  dragBy(480, 320, -100, 100);
  // A touch that began while input was locked is not picked up by its later moves.
  touchAt(eng::Phase::Began, 480, 320);
  held.release();
  touchAt(eng::Phase::Moved, 600, 400);
  touchAt(eng::Phase::Ended, 600, 400);
  EXPECT_EQ(offset().x, 160);
  EXPECT_EQ(offset().y, 656);
}

TEST_F(TownMapScreen, TheRingPulsesUntilCleanUp) {
  open("wh_townsquare1");
  game_->stager().changeScene("map", "fadetocolor");
  const double t0 = headless_.engine().now();  // built now, shown once the black has lifted
  headless_.advance(1500);
  eng::Image& ring = *pictures("images/mapring.png").at(0);
  // One pulse lasts 1800 ms: in by 500, grown by 1800, out between 1250 and 1750; each next
  // pulse begins on the frame the growth ends, so later samples allow a frame's lag a pulse.
  const struct {
    double t, alpha, scale;
  } samples[] = {{1900, 0, 0.1},
                 {2800, 1, 0.1 + 0.9 * 700 / 1500},
                 {3580, 0, 0.1 + 0.9 * 1480 / 1500},
                 {6400, 1, 0.1 + 0.9 * 700 / 1500}};
  for (const auto& s : samples) {
    headless_.advance(t0 + s.t - headless_.engine().now());
    SCOPED_TRACE(s.t);
    EXPECT_NEAR(ring.alpha, s.alpha, 1e-9);
    EXPECT_NEAR(ring.xScale, s.scale, 0.05);
    EXPECT_EQ(ring.yScale, ring.xScale);
  }
  map().cleanUp();
  const double alpha = ring.alpha, scale = ring.xScale;
  headless_.advance(5000);
  EXPECT_EQ(ring.alpha, alpha);
  EXPECT_EQ(ring.xScale, scale);
}

TEST_F(TownMapScreen, TheCloseButtonGoesBackToTheSceneTheMapWasOpenedFrom) {
  open("wh_townsquare1");
  game_->hud().changeHUDtoGame();
  game_->hud().raiseInventory();
  headless_.advance(1000);
  const auto mapButton = game_->hud().centreOf(Hud::Element::Map);
  ASSERT_TRUE(mapButton);
  headless_.tap(mapButton->x, mapButton->y);
  headless_.advance(1500);
  ASSERT_EQ(game_->stager().lastScene(), "map");
  EXPECT_EQ(hudstate, 2);
  EXPECT_EQ(returnScene, "wh_townsquare1");
  EXPECT_EQ(userSettings[setting::kContinueScene], "wh_townsquare1");
  eng::Image* ring = pictures("images/mapring.png").at(0);
  const auto close = game_->hud().centreOf(Hud::Element::Close);
  ASSERT_TRUE(close);
  headless_.tap(close->x, close->y);
  const double alpha = ring->alpha;
  headless_.advance(500);
  EXPECT_EQ(ring->alpha, alpha);  // cleaned up before the change
  headless_.advance(1000);
  EXPECT_EQ(game_->stager().lastScene(), "wh_townsquare1");
  EXPECT_EQ(hudstate, 5);
}

}  // namespace
