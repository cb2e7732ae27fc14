/*
 * Checks the command-line option parser on two kinds of table: a small one built by Extra, and the
 * one platformOptions builds over a PlatformOptions. The handlers in a table write into the struct
 * it was made from, so a test builds the struct, takes its table, runs parseOptions and then reads
 * the fields. Bad input surfaces as an OptionError, which errorOf turns into text so that lists of
 * cases can be compared by exact message.
 */
#include "engine/platform/options.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/platform.h"

namespace eng {
namespace {

using Args = std::vector<std::string_view>;

// The kind of table a later part of the program adds: a flag and a checked number.
struct Extra {
  bool headless = false;
  int seed = 0;
  // The handlers capture this, so the table must not outlive the Extra it came from, and values go
  // to that very object, not to a copy of it.
  std::vector<Option> table() {
    return {
        {"--headless", "", "run without a window", [this](std::string_view) { headless = true; }},
        {"--seed", "N", "random seed", [this](std::string_view v) {
           // The empty check is needed because find_first_not_of gives npos for an empty value,
           // which would then reach std::stoi and throw something other than an OptionError.
           if (v.empty() || v.find_first_not_of("0123456789") != v.npos) {
             throw OptionError("expected a whole number");
           }
           seed = std::stoi(std::string(v));
         }}};
  }
};

// Gives the OptionError's text, or an empty string when parsing succeeds. Other exceptions pass
// through and fail the test.
std::string errorOf(const Args& args, std::span<const Option> table) {
  try {
    parseOptions(args, table);
  } catch (const OptionError& e) {
    return e.what();
  }
  return "";
}

TEST(Options, TableOfFlagsAndValues) {
  Extra extra;
  std::vector<Option> table = extra.table();
  parseOptions(Args{"--seed", "4", "--headless", "--seed", "17"}, table);
  EXPECT_TRUE(extra.headless);
  EXPECT_EQ(extra.seed, 17) << "a repeated option: the last one wins";

  // The first entry is the program's name and is skipped; parsed as an option it would be refused
  // as unknown.
  const char* argv[] = {"wrenhollow", "--seed", "3"};
  parseOptions(3, argv, table);
  EXPECT_EQ(extra.seed, 3);
  parseOptions(0, nullptr, table);  // no arguments at all
}

TEST(Options, ErrorsNameTheOptionAndWhatWasExpected) {
  Extra extra;
  std::vector<Option> table = extra.table();
  // A handler's own text gets the option and the quoted value put in front, while a missing value
  // is reported with the value name from the table. "--seed=4" is looked up whole: the parser
  // doesn't split at the equals sign.
  struct Case {
    Args args;
    const char* message;
  } cases[] = {
      {{"--sed", "4"}, "unknown option \"--sed\""},
      {{"game.lua"}, "unknown option \"game.lua\""},
      {{"--seed"}, "--seed needs a value: N"},
      {{"--seed", "x"}, "--seed \"x\": expected a whole number"},
      {{"--seed=4"}, "unknown option \"--seed=4\""},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.args, table), c.message);
}

TEST(Options, UsageListsEveryOption) {
  Extra extra;
  std::vector<Option> table = extra.table();
  // The help text lines up two spaces after the longest left part: "--headless" has 10 characters,
  // so "--seed N" with 8 is followed by four spaces.
  EXPECT_EQ(optionUsage(table),
            "  --headless  run without a window\n"
            "  --seed N    random seed\n");
}

TEST(PlatformOptions, ValuesFillTheSettings) {
  PlatformOptions o;
  std::vector<Option> table = platformOptions(o);
  parseOptions(Args{"--platform", "mobile", "--insets", "10,20,30,0", "--locale", "pt-BR",
                    "--store", "amazon", "--documents", "/tmp/saves"},
               table);
  EXPECT_EQ(o.device, DeviceKind::Mobile);
  EXPECT_EQ(o.insets, (Insets{10, 20, 30, 0}));
  EXPECT_EQ(o.locale, "pt-BR");
  EXPECT_EQ(o.store, AppStore::Amazon);
  EXPECT_EQ(o.documents, std::filesystem::path("/tmp/saves"));

  PlatformOptions defaults;
  std::vector<Option> none = platformOptions(defaults);
  parseOptions(Args{}, none);
  EXPECT_FALSE(defaults.device);
  EXPECT_EQ(defaults.insets, Insets{});
  EXPECT_FALSE(defaults.locale);
  EXPECT_EQ(defaults.store, AppStore::None);
  EXPECT_FALSE(defaults.documents);
}

TEST(PlatformOptions, MalformedValuesAreRefused) {
  PlatformOptions o;
  std::vector<Option> table = platformOptions(o);
  // Shared by seven cases: too few numbers, too many, an empty one, a negative one, trailing text,
  // a leading space and a number too large.
  const char* insets = "expected four whole numbers of pixels, not negative: L,T,R,B";
  struct Case {
    Args args;
    std::string message;
  } cases[] = {
      {{"--platform", "tablet"}, "--platform \"tablet\": expected one of desktop, mobile"},
      {{"--store", "Apple"}, "--store \"Apple\": expected one of none, apple, amazon, google"},
      {{"--insets", "1,2,3"}, std::string("--insets \"1,2,3\": ") + insets},
      {{"--insets", "1,2,3,4,5"}, std::string("--insets \"1,2,3,4,5\": ") + insets},
      {{"--insets", "1,,3,4"}, std::string("--insets \"1,,3,4\": ") + insets},
      {{"--insets", "1,2,3,-4"}, std::string("--insets \"1,2,3,-4\": ") + insets},
      {{"--insets", "1,2,3,4px"}, std::string("--insets \"1,2,3,4px\": ") + insets},
      {{"--insets", " 1,2,3,4"}, std::string("--insets \" 1,2,3,4\": ") + insets},
      {{"--insets", "1,2,3,99999999999"}, std::string("--insets \"1,2,3,99999999999\": ") + insets},
      {{"--locale", "pt BR"}, "--locale \"pt BR\": expected a locale such as en, pt-BR or zh_Hans"},
      {{"--documents", ""}, "--documents \"\": expected a folder"},
      {{"--store"}, "--store needs a value: apple|amazon|google|none"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.args, table), c.message);
}

TEST(PlatformOptions, TablesCombine) {
  PlatformOptions o;
  Extra extra;
  std::vector<Option> table = platformOptions(o);
  std::vector<Option> more = extra.table();
  // The copied entries still write to the objects they captured, so one parse over the joined
  // table fills both o and extra.
  table.insert(table.end(), more.begin(), more.end());
  parseOptions(Args{"--headless", "--store", "google"}, table);
  EXPECT_TRUE(extra.headless);
  EXPECT_EQ(o.store, AppStore::Google);
}

}  // namespace
}  // namespace eng
