/*
 * Creates each registered scene and compares the ways and map location it declares with the
 * registry, the pending list and the town map. Faults are gathered in one list instead of ending
 * the check at the first. Apart from that, a list shared by the whole program collects the ways
 * that scenes took without declaring them, until forgetUndeclaredWays() empties it.
 */
#include "world/kit/scene_graph.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "world/kit/world_scene.h"

namespace wh::kit {

namespace {
std::vector<std::string>& undeclared() {
  // Built on first use, so a way can be noted whatever the order in which static objects are set
  // up.
  static std::vector<std::string> ways;
  return ways;
}

// Views of one place share its map location: the name without the view number at its end.
std::string placeOf(std::string name) {
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
  // "square12" gives "square", so "square1" and "square2" count as one place; digits elsewhere in
  // the name stay.
  return name;
}
}  // namespace

// graph.scenes must be set, as it is dereferenced at once.
std::vector<std::string> sceneGraphFaults(const SceneGraph& graph) {
  std::vector<std::string> faults;
  const SceneRegistry& scenes = *graph.scenes;
  // The set holds views, not copies, so the names behind graph.pending must stay alive during the
  // check.
  const std::set<std::string_view> pending(graph.pending.begin(), graph.pending.end());
  const auto known = [&](const std::string& name) { return scenes.has(name) || pending.contains(name); };

  for (const auto& name : pending)
    if (scenes.has(name)) faults.push_back(std::string(name) + ": registered, but still on the pending list");

  // Each map location with the places, and the scene names, that report it.
  std::map<int, std::vector<std::pair<std::string, std::string>>> reported;
  for (const auto& name : scenes.names()) {
    const auto scene = scenes.create(name);
    // A name for which no scene is created adds neither ways nor a map location.
    if (!scene) continue;
    for (const auto& way : scene->ways())
      if (!known(way)) faults.push_back(name + ": a way leads to \"" + way + "\", which is no scene");
    // Only a WorldScene with a location above 0 reports one. The place its spec gives goes before
    // the one derived from its name, which lets differently named scenes share a location.
    if (const auto* world = dynamic_cast<const WorldScene*>(scene.get()); world && world->spec().mapLocation > 0)
      reported[world->spec().mapLocation].emplace_back(world->spec().place.empty() ? placeOf(name) : world->spec().place,
                                                       name);
  }

  const std::set<int> onMap(graph.mapLocations.begin(), graph.mapLocations.end());
  for (const auto& [location, names] : reported) {
    const std::string where = "map location " + std::to_string(location);
    // A location enters the map together with its first entry, so front() exists. The others are
    // compared with that entry alone, and each scene of a differing place adds its own line.
    const auto& [firstPlace, firstName] = names.front();
    if (!onMap.contains(location)) faults.push_back(firstName + ": " + where + " is not on the map");
    for (const auto& [otherPlace, otherName] : names)
      if (otherPlace != firstPlace) faults.push_back(where + ": reported by " + firstName + " and by " + otherName);
  }
  // While scenes are pending, a location without a place may still belong to one of them, so this
  // part waits until the list is empty.
  if (pending.empty())
    for (int location : graph.mapLocations)
      if (!reported.contains(location))
        faults.push_back("map location " + std::to_string(location) + ": no place reports it");

  for (const auto& name : graph.conversations)
    if (!known(std::string(name)))
      faults.push_back(std::string(name) + ": a conversation close-up the scene manager names, neither registered nor pending");
  return faults;
}

void noteUndeclaredWay(const std::string& from, const std::string& to) {
  std::fprintf(stderr, "wrenhollow: %s takes a way to %s that it does not declare\n", from.c_str(), to.c_str());
  undeclared().push_back(from + " -> " + to);
}

const std::vector<std::string>& undeclaredWays() { return undeclared(); }
void forgetUndeclaredWays() { undeclared().clear(); }

}  // namespace wh::kit
