#include "shell/language.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/savefiles.h"
#include "texts/languages.h"
#include "texts/text_tables.h"

namespace wh {

namespace {
std::string g_dataDir = ".";

std::string language() { return userSettings[setting::kLanguage].text(); }

template <class Row>
std::vector<Row> rowsOf(const texts::Rows<Row>& t) {
  std::vector<Row> out;
  for (int i = 1; i <= t.count(); ++i) out.push_back(t[i]);
  return out;
}

std::vector<std::string> loadNames(std::string_view code) {
  return rowsOf(texts::requireTable(texts::loadInventoryNames(g_dataDir, code)));
}
}  // namespace

void setDataDirectory(std::string dir) { g_dataDir = std::move(dir); }
const std::string& dataDirectory() { return g_dataDir; }

std::string fontFor(std::string_view code) { return std::string(texts::fontFor(code)); }

void useFontsOf(std::string_view code) {
  myFont = fontFor(code);
  // The text layout takes BCP 47 tags: "zh-Hans" where the tables write "zh_Hans".
  std::string tag(code);
  std::replace(tag.begin(), tag.end(), '_', '-');
  if (eng::Engine::hasCurrent()) eng::engine().textShaper().setReaderLanguage(tag);
}

void loadUIText() { uitext = rowsOf(texts::requireTable(texts::loadUIText(g_dataDir, language()))); }

void loadGameText() {
  gametext.clear();
  for (const auto& r : rowsOf(texts::requireTable(texts::loadGameText(g_dataDir, language()))))
    gametext.push_back({r.value, r.text});
}

void loadHintsText() {
  hintstext.clear();
  for (const auto& r : rowsOf(texts::requireTable(texts::loadHintsText(g_dataDir, language()))))
    hintstext.push_back({r.value, r.text});
  removedHints.assign(hintstext.size(), 1);
}

void loadInventoryNames() { invnames = loadNames(language()); }

void changeLanguage(const std::string& code) {
  if (!texts::isSupportedLanguage(code)) return;
  userSettings[setting::kLanguage] = code;
  loadGameText();
  loadUIText();
  // The hint texts change; which hints are solved does not.
  const std::vector<int> solved = removedHints;
  loadHintsText();
  removedHints = solved;
  useFontsOf(code);
  // Every entry is found by its rows in the old names (a name of several rows gives several
  // entries) and takes the new names of those rows.
  std::vector<int> rows;
  for (const auto& entry : inv)
    for (size_t r = 0; r < invnames.size(); ++r)
      if (invnames[r] == entry) rows.push_back(int(r) + 1);
  loadInventoryNames();
  inv.clear();
  for (int r : rows) inv.push_back(invName(r));
  // A crash between these two saves leaves an inventory in a language the settings don't
  // name; loading maps such entries through their rows (itemRowInAnyLanguage).
  saveInventory();
  saveUserSettings();
  if (hasHud()) hud().setInventoryItems();
}

std::optional<int> itemRowInAnyLanguage(std::string_view name) {
  static std::map<std::string, std::vector<std::string>, std::less<>> cache;
  for (std::string_view code : texts::kSupportedLanguages) {
    auto it = cache.find(code);
    if (it == cache.end()) it = cache.emplace(std::string(code), loadNames(code)).first;
    const auto& names = it->second;
    auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return int(found - names.begin()) + 1;
  }
  return std::nullopt;
}

}  // namespace wh
