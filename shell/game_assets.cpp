#include "shell/game_assets.h"

namespace wh {

GameAssets installGameAssets(eng::Engine& engine, const std::string& dataDir) {
  GameAssets out;
  engine.assets().setRoots({dataDir + "/assets"});
  out.placeholders = eng::placeholder::installPlaceholders(engine, dataDir + "/assets/manifest.tsv");
  const eng::Assets* assets = &engine.assets();
  out.sounds = [assets, p = out.placeholders](std::string_view name,
                                              eng::SoundKind kind) -> std::optional<eng::SoundSource> {
    const auto data = eng::placeholder::resolveSound(*assets, *p, name, kind == eng::SoundKind::Stream);
    if (!data) return std::nullopt;
    if (data->file) return eng::SoundSource{std::filesystem::path(*data->file)};
    return eng::SoundSource{data->bytes};
  };
  return out;
}

}  // namespace wh
