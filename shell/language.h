#pragma once
// The four text tables of the current language, and switching the language during play without
// losing the inventory (an entry's row in the item names is its identity).
#include <optional>
#include <string>
#include <string_view>

namespace wh {

// Where the game's data lives (its "texts" folder among others); set once at start-up.
void setDataDirectory(std::string dir);
const std::string& dataDirectory();

// Each loads its table for the language in userSettings slot 5 (an unknown code loads English).
// A table that fails its checks is a packaging fault: reported, and the game ends.
void loadUIText();
void loadGameText();
void loadInventoryNames();
// Also marks every hint open in removedHints.
void loadHintsText();

void changeLanguage(const std::string& code);

// "Cochin" for English, the system font otherwise.
std::string fontFor(std::string_view code);
// Sets `myFont` for the language and tells the text layout who reads (so rows written only in
// kanji take Japanese forms for a Japanese reader, Chinese ones otherwise).
void useFontsOf(std::string_view code);

// The row of an item name in any language's item names (for an inventory saved in another
// language than the settings name).
std::optional<int> itemRowInAnyLanguage(std::string_view name);

}  // namespace wh
