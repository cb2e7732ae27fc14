// The check of the whole scene graph on small scene tables, each with one fault of its own, and
// what a scene lists as its ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "world/kit/scene_graph.h"
#include "world/kit/puzzle.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::kit {
namespace {

// A location at a map location with hotspots that take these ways, and its own declared ones.
SceneSpec place(std::string name, int location, std::vector<Action> actions, std::vector<Exit> own = {}) {
  SceneSpec s;
  s.name = std::move(name);
  s.mapLocation = location;
  // Every hotspot gets the same small box at the origin, since these tests read where the actions
  // lead and never touch the scene. The order of the actions is kept, and ways() follows it.
  for (auto& a : actions) s.hotspots.push_back({.w = 10, .h = 10, .x = 0, .y = 0, .claim = Claim::WhenActing, .action = std::move(a)});
  s.exits = std::move(own);
  return s;
}

void add(SceneRegistry& table, const SceneSpec& spec) {
  // The factory keeps its own copy of the spec and copies it again for each scene, so it can be
  // called later and more than once.
  table.add(spec.name, [spec] { return std::make_unique<WorldScene>(spec); });
}

TEST(SceneGraph, AScenesWaysAreItsHotspotsExitsAndItsOwnDeclaredOnes) {
  const auto noWay = [](WorldScene&, const Hotspot&) { return true; };
  const WorldScene scene(place("wh_a", 0,
                               {walk("wh_b", "sfx"), noWay, zoom("wh_closeup_c"),
                                onlyWhile(always(), zoomToTalk("wh_closeup_talk1"))},
                               {talkExit("wh_closeup_talk2", "fade"), changeExit("wh_d")}));
  // Hotspots come first in table order, then the declared exits. Of the four hotspots the plain
  // lambda names no way and adds nothing, while the talk inside onlyWhile is still listed, so
  // three and two make five.
  EXPECT_EQ(scene.ways(), (std::vector<std::string>{"wh_b", "wh_closeup_c", "wh_closeup_talk1", "wh_closeup_talk2", "wh_d"}));
  const auto exits = scene.exits();
  // Stops the test on a wrong count, because the lines below index up to exits[3].
  ASSERT_EQ(exits.size(), 5u);
  EXPECT_EQ(exits[0].kind, Exit::Kind::Walk);
  EXPECT_EQ(exits[0].sound, "sfx");
  EXPECT_EQ(exits[1].effect, "zoomAndFade");
  EXPECT_EQ(exits[2].kind, Exit::Kind::Talk);
  EXPECT_EQ(exits[3].effect, "fade");

  TalkSpec chooses;
  chooses.destination = "wh_a";
  chooses.chosenFrom = {"wh_b", "wh_c"};
  // The scenes a talk chooses from are listed before its destination, although the destination was
  // set first.
  EXPECT_EQ(Talk(chooses).ways(), (std::vector<std::string>{"wh_b", "wh_c", "wh_a"}));

  // A puzzle's way back after its solve is one of its ways; one that stays open has none.
  const Puzzle goesBack{.firstSlot = 1, .parts = 1, .solve = {.flag = 2, .returnTo = "wh_a"}};
  EXPECT_EQ(PuzzleCloseUp(place("wh_closeup_p", 0, {}), goesBack).ways(), std::vector<std::string>{"wh_a"});
  const Puzzle staysOpen{.firstSlot = 1, .parts = 1, .solve = {.flag = 2}};
  EXPECT_TRUE(PuzzleCloseUp(place("wh_closeup_p", 0, {}), staysOpen).ways().empty());
}

struct GraphCase {
  const char* what;
  std::vector<SceneSpec> places;
  std::vector<std::string_view> pending;
  std::vector<std::string_view> conversations;
  std::vector<std::string> faults;
};

class GraphCases : public ::testing::TestWithParam<GraphCase> {};

TEST_P(GraphCases, FindsTheFault) {
  const GraphCase& c = GetParam();
  SceneRegistry table;
  for (const auto& spec : c.places) add(table, spec);
  const std::array<std::string_view, 0> none{};
  // Locations 1, 2 and 3 are the whole map in each case. The spans only view their data, so none
  // and the case must outlive the graph. In each conditional the empty span has a fixed extent of
  // 0 and the other a run-time extent, and the first converts implicitly to the second.
  const SceneGraph graph{&table, c.pending.empty() ? std::span(none) : std::span(c.pending),
                         c.conversations.empty() ? std::span(none) : std::span(c.conversations), {1, 2, 3}};
  // The whole list is compared, so an extra fault, a missing one or a different order fails the
  // case.
  EXPECT_EQ(sceneGraphFaults(graph), c.faults);
}

// While a place is pending, locations that no scene reports raise no fault, so cases below can
// fill part of the map and expect nothing about the rest. The case with an empty pending list
// expects 2 and 3 to be reported.
const std::vector<std::string_view> kLaterPlace = {"wh_later"};

// In the first case wh_c2 and wh_c3, whose names differ only in the last digit, share location 3
// without a fault, while wh_a and wh_b at location 2 further down are reported. The way to
// wh_later is accepted although no scene has that name, because it is pending.
INSTANTIATE_TEST_SUITE_P(
    Tables, GraphCases,
    ::testing::Values(
        GraphCase{"every way leads somewhere and every location is reported",
                  {place("wh_a", 1, {walk("wh_b", ""), zoom("wh_later")}), place("wh_b", 2, {walk("wh_a", "")}),
                   place("wh_c2", 3, {}), place("wh_c3", 3, {})},
                  kLaterPlace,
                  {"wh_b"},
                  {}},
        GraphCase{"a misspelt way, also one declared by the scene's own code",
                  {place("wh_a", 1, {walk("wh_bb", "")}, {talkExit("wh_closeup_nobody")})},
                  kLaterPlace,
                  {},
                  {"wh_a: a way leads to \"wh_bb\", which is no scene",
                   "wh_a: a way leads to \"wh_closeup_nobody\", which is no scene"}},
        GraphCase{"a place built but still pending",
                  {place("wh_later", 1, {})},
                  kLaterPlace,
                  {},
                  {"wh_later: registered, but still on the pending list"}},
        GraphCase{"two places at one location, and one off the map",
                  {place("wh_a", 2, {}), place("wh_b", 2, {}), place("wh_c", 9, {})},
                  kLaterPlace,
                  {},
                  {"map location 2: reported by wh_a and by wh_b", "wh_c: map location 9 is not on the map"}},
        GraphCase{"one place told by two scenes that name it as theirs",
                  {[] {
                     // The helper has no parameter for the shared place, so it is set afterwards.
                     // wh_hall_empty and wh_hall_full name the same place and may share location
                     // 2; wh_hall_other names none and is reported against the first of them.
                     SceneSpec s = place("wh_hall_empty", 2, {});
                     s.place = "wh_hall";
                     return s;
                   }(),
                   [] {
                     SceneSpec s = place("wh_hall_full", 2, {});
                     s.place = "wh_hall";
                     return s;
                   }(),
                   place("wh_hall_other", 2, {})},
                  kLaterPlace,
                  {},
                  {"map location 2: reported by wh_hall_empty and by wh_hall_other"}},
        GraphCase{"nothing pending: every location on the map must be reported",
                  {place("wh_a", 1, {})},
                  {},
                  {},
                  {"map location 2: no place reports it", "map location 3: no place reports it"}},
        GraphCase{"a conversation close-up nobody built or plans",
                  {place("wh_a", 1, {})},
                  kLaterPlace,
                  {"wh_closeup_later", "wh_later"},
                  {"wh_closeup_later: a conversation close-up the scene manager names, neither registered nor pending"}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // Characters other than letters and digits are not accepted in a test name, so spaces,
      // commas and colons become underscores. The cast is needed because isalnum is undefined for
      // a negative char.
      std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

}  // namespace
}  // namespace wh::kit
