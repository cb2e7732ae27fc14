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

// No fonts: the built-in font writes the labels.
std::unique_ptr<eng::placeholder::TextLabels> makeLabels() {
  try {
    return std::make_unique<eng::placeholder::TextLabels>();
  } catch (const std::exception&) {
    return nullptr;
  }
}
}  // namespace

void setTouchAreaSource(TouchAreaSource source) { touchAreas() = std::move(source); }

GameAssets::GameAssets(const std::string& dataDir)
    : root_(dataDir + "/assets"),
      placeholders_(eng::placeholder::Placeholders::load(root_ + "/manifest.tsv")),
      files_(std::make_shared<eng::Assets>()) {
  files_->setRoots({root_});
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
  if (!labelsMade_.valid() && !labelsAsked_ && !std::filesystem::is_directory(root_ + "/images", error))
    labelsMade_ = std::async(std::launch::async, makeLabels);
}

eng::placeholder::TextLabels* GameAssets::labels() const {
  if (!labelsAsked_) {
    labelsAsked_ = true;
    labels_ = labelsMade_.valid() ? labelsMade_.get() : makeLabels();
  }
  return labels_.get();
}

void GameAssets::install(eng::Engine& engine) const {
  engine.assets().setRoots({root_});
  engine.assets().setProvider(placeholders_->sizeProvider());
}

std::optional<eng::RgbaImage> GameAssets::placeholderPixels(std::string_view name) const {
  if (files_->findFile(name)) return std::nullopt;  // a real picture: nothing to make
  eng::placeholder::PictureContext context;
  if (eng::placeholder::TextLabels* labels = this->labels()) {
    std::string tag = userSettings[setting::kLanguage].text();
    std::replace(tag.begin(), tag.end(), '_', '-');
    labels->setReaderLanguage(tag);
    context.labels = labels;
  }
  if (touchAreas())
    if (const auto size = placeholders_->pictureSize(name))
      context.areas = touchAreas()(name, int(size->width), int(size->height));
  return eng::placeholder::placeholderPixels(*files_, *placeholders_, name, context);
}

}  // namespace wh
