#pragma once
// What the window needs of a renderer: draw the engine's stage into a drawable of a given size.
// The game's layout is fixed to the screen measured at start-up; a renderer scales that frame
// uniformly into the current drawable and letterboxes it.
namespace eng {

class Engine;

struct Viewport {
  int drawableWidth = 0, drawableHeight = 0;  // pixels of the window now
  double scale = 1;                           // logical pixel to drawable pixel
  double offsetX = 0, offsetY = 0;            // letterbox margins in drawable pixels
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(Engine& engine, const Viewport& viewport) = 0;
};

// Fits a logical frame into a drawable, centred.
Viewport fitViewport(int logicalW, int logicalH, int drawableW, int drawableH);

}  // namespace eng
