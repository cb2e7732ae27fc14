#pragma once
// The game booted headless with the real text tables and a headless audio, the settings
// screens registered and stand-ins for the screens they lead to; the tests touch the screens
// in design coordinates and find their objects by picture and text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/audio/tests/sound_fixtures.h"
#include "frontend/frontend.h"
#include "shell/globals.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "shell/tests/hud_fixture.h"

namespace wh::test {

// A screen the design space maps onto one to one, so drags land on exact design units.
inline constexpr ScreenSize kDesignSized{"design sized", 960, 640, 0, 0, 0, 0};

class SettingsFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    registerFrontEndScenes();
    for (const char* n : {"qvg", "mainmenu", "credits2"}) scenes().add(n, [] { return std::make_unique<Counted>(); });
    // Pictures at the sizes the screens are drawn for; small buttons otherwise.
    eng::engine().assets().setProvider([](std::string_view path) {
      if (path == "images/mainmenu_btn.png") return eng::Size{428, 60};
      if (path == "images/resetpop_bg.png") return eng::Size{856, 302};
      return eng::Size{40, 40};
    });
    const auto button = eng::test::shared(eng::test::makeWav(200));
    audio_ = std::make_unique<eng::HeadlessAudio>(
        [button](std::string_view name, eng::SoundKind) -> std::optional<eng::SoundSource> {
          if (name == "sfx_button" || name == "sfx_other") return eng::SoundSource{button};
          return std::nullopt;
        });
    headless_.engine().addSystemUpdate([this](double now) { audio_->update(now); });
  }
  void TearDown() override { game_.reset(); }

  // Starts the game (with these settings lines, or as a first start) and opens the screen.
  void open(const std::string& scene, const std::string& settings = "", const ScreenSize& screen = kDesignSized) {
    game_.reset();  // one game at a time: a game ending takes the sound with it
    audio_->clearLog();
    if (!settings.empty()) put("userdata.txt", settings);
    game_ = std::make_unique<Game>(testEnvironment(screen, dir_, audio_.get()));
    headless_.frame(2);
    game_->stager().changeScene(scene);
    headless_.frame(2);
    ASSERT_EQ(game_->stager().lastScene(), scene);
    ASSERT_EQ(busy, 0);
  }

  eng::Group& screen() { return game_->stager().currentScene()->group(); }

  // ----- finding objects -----
  template <class T>
  static void collect(const eng::Group& g, std::vector<T*>& out, const std::function<bool(const T&)>& pick) {
    for (const auto& c : g.children()) {
      if (c->kind() == eng::Kind::Group) collect(static_cast<const eng::Group&>(*c), out, pick);
      if (auto* t = dynamic_cast<T*>(c.get()); t && pick(*t)) out.push_back(t);
    }
  }
  std::vector<eng::Image*> pictures(const std::string& path) {
    std::vector<eng::Image*> out;
    collect<eng::Image>(screen(), out, [&](const eng::Image& i) { return i.path == path; });
    return out;
  }
  eng::Image& picture(const std::string& path) {
    auto found = pictures(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return *found.at(0);
  }
  // The picture of that path whose centre stands at (x, y) in its parent.
  eng::Image& pictureAt(const std::string& path, double x, double y) {
    for (eng::Image* i : pictures(path))
      if (i->x == x && i->y == y) return *i;
    ADD_FAILURE() << "no " << path << " at " << x << ", " << y;
    return *pictures(path).at(0);
  }
  std::vector<eng::Text*> texts() {
    std::vector<eng::Text*> out;
    collect<eng::Text>(screen(), out, [](const eng::Text&) { return true; });
    return out;
  }
  // The one text object showing exactly this.
  eng::Text* text(const std::string& shown) {
    eng::Text* found = nullptr;
    for (eng::Text* t : texts())
      if (t->text() == shown) {
        EXPECT_EQ(found, nullptr) << "two texts show " << shown;
        found = t;
      }
    return found;
  }

  // ----- touching, in design coordinates -----
  eng::Point onScreen(double x, double y) { return game_->stager().stagerView->localToContent({x, y}); }
  void tapAt(double x, double y) {
    const eng::Point p = onScreen(x, y);
    headless_.tap(p.x, p.y);
  }
  void touchAt(eng::Phase phase, double x, double y) {
    const eng::Point p = onScreen(x, y);
    headless_.touch(phase, p.x, p.y);
    headless_.frame();
  }
  // Touches down at (x, y), moves through the points, and lets go at the last one.
  void drag(double x, double y, const std::vector<eng::Point>& through) {
    touchAt(eng::Phase::Began, x, y);
    for (const eng::Point& p : through) touchAt(eng::Phase::Moved, p.x, p.y);
    const eng::Point end = through.empty() ? eng::Point{x, y} : through.back();
    touchAt(eng::Phase::Ended, end.x, end.y);
  }

  // The sounds started so far, by name.
  std::vector<eng::AudioEvent> starts(const std::string& sound) const {
    std::vector<eng::AudioEvent> out;
    for (const auto& e : audio_->log())
      if (e.kind == eng::AudioEvent::Kind::Start && e.sound == sound) out.push_back(e);
    return out;
  }

  // A settings file: the story seen, the volumes, the continue scene and the language.
  static std::string settingsLines(const std::string& music, const std::string& effects,
                                   const std::string& language = "en",
                                   const std::string& scene = "wh_library_exterior") {
    return "true\n" + music + "\n" + effects + "\n" + scene + "\n" + language + "\n3\n1\n40\n";
  }
  // The settings file's lines.
  std::vector<std::string> settingsFile() const { return split(file("userdata.txt"), "\n"); }

  std::unique_ptr<eng::HeadlessAudio> audio_;
  std::unique_ptr<Game> game_;
};

}  // namespace wh::test
