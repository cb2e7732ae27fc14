#include <gtest/gtest.h>

#include <chrono>

#include "engine/placeholder/pictures.h"
#include "engine/placeholder/tests/test_support.h"

using namespace eng::placeholder;
TEST(Speed, All) {
  const auto& m = test::repositoryManifest();
  auto t0 = std::chrono::steady_clock::now();
  size_t n = 0;
  for (const auto& e : m.pictures()) { auto img = synthesizePicture(e, e.name); n += img.rgba.size(); }
  auto t1 = std::chrono::steady_clock::now();
  std::printf("%zu pictures %zu MB in %lld ms\n", m.pictures().size(), n >> 20,
              (long long)std::chrono::duration_cast<std::chrono::milliseconds>(t1 - t0).count());
}
