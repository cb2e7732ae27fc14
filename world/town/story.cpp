// The opening story: ten lines over seven pictures, advanced with the continue button, then the
// library exterior.
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "shell/sound.h"
#include "shell/stager.h"
#include "world/kit/ambient.h"
#include "world/kit/talk.h"
#include "world/town/town_slots.h"

namespace wh::town {

namespace {
using namespace kit;

// The story's pictures by their place in pictures_.
enum Picture : size_t { kP1, kP2, kP3, kP4, kP5, kP6, kP7, kGlint, kWood };
// Counts the full-screen pictures only. The glint and the wood take the two places after them, 7
// and 8, so the list built below needs this plus 2.
constexpr int kStoryPictures = 7;

// Each line's steps name a picture by its Picture index, so the table and buildPictures() must
// agree. In the compartment line the delays keep the steps apart: the wood slides for 1000, kP5
// fades from 1200 to 1700, kP6 from 2500 to 2600, and kP7 starts at 3200.
TalkSpec storyTable() {
  return {.lines = {{457},
                    {458},
                    {459, {fade(kP2, 1, 500), moveTo(kGlint, 300, 350, 1000, 3000)}},
                    {460, {fade(kP3, 1, 500)}},
                    {461},
                    {462},
                    // The chest picture comes back above everything else.
                    {463, {setAlpha(kP2, 0), toTop(kP2), fade(kP2, 1, 500)}},
                    {464},
                    // The secret compartment slides open.
                    {465,
                     {setAlpha(kP2, 0), setAlpha(kP4, 1), setAlpha(kWood, 1), sound("wh_sfx_secretcompartment"),
                      moveTo(kWood, 420, 320, 1000), fade(kP5, 1, 500, 1200), fade(kP6, 1, 100, 2500),
                      fade(kP7, 1, 500, 3200)},
                     5500},
                    {466}},
          .destination = scene::kLibraryExterior};  // by finish(), with "fadetocolor"
}

class Story : public Talk {
 public:
  Story() : Talk(storyTable()) {}

 protected:
  // Creation order sets the stacking, and it differs from the enum: the glint lies over kP2 but
  // under kP3, and the wood over kP6 but under kP7. Moving a line here changes what covers what.
  void buildPictures(eng::Group& group) override {
    auto pictures = eng::newGroup(&group);
    auto full = [&](int n, double alpha) {
      auto img = eng::newImageRect(pictures.get(), "images/wh_story_bg" + std::to_string(n) + ".jpg", 1440, 726);
      img->x = 480;
      img->y = 320;
      img->alpha = alpha;
      return img;
    };
    // The mask belongs to the group, so it stays put while the picture inside moves behind it. The
    // wood, for instance, slides from x 480 to 420 within a fixed outline.
    auto masked = [&](const char* mask) {
      auto g = eng::newGroup(pictures.get());
      g->setMask(mask);
      g->mask->x = kMaskX;
      g->mask->y = kMaskY;
      return g;
    };
    // Sized up front because the places are filled by index, out of order.
    std::vector<std::shared_ptr<eng::DisplayObject>> p(kStoryPictures + 2);
    p[kP1] = full(1, 1);
    p[kP2] = full(2, 0);
    auto glintGroup = masked("images/wh_story_symbolmask.jpg");
    auto glint = eng::newImage(glintGroup.get(), "images/symbolglint.png", 150, 180);
    glint->rotation = 60;
    glint->xScale = glint->yScale = 2;
    glint->blend = eng::BlendMode::Add;
    p[kGlint] = glint;
    for (int n = 3; n <= 6; ++n) p[size_t(n - 1)] = full(n, 0);
    auto woodGroup = masked("images/wh_story_woodmask.jpg");
    auto wood = eng::newImageRect(woodGroup.get(), "images/wh_story_wood.png", 1440, 726);
    wood->x = 480;
    wood->y = 320;
    wood->alpha = 0;
    p[kWood] = wood;
    p[kP7] = full(7, 0);
    pictures_ = std::move(p);
  }

  // The story has been seen: the evening begins at the library.
  void finish() override {
    // Set and saved before the scene changes, so the setting is already stored when the library
    // opens.
    userSettings[setting::kStorySeen] = true;
    saveUserSettings();
    playMusic({2, 3, 4});
    if (hasHud()) hud().changeHUDtoGame();
    playSFX("wh_sfx_policedoor2");
    cleanUp();
    stager().changeScene(spec().destination, "fadetocolor");
  }
};
}  // namespace

void registerStory() {
  scenes().add(scene::kStory, [] { return std::make_unique<Story>(); });
}

}  // namespace wh::town
