#include "world/kit/touch_areas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>

#include "shell/globals.h"
#include "shell/item_names.h"
#include "shell/language.h"
#include "texts/text_tables.h"
#include "world/kit/world_scene.h"

namespace wh::kit {

namespace {

struct Noted {
  double x, y, w, h;  // the box in the design space
  bool way;
  std::string destination;  // "" for an area that leads nowhere
};
std::map<std::string, std::vector<Noted>, std::less<>>& noted() {
  static std::map<std::string, std::vector<Noted>, std::less<>> areas;
  return areas;
}

// Lower-case letters only: "Tailor’s shop" and "wh_tailor" meet as "tailorsshop" and "tailor".
std::string letters(std::string_view s) {
  std::string out;
  for (char c : s)
    if (std::isalpha(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The words of a scene's name that say what it shows: "wh_closeup_artgalleryowner_talk2" gives
// "artgalleryowner", "wh_townsquare1" "townsquare".
std::string sceneKey(const std::string& scene) {
  static const std::regex kDecoration("^wh_|^closeup_|_(exterior|interior|talk\\d*|closeup)$|\\d+$");
  std::string s = scene, before;
  do {
    before = s;
    s = std::regex_replace(s, kDecoration, "");
  } while (s != before);
  return s;
}

// Scene words that the glossary spells otherwise, by their letters ("movieclerk1a" reads
// "movieclerka").
const std::map<std::string, std::string, std::less<>> kSpelledOtherwise = {
    {"tattooparlor", "tattooparlour"}, {"mom", "mother"}, {"lostandfound", "lostandfoundbooth"},
    {"tailor", "tailorsshop"}, {"postofficeboxes", "postofficeboxes"}, {"movietheatrelobby", "theatrelobby"},
    {"movietheatreconcessions", "concessionscounter"}, {"movieclerk", "cinemaclerk"},
    {"movieclerka", "cinemaclerk"}};

// English name (as letters) to the current language's, from the glossary's places and people
// and the item names; loaded once a language.
class Names {
 public:
  const std::string* find(const std::string& key) {
    load();
    const auto it = names_.find(key);
    return it == names_.end() ? nullptr : &it->second;
  }

 private:
  void load() {
    const std::string code = userSettings[setting::kLanguage].text();
    if (code == loaded_) return;
    loaded_ = code;
    names_.clear();
    const auto english = texts::loadInventoryNames(dataDirectory(), "en");
    const auto local = texts::loadInventoryNames(dataDirectory(), code);
    if (english.table && local.table)
      for (int r = 1; r <= std::min(english.table->count(), local.table->count()); ++r)
        names_.emplace(letters(shownName((*english.table)[r])), shownName((*local.table)[r]));
    // Glossary rows "| English | local |" (English's own has the one column) under "## Places"
    // and "## People and animals".
    std::ifstream in(dataDirectory() + "/texts/glossary/" + std::string(texts::checkedLanguage(code)) + ".md");
    bool wanted = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("## ", 0) == 0) wanted = line == "## Places" || line == "## People and animals";
      if (!wanted || line.rfind("| ", 0) != 0) continue;
      std::vector<std::string> cells;
      for (size_t at = 1, bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) {
        std::string cell = line.substr(at, bar - at);
        cell.erase(0, cell.find_first_not_of(' '));
        cell.erase(cell.find_last_not_of(' ') + 1);
        cells.push_back(cell);
      }
      if (cells.empty() || cells[0] == "English" || cells[0].rfind("---", 0) == 0) continue;
      const std::string en = cells[0].substr(0, cells[0].find(" ("));  // "Wrenhollow (the town)"
      names_[letters(en)] = cells.size() > 1 && !cells[1].empty() ? cells[1] : en;
    }
  }
  std::string loaded_;
  std::map<std::string, std::string, std::less<>> names_;
};

}  // namespace

std::string areaName(const std::string& scene) {
  static Names names;
  const std::string key = sceneKey(scene);
  std::string wanted = letters(key);
  if (const auto it = kSpelledOtherwise.find(wanted); it != kSpelledOtherwise.end()) wanted = it->second;
  if (const std::string* name = names.find(wanted)) return *name;
  std::string shown = key;
  std::replace(shown.begin(), shown.end(), '_', ' ');
  return shown;
}

void noteTouchAreas(const std::string& picture, const std::vector<Hotspot>& hotspots) {
  std::vector<Noted> areas;
  for (const Hotspot& h : hotspots) {
    // A turned hotspot covers the box that holds it turned.
    const double a = h.rotation * M_PI / 180, c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const double w = h.w * c + h.h * s, ht = h.w * s + h.h * c;
    const auto& exits = h.action.exits();
    Noted n{h.x - w / 2, h.y - ht / 2, w, ht, false, ""};
    if (!exits.empty()) {
      n.way = exits.front().kind == Exit::Kind::Walk || exits.front().kind == Exit::Kind::Change;
      n.destination = exits.front().destination;
    }
    areas.push_back(std::move(n));
  }
  noted()[picture] = std::move(areas);
}

std::vector<eng::placeholder::TouchArea> touchAreasOf(std::string_view picture, int width, int height) {
  const auto it = noted().find(picture);
  if (it == noted().end()) return {};
  const double sx = width / kFullW, sy = height / kFullH;
  const double left = kCentreX - kFullW / 2, top = kCentreY - kFullH / 2;
  std::vector<eng::placeholder::TouchArea> out;
  for (const Noted& n : it->second) {
    // An area over (nearly) the whole picture says nothing a player needs to be told.
    if (n.w * n.h > 0.6 * kFullW * kFullH) continue;
    eng::placeholder::TouchArea a;
    a.kind = n.way ? eng::placeholder::TouchArea::Kind::Way : eng::placeholder::TouchArea::Kind::Look;
    a.box = {int(std::lround((n.x - left) * sx)), int(std::lround((n.y - top) * sy)), int(std::lround(n.w * sx)),
             int(std::lround(n.h * sy))};
    if (!n.destination.empty()) a.label = areaName(n.destination);
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace wh::kit
