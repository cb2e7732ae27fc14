#pragma once
// Picture files like the finished game's, written at run time: the placeholders have no files
// (their pixels are made on demand), so a case that wants the game's real decoding path first
// writes each picture it needs as a file under a folder searched before the game's own assets.
// JPEG pictures get a fine grain over the placeholder so that they compress like painted art
// rather than flat colour.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/placeholder/placeholders.h"

namespace wh::bench {

// Writes every named picture the manifest lists under `root`; returns the files written.
std::vector<std::string> writeRealPictures(const eng::placeholder::Placeholders& placeholders,
                                           const std::vector<std::string>& names, const std::filesystem::path& root);

// The floor of picture loading: each file decoded by SDL2_image (IMG_Load) and nothing more.
void decodeWithSdlImage(const std::vector<std::string>& files);

}  // namespace wh::bench
