/*
 * Turns the command line into one run of the game without a window. The option rows fill a
 * HeadlessOptions, checkHeadlessOptions then refuses combinations that do not fit, and runHeadless
 * loads the script, gathers what the Runner needs and returns its exit code. The Runner reaches
 * the text shaper, the assets and the optional drawing through callbacks that hold references to
 * locals of runHeadless, so the order in which those locals are declared matters.
 */
#include "tools/runner/headless_run.h"

#include <charconv>
#include <cstdlib>
#include <ostream>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/text/shaper.h"
#include "frontend/web_buttons.h"
#include "shell/game_assets.h"
#include "tools/runner/offscreen_drawing.h"
#include "tools/runner/runner.h"
#include "tools/runner/script.h"

namespace wh::runner {

namespace {

constexpr int kMaxScreenSide = 16384;

// Reads a word made of digits alone. from_chars would take a minus sign, so "-0" would pass as 0
// without the check of the first character. A word such as "12a" stops early, and a value too
// large for long long sets ec; both give nullopt, as does an empty word.
std::optional<long long> wholeNumber(std::string_view s) {
  long long n = 0;
  const char* end = s.data() + s.size();
  auto [stop, ec] = std::from_chars(s.data(), end, n);
  if (s.empty() || s[0] == '-' || ec != std::errc() || stop != end) return std::nullopt;
  return n;
}

eng::PixelSize parseScreen(std::string_view v) {
  const size_t x = v.find('x');
  const auto w = wholeNumber(v.substr(0, x));
  // Without an "x", the width above is read from the whole word and the height stays empty, so
  // "1136" is refused. "1x2x3" is refused too: its height would be "2x3", which is no number.
  const auto h = x == std::string_view::npos ? std::nullopt : wholeNumber(v.substr(x + 1));
  // The range is checked while the values are still long long, so the narrowing to int below
  // cannot cut them.
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxScreenSide || *h > kMaxScreenSide)
    throw eng::OptionError("expected a width and a height in pixels: WxH, such as 1136x726");
  return {int(*w), int(*h)};
}

// A new empty folder for the save files of one run, removed with what it holds at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wrenhollow-run-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable buffer, and
    // `pattern` holds the real path only after this call.
    if (!::mkdtemp(pattern.data()))
      throw std::system_error(errno, std::generic_category(), "temporary documents folder");
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still used it.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::vector<eng::Option> headlessOptions(HeadlessOptions& into) {
  return {
      {"--headless", "", "play a --script without a window or sound (tools/runner/README.md)",
       [&into](std::string_view) { into.headless = true; }},
      {"--script", "FILE", "the script a headless run plays",
       [&into](std::string_view v) {
         if (v.empty()) throw eng::OptionError("expected a file");
         into.script = std::filesystem::path(v);
       }},
      {"--screen", "WxH", "the screen of a headless run in pixels (default 1136x726)",
       [&into](std::string_view v) { into.screen = parseScreen(v); }},
      {"--seed", "N", "the random seed of a headless run (default 1)",
       [&into](std::string_view v) {
         const auto n = wholeNumber(v);
         if (!n) throw eng::OptionError("expected a whole number");
         into.seed = uint64_t(*n);
       }},
      {"--render", "", "draw a headless run off screen, so that its screenshots work",
       [&into](std::string_view) { into.render = true; }},
  };
}

void checkHeadlessOptions(const HeadlessOptions& o) {
  if (o.headless && !o.script) throw eng::OptionError("--headless needs --script FILE");
  // The options stay optional so that one given with its default value still counts as given:
  // "--seed 1" without --headless is refused.
  if (!o.headless && (o.script || o.screen || o.seed || o.render))
    throw eng::OptionError("--script, --screen, --seed and --render go with --headless");
}

GameEnvironment headlessEnvironment(const HeadlessOptions& options, const eng::PlatformOptions& platform,
                                    const std::string& dataDir) {
  HeadlessSystem system(options.screen.value_or(kDefaultScreen));
  return platformEnvironment(eng::Platform(platform, system), dataDir);
}

int runHeadless(const HeadlessOptions& options, eng::PlatformOptions platform, const std::string& dataDir,
                std::ostream& out, std::ostream& err) {
  Script script;
  // The script is read before anything is set up, so a malformed one ends with 2 and leaves no
  // temporary folder behind.
  try {
    script = loadScript(options.script.value_or(""));
  } catch (const ScriptError& e) {
    err << e.what();
    return 2;
  }
  // Locals are destroyed in reverse order, so the folder declared here outlasts the runner below
  // and is removed only after the game is down. It stays empty when a documents folder was given.
  std::optional<TemporaryFolder> documents;
  if (!platform.documents) platform.documents = documents.emplace().path();

  eng::text::Shaper shaper;
  const GameAssets assets(dataDir);
  // Web links are recorded, never opened.
  eng::RecordingBrowser browser;
  setWebBrowser(&browser);
  RunnerConfig config;
  config.environment = headlessEnvironment(options, platform, dataDir);
  config.seed = options.seed.value_or(kDefaultSeed);
  config.sounds = assets.sounds();
  // Must be declared before the runner: ~Runner stops the game and calls retireEngine, which still
  // uses the drawing.
  std::optional<OffscreenDrawing> drawing;
  if (options.render) {
    try {
      drawing.emplace(config.environment, shaper, assets);
    } catch (const std::exception& e) {
      err << "wrenhollow: no offscreen renderer: " << e.what() << "\n";
      return 2;
    }
    // The engine argument can be ignored, because prepareEngine attaches the drawing to each
    // engine the runner boots.
    config.screenshot = [&drawing](eng::Engine&, const std::string& file) { return drawing->screenshot(file); };
    config.retireEngine = [&drawing](eng::Engine&) { drawing->detach(); };
  }
  config.prepareEngine = [&](eng::Engine& engine) {
    engine.setTextShaper(&shaper);
    assets.install(engine);
    if (drawing) drawing->attach(engine);
  };
  Runner runner(std::move(config));
  const int result = runner.run(script, out, err);
  setWebBrowser(nullptr);
  return result;
}

}  // namespace wh::runner
