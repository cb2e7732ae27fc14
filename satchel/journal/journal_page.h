#pragma once
// The journal's page scenes, "journal_page1" to "journal_page10": one spread (a left and a right
// page picture meeting at the spine) over the journal background. The heads-up display's page
// buttons ask the scene to turn to another page; it turns its page with the page curl and then
// changes, without an effect, to the page scene at the journal's position, which draws the
// spread the curl came to rest on.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/display.h"
#include "shell/scene.h"

namespace wh::journal {

class PageCurl;

// The spread's geometry in the design space: the spine, the pages' lower edge (also the pivot of
// everything the curl turns) and the size of a page picture.
inline constexpr double kSpineX = 480;
inline constexpr double kPageBottom = 627;
inline constexpr double kPageWidth = 394;
inline constexpr double kPageHeight = 612;

// The pictures of one spread.
struct Spread {
  std::string left, right;
};

// The spread of a page id ("page1" .. "page10"). Page 1 fills in as its clues are found: its
// pictures follow the progress slots as they stand now.
Spread spreadOf(std::string_view pageId);

// "page8" for 8, the form in which the page buttons name a page.
std::string pageId(int number);
// The scene of a page id: "journal_page8".
std::string pageScene(std::string_view pageId);

// Which lower corner of a page picture hangs on its place.
enum class Corner { BottomLeft, BottomRight };
// A page picture (394 x 612) with the given lower corner at (x, y).
std::shared_ptr<eng::Image> newPagePicture(eng::Group* parent, const std::string& picture, Corner corner, double x,
                                           double y);

class JournalPage : public Scene {
 public:
  explicit JournalPage(std::string pageId);
  ~JournalPage() override;

  const std::string& id() const { return id_; }
  // `page` is the number of the page to turn to, already the journal's position.
  void goToNextJournalPage(int page) override;
  void goToPrevJournalPage(int page) override;
  // The turn under way, or null.
  const PageCurl* curl() const { return curl_.get(); }

 protected:
  void build(eng::Group& group) override;

 private:
  void turnTo(bool forward, int page);
  void openPageAtPosition(const std::string& target);

  std::string id_;
  std::unique_ptr<PageCurl> curl_;
};

}  // namespace wh::journal
