#pragma once
// The ways out of a scene as data. Every way a location or close-up can take (a walk, a close-up
// it opens, a talk it starts, any other change) is an Exit record, so the scene can list where it
// leads and a check over the whole scene graph can prove that every way ends in a scene.
#include <optional>
#include <string>
#include <vector>

#include "world/kit/condition.h"

namespace wh::kit {

struct LoopStop {
  std::string name;
  Condition when = always();  // only while this holds (a loop the scene plays only then)
};
// A second walking sound some time after the first, heard also after the scene has gone (a door
// at once, the footsteps beyond it a second later).
struct LaterSound {
  std::string name;
  double ms;
};

struct Exit {
  enum class Kind {
    Walk,     // stops loops, plays the walking sound, leaves with "fade"
    CloseUp,  // "zoomAndFade" towards the centre of the hotspot that was touched
    Talk,     // the heads-up display to its menu state first
    Change,   // a plain change with the given effect
  };
  Kind kind = Kind::Change;
  std::string destination;
  std::string effect;
  std::string sound;            // walks: the walking sound, or ""
  std::vector<LoopStop> stops;  // walks: the loops the destination does not play
  std::optional<LaterSound> then;
  Condition soundWhen;          // walks: the walking sound plays only while this holds; empty: always
};

inline Exit walkExit(std::string destination, std::string sound, std::vector<LoopStop> stops = {},
                     std::optional<LaterSound> then = std::nullopt) {
  return {Exit::Kind::Walk, std::move(destination), "fade", std::move(sound), std::move(stops), std::move(then)};
}
// The same walk, heard only while the condition holds at the touch (stairs that sound only once
// the way at their top is clear); the way is the same either way.
inline Exit soundOnlyWhile(Condition when, Exit walk) {
  walk.soundWhen = std::move(when);
  return walk;
}
inline Exit closeUpExit(std::string closeUp) { return {Exit::Kind::CloseUp, std::move(closeUp), "zoomAndFade"}; }
inline Exit talkExit(std::string talk, std::string effect = "zoomAndFade") {
  return {Exit::Kind::Talk, std::move(talk), std::move(effect)};
}
inline Exit changeExit(std::string destination, std::string effect = "fade") {
  return {Exit::Kind::Change, std::move(destination), std::move(effect)};
}

}  // namespace wh::kit
