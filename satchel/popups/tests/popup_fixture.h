#pragma once
// The game booted headless with the real text tables and the real pop-ups, standing in a room
// whose whole floor is a hotspot, with the satchel raised. The tests tap the satchel icons and
// the pop-up as a player would and read the pop-up's parts, the banner, the sounds and the save
// files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "satchel/popups/popup.h"
#include "satchel/popups/popups.h"
#include "shell/game_assets.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/item_icon.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "shell/tests/hud_fixture.h"

namespace wh::test {

inline constexpr const char* kRoom = "wh_testroom";

class PopUpFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    registerPopUps();
    scenes().add("qvg", [] { return std::make_unique<Counted>(); });
    scenes().add(kRoom, [] { return std::make_unique<Room>(); });
    assets_.install(headless_.engine());
    audio_ = std::make_unique<eng::HeadlessAudio>(assets_.sounds());
    headless_.engine().addSystemUpdate([this](double now) {
      if (audio_) audio_->update(now);
    });
    Room::taps = 0;
  }
  void TearDown() override {
    game_.reset();
    audio_.reset();
  }

  // A new game in the room with these items in the satchel, raised; `setUp` runs on the fresh
  // state before the room is entered (to set slots as earlier play would have).
  void start(const std::vector<int>& rows, const std::function<void()>& setUp = nullptr,
             const std::string& language = "en") {
    if (game_) {  // a second new game in the same test starts from an empty folder
      game_.reset();
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_);
    }
    if (language != "en") put("userdata.txt", "true\n0.7\n1\nwh_library_exterior\n" + language + "\n1\n1\n21\n");
    GameEnvironment env;
    env.width = 960;
    env.height = 640;
    env.dataDir = WH_DATA_DIR;
    env.documentsDir = dir_.string();
    env.audio = audio_.get();
    game_ = std::make_unique<Game>(env);
    headless_.frame(2);
    if (setUp) setUp();
    inv.clear();
    for (int r : rows) inv.push_back(invName(r));
    saveInventory();
    saveGameData();
    game_->stager().changeScene(kRoom);
    headless_.frame(2);
    hud().changeHUDtoGame();
    advance(800);
    hud().raiseInventory();
    advance(400);
    ASSERT_EQ(busy, 0);
    audio_->clearLog();
  }

  Hud& hud() { return game_->hud(); }
  Stager& stager() { return game_->stager(); }
  void advance(double ms) { headless_.advance(ms); }
  double now() const { return eng::engine().now(); }

  // ----- the satchel -----
  int slotOf(int row) const {
    auto it = std::find(inv.begin(), inv.end(), invName(row));
    return it == inv.end() ? -1 : int(it - inv.begin());
  }
  ItemIcon* icon(int row) {
    for (auto& i : hud().icons())
      if (i->name() == invName(row)) return i.get();
    return nullptr;
  }
  // Taps the item's icon in the bar.
  void tapItem(int row) {
    ItemIcon* i = icon(row);
    ASSERT_NE(i, nullptr) << "no icon for row " << row;
    const eng::Point c = i->hitArea->localToContent({0, 0});
    headless_.tap(c.x, c.y);
  }
  // Opens the item's pop-up and waits for its spring-in to end.
  void open(int row) {
    tapItem(row);
    advance(1500);
  }
  // Taps the heads-up display's close button and waits for the pop-up to fade out.
  void close(double wait = 500) {
    const eng::DisplayObject* o = hud().element(Hud::Element::Close);
    const eng::Point c = o->localToContent({o->left() + o->width / 2, o->top() + o->height / 2});
    headless_.tap(c.x, c.y);
    advance(wait);
  }

  // ----- the pop-up -----
  popups::PopUp* popUp() { return dynamic_cast<popups::PopUp*>(stager().openPopUp()); }
  eng::DisplayObject& part(const std::string& name) {
    static eng::Group none;
    popups::PopUp* p = popUp();
    EXPECT_NE(p, nullptr) << "no pop-up is open";
    eng::DisplayObject* obj = p ? p->part(name) : nullptr;
    EXPECT_NE(obj, nullptr) << "no part " << name;
    return obj ? *obj : none;
  }
  // Taps a point of the pop-up, given around its centre.
  void tapPop(double x, double y) {
    const eng::Point p = stager().invPopUpView->localToContent({x, y});
    headless_.tap(p.x, p.y);
  }
  void tapHotArea() { tapPop(0, -40); }

  // Waits `ms` (the input lock still held then), and `margin` more, by when it must be free.
  void expectLockHeldFor(double ms, double margin = 100) {
    advance(ms);
    EXPECT_GT(busy, 0) << "released before " << ms << " ms";
    advance(margin);
    EXPECT_EQ(busy, 0) << "still held after " << ms + margin << " ms";
  }

  // ----- what the player sees and hears -----
  int banner() { return hud().bannerRow(); }
  void clearBanner() { hud().clearText(); }
  int starts(const std::string& sound) const {
    return int(std::count_if(audio_->log().begin(), audio_->log().end(), [&](const eng::AudioEvent& e) {
      return e.kind == eng::AudioEvent::Kind::Start && e.sound == sound;
    }));
  }
  bool looping(const std::string& name) const {
    return std::any_of(current_loops_playing.begin(), current_loops_playing.end(),
                       [&](const LoopRecord& l) { return l.name == name; });
  }
  // A slot as the progress file holds it.
  std::string savedSlot(int slot) {
    std::istringstream in(file("gamedata.txt"));
    std::string line;
    for (int i = 1; std::getline(in, line); ++i)
      if (i == slot) return line;
    return "";
  }
  std::vector<std::string> savedInventory() { return split(file("inventory.txt"), "\n"); }

  GameAssets assets_{WH_DATA_DIR};
  std::unique_ptr<eng::HeadlessAudio> audio_;
  std::unique_ptr<Game> game_;
};

}  // namespace wh::test
