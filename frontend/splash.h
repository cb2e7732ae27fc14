#pragma once
// The maker's splash, scene "qvg": three pictures on a short timeline that one tap can cut
// short, then black, the front-end music and the title.
#include <array>
#include <memory>

#include "shell/scene.h"

namespace wh {

class Splash : public Scene {
 public:
  static constexpr int kPictures = 3;

  // The parts, for tests and scripted runs: pictures 1 to 3 and the black fader on top.
  const eng::Image& picture(int n) const { return *pictures_.at(size_t(n - 1)); }
  const eng::Shape& fader() const { return *fader_; }

 protected:
  void build(eng::Group& group) override;

 private:
  bool onSplashTap(const eng::TouchEvent& e);
  void goToTitle();

  std::array<std::shared_ptr<eng::Image>, kPictures> pictures_;
  std::shared_ptr<eng::Shape> fader_;
  // The timeline's tweens, one per step, so that the end and a skip can cancel them.
  std::vector<eng::TweenId> timeline_;
};

}  // namespace wh
