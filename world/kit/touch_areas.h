#pragma once
// What a location's placeholder background shows a player who has no artwork to go by: the
// places its hotspots cover, a way elsewhere or a thing to look at, each named in the player's
// language where the game has a name for it (a place or a person of the glossary, an item of the
// satchel), else by the scene it leads to. The areas are those of the scene last built over that
// background, taken from its table, so they cannot drift from the hotspots themselves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/placeholder/pictures.h"
#include "world/kit/hotspot.h"

namespace wh::kit {

// Called as a scene is built over its background.
void noteTouchAreas(const std::string& picture, const std::vector<Hotspot>& hotspots);
// The areas noted for the background, in the pixels of a picture of width x height drawn over
// the whole 1440 x 726 screen (centred at the design centre); none for any other picture.
std::vector<eng::placeholder::TouchArea> touchAreasOf(std::string_view picture, int width, int height);
// The name a player reads on the area of a way to `scene`, in the current language.
std::string areaName(const std::string& scene);

}  // namespace wh::kit
