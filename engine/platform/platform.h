#pragma once
// What the game learns about the system it runs on: desktop or mobile, the platform's name,
// the screen, the preferred language, the app store the build is for and the documents
// folder; and the system pointer's visibility. Command-line options can set what a desktop
// system cannot tell (insets, the store) and override the rest for testing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/options.h"

namespace eng {

// Desktop builds take the click texts and draw their own pointer; mobile ones the touch texts.
enum class DeviceKind { Desktop, Mobile };

enum class AppStore { None, Apple, Amazon, Google };
// "none", "apple", "amazon", "google".
std::string_view appStoreName(AppStore store);

// Safe-area insets in pixels.
struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Insets&) const = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct Screen {
  PixelSize pixels;         // the drawing area in pixels
  Insets insets;            // the part of it that system bars or cut-outs may cover
  double contentScale = 1;  // pixels per window unit (2 on a high-density display)
};

struct PlatformOptions {
  std::optional<DeviceKind> device;                // --platform desktop|mobile
  Insets insets;                                   // --insets L,T,R,B
  std::optional<std::string> locale;               // --locale CODE
  AppStore store = AppStore::None;                 // --store apple|amazon|google|none
  std::optional<std::filesystem::path> documents;  // --documents DIR
};

// The rows of the option table that fill `into`; `into` must outlive them.
std::vector<Option> platformOptions(PlatformOptions& into);

// The questions only the system can answer. SdlSystem asks SDL; tests give their own answers.
class SystemQueries {
 public:
  virtual ~SystemQueries() = default;
  virtual std::string platformName() = 0;  // "Linux", "Windows", "Mac OS X", "Android", "iOS"
  // Locales in order of preference, as "pt_BR" or "en".
  virtual std::vector<std::string> preferredLocales() = 0;
  virtual PixelSize screenPixels() = 0;
  virtual double contentScale() = 0;
  virtual void setPointerVisible(bool visible) = 0;
};

class Platform {
 public:
  Platform(PlatformOptions options, SystemQueries& system);

  // Desktop unless the system is a phone or tablet one, or --platform says otherwise.
  DeviceKind device() const { return device_; }
  bool isDesktop() const { return device_ == DeviceKind::Desktop; }
  const std::string& platformName() const { return platformName_; }
  // Measured when asked: the size and scale from the system, the insets from the options.
  Screen screen() const;
  // The language part of the preferred locale ("pt" for pt-BR, "zh" for every Chinese), from
  // --locale when given; "" when the system names none.
  std::string preferredLanguage() const;
  AppStore appStore() const { return options_.store; }
  // The folder for save files, created (mode 0700) when missing: --documents when given,
  // else by the XDG rules. Empty when no home folder can be found.
  std::filesystem::path documentsFolder() const;
  void setPointerVisible(bool visible) { system_.setPointerVisible(visible); }

 private:
  PlatformOptions options_;
  SystemQueries& system_;
  std::string platformName_;
  DeviceKind device_;
};

}  // namespace eng
