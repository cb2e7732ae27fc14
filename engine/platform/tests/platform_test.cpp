/*
 * Checks how Platform combines what the system reports with the options given at start, using
 * FakeSystem so that the answers don't depend on the machine. An option for the device or locale
 * takes precedence over the system's answer, while insets and store come from the options alone.
 * The last two tests cover the real SDL-backed queries and the lookup of web addresses, the latter
 * with a browser that only records.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/sdl_system.h"
#include "engine/platform/web_links.h"

namespace eng {
namespace {

// Answers from plain fields that a test can change at any time, and keeps each pointer request in
// order so that the calls can be checked afterwards.
struct FakeSystem : SystemQueries {
  std::string name = "Linux";
  std::vector<std::string> locales;
  PixelSize pixels{2560, 1440};
  double scale = 2;
  std::vector<bool> pointer;

  std::string platformName() override { return name; }
  std::vector<std::string> preferredLocales() override { return locales; }
  PixelSize screenPixels() override { return pixels; }
  double contentScale() override { return scale; }
  void setPointerVisible(bool visible) override { pointer.push_back(visible); }
};

// Without an option, Android and iOS count as mobile and the three desktop systems as desktop;
// with one, the option decides.
TEST(Platform, DesktopOrMobile) {
  struct Case {
    const char* system;
    std::optional<DeviceKind> option;
    DeviceKind device;
  } cases[] = {
      {"Linux", std::nullopt, DeviceKind::Desktop},
      {"Windows", std::nullopt, DeviceKind::Desktop},
      {"Mac OS X", std::nullopt, DeviceKind::Desktop},
      {"Android", std::nullopt, DeviceKind::Mobile},
      {"iOS", std::nullopt, DeviceKind::Mobile},
      {"Linux", DeviceKind::Mobile, DeviceKind::Mobile},
      {"Android", DeviceKind::Desktop, DeviceKind::Desktop},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    system.name = c.system;
    PlatformOptions options;
    options.device = c.option;
    Platform platform(options, system);
    EXPECT_EQ(platform.device(), c.device) << c.system;
    EXPECT_EQ(platform.isDesktop(), c.device == DeviceKind::Desktop);
    EXPECT_EQ(platform.platformName(), c.system) << "the option never changes the system's name";
  }
}

// Pixels and content scale come from the system, insets from the options. Platform must not cache
// the size: the second call has to see the changed field.
TEST(Platform, ScreenFromTheSystemWithInsetsFromTheOptions) {
  FakeSystem system;
  PlatformOptions options;
  options.insets = {88, 0, 88, 42};
  Platform platform(options, system);
  Screen screen = platform.screen();
  EXPECT_EQ(screen.pixels, (PixelSize{2560, 1440}));
  EXPECT_EQ(screen.insets, (Insets{88, 0, 88, 42}));
  EXPECT_EQ(screen.contentScale, 2);
  system.pixels = {1280, 720};  // asked again, measured again
  EXPECT_EQ(platform.screen().pixels, (PixelSize{1280, 720}));
}

// The language is the part of the first locale before its separator, and both "_" and "-" end it:
// "pt_BR" gives "pt" and "zh-Hant" gives "zh". With no locales at all the result is empty rather
// than a default language.
TEST(Platform, PreferredLanguageFromTheSystemOrTheOption) {
  struct Case {
    std::vector<std::string> system;
    std::optional<std::string> option;
    const char* language;
  } cases[] = {
      {{"pt_BR", "en"}, std::nullopt, "pt"},
      {{"zh_TW"}, std::nullopt, "zh"},
      {{}, std::nullopt, ""},
      {{"de_DE"}, "zh-Hant", "zh"},
      {{"de_DE"}, "en_GB", "en"},
  };
  for (const Case& c : cases) {
    FakeSystem system;
    system.locales = c.system;
    PlatformOptions options;
    options.locale = c.option;
    EXPECT_EQ(Platform(options, system).preferredLanguage(), c.language);
  }
}

TEST(Platform, StoreAndPointer) {
  FakeSystem system;
  EXPECT_EQ(Platform({}, system).appStore(), AppStore::None);
  PlatformOptions options;
  options.store = AppStore::Google;
  Platform platform(options, system);
  EXPECT_EQ(platform.appStore(), AppStore::Google);
  EXPECT_EQ(appStoreName(AppStore::None), "none");
  EXPECT_EQ(appStoreName(AppStore::Apple), "apple");
  EXPECT_EQ(appStoreName(AppStore::Amazon), "amazon");
  EXPECT_EQ(appStoreName(AppStore::Google), "google");
  platform.setPointerVisible(false);
  // Exactly one request reached the system, so creating the Platform did not touch the pointer
  // itself.
  EXPECT_EQ(system.pointer, std::vector<bool>{false});
}

TEST(SdlSystem, NameAndLocalesFromSdl) {
  // SDL reads its locale hint from the environment, in place of the system's settings.
  setenv("SDL_PREFERRED_LOCALES", "pt_BR,en", 1);
  SdlSystem system;
  EXPECT_EQ(system.preferredLocales(), (std::vector<std::string>{"pt_BR", "en"}));
  // Removed again so that tests run later in this process don't inherit these locales.
  unsetenv("SDL_PREFERRED_LOCALES");
#ifdef __linux__
  EXPECT_EQ(system.platformName(), "Linux");
  EXPECT_TRUE(Platform({}, system).isDesktop());
#endif
  EXPECT_EQ(system.contentScale(), 1) << "no window yet";
}

TEST(WebLinks, OnlyAButtonWithAnAddressOpensIt) {
  // One row with an address and one without; "facebook" has no row at all. The last two must
  // behave alike: false, and no call to the browser.
  const WebLink table[] = {{"discord", "https://example.org/invite"}, {"twitter", ""}};
  RecordingBrowser browser;
  EXPECT_TRUE(openWebLink(browser, "discord", table));
  EXPECT_FALSE(openWebLink(browser, "twitter", table));
  EXPECT_FALSE(openWebLink(browser, "facebook", table));
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.org/invite"});

  // The shipped table has no addresses: no button opens anything.
  EXPECT_FALSE(openWebLink(browser, "discord"));
  // Still the one address from the first call.
  EXPECT_EQ(browser.opened().size(), 1u);
}

}  // namespace
}  // namespace eng
