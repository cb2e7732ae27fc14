#pragma once
// The benchmark cases, registered in the order the table shows them.
#include <array>

namespace wh::bench {

// The locations with the most pictures and motion built so far.
inline constexpr std::array<const char*, 3> kBusiestLocations = {"wh_library_exterior", "wh_townsquare1",
                                                                 "wh_townsquare2"};

void registerSceneCases();
void registerFrameCases();
void registerTransitionCases();
void registerStartUpCases();
void registerSaveCases();
void registerSoundCases();
void registerTextCases();
void registerMainRoadCases();
void registerMemoryCases();

}  // namespace wh::bench
