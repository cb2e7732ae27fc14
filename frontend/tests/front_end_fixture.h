#pragma once
// The front end on a heads-up display and scene manager, with pictures of known sizes, stand-in
// interface texts, stand-ins for the scenes the menu leads to, a recording audio and browser.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/headless_audio.h"
#include "engine/audio/tests/sound_fixtures.h"
#include "engine/platform/web_links.h"
#include "frontend/frontend.h"
#include "frontend/web_buttons.h"
#include "shell/sound.h"
#include "shell/tests/hud_fixture.h"

namespace wh::test {

// Design-space sizes of the front end's pictures; everything else is 40 x 40 at 1x as in the
// heads-up display's fixture.
inline constexpr eng::Size kButtonSize{240, 80};
inline constexpr eng::Size kSocialSize{80, 80};

class FrontEndFixture : public HudFixture {
 protected:
  // A counting stand-in for every scene the front end leads to.
  static inline int entered = 0;
  class Destination : public Counted {
   public:
    Destination() { ++entered; }
  };

  void start(const ScreenSize& screen = kDesktop, bool desktop = true) {
    build(screen);
    isDesktop = desktop;
    eng::engine().assets().setProvider([](std::string_view name) -> std::optional<eng::Size> {
      if (name.ends_with("_btn.png")) return kSocialSize;
      if (name.find("_btn_") != std::string_view::npos) return kButtonSize;
      return eng::Size{40 * retinaMultiplier, 40 * retinaMultiplier};
    });
    registerFrontEndScenes();
    entered = 0;
    for (const char* n : {"wh_story", "options", "othergames", "instructions_page1", "wh_townsquare2"})
      scenes().add(n, [] { return std::make_unique<Destination>(); });
    uitext.clear();
    for (int row = 1; row <= 55; ++row) uitext.push_back("row " + std::to_string(row));
    audio_ =
        std::make_unique<eng::HeadlessAudio>([](std::string_view, eng::SoundKind) -> std::optional<eng::SoundSource> {
          return eng::SoundSource{eng::test::shared(eng::test::makeWav(100))};
        });
    setUpSound(audio_.get());
    headless_.engine().addSystemUpdate([this](double now) { audio_->update(now); });
    setWebBrowser(&browser_, links_);
  }
  void TearDown() override {
    setWebBrowser(nullptr);
    setUpSound(nullptr);
    HudFixture::TearDown();
  }

  // The effects played so far, in order.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& e : audio_->log())
      if (e.kind == eng::AudioEvent::Kind::Start && e.channel >= eng::kFirstEffectChannel) out.push_back(e.sound);
    return out;
  }

  // Shows a scene without an effect; it is built at once and in place from the next frame.
  double show(const std::string& name) {
    stager_->changeScene(name);
    const double builtAt = now();
    headless_.frame();
    return builtAt;
  }
  template <class S>
  S& current() {
    S* s = dynamic_cast<S*>(stager_->currentScene());
    if (!s) throw std::runtime_error("the current scene is not the one expected");
    return *s;
  }
  double now() { return headless_.engine().now(); }
  // Runs whole frames until at least `ms` after `from` (frames are 1000/60 ms apart).
  void until(double from, double ms) { headless_.advance(from + ms - now()); }

  // The screen position of a point of an object given in fractions of its box.
  static eng::Point onScreen(const eng::DisplayObject& o, double fx = 0.5, double fy = 0.5) {
    return o.localToContent({o.left() + fx * o.width, o.top() + fy * o.height});
  }
  // Taps a screen point (began on one frame, ended on the next); returns the time of the frame
  // that dispatched the beginning.
  double tapAt(eng::Point p) {
    headless_.touch(eng::Phase::Began, p.x, p.y);
    headless_.frame();
    const double began = now();
    headless_.touch(eng::Phase::Ended, p.x, p.y);
    headless_.frame();
    return began;
  }
  double tapOn(const eng::DisplayObject& o) { return tapAt(onScreen(o)); }
  // The object's box on screen: left, top, right, bottom.
  static std::array<double, 4> screenBox(const eng::DisplayObject& o) {
    const eng::Point a = onScreen(o, 0, 0), b = onScreen(o, 1, 1);
    return {a.x, a.y, b.x, b.y};
  }

  // The object's box in the design space: the scene manager's root with its screen scaling
  // left out, so that whole-unit layouts compare exactly.
  std::array<double, 4> designBox(const eng::DisplayObject& o) const {
    eng::Affine t = o.localTransform();
    for (const eng::Group* p = o.parent(); p && p != stager_->stagerView.get(); p = p->parent())
      t = p->localTransform() * t;
    const eng::Point a = t.apply({o.left(), o.top()}), b = t.apply({o.left() + o.width, o.top() + o.height});
    return {a.x, a.y, b.x, b.y};
  }

  // How the last scene change shows, read from the scene manager's views just after it.
  std::string effectShown() const {
    if (stager_->effectView->numChildren() > 0) return "fadetocolor";
    if (stager_->nextView->x > 0) return "slideRight";
    if (stager_->nextView->y > 0) return "slideDown";
    if (stager_->nextView->alpha < 1) return "fade";
    return "";
  }

  std::unique_ptr<eng::HeadlessAudio> audio_;
  eng::RecordingBrowser browser_;
  static constexpr eng::WebLink links_[] = {
      {"facebook", "https://example.org/facebook"},
      {"twitter", "https://example.org/twitter"},
      {"discord", "https://example.org/discord"},
  };
};

}  // namespace wh::test
