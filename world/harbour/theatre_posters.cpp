// The theatre's 27 film posters, each a close-up of its picture whose touch shows a line about the
// film. Posters 18 and 19 hang side by side in one close-up; 8 and 10, and 11 and 27, hang next to
// each other and page into each other at the screen's edge; poster 9 follows the janitor's
// cabinet, poster 22 lights up once the film is in the projector and leads on to poster 23.
#include "shell/globals.h"
#include "world/harbour/theatre.h"
#include "world/kit/world_scene.h"

namespace wh::harbour::theatre {

std::string posterScene(int n) {
  if (n == 18 || n == 19) return scene::kPosters1819;
  return "wh_closeup_movieposter" + std::to_string(n);
}

namespace {
using namespace kit;

constexpr int kFirst = 1, kLast = 27;

// The edge hotspots reach from the screen's border to x 190 on the left and from x 770 on the right.
constexpr double kEdgeW = 700, kLeftEdgeX = -160, kRightEdgeX = 1120;
struct Neighbour {
  int poster;
  int pagesTo;
  bool rightEdge;
};
constexpr Neighbour kNeighbours[] = {{8, 10, true}, {10, 8, false}, {11, 27, true}, {27, 11, false}};

std::string picture(int n) { return "images/" + posterScene(n) + "_bg.jpg"; }

SceneSpec poster(int n) {
  SceneSpec s = textCloseUp(posterScene(n), picture(n), text::kPosterBase + n);
  for (const Neighbour& nb : kNeighbours) {
    if (nb.poster != n) continue;
    s.hotspots.push_back({.w = kEdgeW, .h = kFullH, .x = nb.rightEdge ? kRightEdgeX : kLeftEdgeX, .y = kCentreY,
                          .claim = Claim::WhenActing, .action = leave(changeExit(posterScene(nb.pagesTo)))});
  }
  return s;
}

// Its picture shows the cabinet's contents once the janitor's cabinet has been opened.
SceneSpec poster9() {
  SceneSpec s = poster(9);
  s.background = Background::fixed(gameData[slot::kJanitorCabinetOpen].truthy()
                                       ? "images/wh_closeup_movieposter9_bg2.jpg"
                                       : "images/wh_closeup_movieposter9_bg1.jpg");
  return s;
}

// Two halves meeting in the middle, each with its own line; the strips beyond them show nothing.
SceneSpec posters18and19() {
  SceneSpec s;
  s.name = scene::kPosters1819;
  s.background = Background::fixed(picture(18));
  constexpr double kHalfW = 600;
  s.hotspots = {
      {.w = kHalfW, .h = kFullH, .x = 180, .y = kCentreY, .claim = Claim::WhenActing,
       .action = showText(text::kPosterBase + 18)},
      {.w = kHalfW, .h = kFullH, .x = 780, .y = kCentreY, .claim = Claim::WhenActing,
       .action = showText(text::kPosterBase + 19)},
  };
  return s;
}

// The lamp over poster 22 stays dark until the film is loaded in the projector, then flickers
// between alpha 0.8 and 1. The poster leads on to poster 23 either way.
SceneSpec poster22() {
  SceneSpec s = poster(22);
  constexpr const char* kLamp = "images/wh_closeup_movieposter22_light.jpg";
  constexpr double kLampX = 1005, kLampY = 320;
  if (gameData[slot::kFilmLoaded].truthy()) {
    s.lights = Lights{.lamps = {{.x = kLampX, .y = kLampY}},
                      .picture = kLamp,
                      .alpha = 0,
                      .range = kCandleFlicker,
                      .blend = eng::BlendMode::Normal};
  } else {
    s.overlays = {{.picture = kLamp, .x = kLampX, .y = kLampY, .shows = [] { return false; }}};
  }
  s.hotspots.push_back({.w = 320, .h = 420, .x = posters::kTo23.x, .y = posters::kTo23.y, .claim = Claim::WhenActing,
                        .action = zoom(posterScene(23))});
  return s;
}

}  // namespace

void registerPosterScenes() {
  for (int n = kFirst; n <= kLast; ++n) {
    if (n == 19) continue;
    std::function<SceneSpec()> table = [n] { return poster(n); };
    if (n == 9) table = poster9;
    if (n == 18) table = posters18and19;
    if (n == 22) table = poster22;
    scenes().add(posterScene(n), [table] { return std::make_unique<WorldScene>(table()); });
  }
}

}  // namespace wh::harbour::theatre
