// Open-and-take pop-ups: a container that the player opens by tapping it and that is swapped,
// in its satchel slot, for what was inside. The one-tap handovers play one animation and write
// their slot with the swap at its end; the stepwise openers keep each stage in a slot of its
// own, written at the tap, so a pop-up closed half way opens again where it was left.
#include "satchel/popups/kinds.h"
#include "satchel/popups/popup.h"
#include "satchel/popups/popup_ids.h"
#include "shell/forwarders.h"
#include "shell/sound.h"

namespace wh::popups {

namespace {

using P = eng::Prop;
using eng::ease::inOutQuad;
using eng::ease::inQuad;
using eng::ease::outElastic;

struct Stage {
  int slot;                 // true once the stage is done
  bool slotAtEnd = false;   // written with the swap when the animation ends (one-tap handovers)
  Step step;
  int from = 0, to = 0;     // the container's row and what it becomes, when the stage swaps
  int text = 0;             // shown at the end
};

struct Opener {
  int number;
  Layout layout;
  std::vector<Stage> stages;
  int emptyText = 0;  // a tap once every stage is done
};

Pose artwork(double scale, double y) { return {.y = y, .scale = scale}; }

// A rolled-up piece of fabric (two of them, each unrolled into one half of the medallion).
Opener fabric(int number, const std::string& side, int unrolledSlot, int takenSlot, int from, int to) {
  const std::string unrolled = "rolledfabric_bg2" + side, empty = "rolledfabric_bg3" + side;
  return {number,
          {.parts = {{.name = "rolledfabric_bg1", .shown = {.off = {unrolledSlot}}},
                     {.name = unrolled, .shown = {.on = {unrolledSlot}, .off = {takenSlot}}},
                     {.name = empty, .shown = {.on = {unrolledSlot, takenSlot}}}},
           .artwork = artwork(0.9, -40)},
          {{.slot = unrolledSlot,
            .step = {{sound("wh_sfx_openfabric"), set({"rolledfabric_bg1"}, opacity(0)),
                      set({unrolled}, {{P::Alpha, 1}, {P::XScale, 0.5}, {P::YScale, 0.9}}),
                      tween({unrolled}, scale(1), 1000, 0, outElastic)}}},
           {.slot = takenSlot,
            .step = {{set({unrolled}, opacity(0)), set({empty}, opacity(1))}},
            .from = from,
            .to = to,
            .text = text::kTakeMedallion}}};
}

const std::vector<Opener>& openers() {
  static const std::vector<Opener> table = {
      {2,
       {.parts = {{.name = "sewingkit_top2"}, {.name = "sewingkit_needle"}, {.name = "sewingkit_bottom"},
                  {.name = "sewingkit_top1"}},
        .artwork = artwork(0.8, -50)},
       {{.slot = slot::kNeedleTaken,
         .slotAtEnd = true,
         // The kit's parts fly apart and fade, leaving the needle where it lay.
         .step = {{sound("wh_sfx_opensewingkit"),
                   tween({"sewingkit_top1", "sewingkit_top2"}, position(-400, -160), 1000, 0, inOutQuad),
                   tween({"sewingkit_top1", "sewingkit_top2"}, {{P::Rotation, 10}}, 800, 200),
                   tween({"sewingkit_bottom"}, position(300, 140), 1000, 0, inOutQuad),
                   tween({"sewingkit_top1", "sewingkit_top2", "sewingkit_bottom"}, opacity(0), 400, 1000),
                   tween({"sewingkit_needle"}, position(200, 100), 1000, 0, inOutQuad),
                   tween({"sewingkit_needle"}, position(-120, -45), 1000, 600, inOutQuad),
                   tween({"sewingkit_needle"}, position(0, 0), 500, 1600, inOutQuad)}},
         .from = item::kSewingKit,
         .to = item::kSewingNeedle}}},
      {4,
       {.parts = {{.name = "crackers_cracker", .pose = {.x = 20, .rotation = 90}, .shown = hidden()},
                  {.name = "crackers_box"}},
        .artwork = artwork(0.9, -90)},
       {{.slot = slot::kCrackerTaken,
         .slotAtEnd = true,
         // The box slides off to the left while the cracker travels out to the right.
         .step = {{sound("wh_sfx_openboxofcrackers"), set({"crackers_cracker"}, opacity(1)),
                   tween({kArtwork}, position(-300, -20), 1000, 200, inOutQuad),
                   tween({"crackers_box"}, {{P::Rotation, 80}}, 1000, 200, inOutQuad),
                   tween({"crackers_cracker"}, position(600, -160), 1200, 600, inOutQuad),
                   tween({"crackers_box"}, opacity(0), 300, 1600),
                   tween({"crackers_cracker"}, positionScale(350, -90, 1.3), 800, 1800, inOutQuad)}},
         .from = item::kBoxOfCrackers,
         .to = item::kCracker}}},
      {7,
       {.parts = {{.name = "ziplocbag_key"}, {.name = "ziplocbag_bag"}}, .artwork = artwork(0.7, -90)},
       {{.slot = slot::kLifeguardKeyTaken,
         .slotAtEnd = true,
         .step = {{sound("wh_sfx_openziplocbag"), tween({kArtwork}, position(-300, -20), 1000, 200, inOutQuad),
                   tween({"ziplocbag_key"}, position(800, -80), 1000, 200, inOutQuad),
                   tween({"ziplocbag_bag"}, opacity(0), 300, 1200),
                   tween({"ziplocbag_key"}, positionScale(400, -90, 1.3), 800, 1200, inOutQuad)}},
         .from = item::kSealedPlasticBag,
         .to = item::kLifeguardKey}}},
      {11,
       {.parts = {{.name = "prizeenvelope_closed"},
                  {.name = "prizeenvelope_open1", .shown = hidden()},
                  {.name = "prizeenvelope_eyepatch", .shown = hidden()},
                  {.name = "prizeenvelope_open2", .shown = hidden()}},
        .artwork = artwork(0.9, -100)},
       {{.slot = slot::kEyepatchTaken,
         .slotAtEnd = true,
         .step = {{sound("wh_sfx_openprizeenvelope"), set({"prizeenvelope_closed"}, opacity(0)),
                   set({"prizeenvelope_open1", "prizeenvelope_eyepatch", "prizeenvelope_open2"}, opacity(1)),
                   tween({kArtwork}, position(-300, -20), 1000, 200, inOutQuad),
                   tween({"prizeenvelope_eyepatch"}, position(600, -50), 1000, 200, inOutQuad),
                   tween({"prizeenvelope_open1", "prizeenvelope_open2"}, opacity(0), 300, 1200),
                   tween({"prizeenvelope_eyepatch"}, position(400, -70), 800, 1200, inOutQuad)}},
         .from = item::kPrizeEnvelope,
         .to = item::kEyepatch}},
       text::kEnvelopeEmpty},
      {10,
       {.parts = {{.name = "ammobox_bg1", .shown = {.off = {slot::kAmmoBoxOpened}}},
                  {.name = "ammobox_bg2", .shown = {.on = {slot::kAmmoBoxOpened}, .off = {slot::kParchmentTaken}}},
                  {.name = "ammobox_bg3", .shown = {.on = {slot::kAmmoBoxOpened, slot::kParchmentTaken}}}},
        .artwork = artwork(1, -70)},
       {{.slot = slot::kAmmoBoxOpened,
         .step = {{sound("wh_sfx_openammobox"), set({"ammobox_bg1"}, opacity(0)), set({"ammobox_bg2"}, opacity(1))}}},
        {.slot = slot::kParchmentTaken,
         .step = {{set({"ammobox_bg2"}, opacity(0)), set({"ammobox_bg3"}, opacity(1))}},
         .from = item::kMetalBox,
         .to = item::kOldParchment,
         .text = text::kTakeParchment}}},
      fabric(19, "a", slot::kFabric1Unrolled, slot::kMedallionHalf1Taken, item::kRolledFabric1,
             item::kBrokenMedallion1),
      fabric(21, "b", slot::kFabric2Unrolled, slot::kMedallionHalf2Taken, item::kRolledFabric2,
             item::kBrokenMedallion2),
      {20,
       {.parts = {{.name = "piratediary_bg1", .shown = {.off = {slot::kDiaryOpened}}},
                  {.name = "piratediary_bg2", .shown = {.on = {slot::kDiaryOpened}}},
                  {.name = "piratediary_fabricshadow",
                   .shown = {.on = {slot::kDiaryOpened, slot::kFabricPulledOut}, .off = {slot::kFabricTaken}}},
                  {.name = "piratediary_fabric",
                   .shown = {.on = {slot::kDiaryOpened}, .off = {slot::kFabricTaken}},
                   .mask = "piratediary_fabricmask"}},
        .artwork = artwork(0.9, -40),
        // Pulled out, the fabric lies on the open diary with its shadow, no longer clipped.
        .placements = {{{.on = {slot::kFabricPulledOut}}, "piratediary_fabricshadow", {.x = -60, .y = -100}},
                       {{.on = {slot::kFabricPulledOut}}, "piratediary_fabric", {.x = -60, .y = -100}, true}}},
       {{.slot = slot::kDiaryOpened,
         .step = {{sound("wh_sfx_openbook"), set({"piratediary_bg1"}, opacity(0)),
                   set({"piratediary_bg2", "piratediary_fabric"}, {{P::Alpha, 1}, {P::XScale, 0.9}, {P::YScale, 0.9}}),
                   tween({"piratediary_bg2", "piratediary_fabric"}, scale(1), 1000, 0, outElastic)}}},
        {.slot = slot::kFabricPulledOut,
         // Drawn out under the mask first, then lifted out of the diary onto the page.
         .step = {{sound("wh_sfx_removefabric"), tween({"piratediary_fabric"}, position(170, 130), 400, 0, inQuad),
                   lift("piratediary_fabric", 400),
                   tween({"piratediary_fabric", "piratediary_fabricshadow"}, position(-60, -100), 800, 400, inOutQuad),
                   tween({"piratediary_fabricshadow"}, opacity(1), 300, 1200)}}},
        {.slot = slot::kFabricTaken,
         .step = {{set({"piratediary_fabric", "piratediary_fabricshadow"}, opacity(0))}},
         .from = item::kPirateDiary,
         .to = item::kRolledFabric2,
         .text = text::kTakeFabric}}},
  };
  return table;
}

class OpenerPopUp : public ArtworkPopUp {
 public:
  explicit OpenerPopUp(const Opener& o) : ArtworkPopUp(o.layout), opener_(o) {}

 protected:
  void tapped() override {
    const Stage* stage = nullptr;
    for (const Stage& s : opener_.stages)
      if (!isSet(s.slot)) {
        stage = &s;
        break;
      }
    if (!stage) {
      if (opener_.emptyText) popText(opener_.emptyText);
      return;
    }
    if (!stage->slotAtEnd) setSlot(stage->slot);
    play(stage->step, [stage] {
      if (stage->slotAtEnd) setSlot(stage->slot);
      if (stage->from) {
        updateInventory(itemName(stage->from), itemName(stage->to));
        playSFX(sfx::kTakeItem);
      }
      if (stage->text) popText(stage->text);
    });
  }

 private:
  const Opener& opener_;
};

}  // namespace

void addOpeners(SceneRegistry& table) {
  for (const Opener& o : openers())
    table.add(moduleName(o.number), [&o] { return std::make_unique<OpenerPopUp>(o); });
}

}  // namespace wh::popups
