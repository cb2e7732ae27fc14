// The fishing shack's two places: the outside with its pipes, their valves drawn small as they
// were left, and the way onto the pier; the inside with the beakers and the tackle box.
#include "world/harbour/shack.h"

#include <cmath>

#include "world/kit/world_scene.h"

namespace wh::harbour::shack {

// The quotient is rounded to the nearest whole quarter turn, halves going away from zero, so any
// angle strictly between -45 and 45 counts as rest. With turned = -1, an angle of 0.3 gives 0 and
// so -1, while 90 gives 1 and -90 gives -1, and both lead back to 0. The angle is not wrapped: 360
// gives 4 and is not rest.
int valveAfterTap(double angle, int turned) {
  const bool atRest = std::lround(angle / 90) == 0;
  return atRest ? turned : 0;
}

namespace {
using namespace kit;

// Every way out of the shack stays by the water: none stops its loop.
const Ambience kWater{sfx::kWater, sfx::kExteriorWater};

// The valves as the pipes close-up draws them, a seventh of the size, in a group of their own.
constexpr double kMiniatureX = 83, kMiniatureY = 225, kMiniatureScale = 0.145;

// A class of its own only because of buildOwn, which draws the valves from their slots; the inside
// needs no more than a table. table() is static because it makes the base class's argument before
// the object itself exists.
class Exterior : public WorldScene {
 public:
  Exterior() : WorldScene(table()) {}

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kExterior;
    s.sprites = {{.sheet = {.path = "images/wh_imagesheet_fishingshackwater.jpg",
                            .frameWidth = 1022,
                            .frameHeight = 254,
                            .numFrames = 16,
                            .sheetWidth = 2048,
                            .sheetHeight = 2048},
                  .time = 1200,
                  .x = 688,
                  .y = 555}};
    s.lights = Lights{.lamps = {{.x = 600, .y = 150, .scale = 1}}};
    s.clouds = Clouds::town(180, 0.4, cloudMask(s.name));
    s.layers = {Layer::Sprites, Layer::Lights, Layer::Clouds, Layer::Own};
    // The pipes' entry has to stay after the door's: that is what lays it over the door where the
    // two overlap.
    s.hotspots = {
        {.w = 500, .h = 600, .x = exterior::kDoor.x, .y = exterior::kDoor.y, .claim = Claim::Never,
         .action = walk(scene::kInterior, sfx::kCreakyWood)},
        {.w = 720, .h = 750, .x = exterior::kPier.x, .y = exterior::kPier.y, .claim = Claim::Never,
         .action = walk(scene::kPier, sfx::kCreakyWood)},
        // Over the door: it takes the touch only while the valves are unsolved; afterwards the
        // door beneath walks in.
        {.w = 200, .h = 200, .x = exterior::kPipes.x, .y = exterior::kPipes.y, .claim = Claim::WhenActing,
         .action = onlyWhile(isNotSet(slot::kValvesSolved), zoom(scene::kPipes))},
        bottomStrip(walk(scene::kTattooStreet, sfx::kStairsDown)),
    };
    s.ambience = {kWater};
    s.mapLocation = map::kExterior;
    return s;
  }

  // Children keep the close-up's own coordinates and the group does the shrinking. The first
  // valve, at (83, 105) there, lands at 83 + 0.145 * 83 = 95 across and 225 + 0.145 * 105 = 240
  // down. The slots are read once, when the scene is built.
  void buildOwn(eng::Group& group) override {
    auto miniature = eng::newGroup(&group);
    miniature->x = kMiniatureX;
    miniature->y = kMiniatureY;
    miniature->xScale = miniature->yScale = kMiniatureScale;
    for (int k = 0; k < kValves; ++k) {
      const Valve& v = kValveTable[size_t(k)];
      auto valve = eng::newImage(miniature.get(), kValvePicture, v.at.x, v.at.y);
      valve->anchorX = kValvePivotX;
      valve->anchorY = kValvePivotY;
      // The flip goes about the anchor, so the pivot stays where it is and only the handle changes
      // sides.
      if (v.mirrored) valve->xScale = -1;
      // A slot holds quarter turns, not degrees: -1 gives -90. The valves' slots must follow
      // kValve1 without a gap, in the order of kValveTable.
      valve->rotation = 90.0 * gameData[slot::kValve1 + k].number();
    }
  }
};

SceneSpec interiorTable() {
  SceneSpec s;
  s.name = scene::kInterior;
  s.background = Background::fixed("images/wh_fishingshack_interior_bg.jpg");
  // The two tackle box pictures exclude each other through kLureTaken and both need the open box,
  // so a closed box shows neither.
  s.overlays = {
      {.picture = "images/wh_fishingshack_interior_bobbers.jpg", .x = interior::kBobbers.x, .y = interior::kBobbers.y,
       .shows = isSet(slot::kValvesSolved)},
      {.picture = "images/wh_fishingshack_interior_tacklebox1.jpg", .x = interior::kTackleBox.x,
       .y = interior::kTackleBox.y, .shows = allOf({isSet(slot::kTackleBoxOpen), isNotSet(slot::kLureTaken)})},
      {.picture = "images/wh_fishingshack_interior_tacklebox2.jpg", .x = interior::kTackleBox.x,
       .y = interior::kTackleBox.y, .shows = allOf({isSet(slot::kTackleBoxOpen), isSet(slot::kLureTaken)})},
  };
  s.layers = {Layer::Overlays};
  // Both exits are used twice, by the lambda that takes them and by the list beside it; a new way
  // out belongs in both.
  const Exit wheels = closeUpExit(scene::kWheels), lure = closeUpExit(scene::kLure);
  const Action tackleBox{[wheels, lure](WorldScene& shack, const Hotspot& spot) {
                           // The slots are read at the tap, not when the table is made. A closed
                           // box leads to the wheels, an open one to the lure, and once the lure
                           // is gone the tap does nothing and says so with false.
                           if (!gameData[slot::kTackleBoxOpen].truthy()) return shack.take(wheels, spot.x, spot.y);
                           if (!gameData[slot::kLureTaken].truthy()) return shack.take(lure, spot.x, spot.y);
                           return false;
                         },
                         {wheels, lure}};
  s.hotspots = {
      {.w = 270, .h = 220, .x = interior::kBobbers.x, .y = interior::kBobbers.y, .claim = Claim::WhenActing,
       .action = zoom(scene::kBobbers)},
      {.w = 280, .h = 200, .x = interior::kTackleBox.x, .y = interior::kTackleBox.y, .claim = Claim::WhenActing,
       .action = tackleBox},
      bottomStrip(walk(scene::kExterior, sfx::kFootstepsInterior)),
  };
  s.ambience = {{sfx::kWater, sfx::kInteriorWater}};
  s.mapLocation = map::kInterior;
  return s;
}
}  // namespace

// The factories make a new scene at each call, so the outside's valves are read from their slots
// afresh.
void registerShackPlaces() {
  scenes().add(scene::kExterior, [] { return std::make_unique<Exterior>(); });
  scenes().add(scene::kInterior, [] { return std::make_unique<WorldScene>(interiorTable()); });
}

}  // namespace wh::harbour::shack

namespace wh::harbour {
// The places above name close-ups that they do not register themselves, such as kPipes and
// kWheels, so the parts have to be registered together.
void registerShackScenes() {
  shack::registerShackPlaces();
  shack::registerPipeScenes();
  shack::registerTackleScenes();
  shack::registerPierScenes();
}
}  // namespace wh::harbour
