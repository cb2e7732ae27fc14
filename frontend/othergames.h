#pragma once
// The other-games screen: a carousel of the maker's games. Taps left and right of the middle
// cover step through the list; a tap on the middle cover opens that game's page in the store
// the build is made for. Reached from the main menu, and after the ending without its
// main-menu button (the heads-up display's close button then leads on to the credits).
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/web_links.h"
#include "frontend/over_button.h"
#include "shell/scene.h"

namespace wh {

struct OtherGame {
  std::string_view title;
  std::string_view code;  // names the cover, "images/coverflow_" + code + ".jpg"
  // Store pages; empty until the game is listed there.
  std::string_view apple, amazon, google;
};

// The maker's games in carousel order; the last is this game.
extern const std::array<OtherGame, 7> kOtherGames;

class OtherGames : public Scene {
 public:
  static constexpr double kCoverWidth = 520, kCoverHeight = 320;
  static constexpr double kGap = 50;
  static constexpr double kMoveTime = 800;
  static constexpr double kTiltTime = 500;
  // Input is free again halfway through a move, plus a little.
  static constexpr double kLockTime = kMoveTime / 2 + 50;

  explicit OtherGames(std::span<const OtherGame> games = kOtherGames);

  void cleanUp() override;

  // 1-based index of the middle cover.
  int index() const { return index_; }
  const std::vector<std::shared_ptr<eng::Image>>& covers() const { return covers_; }
  // Null after the ending, when the screen has no main-menu button.
  const OverButton* mainMenuButton() const { return mainMenu_ ? &*mainMenu_ : nullptr; }

 protected:
  void build(eng::Group& group) override;

 private:
  void layOutCovers();
  void showCover();
  void step(int by);
  void openMiddleLink();

  std::vector<OtherGame> games_;
  std::vector<std::shared_ptr<eng::Image>> covers_;
  std::optional<OverButton> mainMenu_;
  int index_ = 1;
};

}  // namespace wh
