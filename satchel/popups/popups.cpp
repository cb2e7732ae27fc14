/*
 * Passes the one pop-up table to each kind in turn and builds the module names, number 2 giving
 * "inventorypop_2".
 */
#include "satchel/popups/popups.h"

#include "satchel/popups/kinds.h"

namespace wh {

namespace popups {
std::string moduleName(int number) { return "inventorypop_" + std::to_string(number); }
}  // namespace popups

void registerPopUps() {
  auto& table = popUps();
  popups::addViewers(table);
  popups::addOpeners(table);
  popups::addCombiners(table);
  popups::addCryptex(table);
  popups::addStamps(table);
}

}  // namespace wh
