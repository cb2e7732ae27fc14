#pragma once
// Where the game's pictures and sounds come from: real files under the data folder's "assets",
// else placeholders made from the asset manifest.
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/placeholder/placeholders.h"

namespace wh {

struct GameAssets {
  std::shared_ptr<eng::placeholder::Placeholders> placeholders;
  eng::SoundResolver sounds;  // for the audio layer
};

// Points the engine's assets at the data folder and installs the placeholders.
GameAssets installGameAssets(eng::Engine& engine, const std::string& dataDir);

}  // namespace wh
