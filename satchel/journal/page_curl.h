#pragma once
// The journal's page turn. Over the spread a page scene shows, a leaf carrying the target page's
// picture swings from the outer edge of the book to the spine while the target's other page is
// uncovered beneath it; a shadow falls from the fold onto the uncovered page and a highlight
// lies on the leaf. Everything is laid out each frame from one number: the x of an invisible
// curl driver that two tweens carry from the outer edge to the spine in 1050 ms. The turn holds
// the input lock from its start to its end.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "satchel/journal/journal_page.h"
#include "shell/input_lock.h"

namespace wh::journal {

// Forward turns to the next page (the leaf comes from the right), backward to the previous one.
enum class Turn { Forward, Backward };

// Everything a frame's layout sets, from the curl driver's x.
struct CurlPose {
  double t;               // 1 at the outer edge, 0 at the spine
  double s;               // t in whole units of x
  double fold;            // the page masks' turn
  double leafTurn;        // the leaf's turn, also the highlight mask's
  double halfTurn;        // the shadow's and the highlight's turn
  double leafPictureX;    // the leaf picture's corner inside the leaf
  double shadowAlpha, shadowXScale;
  double highlightAlpha, highlightXScale;
};
CurlPose curlPose(Turn turn, double x);

// The highlight mask's path: the centre of the leaf's picture at each of 66 listed positions of
// the curl driver, one point for each displayed frame of a turn.
inline constexpr int kHighlightPathPoints = 66;
const std::array<eng::Point, kHighlightPathPoints>& highlightPath(Turn turn);

class PageCurl {
 public:
  // The turn layer's pieces, bottom to top (each layer is a group carrying its mask).
  struct Layers {
    std::shared_ptr<eng::Group> turnLayer;
    std::shared_ptr<eng::Group> targetLayer;
    std::shared_ptr<eng::Image> targetPage;
    std::shared_ptr<eng::Group> shadowLayer;
    std::shared_ptr<eng::Image> shadow;
    std::shared_ptr<eng::Group> leafLayer;
    std::shared_ptr<eng::Group> leaf;
    std::shared_ptr<eng::Image> leafPicture;
    std::shared_ptr<eng::Group> highlightLayer;
    std::shared_ptr<eng::Image> highlight;
    std::shared_ptr<eng::Shape> driver;
  };

  // Starts a turn over `scene` onto the target spread: raises the input lock, builds the turn
  // layer above everything in the scene and starts the driver. When the driver reaches the spine
  // the curl lowers the lock, stops, and calls `onEnd`. A curl destroyed midway gives the lock
  // back all the same.
  PageCurl(eng::Group& scene, Turn turn, const Spread& target, std::function<void()> onEnd);
  ~PageCurl();
  PageCurl(const PageCurl&) = delete;
  PageCurl& operator=(const PageCurl&) = delete;

  Turn turn() const { return turn_; }
  bool running() const { return running_; }
  const Layers& layers() const { return layers_; }
  // The point of the highlight path (1 to 66) that the mask shows now.
  int pathPoint() const { return shownPoint_; }

 private:
  void build(const Spread& target);
  void place(double x, int point);
  void onFrame();
  void end();

  Turn turn_;
  Layers layers_;
  std::function<void()> onEnd_;
  bool running_ = false;
  InputLock lock_;
  int nextPoint_ = 1;
  int shownPoint_ = 1;
  eng::ListenerId frameListener_ = 0;
};

}  // namespace wh::journal
