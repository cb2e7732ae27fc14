#pragma once
namespace wh {
// The harbour quarter's scenes: each place adds its registration here.
void registerHarbourScenes();
}  // namespace wh
