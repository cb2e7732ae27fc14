// The slot table: one row per gameData slot, one name per slot, a new-game value of the row's kind,
// and the checks a save file's values must pass to be kept.
#include "shell/slot_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "shell/game_slots.h"
#include "shell/globals.h"

namespace wh {
namespace {

// Any kind other than flag or number is held to text, so a kind added to SlotKind needs its own
// branch here or its new-game value will be tested as text.
bool ofKind(const Value& v, SlotKind k) {
  return k == SlotKind::flag ? v.isBool() : k == SlotKind::number ? v.isNumber() : v.isText();
}

// The size is asserted, not just expected, because a missing or extra row would shift the
// numbering that the loop goes on to compare.
TEST(SlotTable, EverySlotHasOneRowOneNameAndANewGameValueOfItsKind) {
  const auto& table = slotTable();
  ASSERT_EQ(table.size(), size_t(slot::kCount));
  std::map<std::string, int> byName;
  for (size_t i = 0; i < table.size(); ++i) {
    const SlotRow& row = table[i];
    SCOPED_TRACE(row.name);
    // Slots count from 1 and the vector from 0, so slot 273 must sit at index 272.
    // TheTownsIndexingSlotsAreCheckedOnLoad looks rows up as slot - 1 and depends on this.
    EXPECT_EQ(row.number, int(i) + 1);
    ASSERT_NE(row.name, nullptr);
    // The leading letter also keeps a name apart from a written number, since slotNamed takes
    // both.
    EXPECT_EQ(row.name[0], 'k');
    // emplace leaves the first entry alone when the name is taken, so a duplicate gives fresh ==
    // false with at on the earlier row, and the message can show both numbers.
    const auto [at, fresh] = byName.emplace(row.name, row.number);
    EXPECT_TRUE(fresh) << row.name << " names both " << at->second << " and " << row.number;
    EXPECT_TRUE(ofKind(row.newGame, row.kind))
        << "slot " << row.number << " starts as \"" << row.newGame.text() << "\", not a " << slotKindName(row.kind);
  }
}

// Compares the compiled constants with the table through slotNamed. The two literal checks also
// pin the numbers themselves: a load puts line n into slot n, so a renumbered slot would read
// another slot's line from saves already written.
TEST(SlotTable, TheNameConstantsAreTheRows) {
  for (const auto& [name, number] : std::map<std::string, int>{{"kClock", slot::kClock},
                                                               {"kMomStage", slot::kMomStage},
                                                               {"kGalleryOwnerStage", slot::kGalleryOwnerStage},
                                                               {"kMailboxOpen", slot::kMailboxOpen},
                                                               {"kPosterPinned", slot::kPosterPinned}})
    EXPECT_EQ(slotNamed(name), number) << name;
  EXPECT_EQ(slot::kClock, 2);
  EXPECT_EQ(slot::kPosterPinned, 443);
}

TEST(SlotTable, NewGameAndProvisionalListComeFromTheRows) {
  const Slots fresh = defaultGameData();
  // begin and end come from two separate calls, so provisionalGameDataSlots has to return a
  // reference to one lasting list. Returned by value, the iterators would belong to two different
  // containers.
  std::set<int> provisional(provisionalGameDataSlots().begin(), provisionalGameDataSlots().end());
  for (const SlotRow& row : slotTable()) {
    EXPECT_EQ(fresh[row.number], row.newGame) << row.name;
    // count on a set is 0 or 1, so the comparison fails both for a provisional row that the list
    // lacks and for a listed slot whose row is not provisional.
    EXPECT_EQ(provisional.count(row.number), row.provisional ? 1u : 0u) << row.name;
    if (row.region == SlotRegion::unused) {
      EXPECT_FALSE(row.provisional) << row.name;
    }
  }
}

// slotNamed takes an exact name or a plain decimal number from 1 to 443. Both ends are tried with
// their neighbours, 0 and 444. Signs, fractions, leading zeros and the empty string give nullopt
// instead of the nearest slot.
TEST(SlotTable, NamesAndNumbersInScripts) {
  struct Case {
    const char* given;
    std::optional<int> slot;
  };
  for (const Case& c : {Case{"kMomStage", 273}, Case{"273", 273}, Case{"1", 1}, Case{"443", 443},
                        Case{"0", std::nullopt}, Case{"444", std::nullopt}, Case{"00002", std::nullopt},
                        Case{"", std::nullopt}, Case{"kNoSuchSlot", std::nullopt}, Case{"momstage", std::nullopt},
                        Case{"-3", std::nullopt}, Case{"2.0", std::nullopt}})
    EXPECT_EQ(slotNamed(c.given), c.slot) << '"' << c.given << '"';
}

// A small table of one slot of each sort of check, numbered 1 to 11.
std::vector<SlotRow> fixture() {
  // All rows can share the name "k" because these tests reach slots only by number.
  auto row = [](int n, SlotKind k, Value v, bool provisional = false, SlotCheck check = {}) {
    return SlotRow{n, "k", k, std::move(v), SlotRegion::town, provisional, std::move(check), ""};
  };
  using T = SlotCheck::Type;
  // The permutation check sits on row 6 alone but governs rows 6 to 8, which is why 7 and 8 carry
  // none. The steps of row 11 run 80, 140, 200, 260, 320, 380.
  return {
      row(1, SlotKind::flag, false),
      row(2, SlotKind::text, "5:00", false, {T::clock}),
      row(3, SlotKind::number, 0, true),
      row(4, SlotKind::number, 2, false, {T::range, 0, 5, {}}),
      row(5, SlotKind::text, "left", false, {T::among, 0, 0, {"left", "right"}}),
      row(6, SlotKind::number, 1, false, {T::permutation, 1, 3, {}}),
      row(7, SlotKind::number, 2),
      row(8, SlotKind::number, 3),
      row(9, SlotKind::text, ""),
      row(10, SlotKind::number, 7),
      row(11, SlotKind::number, 80, false, {T::steps, 80, 380, {}, 1, 60}),  // a dial's six angles
  };
}

// A refused value is replaced by the row's new-game value; it is not clamped to the nearest
// allowed one. Slot 4 allows 0 to 5 and starts at 2, so "6" loads as 2, not 5.
TEST(SlotTable, ALoadKeepsOnlyWhatTheRowAllows) {
  struct Case {
    int slot;
    const char* line;
    Value kept;  // what the slot holds after the load
  };
  // The kind is read from the line's own look: "12" is a number, so text slot 9 refuses it. Being
  // provisional lifts the kind check but not the limit on size, so slot 3 keeps "plum" yet drops
  // the huge number. In slot 11, 110 lies between 80 and 380 but is 30 past a step, and 440 is on
  // a step but past the end.
  const Case cases[] = {
      {1, "true", true},       {1, "1", false},         {1, "yes", false},
      {2, "7:05", "7:05"},     {2, "4:59", "5:00"},     {2, "10:59", "5:00"},  {2, "705", "5:00"},
      {3, "true", true},       {3, "plum", "plum"},     {3, "4", 4},  // provisional: any kind
      {3, "10000000000000000000000000000000000000000000000000000000000000000", 0},
      {10, "10000000000000000000000000000000000000000000000000000000000000000", 7},
      {10, "-123456789012345678901234567890", 7},       {10, "100001", 7},
      {10, "-12.5", -12.5},    {10, "100000", 100000},  // numbers no slot can mean take the new-game value
      {4, "5", 5},             {4, "0", 0},             {4, "6", 2},           {4, "-1", 2},
      {4, "2.5", 2},           {4, "true", 2},
      {5, "right", "right"},   {5, "up", "left"},       {5, "", "left"},
      {9, "any text", "any text"}, {9, "12", ""},
      {11, "380", 380},        {11, "140", 140},        {11, "80", 80},        {11, "20", 80},
      {11, "110", 80},         {11, "440", 80},         {11, "200.5", 80},     {11, "0", 80},
  };
  for (const Case& c : cases) {
    // Each line starts at its slot's new-game value and just one is replaced, so a wrong result
    // can only come from the line under test. The block in slots 6 to 8 stays a valid 1, 2, 3.
    std::vector<std::string> lines = {"false", "5:00", "0", "2", "left", "1", "2", "3", "", "7", "80"};
    lines[size_t(c.slot - 1)] = c.line;
    const Slots s = slotsFromLines(fixture(), lines);
    EXPECT_EQ(s[c.slot], c.kept) << "slot " << c.slot << " read from \"" << c.line << '"';
  }
}

// Mending just the bad slot could leave a duplicate: for 0, 1, 2, resetting slot 6 to 1 would give
// 1, 1, 2. So one bad value sends all three slots back to 1, 2, 3.
TEST(SlotTable, APermutationFallsBackWhole) {
  struct Case {
    const char *a, *b, *c;
    bool kept;
  };
  for (const Case& c : {Case{"3", "1", "2", true}, Case{"1", "2", "3", true}, Case{"1", "1", "2", false},
                        Case{"1", "2", "4", false}, Case{"0", "1", "2", false}, Case{"1.5", "2", "3", false},
                        Case{"1", "two", "3", false}}) {
    // The three values land in slots 6, 7 and 8. The list ends at slot 9, so slots 10 and 11
    // simply keep their new-game values.
    const Slots s = slotsFromLines(fixture(), {"false", "5:00", "0", "2", "left", c.a, c.b, c.c, ""});
    if (c.kept) {
      EXPECT_EQ(s[6].text(), c.a);
      EXPECT_EQ(s[8].text(), c.c);
    } else {
      EXPECT_EQ(s[6], 1) << c.a << c.b << c.c;
      EXPECT_EQ(s[7], 2) << c.a << c.b << c.c;
      EXPECT_EQ(s[8], 3) << c.a << c.b << c.c;
    }
  }
}

// Rows 2 and 3 have range checks of their own, yet the block check on row 1 decides for all three.
// Slot by slot, 1, 5, 3 would load as 1, 4, 3, a mix of saved and new-game keys; the block gives
// 4, 4, 4.
TEST(SlotTable, ARangeBlockFallsBackWholeWhenAnyOfItFails) {
  using T = SlotCheck::Type;
  auto row = [](int n, Value v, SlotCheck check) {
    return SlotRow{n, "k", SlotKind::number, std::move(v), SlotRegion::coast, false, std::move(check), ""};
  };
  // A code of three keys from 1 to 4 (new game 4, 4, 4), then a slot of its own.
  const std::vector<SlotRow> table = {row(1, 4, {T::rangeBlock, 1, 4, {}, 3}), row(2, 4, {T::range, 1, 4, {}}),
                                      row(3, 4, {T::range, 1, 4, {}}), row(4, 0, {})};
  struct Case {
    std::vector<std::string> lines;
    std::vector<double> kept;
  };
  // The case with two lines shows that a block cut off by the end of the file also falls back
  // whole: its good 1 and 2 are dropped, where single slots would have kept them.
  const Case cases[] = {
      {{"1", "2", "3", "9"}, {1, 2, 3}},  {{"1", "5", "3", "9"}, {4, 4, 4}}, {{"0", "2", "3", "9"}, {4, 4, 4}},
      {{"1", "2", "3.5", "9"}, {4, 4, 4}}, {{"1", "x", "3", "9"}, {4, 4, 4}}, {{"1", "2"}, {4, 4, 4}},
      {{"true", "2", "3", "9"}, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    const Slots s = slotsFromLines(table, c.lines);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s[i + 1], c.kept[size_t(i)]) << "slot " << i + 1 << " of " << c.lines[0];
    // The short case has no line for slot 4, so there is no 9 to look for.
    if (c.lines.size() == 4) {
      EXPECT_EQ(s[4], 9) << "the slot after the block is its own";
    }
  }
}

// The rule of the permutation applied to names: each of a, b and c must appear exactly once over
// the three slots. a, a, b fails although both names are known, since c is missing.
TEST(SlotTable, AnArrangementOfTextsFallsBackWhole) {
  using T = SlotCheck::Type;
  auto row = [](int n, Value v, SlotCheck check = {}) {
    return SlotRow{n, "k", SlotKind::text, std::move(v), SlotRegion::coast, false, std::move(check), ""};
  };
  // Three names laid out in three slots (new game: a, b, c), then a text of its own.
  const std::vector<SlotRow> table = {row(1, "a", {T::arrangement, 0, 0, {"a", "b", "c"}, 3}), row(2, "b"), row(3, "c"),
                                      row(4, "")};
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> kept;
  };
  // Names match by exact capitals, so "A" is refused. "1" is refused as well, as it reads as a
  // number and not a text.
  const Case cases[] = {
      {{"c", "a", "b", "x"}, {"c", "a", "b"}},  {{"a", "a", "b", "x"}, {"a", "b", "c"}},
      {{"a", "b", "d", "x"}, {"a", "b", "c"}},  {{"a", "", "c", "x"}, {"a", "b", "c"}},
      {{"A", "b", "c", "x"}, {"a", "b", "c"}},  {{"a", "b"}, {"a", "b", "c"}},
      {{"1", "b", "c", "x"}, {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    const Slots s = slotsFromLines(table, c.lines);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s[i + 1].text(), c.kept[size_t(i)]) << "slot " << i + 1 << " of " << c.lines[0];
    if (c.lines.size() == 4) {
      EXPECT_EQ(s[4].text(), "x") << "the slot after the block is its own";
    }
  }
}

// Three lines for eleven slots, as in a save with fewer lines than the table has rows. Slot 3
// takes the 7 over its new-game 0; from slot 4 on nothing was read, including the permutation
// block that starts at slot 6.
TEST(SlotTable, SlotsPastTheLastLineKeepTheirNewGameValue) {
  const Slots s = slotsFromLines(fixture(), {"true", "6:10", "7"});
  EXPECT_EQ(s[1], true);
  EXPECT_EQ(s[2], "6:10");
  EXPECT_EQ(s[3], 7);
  EXPECT_EQ(s[4], 2);
  EXPECT_EQ(s[6], 1);
  EXPECT_EQ(s[9], "");
}

// The game's own rows: values that pick a picture, a position or a talk are kept only in range.
TEST(SlotTable, TheTownsIndexingSlotsAreCheckedOnLoad) {
  struct Case {
    int slot;
    const char* line;
    Value kept;
  };
  // Where a line is refused, the expected value is that row's new-game value. Similar slots may
  // differ in limit and start: kBaitStrip1 keeps 7 and falls back to 3, while kBaitStrip5 already
  // refuses 6 and falls back to 2.
  const Case cases[] = {
      {slot::kMomStage, "3", 3},           {slot::kMomStage, "4", 1},           {slot::kMomStage, "0", 1},
      {slot::kTailorStage, "6", 6},        {slot::kTailorStage, "7", 1},        {slot::kGalleryOwnerStage, "5", 5},
      {slot::kBaitStrip1, "7", 7},         {slot::kBaitStrip1, "8", 3},         {slot::kBaitStrip5, "5", 5},
      {slot::kBaitStrip5, "6", 2},         {slot::kPostBox21, "1", 1},          {slot::kPostBox21, "2", 0},
      {slot::kEngineDisc, "middle", "middle"}, {slot::kEngineDisc, "up", "left"}, {slot::kEngineRightLever, "up", "up"},
      {slot::kEngineLeftSlider, "down", "in"}, {slot::kHarpoonStep, "2", 2},    {slot::kHarpoonStep, "3", 0},
      {slot::kCryptexStrip5, "4", 4},      {slot::kCryptexStrip5, "5", 0},      {slot::kStampsSide, "0", 0},
      {slot::kStampsSide, "-1", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // Builds the lines of an untouched new game, one for each row in slot order, so that index
    // slot - 1 is the line to replace and the other slots stay valid.
    for (const SlotRow& row : slotTable()) lines.push_back(row.newGame.text());
    lines[size_t(c.slot - 1)] = c.line;
    EXPECT_EQ(slotsFromLines(slotTable(), lines)[c.slot], c.kept)
        << slotTable()[size_t(c.slot - 1)].name << " read from \"" << c.line << '"';
  }
}

}  // namespace
}  // namespace wh
