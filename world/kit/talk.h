#pragma once
// The conversation close-up: one talk with a townsperson, its lines shown one after another in
// the text banner, advanced with the continue button. Every talk of the game is this one
// component driven by a table: its pictures, its lines in order with what each line brings, the
// slots it writes at its end and where it goes.
//
// Timeline: the first line fades in after 2000 ms and the button after 3500 ms. A press, taken
// only while input is free and the button is nearly opaque (alpha above 0.8), plays
// "sfx_button", shows the pressed picture, brings the next line's extras, releases the line and
// shows the next one 2000 ms later; the button returns after the line's delay. The press on the
// last line writes the slots, saves and leaves with "fade"; the heads-up display goes back to its
// game state unless the talk leads straight on to another talk.
//
// Hand-overs: a talk that follows an item handed over (the location removed the item and saved
// before the talk) names the slot that records the hand-over. While that slot is true and the
// person's stage is still short of what the talk stores, the talk has not been heard to its end
// (the game was closed during it), and the person's hotspot opens it again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/easing.h"
#include "shell/value.h"
#include "world/kit/exit.h"
#include "world/kit/kit_scene.h"

namespace wh::kit {

class Talk;
using Extra = std::function<void(Talk&)>;

struct TalkLine {
  int row;                      // of gametext
  std::vector<Extra> extras{};  // performed as the line comes (the first line's at building)
  double buttonDelay = 3500;    // ms from the press that brings this line until the button returns
};

struct SlotWrite {
  int slot;
  Value value;
};

struct HandOver {
  int recordSlot;  // set true by the location when it took the item
  int stageSlot;   // the stage this talk writes at its end, which shows it unheard
  // The stage slot of the person whose hotspot opens the talk again, when that is not stageSlot:
  // a talk that ends by moving someone else's stage on is owed by the person it was held with.
  int askedBy = 0;
  int person() const { return askedBy != 0 ? askedBy : stageSlot; }
};

struct TalkSpec {
  std::string background;             // 1440 x 726 at (480, 320)
  std::vector<std::string> pictures;  // full-screen pictures over it, hidden at first
  std::vector<TalkLine> lines;
  std::vector<SlotWrite> writes;      // at the end, before saving
  std::string destination;
  std::function<std::string()> chooseDestination;  // for talks whose way on depends on the state
  std::vector<std::string> chosenFrom;             // every scene chooseDestination may pick
  std::optional<HandOver> handOver;
  // Performed by the last press, after its button sound and before the slots and the change (a
  // door slammed behind the player, a loop the destination does not play stopped).
  std::vector<Extra> ending;
  std::string effect = "fade";  // of the change at the end
  double firstLineDelay = 2000;
  double firstButtonDelay = 3500;
};

// ----- extras -----
Extra sound(std::string name);
// A sound some time after the line comes (it plays also if the talk has ended by then).
Extra soundAfter(std::string name, double ms);
// A loop the talk starts (or re-levels); cleanUp() stops it.
Extra loop(std::string name, double factor);
Extra stopLoop(std::string name);
// Picture 0 is the background; 1.. are the pictures over it in order.
Extra fade(size_t picture, double alpha, double ms, double delay = 0);
Extra setAlpha(size_t picture, double alpha);
Extra toTop(size_t picture);
Extra moveTo(size_t picture, double x, double y, double ms, double delay = 0,
             eng::Easing easing = eng::ease::inOutQuad);
// Puts a picture at once where it waits for its entrance.
Extra placeAt(size_t picture, double x, double y);

inline constexpr const char* kContinueButton = "images/continue_btn_up.png";
inline constexpr const char* kContinueButtonPressed = "images/continue_btn_over.png";
inline constexpr double kButtonX = 480, kButtonY = 570, kCaptionY = 550;
inline constexpr double kButtonFadeMs = 500;
inline constexpr double kLineAfterPressMs = 2000;
inline constexpr double kPressAbove = 0.8;

class Talk : public KitScene {
 public:
  explicit Talk(TalkSpec spec) : spec_(std::move(spec)) {}

  const TalkSpec& spec() const { return spec_; }
  // Its destination, or every scene it chooses from.
  std::vector<std::string> ways() const override;
  // The line being shown, from 1.
  int line() const { return line_; }
  eng::DisplayObject& picture(size_t i) { return *pictures_.at(i); }
  eng::Image& button() { return *button_; }
  eng::Image& pressedButton() { return *pressed_; }
  eng::Text& caption() { return *caption_; }

 protected:
  void build(eng::Group& group) override;
  // Puts the talk's pictures into the group and into pictures_ (index 0 the background). The
  // kit's own pictures lie in a group of their own below the button, so that a picture raised to
  // the top of the stack stays under it.
  virtual void buildPictures(eng::Group& group);
  // The end after the last press: the slots, saving, the heads-up display and the change.
  virtual void finish();

  std::vector<std::shared_ptr<eng::DisplayObject>> pictures_;

 private:
  bool press(const eng::TouchEvent& e);
  void hover(const eng::MouseEvent& m);
  void perform(const TalkLine& line);
  TalkSpec spec_;
  int line_ = 1;
  std::shared_ptr<eng::Image> button_, pressed_;
  std::shared_ptr<eng::Text> caption_;
};

// Registers a talk as a scene of the game and remembers its hand-over for interruptedTalk().
void addTalk(const std::string& name, std::function<TalkSpec()> spec);
// The same for a talk with a class of its own (pictures, timing or an end of its own), which
// `make` builds from the table.
using MakeTalk = std::function<std::unique_ptr<Talk>(TalkSpec)>;
void addTalk(const std::string& name, std::function<TalkSpec()> spec, MakeTalk make);
// The talk that the person with this stage slot still owes after a hand-over, if any.
std::optional<std::string> interruptedTalk(int personSlot);
// The exits of a hotspot that opens a person's owed talk (WorldScene::openOwedTalk()): every talk
// that this person may owe, opened with "fade", then the hotspot's other exits.
std::vector<Exit> withOwedTalks(int personSlot, std::vector<Exit> others = {});

}  // namespace wh::kit
