// Writes placeholder pictures as PNG files, for a person to look at what the game will show:
//   placeholder_png MANIFEST OUTDIR NAME...     (NAME as the game names it, "images/...")
#include <cstdio>
#include <memory>
#include <string>

#include "engine/gl/image_io.h"
#include "engine/placeholder/manifest.h"
#include "engine/placeholder/pictures.h"
#include "engine/placeholder/text_labels.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s MANIFEST OUTDIR NAME...\n", argv[0]);
    return 2;
  }
  try {
    const auto manifest = eng::placeholder::Manifest::load(argv[1]);
    // The words set as the game sets them; without the fonts, in the built-in font.
    std::unique_ptr<eng::placeholder::TextLabels> labels;
    try {
      labels = std::make_unique<eng::placeholder::TextLabels>();
    } catch (const std::exception&) {
    }
    const eng::placeholder::PictureContext context{labels.get(), {}};
    for (int i = 3; i < argc; ++i) {
      const std::string name = argv[i];
      const auto* entry = manifest.picture(name);
      if (!entry) {
        std::fprintf(stderr, "not in the manifest: %s\n", name.c_str());
        return 1;
      }
      std::string file = name.substr(name.rfind('/') + 1);
      file = std::string(argv[2]) + "/" + file.substr(0, file.rfind('.')) + ".png";
      if (!eng::gl::savePng(eng::placeholder::synthesizePicture(*entry, name, context), file)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
      }
      std::printf("%s\n", file.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
