// The boat rental: the dock where the rented boat lies and arrives, the office with the agent,
// the brochure rack and the tide chart, the agent's two talks and the ticket close-up that the
// seashell shop's owner opens.
#include "shell/clock.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "world/coast/boat.h"
#include "world/kit/talk.h"
#include "world/kit/world_scene.h"

namespace wh::coast::boat {

namespace {
using namespace kit;
using eng::Prop;

// ----- the dock -----

class Dock : public WorldScene {
 public:
  Dock() : WorldScene(table()) {}
  // Null until buildOwn() has run, so call this only on a built scene.
  eng::Image& boat() { return *boat_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kDock;
    // Each frame takes its size plus a border of 1 on every side: 512 by 276. The sheet so holds 4
    // across (2048) and 6 down (1656), which gives the 24 frames, at 50 of the loop's 1200 each.
    s.sprites = {{.sheet = {.path = "images/wh_imagesheet_boatrentalwater.jpg", .frameWidth = 510, .frameHeight = 274, .numFrames = 24, .border = 1, .sheetWidth = 2048, .sheetHeight = 1656},
                  .time = 1200,
                  .x = 944,
                  .y = 471}};
    s.lights = Lights{{{65, 225, 0.5}, {350, 210, 0.5}}};
    s.clouds = Clouds::town(120, 0.4, cloudMask(s.name));
    s.layers = {Layer::Sprites, Layer::Own, Layer::Lights, Layer::Clouds};
    // The boat's area opens the console only while kBoatAtHome is set, the same slot that makes
    // the picture visible in buildOwn(), so an absent boat can't be boarded from here.
    s.hotspots = {
        {.w = 600, .h = 600, .x = kDoorX, .y = kDoorY, .claim = Claim::Never, .action = walk(scene::kOffice, sfx::kDoorIn)},
        {.w = 400, .h = 400, .x = kBoatX, .y = kBoatY, .claim = Claim::Never, .action = onlyWhile(isSet(slot::kBoatAtHome), zoom(scene::kConsole))},
        {.w = 240, .h = 180, .x = kSignX, .y = kSignY, .claim = Claim::Always, .action = zoom(scene::kSign),
         .corners = {.x3 = -40}},
        bottomStrip(walk(scene::kCandyShopStreet, sfx::kFootstepsStone), Claim::Always),
    };
    s.mapLocation = kDockMapLocation;
    return s;
  }

  // Puts the boat at its resting place, shown or hidden by the slot alone. arrive() counts on
  // this: it moves the boat away from here and lets it glide back.
  void buildOwn(eng::Group& group) override {
    boat_ = eng::newImageRect(maskedGroup(group, "images/wh_boatrental_exterior_boatmask.jpg").get(),
                              "images/wh_boatrental_exterior_boat.png", kFullW, kFullH);
    boat_->x = kCentreX;
    boat_->y = kCentreY;
    boat_->alpha = isOn(slot::kBoatAtHome) ? 1 : 0;
  }

  // The boat sent home sails in once, on the first build after the journey.
  void arrive() override {
    if (isOn(slot::kBoatArrivalPending)) {
      // Cleared and saved before the boat moves: if the game is closed during the journey, the
      // next visit finds the boat lying at the dock instead of sailing in again.
      gameData[slot::kBoatArrivalPending] = false;
      saveGameData();
      boat_->alpha = 0;
      boat_->xScale = boat_->yScale = 0.9;
      boat_->x = 580;
      boat_->y = 300;
      constexpr double kWait = 1000, kMove = 2000;
      // Input stays held for 3000 ms, until the slower of the two tweens ends. The fade is over at
      // 1600 ms (1000 + 600), while the boat is still gliding to the centre and growing from 0.9
      // to full size.
      holdInput(kWait + kMove, [] {});
      tween(boat_, {{Prop::Alpha, 1}}, {.time = 600, .delay = kWait});
      tween(boat_, {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::X, kCentreX}, {Prop::Y, kCentreY}},
            {.time = kMove, .delay = kWait, .easing = eng::ease::outQuad});
    }
    // The water belongs to the dock: every way out stops it.
    ownLoop(sfx::kWater, sfx::kWaterFactor);
  }

