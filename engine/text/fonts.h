#pragma once
// Fonts by family name through fontconfig, opened once with FreeType and kept for the run,
// and the per-code-point fallback chain that lets any text show every script of the game.
#include <ft2build.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include FT_FREETYPE_H

#include "engine/text/units.h"

struct _FcConfig;
struct hb_font_t;

namespace eng::text {

// The family fontconfig is asked for when the game names `gameFamily`: the game's display font
// "Cochin" is not free and is served by a free serif; "native" (and no name) is the system
// font every language but English uses. Other names pass through unchanged.
std::string_view systemFamilyFor(std::string_view gameFamily);

// One face of a font file, shared by every size: each size has its own FT_Size, made active
// before the face is shaped or rasterised at that size.
class FontFace {
 public:
  FontFace(FT_Library library, FaceId id, std::string family, const std::string& file, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FaceId id() const { return id_; }
  const std::string& family() const { return family_; }
  FT_Face ft() const { return face_; }
  bool covers(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }
  void useSize(Fixed26_6 size);
  // The HarfBuzz font of the face at a size, made once and kept with the face (making one
  // reads and checks the face's layout tables, which for a CJK face costs far more than
  // shaping a line); the size is made active, as shaping needs it.
  hb_font_t* shapingFont(Fixed26_6 size, int loadFlags);

  // Vertical metrics at a pixel size (from the font's horizontal header), in pixels;
  // descender is positive below the baseline.
  double ascender(double size) const;
  double descender(double size) const;
  double lineHeight(double size) const;

 private:
  FaceId id_;
  std::string family_;
  FT_Face face_ = nullptr;
  std::map<Fixed26_6, FT_Size> sizes_;
  std::map<Fixed26_6, hb_font_t*> shapingFonts_;
};

class FontLibrary {
 public:
  // Throws std::runtime_error when FreeType or fontconfig cannot start or no font is found.
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face for a family name as the game names it.
  FontFace& resolve(std::string_view gameFamily);
  // Faces to try, in order, for each code point of a paragraph in `language` (a BCP 47 tag
  // such as "ja", or ""): the primary face first, then one face per script family. The
  // language picks which CJK face comes first, so Han characters take Japanese or Chinese forms.
  const std::vector<FontFace*>& fallbackChain(FontFace& primary, std::string_view language);
  const FontFace& face(FaceId id) const { return *faces_.at(id); }

 private:
  FontFace& match(std::string_view family);

  FT_Library library_ = nullptr;
  _FcConfig* config_ = nullptr;
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::map<std::pair<std::string, int>, FontFace*> byFile_;
  std::map<std::string, FontFace*, std::less<>> byFamily_;
  std::map<std::pair<FaceId, std::string>, std::vector<FontFace*>> chains_;
};

}  // namespace eng::text
