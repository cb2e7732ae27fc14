/*
 * Looks up pictures and sounds by name, using the manifest for whatever has no real file. Engines
 * get the asset folder and the manifest's sizes, the audio layer gets a resolver, and the renderer
 * gets makers that produce pixels later. Files and placeholders are held by shared pointers, so
 * resolver and makers do not depend on this object.
 */
#include "shell/game_assets.h"

#include <algorithm>
#include <filesystem>

#include "shell/globals.h"

namespace wh {

namespace {
TouchAreaSource& touchAreas() {
  static TouchAreaSource source;
  return source;
}
}  // namespace

void setTouchAreaSource(TouchAreaSource source) { touchAreas() = std::move(source); }

// root_ must stay declared before placeholders_, whose initializer already reads it.
GameAssets::GameAssets(const std::string& dataDir)
    : root_(dataDir + "/assets"),
      placeholders_(eng::placeholder::Placeholders::load(root_ + "/manifest.tsv")),
      files_(std::make_shared<eng::Assets>()) {
  files_->setRoots({root_});
  // Captures the two shared pointers and not this, so copies of the resolver stay usable after the
  // object is gone.
  sounds_ = [files = files_, p = placeholders_](std::string_view name,
                                               eng::SoundKind kind) -> std::optional<eng::SoundSource> {
    const auto data = eng::placeholder::resolveSound(*files, *p, name, kind == eng::SoundKind::Stream);
    if (!data) return std::nullopt;
    if (data->file) return eng::SoundSource{std::filesystem::path(*data->file)};
    return eng::SoundSource{eng::SoundMaker(std::move(data->make))};
  };
}

void GameAssets::prepareLabels() {
  std::error_code error;
  // The error code keeps a failed lookup from throwing; it then counts as no picture folder, and
  // loading begins.
  if (!labels_ && !std::filesystem::is_directory(root_ + "/images", error)) labels_ = eng::placeholder::loadTextLabels();
}

const std::shared_ptr<const eng::placeholder::LabelWriter>& GameAssets::labels() const {
  if (!labels_) labels_ = eng::placeholder::loadTextLabels();
  return labels_;
}

void GameAssets::install(eng::Engine& engine) const {
  engine.assets().setRoots({root_});
  engine.assets().setProvider(placeholders_->sizeProvider());
}

eng::PixelMaker GameAssets::placeholderMaker(std::string_view name) const {
  // A real file is looked for below: the renderer asks only for names it found no file of.
  const auto size = placeholders_->pictureSize(name);
  if (!size) return nullptr;
  eng::placeholder::PictureContext context;
  context.language = userSettings[setting::kLanguage].text();
  // Turns a language setting such as "pt_BR" into "pt-BR".
  std::replace(context.language.begin(), context.language.end(), '_', '-');
  if (touchAreas()) context.areas = touchAreas()(name, int(size->width), int(size->height));
  return eng::placeholder::placeholderMaker(*files_, placeholders_, name, std::move(context), labels());
}

// Runs the maker on the calling thread; a name without one gives no image.
std::optional<eng::RgbaImage> GameAssets::placeholderPixels(std::string_view name) const {
  const eng::PixelMaker make = placeholderMaker(name);
  return make ? make() : std::nullopt;
}

}  // namespace wh
