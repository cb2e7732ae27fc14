#pragma once
// Names of the userSettings and gameData slots that the shell itself reads and writes. Scenes
// name their own slots beside their code.
namespace wh {

namespace setting {
constexpr int kStorySeen = 1;
constexpr int kMusicVolume = 2;
constexpr int kEffectsVolume = 3;
constexpr int kContinueScene = 4;
constexpr int kLanguage = 5;
constexpr int kJournalPagePosition = 6;
constexpr int kUnread = 7;
constexpr int kMapLocation = 8;
constexpr int kCount = 8;
}  // namespace setting

namespace slot {
constexpr int kClock = 2;
constexpr int kCount = 443;
}  // namespace slot

}  // namespace wh
