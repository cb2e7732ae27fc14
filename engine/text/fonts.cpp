/*
 * Finds fonts by family name through fontconfig, opens each face of a font file once with
 * FreeType, and builds ordered fallback lists. A game name is turned into an installed family and
 * then matched; results are cached by family and again by file and index, so two names that lead
 * to the same file share one FontFace. Since a face also serves all sizes, its size must be made
 * active before it is used at that size. The library owns the faces, and its caches hold plain
 * pointers to them.
 */
#include "engine/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <hb-ft.h>
#include FT_SIZES_H

#include <algorithm>
#include <stdexcept>

namespace eng::text {
namespace {

struct FamilyAlias {
  std::string_view gameName;
  std::string_view family;
};

// The one place where game font names become installed families (fonts-noto-core).
constexpr FamilyAlias kFamilyAliases[] = {
    {"Cochin", "Noto Serif"},
    {"native", "Noto Sans"},
    {"", "Noto Sans"},
};

// Fallbacks after the text's own face: Latin (with Vietnamese), Greek and Cyrillic; Arabic
// and Persian; Hebrew. The CJK faces (fonts-noto-cjk) follow, ordered by the paragraph language.
constexpr std::string_view kScriptFallbacks[] = {"Noto Sans", "Noto Sans Arabic", "Noto Sans Hebrew"};

struct CjkFace {
  std::string_view language;
  std::string_view family;
};
// The Chinese face comes first for Han text of no known language; the Korean face also serves
// Hangul.
constexpr CjkFace kCjkFaces[] = {
    {"zh-Hans", "Noto Sans CJK SC"},
    {"ja", "Noto Sans CJK JP"},
    {"ko", "Noto Sans CJK KR"},
};

// Copies the first value, since the pointer belongs to the pattern and dies with it; a missing
// value gives an empty string.
std::string fcString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

}  // namespace

std::string_view systemFamilyFor(std::string_view gameFamily) {
  for (const auto& alias : kFamilyAliases) {
    if (alias.gameName == gameFamily) return alias.family;
  }
  // This view is the caller's own text, so it lives no longer than the argument does.
  return gameFamily;
}

FontFace::FontFace(FT_Library library, FaceId id, std::string family, const std::string& file, int index)
    : id_(id), family_(std::move(family)) {
  // If this throws, the destructor does not run, but nothing has been opened that would need
  // closing.
  if (FT_New_Face(library, file.c_str(), index, &face_) != 0) {
    throw std::runtime_error("cannot open font file " + file);
  }
}

FontFace::~FontFace() {
  // Each shaping font holds a reference to the face, so these go first; otherwise FT_Done_Face
  // would not free it.
  for (auto& [size, font] : shapingFonts_) hb_font_destroy(font);
  FT_Done_Face(face_);  // also frees the sizes
}

void FontFace::useSize(Fixed26_6 size) {
  auto it = sizes_.find(size);
  if (it == sizes_.end()) {
    FT_Size ftSize = nullptr;
    FT_New_Size(face_, &ftSize);
    // A new size is not active by itself, and FT_Set_Char_Size changes the active one, so without
    // this line it would overwrite another size. Resolutions of 0 mean 72 dpi, where a point is a
    // pixel: 1024 in 26.6 units is 16 pixels.
    FT_Activate_Size(ftSize);
    FT_Set_Char_Size(face_, 0, size, 0, 0);
    sizes_.emplace(size, ftSize);
    return;
  }
  FT_Activate_Size(it->second);
}

hb_font_t* FontFace::shapingFont(Fixed26_6 size, int loadFlags) {
  useSize(size);
  auto it = shapingFonts_.find(size);
  if (it == shapingFonts_.end()) {
    // Made while its size is active: the font takes its scale from it. Its glyph advances are
    // read from FreeType at shaping time, with this size active again.
    hb_font_t* font = hb_ft_font_create_referenced(face_);
    hb_ft_font_set_load_flags(font, loadFlags);
    it = shapingFonts_.emplace(size, font).first;
  }
  return it->second;
}

double FontFace::ascender(double size) const { return face_->ascender * size / face_->units_per_EM; }
// FreeType gives the descender as negative below the baseline, hence the sign: -200 of 1000 units
// at 20 pixels gives 4.
double FontFace::descender(double size) const { return -face_->descender * size / face_->units_per_EM; }
double FontFace::lineHeight(double size) const { return face_->height * size / face_->units_per_EM; }

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
  config_ = FcInitLoadConfigAndFonts();
  if (!config_) {
    // A constructor that throws gets no destructor call, so FreeType is closed here.
    FT_Done_FreeType(library_);
    throw std::runtime_error("fontconfig does not start");
  }
}

FontLibrary::~FontLibrary() {
  // The caches go before the faces they point to, and the faces before FreeType, which would
  // otherwise free them first and leave their destructors with dead handles.
  chains_.clear();
  byFamily_.clear();
  byFile_.clear();
  faces_.clear();
  FcConfigDestroy(config_);
  FT_Done_FreeType(library_);
}

FontFace& FontLibrary::match(std::string_view family) {
  if (auto it = byFamily_.find(family); it != byFamily_.end()) return *it->second;

  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // fontconfig needs both substitutions before a match. The match is the closest font, so an
  // unknown family still yields a face, perhaps of another name.
  FcConfigSubstitute(config_, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config_, pattern, &result);
  FcPatternDestroy(pattern);
  if (!found) throw std::runtime_error("no font found for " + name);

  const std::string file = fcString(found, FC_FILE);
  const std::string matchedFamily = fcString(found, FC_FAMILY);
  int index = 0;
  FcPatternGetInteger(found, FC_INDEX, 0, &index);
  FcPatternDestroy(found);
  if (file.empty()) throw std::runtime_error("no font file for " + name);

  // The slot is null the first time. A new face's id is the size of faces_ before it is added,
  // which is its index there, as face() relies on.
  FontFace*& face = byFile_[{file, index}];
  if (!face) {
    faces_.push_back(
        std::make_unique<FontFace>(library_, static_cast<FaceId>(faces_.size()), matchedFamily, file, index));
    face = faces_.back().get();
  }
  byFamily_.emplace(name, face);
  return *face;
}

FontFace& FontLibrary::resolve(std::string_view gameFamily) { return match(systemFamilyFor(gameFamily)); }

const std::vector<FontFace*>& FontLibrary::fallbackChain(FontFace& primary, std::string_view language) {
  auto key = std::make_pair(primary.id(), std::string(language));
  if (auto it = chains_.find(key); it != chains_.end()) return it->second;

  std::vector<FontFace*> chain{&primary};
  auto add = [&chain](FontFace& face) {
    if (std::find(chain.begin(), chain.end(), &face) == chain.end()) chain.push_back(&face);
  };
  for (std::string_view family : kScriptFallbacks) add(match(family));
  // The face of the paragraph's language is added first, then all in table order, with add
  // skipping repeats: "ja" gives JP, SC, KR, and a language not in the table gives SC, JP, KR.
  for (const auto& cjk : kCjkFaces) {
    if (cjk.language == language) add(match(cjk.family));
  }
  for (const auto& cjk : kCjkFaces) add(match(cjk.family));
  // Map entries do not move when others are added, so the returned reference stays valid until the
  // library is destroyed.
  return chains_.emplace(std::move(key), std::move(chain)).first->second;
}

}  // namespace eng::text
