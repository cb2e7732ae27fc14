// Combining pop-ups: the player selects a partner item in the bar while the pop-up is open and
// applies it with a tap on the pop-up. With nothing or the pop-up's own item selected the tap
// tells what the item lacks; the expected partner is used up and joined to the item.
#include <algorithm>

#include "satchel/popups/kinds.h"
#include "satchel/popups/popup.h"
#include "satchel/popups/popup_ids.h"
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"

namespace wh::popups {

namespace {

using P = eng::Prop;
using eng::ease::inOutQuad;
using eng::ease::inQuad;
using eng::ease::outElastic;

// One joining: the stage of the item it belongs to, the partner and what joining changes.
struct Joining {
  When stage;
  int ownText;                    // nothing or the own item selected
  int partner;                    // item row
  std::vector<std::pair<int, int>> tooEarly = {};  // other items with an answer of their own: row, text
  std::vector<int> slots = {};    // set and saved
  bool advanceClock = false;
  bool refreshIcon = false;       // the own item's special icon shows a slot just set
  int becomes = 0;                // item row the own item turns into
  double swapAt = 0;              // ms after the tap at which it turns (0: at once)
  double barDelay = 0;            // how long the bar keeps showing the old item
  int hint = 0;
  bool takeSound = false;
  Step step = {};
};

struct Combiner {
  int number;
  int ownItem;
  Layout layout;
  std::vector<Joining> joinings;  // the first whose stage holds answers the tap
  int doneText = 0;               // the answer once complete (0: nothing)
  bool flame = false;             // the torch: lights a flame that cleanUp() puts out
};

// ----- the torch's flame -----

constexpr const char* kFlame = "flame";
constexpr double kFireFactor = 0.3;

// The flame of the lit torch: five flame pictures rising slowly from one point, reddening and
// darkening as they burn out. Particles live in the flame group, which is tilted and drawn three
// times as large.
eng::ParticleSettings flameSettings() {
  eng::ParticleSettings s;
  s.images = {"images/flame12.png", "images/flame13.png", "images/flame14.png", "images/flame15.png",
              "images/flame8.png"};
  s.width = 32;
  s.height = 128.0 / 3;
  s.blend = eng::BlendMode::Add;
  s.rate = 5;
  s.duration = 0;   // without end
  s.emitRadius = 0; // from one point
  s.life = 6000;
  s.direction = -90;
  s.speed = 10;
  s.gravity = {0, -30};  // a negative weight: the flames rise faster as they go
  s.scale = 0.5;
  s.scaleVariation = 0.3;
  s.scaleSpeed = 3;
  // Fades in at 3.5 a second, holds until 500 ms, then fades out at 3 a second.
  const double fadedIn = 1000 / 3.5, fadeOutFrom = 500, fadedOut = fadeOutFrom + 1000 / 3.0;
  s.alpha = {{0, 0}, {fadedIn / s.life, 1}, {fadeOutFrom / s.life, 1}, {fadedOut / s.life, 0}};
  s.color = {{0, {1, 1, 1}}, {1, {1 - 0.19, 1 - 0.39, 1 - 0.5}}};
  s.removeOffscreen = false;
  return s;
}

void lightFlame(PopUp& p) {
  auto* group = dynamic_cast<eng::Group*>(p.part(kFlame));
  if (!group) return;
  eng::newEmitter(group, flameSettings())->start();
  playLoopingSFX(sfx::kFire, kFireFactor);
}

void putOutFlame(PopUp& p) {
  if (auto* group = dynamic_cast<eng::Group*>(p.part(kFlame)))
    for (const auto& child : group->children())
      if (auto* emitter = dynamic_cast<eng::ParticleEmitter*>(child.get())) {
        emitter->stop();
        emitter->removeAll();
      }
  stopLoopingSFX(sfx::kFire);
}

// ----- the table -----

const std::vector<Combiner>& combiners() {
  using namespace slot;
  static const std::vector<Combiner> table = {
      {6,
       item::kHarpoonBase,
       {.parts = {{.name = "harpoon_baseshadow"},
                  {.name = "harpoon_middleshadow", .shown = {.anyOf = {kHarpoonMiddleAttached, kHarpoonHookAttached}}},
                  {.name = "harpoon_pointshadow", .shown = {.on = {kHarpoonHookAttached}}},
                  {.name = "harpoon_point", .shown = {.on = {kHarpoonHookAttached}}},
                  {.name = "harpoon_middle", .shown = {.anyOf = {kHarpoonMiddleAttached, kHarpoonHookAttached}}},
                  {.name = "harpoon_base"}},
        .artwork = {.x = 240, .y = -200},
        // The harpoon moves in and shrinks as it grows longer.
        .placements = {{{.on = {kHarpoonMiddleAttached}}, kArtwork, {.x = 140, .y = -160, .scale = 0.9}},
                       {{.on = {kHarpoonHookAttached}}, kArtwork, {.y = -70, .scale = 0.75}}}},
       {{.stage = {.off = {kHarpoonMiddleAttached}},
         .ownText = text::kHarpoonLacksMiddle,
         .partner = item::kHarpoonMiddleSection,
         .tooEarly = {{item::kHarpoonHook, text::kHookTooEarly}},
         .slots = {kHarpoonMiddleAttached},
         .refreshIcon = true,
         .step = {{sound("wh_sfx_attach_harpoonpart"),
                   tween({"harpoon_middle", "harpoon_middleshadow"}, opacity(1), 300),
                   tween({kArtwork}, positionScale(140, -160, 0.9), 2000, 0, outElastic)}}},
        {.stage = {.on = {kHarpoonMiddleAttached}, .off = {kHarpoonHookAttached}},
         .ownText = text::kHarpoonLacksHook,
         .partner = item::kHarpoonHook,
         .slots = {kHarpoonHookAttached},
         .becomes = item::kWhalingHarpoon,
         .hint = hint::kWhalingHarpoon,
         .takeSound = true,
         .step = {{tween({"harpoon_point", "harpoon_pointshadow"}, opacity(1), 300),
                   tween({kArtwork}, positionScale(0, -70, 0.75), 2000, 0, outElastic)}}}}},
      {14,
       item::kUnlitTorch,
       {.parts = {{.name = "mechanicaltorch_handleshadow", .pose = {.rotation = 20},
                   .shown = {.on = {kTorchHandleAttached}}},
                  {.name = "mechanicaltorch_torch"},
                  {.name = "mechanicaltorch_handle", .pose = {.rotation = 20}, .shown = {.on = {kTorchHandleAttached}},
                   .mask = "mechanicaltorch_handlemask"},
                  {.name = kFlame, .pose = {.x = -200, .y = -50, .rotation = -20, .scale = 3}, .emptyGroup = true},
                  {.name = "mechanicaltorch_torch2"}},
        .artwork = {.y = -70},
        .placements = {{{.on = {kTorchHandleAttached}}, "mechanicaltorch_handleshadow", {.x = -150, .y = 115}},
                       {{.on = {kTorchHandleAttached}}, "mechanicaltorch_handle", {.x = -150, .y = 115}}}},
       {{.stage = {.off = {kTorchHandleAttached}},
         .ownText = text::kTorchLacksHandle,
         .partner = item::kBrassHandle,
         .slots = {kTorchHandleAttached, kTorchLit},
         .advanceClock = true,
         .becomes = item::kLitTorch,
         .swapAt = 2700,
         // The handle swings into its socket, is pushed home and cranked, and the torch lights.
         .step = {{sound("wh_sfx_attach_torchhandle"),
                   tween({"mechanicaltorch_handle", "mechanicaltorch_handleshadow"}, opacity(1), 200),
                   tween({"mechanicaltorch_handle", "mechanicaltorch_handleshadow"},
                         {{P::Rotation, 0}, {P::X, -110}, {P::Y, 130}}, 1000, 0, inOutQuad),
                   tween({"mechanicaltorch_handle", "mechanicaltorch_handleshadow"}, position(-150, 115), 500, 1200,
                         inQuad),
                   sound("wh_sfx_lighttorch", 1700),
                   tween({"mechanicaltorch_handle", "mechanicaltorch_handleshadow"}, position(-10, 168), 1000, 1700,
                         inOutQuad),
                   call(lightFlame, 2700)},
                  3700}}},
       text::kTorchBurns,
       true},
      {22,
       item::kBrokenMedallion1,
       {.parts = {{.name = "piratemedallion1", .shown = {.off = {kMedallionJoined}}},
                  {.name = "piratemedallion2", .shown = {.on = {kMedallionJoined}}}},
        .artwork = {.y = -40, .scale = 0.9}},
       {{.stage = {.off = {kMedallionJoined}},
         .ownText = text::kHalfMedallion,
         .partner = item::kBrokenMedallion2,
         .slots = {kMedallionJoined},
         .becomes = item::kPirateMedallion,
         .step = {{sound("wh_sfx_joinmedallion"), set({"piratemedallion1"}, opacity(0)),
                   set({"piratemedallion2"}, {{P::Alpha, 1}, {P::XScale, 0.8}, {P::YScale, 0.8}}),
                   tween({"piratemedallion2"}, scale(1), 1500, 0, outElastic)}}}}},
      {23,
       item::kGravestoneRubbing,
       {.parts = {{.name = "gravestonerubbing_leftshadow"},
                  {.name = "gravestonerubbing_rightpaper", .pose = {.x = 400}, .shown = {.on = {kRubbingFragmentLaid}}},
                  {.name = "gravestonerubbing_leftpaper"}},
        .artwork = {.y = -90, .scale = 0.8},
        // With the fragment laid beside it, both papers lie tilted and the artwork comes closer.
        .placements = {{{.on = {kRubbingFragmentLaid}}, "gravestonerubbing_leftshadow", {.rotation = 10}},
                       {{.on = {kRubbingFragmentLaid}}, "gravestonerubbing_leftpaper", {.rotation = 10}},
                       {{.on = {kRubbingFragmentLaid}}, "gravestonerubbing_rightpaper",
                        {.x = 96, .y = 4, .rotation = -10}},
                       {{.on = {kRubbingFragmentLaid}}, kArtwork, {.x = -30, .y = -60, .scale = 1.2}}},
        .hotArea = {.w = 1440, .h = 726, .y = 0}},
       {{.stage = {.off = {kRubbingFragmentLaid}},
         .ownText = text::kRubbingIncomplete,
         .partner = item::kRubbingFragment,
         .slots = {kRubbingFragmentLaid},
         .refreshIcon = true,
         .hint = hint::kGravestoneRubbing,
         .step = {{sound("wh_sfx_place_paper", 500), tween({"gravestonerubbing_rightpaper"}, opacity(1), 300),
                   tween({"gravestonerubbing_rightpaper"}, {{P::X, 96}, {P::Y, 4}, {P::Rotation, -10}}, 1000, 0,
                         inOutQuad),
                   tween({"gravestonerubbing_leftpaper", "gravestonerubbing_leftshadow"}, {{P::Rotation, 10}}, 1000, 0,
                         inOutQuad),
                   tween({kArtwork}, positionScale(-30, -60, 1.2), 1500, 900, outElastic)}}}},
       text::kRubbingWhole},
      {24,
       item::kEmptyTrimmer,
       {.parts = {{.name = "hedgetrimmer_trimmer"},
                  {.name = "hedgetrimmer_gascap"},
                  {.name = "hedgetrimmer_gascan", .pose = {.rotation = 50}, .shown = hidden()},
                  {.name = "hedgetrimmer_gas", .pose = {.y = -400}, .shown = hidden(), .mask = "hedgetrimmer_gasmask",
                   .anchorTop = true}},
        .artwork = {.y = 40, .scale = 0.9}},
       {{.stage = {.off = {kHedgeTrimmerFilled}},
         .ownText = text::kTrimmerDry,
         .partner = item::kGasolineCan,
         .slots = {kHedgeTrimmerFilled},
         .advanceClock = true,
         .becomes = item::kFilledTrimmer,
         .barDelay = 3800,
         .hint = hint::kHedgeTrimmer,
         // The cap comes off, the can pours a wavering stream into the tank, and the cap goes back.
         .step = {{set({"hedgetrimmer_gas"}, {{P::Wobble, 20}}), sound("wh_sfx_fillhedgetrimmer"),
                   tween({"hedgetrimmer_gascap"}, {{P::X, -200}, {P::Y, -150}, {P::Rotation, -45}}, 800, 0, inOutQuad),
                   tween({"hedgetrimmer_gascan"}, opacity(1), 300, 1000),
                   tween({"hedgetrimmer_gascan"}, {{P::X, 278}, {P::Y, -270}, {P::Rotation, 0}}, 800, 1000, inOutQuad),
                   tween({"hedgetrimmer_gas"}, opacity(1), 300, 1800),
                   tween({"hedgetrimmer_gas", "hedgetrimmer_gascan"}, opacity(0), 300, 3400),
                   tween({"hedgetrimmer_gascap"}, {{P::X, 0}, {P::Y, 0}, {P::Rotation, 0}}, 800, 3800, inOutQuad),
                   set({"hedgetrimmer_gas"}, {{P::Wobble, 0}}, 4600)}}}}},
  };
  return table;
}

class CombinerPopUp : public ArtworkPopUp {
 public:
  explicit CombinerPopUp(const Combiner& c) : ArtworkPopUp(c.layout), combiner_(c) {}

