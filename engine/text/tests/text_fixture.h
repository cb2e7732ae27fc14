#pragma once
// One shaper for a whole test program: fonts and break iterators are slow to open and the
// headless backend shares one the same way.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/text/layout.h"
#include "engine/text/shaper.h"

namespace eng::text::testing {

inline Shaper& sharedShaper() {
  static Shaper shaper;
  return shaper;
}

inline TextStyle style(std::string font, double size, double wrapWidth = 0, TextAlign align = TextAlign::Left) {
  TextStyle s;
  s.font = std::move(font);
  s.size = size;
  s.wrapWidth = wrapWidth;
  s.align = align;
  return s;
}

inline const Layout& layoutOrFail(const ShapedText& shaped) {
  const Layout* layout = layoutOf(shaped);
  if (!layout) throw std::runtime_error("shaped text has no layout");
  return *layout;
}

}  // namespace eng::text::testing
