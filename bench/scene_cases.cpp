// Scene build: new() of a location with its hourly background, and bringing every picture it
// names into the texture cache (what the first drawing of the scene does before it draws).
// Cold: from nothing, decoding real JPEG and PNG files (the finished game's path) or making the
// placeholders (the game as it runs today); warm: with the pictures in the texture cache. The
// floor is SDL2_image decoding the same files one after the other and nothing else.

#include "bench/cases.h"
#include "bench/harness.h"
#include "bench/measure.h"
#include "bench/real_pictures.h"
#include "bench/table.h"
#include "engine/sdl/gl_functions.h"
#include "shell/stager.h"

namespace wh::bench {

namespace {

enum class Path { ColdFiles, ColdPlaceholders, Warm };

struct PathInfo {
  Path path;
  const char* key;
  const char* label;
  Budget budget;
};
const PathInfo kPaths[] = {
    {Path::ColdFiles, "cold_files", "scene build cold (JPEG/PNG files)", Budget::ratioAtMost(1.2)},
    {Path::ColdPlaceholders, "cold_placeholders", "scene build cold (placeholders)", Budget::none()},
    {Path::Warm, "warm", "scene build warm (texture cache)", Budget::underMs(2)},
};

// new() and the texture loads (decoded on the renderer's workers, uploaded here); the GPU has
// the pictures when it returns.
double buildOnce(WindowGame& w, const std::string& name) {
  std::unique_ptr<Scene> scene;
  const double s = seconds([&] {
    scene = scenes().create(name);
    scene->create();
    for (const auto& picture : picturesOf(scene->group())) w.engine().pictures().preload(picture);
    w.renderer().finishLoading();
    eng::gl::glFinish();
  });
  scene.reset();
  return s;
}

void sceneBuild(benchmark::State& state, const std::string& name, Path path) {
  WindowGame w;
  TempFolder pictures("pictures");
  w.rig().boot();
  w.rig().goTo(name);
  const auto files = writeRealPictures(w.rig().assets().placeholders(),
                                       picturesOf(w.rig().stager().currentScene()->group()), pictures.path());
  if (path == Path::ColdPlaceholders)
    w.rig().usePlaceholders();
  else
    w.rig().useRealPictures(pictures.path());
  buildOnce(w, name);  // the pictures' sizes are read once a run, as in the game
  paired(
      state,
      [&] {
        if (path != Path::Warm) w.dropTextures();
        return buildOnce(w, name);
      },
      [&] { return seconds([&] { decodeWithSdlImage(files); }); });
}

}  // namespace

void registerSceneCases() {
  for (const char* scene : kBusiestLocations) {
    for (const PathInfo& p : kPaths) {
      const std::string name = std::string("scene_build/") + p.key + "/" + scene;
      const Path path = p.path;
      addCase(name, [scene = std::string(scene), path](benchmark::State& s) { sceneBuild(s, scene, path); },
              {row(name, std::string(p.label) + ", " + scene, "SDL2_image decode of its pictures", Unit::Seconds,
                   p.budget)})
          ->Iterations(20);
    }
  }
}

}  // namespace wh::bench
