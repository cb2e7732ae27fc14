#pragma once
// The game booted headless with the real text tables, the journal's scenes registered and a
// stand-in location to open the journal from. The heads-up display's buttons are tapped where
// they stand on the screen; every sound asked for is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "satchel/journal/journal_page.h"
#include "satchel/journal/journal_scenes.h"
#include "satchel/journal/page_curl.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "shell/tests/hud_fixture.h"

namespace wh::test {

inline constexpr const char* kLocation = "wh_townsquare1";

class JournalFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    registerJournalScenes();
    for (const char* n : {"qvg", kLocation, "wh_library_exterior"})
      scenes().add(n, [] { return std::make_unique<Counted>(); });
    // Buttons big enough to be hit.
    eng::engine().assets().setProvider([](std::string_view) { return eng::Size{40, 40}; });
  }
  void TearDown() override { game_.reset(); }

  // Starts the game on the save files in the documents folder (a restart when one runs) and
  // walks into the stand-in location with the display in its game state.
  void boot(const ScreenSize& screen = kDesktop) {
    game_.reset();
    game_ = std::make_unique<Game>(testEnvironment(screen, dir_, &audio_));
    headless_.frame(2);
    game_->stager().changeScene(kLocation, "fade");
    game_->hud().changeHUDtoGame();
    settle();
    ASSERT_EQ(scene(), kLocation);
    ASSERT_EQ(busy, 0);
  }
  // Unlocks the pages as the close-ups would have (the files too) and boots on them.
  void bootWith(const std::vector<std::string>& pages, int position) {
    unlockedJournalPages = pages;
    saveUnlockedJournalPages();
    userSettings[setting::kJournalPagePosition] = position;
    saveUserSettings();
    boot();
  }

  // Taps the blank journal in the satchel, as the player opens the journal.
  void openJournal() {
    game_->hud().raiseInventory();
    settle();
    game_->hud().selectItem(invName(1), {eng::Phase::Began});
    settle();
  }
  // Taps a button of the heads-up display at its centre on the screen.
  void tapHud(Hud::Element e) {
    const auto c = game_->hud().centreOf(e);
    ASSERT_TRUE(c) << "the button is not on the screen";
    headless_.tap(c->x, c->y);
  }
  void pressHud(Hud::Element e) {
    const auto c = game_->hud().centreOf(e);
    ASSERT_TRUE(c) << "the button is not on the screen";
    headless_.touch(eng::Phase::Began, c->x, c->y);
    headless_.frame();
    headless_.touch(eng::Phase::Ended, c->x, c->y);
  }
  void settle(double ms = 2000) { headless_.advance(ms); }

  Stager& stager() { return game_->stager(); }
  Hud& hud() { return game_->hud(); }
  const std::string& scene() { return stager().lastScene(); }
  journal::JournalPage& page() {
    auto* p = dynamic_cast<journal::JournalPage*>(stager().currentScene());
    if (!p) throw std::runtime_error("no journal page is shown");
    return *p;
  }
  int journalPosition() const { return userSettings[setting::kJournalPagePosition].integer(); }

  // The page pictures a scene group shows, left then right, with where their corners hang.
  struct ShownPage {
    std::string picture;
    double anchorX, x, y;
  };
  static std::vector<ShownPage> pagesOf(const eng::Group& g) {
    std::vector<ShownPage> out;
    for (const auto& c : g.children())
      if (auto* i = dynamic_cast<const eng::Image*>(c.get()); i && i->path.find("journal_page") != std::string::npos)
        out.push_back({i->path, i->anchorX, i->x, i->y});
    return out;
  }

  // A full-screen picture centred on the design space.
  static void expectFullScreen(const eng::DisplayObject& obj, const std::string& picture) {
    const auto* image = dynamic_cast<const eng::Image*>(&obj);
    ASSERT_NE(image, nullptr) << picture;
    EXPECT_EQ(image->path, picture);
    EXPECT_EQ(image->x, 480);
    EXPECT_EQ(image->y, 320);
    EXPECT_EQ(image->width, 1440);
    EXPECT_EQ(image->height, 726);
  }

  long sounds(std::string_view name) const { return std::count(asked_.begin(), asked_.end(), name); }

  std::vector<std::string> asked_;
  eng::HeadlessAudio audio_{[this](std::string_view name, eng::SoundKind) {
    asked_.emplace_back(name);
    return std::optional<eng::SoundSource>{};
  }};
  std::unique_ptr<Game> game_;
};

}  // namespace wh::test
