#pragma once
// The garage: its street, the workshop and the engine whose controls, worked in the engine
// diagram's order, fill a jar with oil.
namespace wh::town::garage {

namespace slot {
constexpr int kDiagramTaken = 105;  // the engine diagram, the clue
constexpr int kSolved = 200;        // the jar stands full
constexpr int kControls = 201;      // 201 disc, 202 right slider, 203 left slider, 204 right lever
constexpr int kDisc = 201;
constexpr int kRightSlider = 202;
constexpr int kLeftSlider = 203;
constexpr int kRightLever = 204;
constexpr int kJarTaken = 205;
}  // namespace slot

// The controls' parts of the state block, from 1.
namespace part {
constexpr int kDisc = 1;
constexpr int kRightSlider = 2;
constexpr int kLeftSlider = 3;
constexpr int kRightLever = 4;
}  // namespace part

namespace item {
constexpr int kEngineDiagram = 33;
constexpr int kJarOfOil = 42;
}  // namespace item

namespace hint {
constexpr int kEngine = 51;
}

namespace text {
constexpr int kJarTaken = 84;
constexpr int kJarEmpty = 85;
constexpr int kLeftCorner = 86;
}  // namespace text

namespace sfx {
constexpr const char* kDoor = "wh_sfx_openclosedoornobell";
constexpr const char* kShortMove = "wh_sfx_engine_disc1";
constexpr const char* kLongMove = "wh_sfx_engine_disc2";
constexpr const char* kLeftLever = "wh_sfx_engine_leftlever";
constexpr const char* kFillJar = "wh_sfx_engine_filljar";
}  // namespace sfx

namespace scene {
constexpr const char* kExterior = "wh_garage_exterior";
constexpr const char* kInterior = "wh_garage_interior";
constexpr const char* kEngine = "wh_closeup_engine";
}  // namespace scene

}  // namespace wh::town::garage

namespace wh::town {
void registerGarageScenes();
}
