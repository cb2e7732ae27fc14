#pragma once
// The credits, other-games and instructions screens over a real scene manager and heads-up
// display on a desktop screen, with numbered interface rows, recorded sound effects and a
// browser that only records what it is asked to open.
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/audio/tests/sound_fixtures.h"
#include "engine/platform/web_links.h"
#include "frontend/frontend.h"
#include "frontend/othergames.h"
#include "frontend/web_buttons.h"
#include "shell/sound.h"
#include "shell/tests/hud_fixture.h"

namespace wh::test {

class ExtraScenesFixture : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    build(kDesktop);
    scenes().add("options", [] { return std::make_unique<Counted>(); });
    registerFrontEndScenes();
    uitext.clear();
    for (int row = 1; row <= 55; ++row) uitext.push_back("row " + std::to_string(row));
    setUpSound(&audio_);
    setWebBrowser(&browser_);
  }
  void TearDown() override {
    setWebBrowser(nullptr);
    setUpSound(nullptr);
    HudFixture::TearDown();
  }

  // The effects started so far, in order.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& e : audio_.log())
      if (e.kind == eng::AudioEvent::Kind::Start) out.push_back(e.sound);
    return out;
  }
  template <class T>
  T& current() {
    return dynamic_cast<T&>(*stager_->currentScene());
  }
  // A point of the design space on the screen.
  eng::Point onScreen(double x, double y) const { return stager_->stagerView->localToContent({x, y}); }
  void tapDesign(double x, double y) {
    const eng::Point p = onScreen(x, y);
    headless_.tap(p.x, p.y);
  }
  // The screen centre of a display object.
  static eng::Point centre(const eng::DisplayObject& o) {
    return o.localToContent({o.left() + o.width / 2, o.top() + o.height / 2});
  }

  eng::HeadlessAudio audio_{[](std::string_view, eng::SoundKind kind) -> std::optional<eng::SoundSource> {
    if (kind != eng::SoundKind::Effect) return std::nullopt;
    return eng::SoundSource{eng::test::shared(eng::test::makeWav(50))};
  }};
  eng::RecordingBrowser browser_;
};

}  // namespace wh::test
