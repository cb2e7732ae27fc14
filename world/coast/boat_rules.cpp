// The console's code table, the crane button's rules and what the open sea owes on arrival,
// decided from the progress slots alone; the scenes perform what these return.
#include "shell/globals.h"
#include "world/coast/boat.h"

namespace wh::coast::boat {

namespace {

// Where a code's row puts the boat: at home, at sea, at the treasure spot.
struct Position {
  bool home, sea, treasure;
};

void writePosition(Trip& trip, const Code& code, Position p) {
  for (int i = 0; i < 4; ++i) trip.writes.push_back({slot::kBoatCode1 + i, code[size_t(i)]});
  trip.writes.push_back({slot::kBoatAtHome, p.home});
  trip.writes.push_back({slot::kBoatAtSea, p.sea});
  trip.writes.push_back({slot::kBoatAtTreasureSpot, p.treasure});
  trip.writes.push_back({slot::kBoatArrivalPending, true});
}
}  // namespace

std::vector<KeyPlace> keypad() {
  std::vector<KeyPlace> keys;
  const int rows[3][2] = {{1, 3}, {4, 7}, {8, 11}};
  for (int r = 0; r < 3; ++r)
    for (int k = rows[r][0]; k <= rows[r][1]; ++k)
      keys.push_back({k, kKey1X + kKeyStep * (k - rows[r][0]), kKey1Y + kRowStep * r});
  return keys;
}

Code positionCode(const Slots& g) {
  Code c{};
  for (int i = 0; i < 4; ++i) c[size_t(i)] = g[slot::kBoatCode1 + i].integer();
  return c;
}

Trip checkCode(const Code& shown, const Slots& g) {
  const auto set = [&g](int s) { return g[s].truthy(); };
  Trip trip;
  if (shown == positionCode(g)) {
    trip.text = isHomeCode(shown) ? text::kAlreadyHome : text::kAlreadyThere;
    return trip;
  }
  if (shown == kTreasureCode) {
    const bool clue = set(slot::kViewfinderTokenIn);
    trip.destination = scene::kOpenSea;
    writePosition(trip, shown, {false, true, clue});
    if (clue && !set(slot::kTreasureSpotReached)) {
      trip.writes.push_back({slot::kTreasureSpotReached, true});
      trip.hint = hint::kTreasureSpot;
    }
  } else if (shown == kMuseumCode) {
    trip.destination = scene::kMuseumJetty;
    writePosition(trip, shown, {false, false, false});
  } else if (shown == kHomeCode) {
    trip.destination = scene::kDock;
    writePosition(trip, shown, {true, false, false});
  } else if (shown == kIslandCode && set(slot::kFancyCardTaken)) {
    const bool first = !set(slot::kIslandFirstReached);
    trip.destination = first ? scene::kIslandApproach : scene::kIsland1;
    writePosition(trip, shown, {false, false, false});
    if (first) {
      trip.writes.push_back({slot::kIslandFirstReached, true});
      trip.hint = hint::kIsland;
    }
  } else {
    // Any other code, the island's without the card included: the open sea at that code.
    trip.destination = scene::kOpenSea;
    writePosition(trip, shown, {false, true, false});
  }
  return trip;
}

CraneUse useCrane(const Slots& g) {
  const auto set = [&g](int s) { return g[s].truthy(); };
  if (!set(slot::kBoatAtSea)) return {text::kNoCraneHere, {}};
  if (!set(slot::kBoatAtTreasureSpot)) return {0, {{slot::kCraneRunPending, true}}};
  if (!set(slot::kTreasureRunBegun)) return {0, {{slot::kTreasureRunBegun, true}, {slot::kCraneRunPending, true}}};
  if (!set(slot::kCatchTaken)) return {text::kCatchWaits, {}};
  return {0, {{slot::kCraneRunPending, true}}};
}

SeaVisit visitSea(const Slots& g) {
  const auto set = [&g](int s) { return g[s].truthy(); };
  SeaVisit v;
  // Only a pending crane run dives: an arrival, a way back from a close-up or the map, or a
  // continued game plays none.
  if (set(slot::kCraneRunPending)) {
    v.writes.push_back({slot::kCraneRunPending, false});
    if (set(slot::kTreasureRunBegun) && !set(slot::kCatchRaised)) {
      v.dive = Dive::Catch;
      v.writes.push_back({slot::kCatchRaised, true});
    } else {
      v.dive = Dive::Empty;
    }
  }
  if (set(slot::kBoatArrivalPending)) {
    v.arrival = true;
    v.writes.push_back({slot::kBoatArrivalPending, false});
  }
  return v;
}

bool catchWaits(const Slots& g) { return g[slot::kCatchRaised].truthy() && !g[slot::kCatchTaken].truthy(); }

void apply(const std::vector<kit::SlotWrite>& writes, Slots& g) {
  for (const auto& w : writes) g[w.slot] = w.value;
}

}  // namespace wh::coast::boat
