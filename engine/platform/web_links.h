#pragma once
// Web addresses opened in the system browser. The addresses are compiled in, in one table
// keyed by the button that opens them; a button without an address opens nothing.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url) = 0;
};

// Hands the address to the system (SDL_OpenURL).
class SystemBrowser final : public Browser {
 public:
  void open(const std::string& url) override;
};

// For headless runs: keeps the addresses asked for and opens nothing.
class RecordingBrowser final : public Browser {
 public:
  void open(const std::string& url) override { opened_.push_back(url); }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

struct WebLink {
  std::string_view button;
  std::string_view url;
};

// The game's addresses. There are none yet: every button opens nothing.
extern const std::span<const WebLink> kWebLinks;

// Opens the address of `button`; true when there was one to open.
bool openWebLink(Browser& browser, std::string_view button,
                 std::span<const WebLink> table = kWebLinks);

}  // namespace eng
