#pragma once
// Shared by the placeholder tests: the repository's manifest, loaded once.
#include <string>

#include "engine/placeholder/manifest.h"

namespace eng::placeholder::test {

inline std::string manifestPath() { return std::string(WH_SOURCE_DIR) + "/assets/manifest.tsv"; }

inline const Manifest& repositoryManifest() {
  static const Manifest m = Manifest::load(manifestPath());
  return m;
}

}  // namespace eng::placeholder::test
