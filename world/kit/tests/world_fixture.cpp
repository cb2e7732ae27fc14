#include "world/kit/tests/world_fixture.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/tests/sound_fixtures.h"
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/sound.h"
#include "world/kit/scene_graph.h"

namespace wh::test {

namespace {
constexpr double kSoundMs = 300;

eng::SoundResolver everySound() {
  auto wav = eng::test::shared(eng::test::makeWav(kSoundMs, 8000));
  auto mp3 = eng::test::shared(eng::test::makeMp3({.frames = 40}));
  // The name is ignored, so whatever sound a scene asks for resolves; only the kind chooses
  // between the mp3 and the wav.
  return [wav, mp3](std::string_view, eng::SoundKind kind) -> std::optional<eng::SoundSource> {
    return eng::SoundSource{kind == eng::SoundKind::Stream ? mp3 : wav};
  };
}

// The first match decides, so "mask" anywhere in a name makes the picture full screen; a name that
// matches nothing becomes a square of 40 times retinaMultiplier.
std::optional<eng::Size> pictureSize(std::string_view name) {
  const bool fullScreen = name.find("_bg") != std::string_view::npos || name.find("mask") != std::string_view::npos ||
                          name.find("_ticket.jpg") != std::string_view::npos ||
                          name.find("wh_story_wood") != std::string_view::npos;
  if (fullScreen) return eng::Size{1440, 726};
  if (name.find("continue_btn") != std::string_view::npos) return eng::Size{160, 60};
  return eng::Size{40 * retinaMultiplier, 40 * retinaMultiplier};
}

// Rows "N<tab>flag<tab>text" of a game text file, when the file is there.
void readGameTexts(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string row, flag, text;
    // A row with an empty text is skipped and keeps its earlier value: after "7", tab, "0", tab,
    // nothing is left and the third read fails.
    if (!std::getline(cells, row, '\t') || !std::getline(cells, flag, '\t') || !std::getline(cells, text)) continue;
    // A first cell that is no number reads as 0, which the range test drops, as it drops row 478
    // of a 477-row table.
    const int n = std::atoi(row.c_str());
    if (n >= 1 && size_t(n) <= gametext.size()) gametext[size_t(n - 1)] = {std::atoi(flag.c_str()), text};
  }
}

void useGameTexts() {
  gametext.assign(477, GameTextRow{});
  for (int n = 1; n <= 477; ++n) gametext[size_t(n - 1)] = {0, "Message " + std::to_string(n) + "."};
  gametext[4] = {1, "The time is currently $$$$$ p.m."};
  const std::string dir = std::string(WH_DATA_DIR) + "/texts/";
  readGameTexts(dir + "text_game_en.tsv");
  readGameTexts(dir + "parts/game_en_001-240.tsv");
  readGameTexts(dir + "parts/game_en_241-477.tsv");
  uitext.assign(55, "Interface text");
  uitext[2] = "Continue";
}
}  // namespace

// Clears ways noted before this test, which TearDown() would otherwise report against it.
WorldFixture::WorldFixture() : audio_(everySound()) { kit::forgetUndeclaredWays(); }

void WorldFixture::start(const ScreenSize& screen) {
  build(screen);
  eng::engine().assets().setProvider(pictureSize);
  useGameTexts();
  setUpSound(&audio_);
  stager_->setFootstepPlayer([](std::string_view effect) { playSFX(effect); });
  // start() may run again after a restart; without the flag a second update would advance the
  // audio twice a frame.
  if (!audioRunning_) eng::engine().addSystemUpdate([this](double now) { audio_.update(now); });
  audioRunning_ = true;
  setClockOutput({[](std::string_view effect, double factor) { playSFX(effect, factor); },
                  [](int row) { popText(row); }});
}

void WorldFixture::TearDown() {
  // Every way a test took must be one its scene declares, so the check of the whole scene graph
  // sees it.
  for (const auto& way : kit::undeclaredWays()) ADD_FAILURE() << "a way its scene does not declare: " << way;
  kit::forgetUndeclaredWays();
  setClockOutput({});
  // audio_ dies with the fixture, so the sound code must let go of its address here.
  setUpSound(nullptr);
  HudFixture::TearDown();
}

void WorldFixture::touchDesign(eng::Phase phase, double x, double y) {
  const eng::Point p = stager_->currentView->localToContent({x, y});
  headless_.touch(phase, p.x, p.y);
}

void WorldFixture::tapDesign(double x, double y) {
  touchDesign(eng::Phase::Began, x, y);
  headless_.frame();
  touchDesign(eng::Phase::Ended, x, y);
  headless_.frame();
}

void WorldFixture::pointerAtDesign(double x, double y) {
  const eng::Point p = stager_->currentView->localToContent({x, y});
  headless_.mouseMove(p.x, p.y);
  headless_.frame();
}

void WorldFixture::pressContinue() {
  auto* talk = dynamic_cast<kit::Talk*>(stager_->currentScene());
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_NE(talk, nullptr) << "no talk is shown in " << scene();
  // Waits for both the input lock and the button's fade, for at most 600 frames; after that the
  // tap is sent regardless.
  for (int i = 0; i < 600 && (busy != 0 || talk->button().alpha < 1); ++i) headless_.frame();
  tapDesign(talk->button().x, talk->button().y);
}

void WorldFixture::select(int itemRow) {
  hud_->selectItem(invName(itemRow), eng::TouchEvent{});
}

int WorldFixture::starts(const std::string& sound) const {
  int n = 0;
  for (const auto& e : audio_.log())
    if (e.kind == eng::AudioEvent::Kind::Start && e.sound == sound) ++n;
  return n;
}

// The first loop of that name counts; 0 means none is playing.
int WorldFixture::loopChannel(const std::string& name) const {
  for (const auto& l : current_loops_playing)
    if (l.name == name) return l.channel;
  return 0;
}

std::vector<eng::AudioEvent> WorldFixture::eventsOn(int channel, eng::AudioEvent::Kind kind) const {
  std::vector<eng::AudioEvent> out;
  for (const auto& e : audio_.log())
    if (e.channel == channel && e.kind == kind) out.push_back(e);
  return out;
}

}  // namespace wh::test
