#pragma once
// The town map, the scene "map": a tile for every visited location on a grid of nine columns
// whose rows count upward from the bottom, pictures joining visited neighbours, and a pulsing
// marker on the current location. The player drags the map to look around; it offers no travel
// and changes no state.
#include <memory>
#include <string>

#include "engine/core/display.h"
#include "shell/scene.h"

namespace wh {

namespace townmap {
inline constexpr int kColumns = 9;
inline constexpr double kCellWidth = 160;
inline constexpr double kCellHeight = 112;
// Column from 0 at the left and row from 1 at the bottom of location number n.
int column(int n);
int row(int n);
// The centre of location n's cell in the map layer.
eng::Point cellCentre(int n);
// Whether location n is one of the town's places (and so has a tile picture).
bool hasTile(int n);
std::string tilePicture(int n);
}  // namespace townmap

class TownMap : public Scene {
 public:
  // Stops the marker's pulse.
  void cleanUp() override;

  // The group that holds the tiles, the marker and the links; dragging moves it.
  eng::Group& layer() { return *layer_; }

 protected:
  void build(eng::Group& group) override;

 private:
  struct Box {
    double left, right, top, bottom;
  };
  void buildTiles(Box& box);
  void buildLinks();
  void pulseRing();
  void setPanLimits(const Box& box);
  bool onTouch(const eng::TouchEvent& e);

  std::shared_ptr<eng::Group> layer_;
  std::shared_ptr<eng::Image> ring_;
  bool pulsing_ = false;
  // Offsets of the map layer the drag may reach.
  double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  bool dragging_ = false;
  int dragTouch_ = 0;
  eng::Point grab_;  // the touch point less the layer's offset when the drag began
};

// Adds "map" to the scene table.
void registerMapScenes();

}  // namespace wh
