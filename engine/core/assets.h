#pragma once
// Where pictures come from. The core only needs a picture's size (layout and hit testing); the
// renderer decodes pixels. Real files are searched under the asset roots; a provider can supply
// pictures that have no file (generated placeholders). Every name that resolves to nothing is
// remembered, so a check can list what the game asked for and nobody provides.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class Assets {
 public:
  // Folders searched in order for a file named as the game names it ("images/wh_cloud1.png").
  void setRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }
  const std::vector<std::string>& roots() const { return roots_; }

  // Supplies the size of a picture that has no file; returns nothing when it knows none either.
  using Provider = std::function<std::optional<Size>(std::string_view name)>;
  void setProvider(Provider p) { provider_ = std::move(p); }

  // The file that holds the picture or sound, if any.
  std::optional<std::string> findFile(std::string_view name) const;
  // The picture's size in pixels; 0 x 0 (and recorded as missing) when nothing provides it.
  Size imageSize(std::string_view name);

  const std::set<std::string>& missing() const { return missing_; }
  void clearMissing() { missing_.clear(); }
  void noteMissing(std::string_view name) { missing_.emplace(name); }

 private:
  std::vector<std::string> roots_;
  Provider provider_;
  std::set<std::string> missing_;
  std::vector<std::pair<std::string, Size>> cache_;
};

// Reads the pixel size from a PNG or JPEG file's header without decoding it.
std::optional<Size> readImageSize(const std::string& file);

// A name from the game or a save file is safe as a path below an asset root only when it is
// relative and has no "..", backslash or empty component.
bool isSafeRelativePath(std::string_view name);

}  // namespace eng
