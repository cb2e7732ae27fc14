#pragma once
// Scenes played as a player would: the real scene manager and heads-up display on a screen,
// pictures with sizes, the game texts (the English table when it is there, stand-ins
// otherwise), a sound backend that records what it was asked and the clock's bell and
// announcements connected as the start-up connects them.
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "shell/tests/hud_fixture.h"
#include "world/kit/talk.h"

namespace wh::test {

class WorldFixture : public HudFixture {
 protected:
  WorldFixture();
  // Builds the scene manager and the heads-up display and connects sound and clock; called
  // again after a restart.
  void start(const ScreenSize& screen = kDesktop);
  void TearDown() override;

  // A touch at a point of the design space, as the scene shown now sees it.
  void tapDesign(double x, double y);
  void touchDesign(eng::Phase phase, double x, double y);
  void pointerAtDesign(double x, double y);
  // Waits for the continue button to be fully shown, then presses it.
  void pressContinue();
  // Selects an item of the satchel as a tap on its icon would.
  void select(int itemRow);

  const std::string& scene() const { return stager_->lastScene(); }
  int banner() const { return hud_->bannerRow(); }
  // Sound log queries by the name a sound was loaded with.
  int starts(const std::string& sound) const;
  int loopChannel(const std::string& name) const;
  std::vector<eng::AudioEvent> eventsOn(int channel, eng::AudioEvent::Kind kind) const;

  eng::HeadlessAudio audio_;

 private:
  bool audioRunning_ = false;
};

}  // namespace wh::test
