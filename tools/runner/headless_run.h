#pragma once
// The game's headless mode: `wrenhollow --headless --script FILE [options]` plays a script
// against the game without a window or a sound device and exits 0 when every line held, 1 at
// the first that did not and 2 for a malformed script (or command line).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/options.h"
#include "engine/platform/platform.h"
#include "shell/startup.h"

namespace wh::runner {

inline constexpr eng::PixelSize kDefaultScreen{1136, 726};
inline constexpr uint64_t kDefaultSeed = 1;

struct HeadlessOptions {
  bool headless = false;                          // --headless
  std::optional<std::filesystem::path> script;    // --script FILE
  std::optional<eng::PixelSize> screen;           // --screen WxH
  std::optional<uint64_t> seed;                   // --seed N
  bool render = false;                            // --render
};

// The rows of the option table that fill `into`; `into` must outlive them.
std::vector<eng::Option> headlessOptions(HeadlessOptions& into);
// Throws eng::OptionError when the options do not go together (a script without --headless,
// --headless without a script).
void checkHeadlessOptions(const HeadlessOptions& options);

// The system a headless run pretends to be: a Linux desktop with the given screen and English
// as its language; it has no pointer to show or hide.
class HeadlessSystem final : public eng::SystemQueries {
 public:
  explicit HeadlessSystem(eng::PixelSize screen) : screen_(screen) {}
  std::string platformName() override { return "Linux"; }
  std::vector<std::string> preferredLocales() override { return {"en"}; }
  eng::PixelSize screenPixels() override { return screen_; }
  double contentScale() override { return 1; }
  void setPointerVisible(bool) override {}

 private:
  eng::PixelSize screen_;
};

// What the game is told about where it runs in a headless run; `platform.documents` must be set.
GameEnvironment headlessEnvironment(const HeadlessOptions& options, const eng::PlatformOptions& platform,
                                    const std::string& dataDir);

// Runs the script of `options` on the game's scenes as registered now. Without --documents the
// save files go to a new empty temporary folder, removed afterwards.
int runHeadless(const HeadlessOptions& options, eng::PlatformOptions platform, const std::string& dataDir,
                std::ostream& out, std::ostream& err);

}  // namespace wh::runner
