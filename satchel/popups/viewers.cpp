// Viewers: one picture of the item and one text for every tap. Most carry the clue of a
// puzzle elsewhere, which takes the item away once it is solved.
#include "satchel/popups/kinds.h"
#include "satchel/popups/popup.h"
#include "satchel/popups/popup_ids.h"
#include "shell/forwarders.h"

namespace wh::popups {

namespace {

struct Viewer {
  int number;
  const char* picture;
  double scale, y;
  int text;
  int readSlot = 0;  // set the first time the pop-up is built
};

const Viewer kViewers[] = {
    {1, "jellybeanblueprint", 0.8, -70, text::kJellybeanPlans, slot::kJellybeanPlansRead},
    {5, "engineblueprint", 0.7, -70, text::kEngineDiagram},
    {8, "brochure", 0.75, -85, text::kBrochure},
    {9, "kitecode", 0.7, -90, text::kKiteCode},
    {13, "receipt", 0.7, -80, text::kReceipt},
    {15, "pipevalvecode_paper", 0.8, -70, text::kValveCode},
    {16, "candlecode_paper", 0.8, -70, text::kCandleCode},
    {17, "embossedcard", 0.8, -70, text::kEmbossedCard},
    {18, "businesscard", 0.8, -70, text::kFancyCard},
    {25, "mailboxposter", 0.8, -70, text::kMailboxPoster},
};

class ViewerPopUp : public ArtworkPopUp {
 public:
  explicit ViewerPopUp(const Viewer& v)
      : ArtworkPopUp({.parts = {{.name = v.picture}}, .artwork = {.y = v.y, .scale = v.scale}}), viewer_(v) {}

 protected:
  void opened() override {
    if (viewer_.readSlot && !isSet(viewer_.readSlot)) setSlot(viewer_.readSlot);
  }
  // Viewers never look at the selected item.
  void tapped() override { popText(viewer_.text); }

 private:
  const Viewer& viewer_;
};

}  // namespace

void addViewers(SceneRegistry& table) {
  for (const Viewer& v : kViewers)
    table.add(moduleName(v.number), [&v] { return std::make_unique<ViewerPopUp>(v); });
}

}  // namespace wh::popups
