#pragma once
// The five kinds of inventory pop-ups; each adds its modules ("inventorypop_N") to the table.
#include "shell/scene.h"

namespace wh::popups {

void addViewers(SceneRegistry& table);
void addOpeners(SceneRegistry& table);
void addCombiners(SceneRegistry& table);
void addCryptex(SceneRegistry& table);
void addStamps(SceneRegistry& table);

std::string moduleName(int number);

}  // namespace wh::popups
