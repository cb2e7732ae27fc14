#include "satchel/journal/notepad.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/documents.h"

#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/screen.h"

namespace wh::journal {

namespace {
constexpr const char* kBackground = "images/hints_bg.jpg";
constexpr const char* kBrush = "images/brush.png";
constexpr const char* kEraser = "images/eraser.png";
constexpr eng::Point kCentre{480, 320};
constexpr double kCanvasWidth = 1440, kCanvasHeight = 726;
constexpr double kButtonSize = 100;
constexpr double kButtonAlpha = 0.5;

std::filesystem::path savedDrawing() { return std::filesystem::path(documentsDirectory()) / kNotepadFile; }

// The saved drawing is read back as a picture by its file name, so the documents folder is one
// of the places pictures are searched in, after the game's own.
void findPicturesInDocuments() {
  eng::Assets& assets = eng::engine().assets();
  std::vector<std::string> roots = assets.roots();
  if (std::find(roots.begin(), roots.end(), documentsDirectory()) != roots.end()) return;
  roots.push_back(documentsDirectory());
  assets.setRoots(std::move(roots));
}
}  // namespace

Notepad::~Notepad() {
  if (screenListener_ && eng::Engine::hasCurrent()) eng::engine().removeScreenTouch(screenListener_);
}

void Notepad::build(eng::Group& g) {
  auto background = eng::newImageRect(&g, kBackground, kCanvasWidth, kCanvasHeight);
  background->x = kCentre.x;
  background->y = kCentre.y;

  canvas_ = eng::newSnapshot(&g, kCanvasWidth * kNotepadCanvasDensity, kCanvasHeight * kNotepadCanvasDensity);
  canvas_->x = kCentre.x;
  canvas_->y = kCentre.y;
  canvas_->xScale = canvas_->yScale = 1 / kNotepadCanvasDensity;

  const struct {
    double x, y;
    void (Notepad::*press)();
  } buttons[] = {
      {950, 100, &Notepad::useBlackInk},
      {1100, 100, &Notepad::useRedInk},
      {950, 250, &Notepad::useEraser},
      {950, 400, &Notepad::save},
  };
  for (const auto& b : buttons) {
    auto button = eng::newRect(&g, b.x, b.y, kButtonSize, kButtonSize);
    button->tint = {1, 0, 0};
    button->alpha = kButtonAlpha;
    // A press is the button's alone: it leaves no stamp. The drag that follows draws.
    button->onTouch = [this, press = b.press](const eng::TouchEvent& e) {
      if (busy != 0 || e.phase != eng::Phase::Began) return false;
      (this->*press)();
      return true;
    };
  }

  loadSavedDrawing();
  screenListener_ = eng::engine().onScreenTouch([this](const eng::TouchEvent& e) { return onScreenTouch(e); });
}

void Notepad::useBlackInk() {
  mode_ = Mode::Ink;
  ink_ = kBlackInk;
}

void Notepad::useRedInk() {
  mode_ = Mode::Ink;
  ink_ = kRedInk;
}

void Notepad::useEraser() { mode_ = Mode::Erase; }

// Draws whatever the input lock holds: drawing starts nothing that the lock guards.
bool Notepad::onScreenTouch(const eng::TouchEvent& e) {
  if (e.phase != eng::Phase::Began && e.phase != eng::Phase::Moved) return false;
  stamp({e.x, e.y});
  return true;
}

// One stamp per touch event, into the canvas, where it stays in the canvas's own pixels once
// the renderer has drawn it. Stamps keep the size of their picture in design units.
void Notepad::stamp(eng::Point onScreen) {
  eng::Point at;
  if (!canvas_->contentToLocal(onScreen, at)) return;
  const bool ink = mode_ == Mode::Ink;
  auto mark = eng::newImage(&canvas_->canvas(), ink ? kBrush : kEraser, at.x, at.y);
  mark->xScale = mark->yScale = kNotepadCanvasDensity;
  if (ink)
    mark->tint = ink_;
  else
    mark->blend = eng::BlendMode::DstOut;
}

// Writes the part of the canvas that the screen shows, with nothing but the drawing in it.
void Notepad::save() {
  eng::Point topLeft, bottomRight;
  if (!canvas_->contentToLocal({0, 0}, topLeft) || !canvas_->contentToLocal({deviceWidth, deviceHeight}, bottomRight))
    return;
  const double halfW = canvas_->width / 2, halfH = canvas_->height / 2;
  const double left = std::max(-halfW, topLeft.x), right = std::min(halfW, bottomRight.x);
  const double top = std::max(-halfH, topLeft.y), bottom = std::min(halfH, bottomRight.y);
  const bool saved = eng::engine().pictures().saveSnapshot(*canvas_, savedDrawing().string(),
                                                          eng::Rect{left, top, right - left, bottom - top});
  reportSave(kNotepadFile, saved ? 0 : (errno != 0 ? errno : EIO));
}

// The last saved drawing, centred in the canvas. It was saved at the canvas's density, so in the
// canvas's own pixels it keeps its size: on the screen that is kNotepadReloadScale of its pixels.
// A file larger than the canvas can't be a drawing saved from it: it is refused by its header
// before anything is decoded, since a small file can claim a huge picture.
void Notepad::loadSavedDrawing() {
  if (documentsDirectory().empty()) return;
  const eng::PictureHeader header = eng::Documents(documentsDirectory()).readPngHeader(kNotepadFile);
  if (header.status == eng::ReadStatus::missing) return;
  const int maxWidth = int(std::ceil(kCanvasWidth * kNotepadCanvasDensity));
  const int maxHeight = int(std::ceil(kCanvasHeight * kNotepadCanvasDensity));
  if (header.status != eng::ReadStatus::ok) {
    reportDamagedFile(kNotepadFile, header.why);
    return;
  }
  if (header.width > maxWidth || header.height > maxHeight) {
    reportDamagedFile(kNotepadFile, "a picture of " + std::to_string(header.width) + " x " +
                                        std::to_string(header.height) + " pixels, larger than the page's " +
                                        std::to_string(maxWidth) + " x " + std::to_string(maxHeight));
    return;
  }
  findPicturesInDocuments();
  eng::newImage(&canvas_->canvas(), kNotepadFile, 0, 0);
}

}  // namespace wh::journal