  std::shared_ptr<eng::Image> boat_;
};

// ----- the office -----

void rent(WorldScene&, const Hotspot&) {
  // Setting kBoatAtHome is what makes the boat appear at the dock. The agent's stage is left alone
  // here: it changes through the writes of the kAgent2 talk, so the progress saved below has the
  // boat rented but the old stage. The save comes last so that it holds all the changes together.
  updateInventory(invName(item::kBoatRentalTicket), 0);
  gameData[slot::kBoatRented] = true;
  gameData[slot::kBoatAtHome] = true;
  incrementTimeByRandomAmount();
  saveGameData();
}

// The agent's answer by his stage: the rental talk the game was closed during is heard first (the
// ticket has gone); once rented, the same answer whatever is selected.
Action agent() {
  const auto at = [](int stage) { return atStage(slot::kBoatAgentStage, stage); };
  const ItemStep ticket = handOverThenTalk(item::kBoatRentalTicket, rent, {scene::kAgent2});
  // The order matters. After rent() the stage is still kAgentNew or kAgentMet, so without the owed
  // talk on top those rows would ask for a ticket that has gone. Both stages take the ticket: a
  // player who brings it to the first meeting goes straight to kAgent2 and skips kAgent1.
  return firstChoice({
      owedTalk(slot::kBoatAgentStage),
      {at(stage::kAgentNew), useItem(zoomToTalk(scene::kAgent1), {ticket})},
      {at(stage::kAgentMet), useItem(showText(text::kAgentWaitsForTicket), {ticket})},
      {always(), showText(text::kAgentDone)},
  });
}

SceneSpec office() {
  SceneSpec s;
  s.name = scene::kOffice;
  s.background = Background::fixed("images/wh_boatrental_interior_bg.jpg");
  s.hotspots = {
      {.w = 240, .h = 360, .x = kAgentX, .y = kAgentY, .claim = Claim::EveryBegan, .action = agent()},
      {.w = 230, .h = 170, .x = kRackX, .y = kRackY, .claim = Claim::WhenActing, .action = onlyWhile(isNotSet(slot::kBrochureTaken), zoom(scene::kBrochureRack))},
      {.w = 200, .h = 250, .x = kTideChartX, .y = kTideChartY, .claim = Claim::WhenActing, .action = zoom(scene::kTideChart)},
      bottomStrip(walk(scene::kDock, sfx::kDoorOut), Claim::Always),
  };
  s.mapLocation = kOfficeMapLocation;
  return s;
}

// ----- the close-ups -----

SceneSpec ticket() {
  // Besides handing out the item that rent() later removes, this moves the seashell shop owner's
  // stage, a slot that belongs to another place's talks.
  return itemCloseUp({
      .name = scene::kTicket,
      .background = "images/wh_closeup_boatticket_bg.jpg",
      .takenPicture = "images/wh_closeup_boatticket_ticket.jpg",
      .takenSlot = slot::kBoatTicketTaken,
      .itemRow = item::kBoatRentalTicket,
      .textRow = text::kTicketTaken,
      .alsoSets = [] { gameData[slot::kSeashellOwnerStage] = stage::kShopOwnerTicketTaken; },
      // The owner's last words follow a moment later.
      .talkAfter = TalkAfter{scene::kShopOwnerTalk, 1500},
  });
}

// The brochure is a picture of its own behind a mask, so that it can slide out of the rack when
// taken.
class BrochureRack : public WorldScene {
 public:
  BrochureRack() : WorldScene(table()) {}
  eng::Image& brochure() { return *brochure_; }

