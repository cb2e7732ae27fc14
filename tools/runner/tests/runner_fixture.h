#pragma once
// A tiny game of stand-in scenes for the runner's tests: a splash that stays, a touch pad that
// records every touch in design space, a location, a close-up, a three-line conversation, scenes
// that hold the input or write on their way out, and one that draws a random number. Every
// picture is 40 x 40 at 1x, so the heads-up display's buttons can be hit, and every sound exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shell/tests/shell_fixture.h"
#include "tools/runner/runner.h"
#include "tools/runner/script.h"

namespace wh::runner::test {

struct RecordedTouch {
  eng::Phase phase;
  eng::Point design;
};

// What the stand-in scenes saw.
struct StandIns {
  static inline std::vector<RecordedTouch> touches;
  static inline int randomDraw = 0;
  static void registerAll();
};

struct Screen {
  const char* name;
  double width, height, left, top, right, bottom;
};
inline constexpr Screen kDesktop{"desktop", 1136, 726, 0, 0, 0, 0};
inline constexpr Screen kTablet{"tablet", 2048, 1536, 30, 40, 20, 50};
inline constexpr Screen kOldTablet{"4 to 3", 1024, 768, 0, 0, 0, 0};

class RunnerTest : public wh::test::ShellFixture {
 protected:
  void SetUp() override;

  RunnerConfig config(const Screen& screen = kDesktop) const;

  struct Result {
    int code = 0;
    std::string out, err;
  };
  // Runs a script on a new runner and keeps the runner (and its game) for a look afterwards.
  Result run(const std::string& text, const Screen& screen = kDesktop);
  Result run(const std::string& text, RunnerConfig config);
  // Empties the documents folder: the next run is a first start.
  void clearDocuments() const;
  // The state line as the runner writes it after a failure (the line after the message).
  static std::string stateLine(const Result& r);

  std::unique_ptr<Runner> runner_;
};

}  // namespace wh::runner::test
