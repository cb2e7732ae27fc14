#pragma once
// What the renderer offers the game beyond drawing the tree: decoding pictures ahead of use and
// writing pictures to files. Without a renderer (headless runs) the engine's stand-in preloads
// nothing and reports every save as failed.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace eng {

class Snapshot;

class Pictures {
 public:
  virtual ~Pictures() = default;
  // Begins loading a picture (while a scene is built) without waiting for it, so that it is
  // ready by the time it shows, in the middle of a tween, say.
  virtual void preload(std::string_view name) = 0;
  // Writes the snapshot's picture as it stands (with what its canvas has had stamped into it) to
  // a PNG file with transparency. `area` limits it to a part of the snapshot, in the snapshot's
  // own space (origin at its centre). Returns whether the file was written; when it was not,
  // errno says why, and a file that was there before is left as it was.
  virtual bool saveSnapshot(Snapshot& snapshot, const std::string& file,
                            const std::optional<Rect>& area = std::nullopt) = 0;
  // Writes the current frame, as the window shows it, to a PNG file.
  virtual bool saveScreenshot(const std::string& file) = 0;
};

}  // namespace eng