  // The torch's flame and fire loop are the only things that outlast a step.
  void cleanUp() override {
    if (combiner_.flame && isSet(slot::kTorchLit)) putOutFlame(*this);
  }

 protected:
  // A joining that changes the item some time after the tap (the torch lights at 2700 ms) has
  // saved its slots at the tap. A game closed in between leaves them set on the old item, which
  // no tap can change any more: it changes now, as the pop-up opens, or the story stops here.
  void opened() override {
    const std::string own = itemName(combiner_.ownItem);
    if (std::find(inv.begin(), inv.end(), own) == inv.end()) return;
    for (const Joining& j : combiner_.joinings)
      if (j.becomes && j.swapAt > 0 && std::all_of(j.slots.begin(), j.slots.end(), isSet))
        updateInventory(own, itemName(j.becomes));
  }

  void tapped() override {
    const Joining* j = nullptr;
    for (const Joining& candidate : combiner_.joinings)
      if (candidate.stage.holds()) {
        j = &candidate;
        break;
      }
    if (!j) {
      if (combiner_.doneText) popText(combiner_.doneText);
      return;
    }
    if (currentInv.empty() || currentInv == itemName(combiner_.ownItem)) {
      popText(j->ownText);
      return;
    }
    if (currentInv == itemName(j->partner)) {
      join(*j);
      return;
    }
    for (const auto& [row, answer] : j->tooEarly)
      if (currentInv == itemName(row)) {
        popText(answer);
        return;
      }
    popText(0);
  }

 private:
  void join(const Joining& j) {
    const std::string own = itemName(combiner_.ownItem);
    updateInventory(itemName(j.partner), 1);
    for (int s : j.slots) gameData[s] = true;
    if (j.advanceClock) incrementTimeByRandomAmount();
    saveGameData();
    if (j.refreshIcon) updateInventoryItemIcon(own);
    if (j.becomes) {
      auto swap = [own, to = j.becomes, delay = j.barDelay] { updateInventory(own, itemName(to), delay); };
      if (j.swapAt > 0)
        after(j.swapAt, swap);
      else
        swap();
    }
    if (j.hint) solveHint(j.hint);
    if (j.takeSound) playSFX(sfx::kTakeItem);
    play(j.step);
  }

  const Combiner& combiner_;
};

}  // namespace

void addCombiners(SceneRegistry& table) {
  for (const Combiner& c : combiners())
    table.add(moduleName(c.number), [&c] { return std::make_unique<CombinerPopUp>(c); });
}

}  // namespace wh::popups