 private:
  static SceneSpec table() {
    SceneSpec s;
    s.name = scene::kBrochureRack;
    s.background = Background::fixed("images/wh_closeup_brochurerack_bg.jpg");
    s.layers = {Layer::Own};
    // The cast holds because table() is private and used by this class's constructor alone.
    s.hotspots = {wholePicture(Claim::WhenActing, [](WorldScene& scene, const Hotspot&) {
      return static_cast<BrochureRack&>(scene).take();
    })};
    return s;
  }

  void buildOwn(eng::Group& group) override {
    brochure_ = eng::newImage(maskedGroup(group, "images/wh_closeup_brochurerack_brochuremask.jpg").get(),
                              "images/wh_closeup_brochurerack_brochure.png", 400, 360);
    // In the rack's perspective.
    brochure_->corners = {.x1 = 50, .y1 = -10, .y2 = -10, .x3 = -10, .y3 = 3, .x4 = 50, .y4 = -2};
    brochure_->alpha = isOn(slot::kBrochureTaken) ? 0 : 1;
  }

  bool take() {
    // No pictures are named here, since buildOwn() draws the brochure itself.
    const ItemCloseUp brochure{.name = scene::kBrochureRack,
                               .takenSlot = slot::kBrochureTaken,
                               .itemRow = item::kBrochure,
                               .textRow = text::kBrochureTaken};
    // When nothing was taken, the touch reports false and the picture stays put.
    if (!takeItem(*this, brochure, *brochure_)) return false;
    holdInput(1000, [] {});
    // The brochure rises by 240 and drifts 50 to the right. Its fade starts at 600 ms and lasts
    // 400, so slide, fade and held input all end at 1000 ms.
    tween(brochure_, {{Prop::X, 450}, {Prop::Y, 120}}, {.time = 1000, .easing = eng::ease::inOutQuad});
    tween(brochure_, {{Prop::Alpha, 0}}, {.time = 400, .delay = 600});
    return true;
  }

  std::shared_ptr<eng::Image> brochure_;
};

// What the agent's two talks share: both return to the office, and stageAfter decides which row of
// agent() answers next.
TalkSpec agentTalk(std::vector<TalkLine> lines, int stageAfter) {
  TalkSpec t;
  t.background = "images/wh_closeup_boatrentalagent_bg.jpg";
  t.lines = std::move(lines);
  t.writes = {{slot::kBoatAgentStage, stageAfter}};
  t.destination = scene::kOffice;
  return t;
}

}  // namespace

void registerRentalScenes() {
  scenes().add(scene::kDock, [] { return std::make_unique<Dock>(); });
  scenes().add(scene::kOffice, [] { return std::make_unique<WorldScene>(office()); });
  scenes().add(scene::kTicket, [] { return std::make_unique<WorldScene>(ticket()); });
  scenes().add(scene::kBrochureRack, [] { return std::make_unique<BrochureRack>(); });
  scenes().add(scene::kSign, [] {
    SceneSpec s;
    s.name = scene::kSign;
    s.background = Background::fixed("images/wh_closeup_boatrentalsign_bg.jpg");
    return std::make_unique<WorldScene>(s);
  });
  scenes().add(scene::kTideChart, [] {
    return std::make_unique<WorldScene>(clueCloseUp(
        {.name = scene::kTideChart, .background = "images/wh_closeup_tidechart_bg.jpg", .page = "page10", .textRow = text::kTideChart}));
  });
  addTalk(scene::kAgent1, [] { return agentTalk({{104}, {105}, {106}}, stage::kAgentMet); });
  addTalk(scene::kAgent2, [] {
    TalkSpec t = agentTalk({{108}}, stage::kAgentRented);
    // Names the flag rent() sets and the stage this talk writes. Flag set with the stage not yet
    // moved on marks a talk still owed, which agent() looks for first.
    t.handOver = HandOver{slot::kBoatRented, slot::kBoatAgentStage};
    return t;
  });
}

}  // namespace wh::coast::boat
