#pragma once
// Icons of the inventory bar: one group per entry, made by an icon module from the entry's
// name. "invitem" draws every ordinary and pop-up item from the inventory image sheet; the two
// special items have modules of their own whose picture follows the player's progress.
#include <memory>
#include <string>

#include "engine/core/display.h"
#include "engine/core/registry.h"

namespace wh {

class ItemIcon {
 public:
  virtual ~ItemIcon() = default;
  // Builds the icon group for an entry name (the module's new(name)).
  std::shared_ptr<eng::Group> create(const std::string& name);
  virtual void cleanUp() {}
  virtual void updateIcon() {}

  const std::string& name() const { return name_; }
  eng::Group& group() { return *group_; }
  const std::shared_ptr<eng::Group>& groupPtr() const { return group_; }
  std::shared_ptr<eng::DisplayObject> highlight, badge, hitArea;

 protected:
  virtual void buildPictures(eng::Group& g, const std::string& name) = 0;
  // Highlight and badge, shared by every module.
  void addHighlightAndBadge(eng::Group& g);

 private:
  std::string name_;
  std::shared_ptr<eng::Group> group_;
};

using IconRegistry = eng::ModuleRegistry<ItemIcon>;
IconRegistry& iconModules();
// The icon module for an entry: "invitem_special_N" for a special item, "invitem" otherwise.
std::string iconModuleFor(const std::string& name);

// The inventory image sheet for a picture scale (suffix and multiplier): frame k shows row k of
// invnames.
eng::ImageSheet inventorySheet(const std::string& suffix, double multiplier);
// The sheet every icon draws from, built for the picture scale when the screen is measured
// (measureScreen).
extern eng::ImageSheet inv_sheet;

}  // namespace wh
