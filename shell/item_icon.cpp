/*
 * Turns the name of an inventory entry into a tappable icon. iconModuleFor() picks a registry key
 * for the name, iconModules() holds the maker for that key, and create() on the resulting object
 * assembles the group: pictures, touch area, then the first updateIcon(). Ordinary icons take
 * their frame from the name's place in invnames, while special ones choose between two pictures by
 * a flag in gameData. That flag is read only inside updateIcon(), so the call must be repeated
 * after it changes.
 */
#include "shell/item_icon.h"

#include <algorithm>

#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/item_names.h"
#include "shell/screen.h"

namespace wh {

eng::ImageSheet inventorySheet(const std::string& suffix, double m) {
  const std::string path = "images/imagesheet_inv" + suffix + ".png";
  // "@3x" sheets have a fixed layout whatever the multiplier.
  if (suffix == "@3x") return {.path = path, .frameWidth = 104, .frameHeight = 108, .numFrames = 110, .border = 1, .sheetWidth = 1166, .sheetHeight = 1100};
  // The sheet is 11 cells by 10, and each cell loses 2 pixels to its borders. With m = 2, frames
  // are 90 by 94 on a sheet of 1012 by 960.
  return {.path = path, .frameWidth = int(46 * m - 2), .frameHeight = int(48 * m - 2), .numFrames = 110, .border = 1, .sheetWidth = int(506 * m), .sheetHeight = int(480 * m)};
}

eng::ImageSheet inv_sheet = inventorySheet("", 1);

// Pictures must exist before updateIcon() runs, because a special icon's version dereferences
// them.
std::shared_ptr<eng::Group> ItemIcon::create(const std::string& name) {
  name_ = name;
  group_ = std::make_shared<eng::Group>();
  buildPictures(*group_, name);
  const double m = retinaMultiplier;
  auto hit = eng::newRect(group_.get(), 0, 0, 46 * m, 48 * m);
  // The rectangle is invisible and serves only to catch touches over the whole cell.
  hit->alpha = 0;
  hit->isHitTestable = true;
  hit->name = name;
  // The tap goes to item selection and never further down, whatever selection did.
  hit->onTouch = [name](const eng::TouchEvent& e) {
    if (hasHud()) hud().selectItem(name, e);
    return true;
  };
  hitArea = hit;
  updateIcon();
  return group_;
}

void ItemIcon::addHighlightAndBadge(eng::Group& g) {
  const double m = retinaMultiplier;
  highlight = eng::newImage(&g, hudPicture("images/invitem_hl"));
  highlight->alpha = 0;
  badge = eng::newImage(&g, hudPicture("images/invitem_badge"), 18 * m, -19 * m);
  badge->alpha = 0;
}

namespace {

class PlainIcon : public ItemIcon {
 protected:
  void buildPictures(eng::Group& g, const std::string& name) override {
    auto it = std::find(invnames.begin(), invnames.end(), name);
    // Frames count from 1: a name at index 2 gets frame 3. An unknown name falls back to frame 1.
    const int frame = it == invnames.end() ? 1 : int(it - invnames.begin()) + 1;
    auto sprite = eng::newSprite(&g, inv_sheet, {{"normal", 1, 110, {}, 1000, 0, false}});
    sprite->setFrame(frame);
    addHighlightAndBadge(g);
  }
};

// A special item: picture 1 as found, picture 2 once its flag is set; both drawn for the
// largest scale and shrunk to the current one.
class SpecialIcon : public ItemIcon {
 public:
  SpecialIcon(std::string first, std::string second, int flagSlot)
      : first_(std::move(first)), second_(std::move(second)), flag_(flagSlot) {}
  void updateIcon() override {
    const bool done = gameData[flag_].truthy();
    picture1_->alpha = done ? 0 : 1;
    picture2_->alpha = done ? 1 : 0;
  }

 protected:
  void buildPictures(eng::Group& g, const std::string&) override {
    // The pictures are drawn for a multiplier of 4, so a multiplier of 2 gives a scale of 0.5.
    const double s = retinaMultiplier / 4;
    picture1_ = eng::newImage(&g, first_);
    picture1_->xScale = picture1_->yScale = s;
    picture1_->alpha = 0;
    addHighlightAndBadge(g);
    picture2_ = eng::newImage(&g, second_);
    picture2_->xScale = picture2_->yScale = s;
    picture2_->alpha = 0;
  }

 private:
  std::string first_, second_;
  int flag_;
  std::shared_ptr<eng::Image> picture1_, picture2_;
};

constexpr int kHarpoonSectionAttached = 386;
constexpr int kRubbingFragmentAdded = 427;

}  // namespace

IconRegistry& iconModules() {
  // Built once, on the first call. A further special item needs its own entry here under the key
  // iconModuleFor() forms, such as "invitem_special_6" for number 6.
  static IconRegistry reg = [] {
    IconRegistry r;
    r.add("invitem", [] { return std::make_unique<PlainIcon>(); });
    r.add("invitem_special_6", [] {
      return std::make_unique<SpecialIcon>("images/wh_invitem_special_harpoon1.png",
                                           "images/wh_invitem_special_harpoon2.png", kHarpoonSectionAttached);
    });
    r.add("invitem_special_23", [] {
      return std::make_unique<SpecialIcon>("images/wh_invitem_special_rubbing1.png",
                                           "images/wh_invitem_special_rubbing2.png", kRubbingFragmentAdded);
    });
    return r;
  }();
  return reg;
}

std::string iconModuleFor(const std::string& name) {
  if (isSpecialItem(name)) {
    if (auto n = popUpNumber(name)) return "invitem_special_" + std::to_string(*n);
  }
  return "invitem";
}

}  // namespace wh
