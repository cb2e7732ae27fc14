#include "shell/game_assets.h"

namespace wh {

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
    return eng::SoundSource{data->bytes};
  };
}

void GameAssets::install(eng::Engine& engine) const {
  engine.assets().setRoots({root_});
  engine.assets().setProvider(placeholders_->sizeProvider());
}

std::optional<eng::RgbaImage> GameAssets::placeholderPixels(std::string_view name) const {
  return eng::placeholder::placeholderPixels(*files_, *placeholders_, name);
}

}  // namespace wh
