#pragma once
// The seven instructions pages, "instructions_page1" to "instructions_page7": each a picture
// with one help text on a dark band across its top. The pages take no touches; the heads-up
// display in its journal state turns them with its page buttons (which serve the instructions
// while `isInstructions` is true) and closes them with its close button.
#include <array>
#include <string>
#include <string_view>

#include "shell/scene.h"

namespace wh {

struct InstructionsPageInfo {
  std::string_view picture;
  int touchRow;  // the help in touch wording
  int clickRow;  // the same help in desktop wording
};
// Pages 6 and 7 show the pictures numbered 7 and 8.
inline constexpr std::array<InstructionsPageInfo, 7> kInstructionsPages = {{
    {"images/instructions_page1.jpg", 32, 41},
    {"images/instructions_page2.jpg", 33, 42},
    {"images/instructions_page3.jpg", 34, 43},
    {"images/instructions_page4.jpg", 35, 44},
    {"images/instructions_page5.jpg", 36, 45},
    {"images/instructions_page7.jpg", 38, 47},
    {"images/instructions_page8.jpg", 39, 48},
}};

class InstructionsPage : public Scene {
 public:
  // `page` is 1 to 7.
  explicit InstructionsPage(int page) : page_(page) {}
  int page() const { return page_; }

 protected:
  void build(eng::Group& group) override;

 private:
  int page_;
};

// The scene name of an instructions page.
std::string instructionsScene(int page);

// The main menu's Instructions button: page 1, the page buttons serving the instructions, the
// heads-up display in its journal state.
void openInstructions();

}  // namespace wh
