#pragma once
// A front-end button: its picture, an over picture above it at opacity 0 that shows while the
// button is pressed and, on desktop screens that track the pointer, while the pointer lies
// strictly inside the picture; and beside it a bracketed caption, "(" + interface row + ")",
// which shows in every language but English because the picture carries English words.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace wh {

struct OverButtonLayout {
  std::string picture, overPicture;
  double x = 0, y = 0;            // the picture's centre
  std::optional<eng::Size> size;  // fixed by the screen's layout; else the picture's own
  int captionRow = 0;             // interface row of the caption
  double captionY = 0;            // the caption's top edge; its left edge is 5 past the picture
};

class OverButton {
 public:
  // `press` runs on a touch that begins while input is free, after the button sound and with
  // the over picture shown. The button keeps every touch from what lies below it.
  OverButton(eng::Group& parent, const OverButtonLayout& layout, std::function<void()> press);

  // Follows the pointer on desktop until stopTracking() or until `owner` goes; only while input
  // is free and `when` (if given) holds.
  void trackPointer(const eng::ObjectPtr& owner, std::function<bool()> when = nullptr);
  void stopTracking();

  std::shared_ptr<eng::Image> picture, over;
  std::shared_ptr<eng::Text> caption;

 private:
  eng::ListenerId tracking_ = 0;
};

}  // namespace wh
