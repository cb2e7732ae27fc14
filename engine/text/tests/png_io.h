#pragma once
// 8-bit greyscale PNG files for the reference images.
#include <string>

#include "engine/text/raster.h"

namespace eng::text::testing {

bool writeGreyPng(const std::string& path, const Bitmap& bitmap);
// False when the file is missing or not an 8-bit greyscale PNG.
bool readGreyPng(const std::string& path, Bitmap& bitmap);

}  // namespace eng::text::testing
