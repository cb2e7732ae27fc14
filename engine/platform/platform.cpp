/*
 * Turns command-line values and the system's answers into what the game asks about its platform.
 * The option rows check their text and write into a PlatformOptions that the caller owns. Platform
 * takes its own copy of those options, so the command line has to be parsed before it is built.
 * The name and the device kind are then fixed for its lifetime, while the screen, language and
 * documents folder are worked out at each call.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

#include "engine/platform/documents.h"
#include "engine/platform/locale.h"

namespace eng {

namespace {

template <class T>
struct Named {
  std::string_view name;
  T value;
};

constexpr std::array<Named<DeviceKind>, 2> kDevices{{
    {"desktop", DeviceKind::Desktop},
    {"mobile", DeviceKind::Mobile},
}};

constexpr std::array<Named<AppStore>, 4> kStores{{
    {"none", AppStore::None},
    {"apple", AppStore::Apple},
    {"amazon", AppStore::Amazon},
    {"google", AppStore::Google},
}};

// Systems that SDL names and that run on phones and tablets; every other one is a desktop.
constexpr std::array<std::string_view, 2> kMobilePlatforms{"Android", "iOS"};

// Matches exactly, case included. The names passed over are collected on the way, so a miss can
// list the whole table: "expected one of desktop, mobile".
template <class T, std::size_t N>
T pick(const std::array<Named<T>, N>& table, std::string_view value) {
  std::string names;
  for (const Named<T>& entry : table) {
    if (entry.name == value) return entry.value;
    names += (names.empty() ? "" : ", ") + std::string(entry.name);
  }
  throw OptionError("expected one of " + names);
}

Insets parseInsets(std::string_view text) {
  auto bad = [] {
    return OptionError("expected four whole numbers of pixels, not negative: L,T,R,B");
  };
  std::array<int, 4> values{};
  std::size_t count = 0;
  // count is the index of the field being read. "1,2,3,4" leaves the loop with count 3, and
  // "1,2,3" with 2, which the check below turns down. A fifth field meets count 4 and throws
  // before values[4] is touched.
  for (std::size_t start = 0;; ++count) {
    std::size_t comma = text.find(',', start);
    std::string_view part = text.substr(start, comma - start);  // to the end when no comma
    if (count == values.size() || part.empty()) throw bad();
    const char* end = part.data() + part.size();
    auto [stop, ec] = std::from_chars(part.data(), end, values[count]);
    // stop != end turns down trailing text such as "4px"; ec covers text without a number and
    // numbers too big for an int.
    if (ec != std::errc() || stop != end || values[count] < 0) throw bad();
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count + 1 != values.size()) throw bad();
  return {values[0], values[1], values[2], values[3]};
}

}  // namespace

std::string_view appStoreName(AppStore store) {
  // Each store has its row in kStores, so the search finds one; a new AppStore value needs a row
  // there too.
  auto it = std::find_if(kStores.begin(), kStores.end(),
                         [&](const Named<AppStore>& s) { return s.value == store; });
  return it->name;
}

std::vector<Option> platformOptions(PlatformOptions& into) {
  return {
      {"--platform", "desktop|mobile", "behave as the desktop or the mobile (touch) build",
       [&into](std::string_view v) { into.device = pick(kDevices, v); }},
      {"--insets", "L,T,R,B", "safe-area insets in pixels (default 0,0,0,0)",
       [&into](std::string_view v) { into.insets = parseInsets(v); }},
      {"--locale", "CODE", "the preferred locale instead of the system's, such as pt-BR",
       [&into](std::string_view v) {
         if (!isLocaleCode(v)) throw OptionError("expected a locale such as en, pt-BR or zh_Hans");
         into.locale = std::string(v);
       }},
      {"--store", "apple|amazon|google|none", "the app store the build is for (default none)",
       [&into](std::string_view v) { into.store = pick(kStores, v); }},
      {"--documents", "DIR", "keep the save files in DIR",
       [&into](std::string_view v) {
         if (v.empty()) throw OptionError("expected a folder");
         into.documents = std::filesystem::path(v);
       }},
  };
}

Platform::Platform(PlatformOptions options, SystemQueries& system)
    : options_(std::move(options)), system_(system), platformName_(system.platformName()) {
  bool mobile = std::find(kMobilePlatforms.begin(), kMobilePlatforms.end(), platformName_) !=
                kMobilePlatforms.end();
  device_ = options_.device.value_or(mobile ? DeviceKind::Mobile : DeviceKind::Desktop);
}

Screen Platform::screen() const {
  return {system_.screenPixels(), options_.insets, system_.contentScale()};
}

std::string Platform::preferredLanguage() const {
  // With --locale the system's list isn't asked for at all.
  if (options_.locale) return languageOfLocale(*options_.locale);
  std::vector<std::string> locales = system_.preferredLocales();
  // The eng:: is needed: inside the class the plain name means this member, which takes no
  // arguments.
  return eng::preferredLanguage(locales);
}

std::filesystem::path Platform::documentsFolder() const {
  std::filesystem::path folder;
  if (options_.documents) {
    // A relative --documents is resolved against the working directory at the time of the call.
    folder = std::filesystem::absolute(*options_.documents);
  } else {
    std::filesystem::path home = homeFolder();
    // An empty home is passed as null, meaning there is none.
    folder =
        xdgDocumentsFolder(std::getenv("XDG_DATA_HOME"), home.empty() ? nullptr : home.c_str());
  }
  makePrivateFolder(folder);
  return folder;
}

}  // namespace eng
