/*
 * Turns the shell's globals into what a script can compare or print: item names become rows, lists
 * become words, and the whole state becomes one line of JSON. Rows are looked up in the current
 * name table at the time of the call. Nothing is kept between calls, so a result describes the
 * game at that moment and must be asked for again after a change.
 */
#include "tools/runner/state.h"

#include <algorithm>
#include <cstdio>

#include "shell/globals.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "shell/value.h"

namespace wh::runner {

namespace {

constexpr std::string_view kPopUpPrefix = "inventorypop_";

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", unsigned(c));
      out += code;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

template <class List, class Item>
std::string array(const List& list, Item item) {
  std::string out = "[";
  // Before the first entry the text is just the bracket, so a length above 1 means that a comma is
  // due.
  for (const auto& v : list) out += (out.size() > 1 ? "," : "") + item(v);
  return out + "]";
}

std::string numberOrNull(int n) { return n > 0 ? std::to_string(n) : "null"; }

template <class List, class Item>
std::string spaced(const List& list, Item item) {
  if (list.empty()) return "none";
  std::string out;
  for (const auto& v : list) out += (out.empty() ? "" : " ") + item(v);
  return out;
}

}  // namespace

// Positions count from 0 and rows from 1, which leaves 0 free for a missing name.
int itemRow(const std::string& name) {
  auto it = std::find(invnames.begin(), invnames.end(), name);
  return it == invnames.end() ? 0 : int(it - invnames.begin()) + 1;
}

std::vector<int> inventoryRows() {
  std::vector<int> rows;
  for (const auto& entry : inv) rows.push_back(itemRow(entry));
  return rows;
}

// "inventorypop_5" gives 5; a rest that does not parse as a number gives 0, as no pop-up does.
int openPopUpNumber() {
  if (!currentInventoryPop.starts_with(kPopUpPrefix)) return 0;
  const auto n = parseNumber(std::string_view(currentInventoryPop).substr(kPopUpPrefix.size()));
  return n ? int(*n) : 0;
}

std::string listText(const std::vector<int>& numbers) {
  return spaced(numbers, [](int n) { return std::to_string(n); });
}

std::string listText(const std::vector<std::string>& words) {
  return spaced(words, [](const std::string& w) { return w; });
}

std::string stateJson(Game& game) {
  auto number = [](int n) { return std::to_string(n); };
  std::string json = "{";
  json += "\"scene\":" + quoted(game.stager().lastScene());
  json += ",\"hud\":" + number(hudstate);
  json += ",\"busy\":" + number(busy);
  json += ",\"clock\":" + quoted(gameData[slot::kClock].text());
  json += ",\"inventory\":" + array(inventoryRows(), number);
  // No selection is null, while a selected name missing from the table would show as row 0.
  json += ",\"selected\":" + (currentInv.empty() ? std::string("null") : number(itemRow(currentInv)));
  json += ",\"popup\":" + numberOrNull(openPopUpNumber());
  json += ",\"banner\":" + number(game.hud().bannerRow());
  json += ",\"loops\":" + array(current_loops_playing, [](const LoopRecord& l) { return quoted(l.name); });
  json += ",\"music\":" + array(currentSongList, number);
  json += ",\"language\":" + quoted(userSettings[setting::kLanguage].text());
  return json + "}";
}

}  // namespace wh::runner
