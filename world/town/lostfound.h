#pragma once
// The lost-and-found booth beside the police station, the keyhole of its drawer and the open
// drawer with the cryptex.
#include "shell/globals.h"
#include "world/kit/condition.h"

namespace wh::town::lostfound {

namespace slot {
constexpr int kCryptexTaken = 55;
constexpr int kDrawerUnlocked = 56;
constexpr int kDrawerOpeningShown = 263;
}  // namespace slot

// The drawer as the booth and the station's street show it: open with the cryptex once its
// opening has played, open and empty once the cryptex is taken.
inline kit::Condition drawerHoldsCryptex() {
  return kit::allOf({kit::isSet(slot::kDrawerOpeningShown), kit::isSet(slot::kDrawerUnlocked),
                     kit::isNotSet(slot::kCryptexTaken)});
}
inline kit::Condition drawerEmpty() {
  return kit::allOf({kit::isSet(slot::kDrawerOpeningShown), kit::isSet(slot::kDrawerUnlocked),
                     kit::isSet(slot::kCryptexTaken)});
}

void registerLostfoundScenes();

}  // namespace wh::town::lostfound
