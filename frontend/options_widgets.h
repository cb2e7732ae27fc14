#pragma once
// Pieces the options and language selection screens share.
#include <memory>
#include <string>

#include "engine/core/display.h"

namespace wh {

namespace settings {
inline constexpr eng::Color kBlack{0, 0, 0};

// The interface rows the two screens show.
namespace row {
inline constexpr int kOptions = 5;
inline constexpr int kResetGame = 6;
inline constexpr int kSelectLanguage = 7;
inline constexpr int kCredits = 8;
inline constexpr int kMusicVolume = 12;
inline constexpr int kEffectsVolume = 14;
inline constexpr int kMainMenu = 15;
inline constexpr int kOk = 16;
inline constexpr int kCancel = 17;
}  // namespace row
}  // namespace settings

// A button area: a highlight picture drawn additively, invisible until pressed, that takes
// touches all the same.
std::shared_ptr<eng::Image> newButtonArea(eng::Group& parent, const std::string& picture, double x, double y);


}  // namespace wh
