/*
 * Fills a table of mixer function pointers from a library opened at run time, and keeps one
 * finished table per library name behind a mutex.
 */
#include "engine/audio/mixer_library.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>

namespace eng {

namespace {

// Looks up `symbol` in `object` into `function`; false when the library lacks it.
template <class Function>
bool lookUp(void* object, const char* symbol, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(object, symbol));
  return function != nullptr;
}

std::unique_ptr<MixerLibrary> load(const std::string& soname, std::string* why) {
  void* object = SDL_LoadObject(soname.c_str());
  if (!object) {
    if (why) *why = "cannot load " + soname + ": " + SDL_GetError();
    return nullptr;
  }
  auto mix = std::make_unique<MixerLibrary>();
  const char* missing = nullptr;  // the first function the library lacks
#define WH_MIXER_LOOK_UP(name) \
  if (!missing && !lookUp(object, "Mix_" #name, mix->name)) missing = "Mix_" #name;
  // For Init this looks up "Mix_Init" into mix->Init. After the first miss the rest are skipped,
  // so SDL_GetError below still describes that one.
  WH_MIXER_FUNCTIONS(WH_MIXER_LOOK_UP)
#undef WH_MIXER_LOOK_UP
  if (missing) {
    if (why) *why = soname + " lacks " + missing + ": " + SDL_GetError();
    SDL_UnloadObject(object);
    return nullptr;
  }
  return mix;
}

}  // namespace

const MixerLibrary* loadMixerLibrary(const std::string& soname, std::string* why) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<MixerLibrary>, std::less<>> loaded;
  // Held through the load itself, so two threads asking for one name cannot both load it.
  std::lock_guard lock(mutex);
  // A failed load leaves this slot null, which is what makes a later call retry.
  std::unique_ptr<MixerLibrary>& slot = loaded[soname];
  if (!slot) slot = load(soname, why);
  return slot.get();
}

}  // namespace eng
