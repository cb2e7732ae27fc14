/*
 * Answers requests for pictures and sounds by trying the asset roots first and the manifest
 * second, and yields an empty result when neither has the name. Sizes come straight from manifest
 * entries, while pixels and WAV bytes are synthesized on request and not kept. The free functions
 * take the assets and the placeholders together and apply that order; the class's own methods look
 * only at the manifest.
 */
#include "engine/placeholder/placeholders.h"

#include <algorithm>
#include <set>

#include "engine/core/engine.h"
#include "engine/placeholder/pictures.h"
#include "engine/placeholder/sounds.h"

namespace eng::placeholder {

std::shared_ptr<Placeholders> Placeholders::load(const std::string& manifestPath) {
  return std::make_shared<Placeholders>(Manifest::load(manifestPath));
}

std::optional<Size> Placeholders::pictureSize(std::string_view name) const {
  const PictureEntry* e = manifest_.picture(name);
  if (!e) return std::nullopt;
  return Size{double(e->width), double(e->height)};
}

std::optional<RgbaImage> Placeholders::picture(std::string_view name, const PictureContext& context) const {
  const PictureEntry* e = manifest_.picture(name);
  if (!e) return std::nullopt;
  // The name asked for goes along with the entry, since one "*" entry can serve many names.
  return synthesizePicture(*e, name, context);
}

bool Placeholders::listsSound(std::string_view name, bool music) const {
  const SoundEntry* e = manifest_.sound(name);
  // Comparing the two booleans puts effects and loops on one side: a Loop asked for with music
  // false gives false == false, so it is listed; with music true it is not.
  return e && (e->kind == SoundKind::Music) == music;
}

std::optional<std::vector<std::byte>> Placeholders::synthesizeSound(std::string_view name, bool music) const {
  if (!listsSound(name, music)) return std::nullopt;
  // The entry can be dereferenced because listsSound has just found it under the same name.
  return synthesizeWav(*manifest_.sound(name));
}

// Copies the manifest once per call; copies of the returned function share that one copy.
Assets::Provider Placeholders::sizeProvider() const {
  // The provider may outlive a copy of this object only through the shared state it holds.
  auto self = std::make_shared<Manifest>(manifest_);
  return [self](std::string_view name) -> std::optional<Size> {
    const PictureEntry* e = self->picture(name);
    if (!e) return std::nullopt;
    return Size{double(e->width), double(e->height)};
  };
}

std::shared_ptr<Placeholders> installPlaceholders(Engine& engine, const std::string& manifestPath) {
  auto p = Placeholders::load(manifestPath);
  // The provider has its own manifest, so sizes keep working even if the caller drops the returned
  // object.
  engine.assets().setProvider(p->sizeProvider());
  return p;
}

std::optional<RgbaImage> placeholderPixels(const Assets& assets, const Placeholders& p, std::string_view name,
                                           const PictureContext& context) {
  if (assets.findFile(name)) return std::nullopt;
  return p.picture(name, context);
}

PixelMaker placeholderMaker(const Assets& assets, std::shared_ptr<const Placeholders> p, std::string_view name,
                            PictureContext context, std::shared_ptr<const LabelWriter> labels) {
  if (assets.findFile(name) || !p->manifest().picture(name)) return nullptr;
  // The context holds a bare pointer, so the lambda below also keeps `labels` to hold the writer
  // alive. Without `labels`, a writer already in the context must outlive the maker, as must its
  // clueBoxes.
  if (labels) context.labels = labels.get();
  return [p = std::move(p), name = std::string(name), context = std::move(context), labels = std::move(labels)] {
    return p->picture(name, context);
  };
}

std::string soundFileName(std::string_view name, bool music) {
  return "sounds/" + std::string(name) + (music ? "" : ".wav");
}

std::optional<SoundData> resolveSound(const Assets& assets, const Placeholders& p, std::string_view name,
                                      bool music) {
  // A name that fails this check gets nothing, even if the manifest lists it.
  if (!isSafeRelativePath(name)) return std::nullopt;
  if (auto file = assets.findFile(soundFileName(name, music))) return SoundData{*file, nullptr};
  if (!p.listsSound(name, music)) return std::nullopt;
  // The entry is copied: the bytes may be made after the manifest is gone.
  return SoundData{std::nullopt, [entry = *p.manifest().sound(name)] {
                     // Each call synthesizes afresh, so a caller that replays the sound should
                     // keep the bytes.
                     return std::make_shared<const std::vector<std::byte>>(synthesizeWav(entry));
                   }};
}

std::vector<std::string> unprovided(const Assets& assets, const Placeholders& p,
                                    const std::vector<std::pair<std::string, bool>>& soundsAsked) {
  // The set sorts and merges: a name missing both as effect and as music appears once.
  std::set<std::string> out(assets.missing().begin(), assets.missing().end());
  for (const auto& [name, music] : soundsAsked)
    if (!assets.findFile(soundFileName(name, music)) && !p.listsSound(name, music)) out.insert(name);
  return {out.begin(), out.end()};
}

std::string describeUnprovided(const Assets& assets, const Placeholders& p,
                               const std::vector<std::pair<std::string, bool>>& soundsAsked) {
  const auto names = unprovided(assets, p, soundsAsked);
  if (names.empty()) return "";
  std::string msg = "no real file and no manifest entry (add it to tools/placeholders/pictures.txt or "
                    "sounds.txt and run tools/placeholders/make_manifest.py):";
  for (const auto& n : names) msg += "\n  " + n;
  return msg;
}

}  // namespace eng::placeholder
