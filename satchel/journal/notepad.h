#pragma once
// The drawing page "notepad_page1": the player draws with a finger or the mouse in black or red
// ink, erases, and saves the drawing to "notepad_page1.png" in the documents folder, which the
// page draws back into its canvas on the next visit.
#include <memory>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "shell/savefiles.h"
#include "shell/scene.h"

namespace wh::journal {

inline constexpr const char* kNotepadScene = "notepad_page1";
inline constexpr const char* kNotepadFile = kNotepadDrawingFile;
// A saved drawing is drawn back at this scale, of its pixels to design units...
inline constexpr double kNotepadReloadScale = 128.0 / 225.0;
// ...so the canvas holds the inverse in pixels per design unit: a drawing saved from it and drawn
// back at that scale lands exactly where it was drawn, on every screen.
inline constexpr double kNotepadCanvasDensity = 1 / kNotepadReloadScale;

class Notepad : public Scene {
 public:
  enum class Mode { Ink, Erase };
  static constexpr eng::Color kBlackInk{0, 0, 0};
  static constexpr eng::Color kRedInk{1, 0, 0};

  Notepad() = default;
  // The page offers no cleanUp(); its screen-wide touch listener goes with the page.
  ~Notepad() override;

  Mode mode() const { return mode_; }
  const std::shared_ptr<eng::Snapshot>& canvas() const { return canvas_; }

 protected:
  void build(eng::Group& group) override;

 private:
  void useBlackInk();
  void useRedInk();
  void useEraser();
  void save();
  bool onScreenTouch(const eng::TouchEvent& e);
  void stamp(eng::Point onScreen);
  void loadSavedDrawing();

  std::shared_ptr<eng::Snapshot> canvas_;
  Mode mode_ = Mode::Ink;
  eng::Color ink_ = kBlackInk;
  eng::ListenerId screenListener_ = 0;
};

}  // namespace wh::journal
