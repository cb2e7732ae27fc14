/*
 * Defines the script commands that drive the game and check its state. findCommand() picks a row
 * of commandTable() from the words of a command; the row holds a check for each argument and a
 * handler to run. Handlers convert their arguments without testing them again, so those checks
 * must have passed first. The helpers act through the Runner or work directly on the game's
 * globals, such as inv, busy and gameData, and a condition that does not hold ends the command
 * with a Failure thrown by check().
 */
#include "tools/runner/commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/headless_audio.h"
#include "engine/gl/image_io.h"
#include "shell/forwarders.h"
#include "shell/globals.h"
#include "shell/hud.h"
#include "shell/item_icon.h"
#include "shell/savefiles.h"
#include "shell/slot_table.h"
#include "shell/sound.h"
#include "tools/runner/runner.h"
#include "tools/runner/state.h"

namespace wh::runner {

namespace {

// ----- words -----

std::optional<long long> whole(std::string_view w) {
  // from_chars() stops at the first character that is no digit, so "12a" fails on stop != end, and
  // a number too large for long long fails on ec. It would accept a leading minus, hence the tests
  // of w[0], which are reached only when w is not empty.
  long long n = 0;
  const char* end = w.data() + w.size();
  auto [stop, ec] = std::from_chars(w.data(), end, n);
  if (w.empty() || ec != std::errc() || stop != end || w[0] == '-' || w[0] == '+') return std::nullopt;
  return n;
}

bool wholeIn(std::string_view w, long long lo, long long hi) {
  const auto n = whole(w);
  return n && *n >= lo && *n <= hi;
}

// A whole number of milliseconds up to a day of game time.
constexpr long long kMaxMs = 24LL * 60 * 60 * 1000;
// Both this limit and kMaxMs (86,400,000) lie below the largest 32-bit int, 2,147,483,647, so
// number() can narrow a checked word to int without losing anything. Keep that true when raising
// either.
constexpr long long kMaxWhole = 1000000000;
constexpr int kHudStates = 5;
constexpr int kTracks = 4;

bool isMs(std::string_view w) { return wholeIn(w, 0, kMaxMs); }
bool isCount(std::string_view w) { return wholeIn(w, 0, kMaxWhole); }
bool isPositive(std::string_view w) { return wholeIn(w, 1, kMaxWhole); }
bool isCoordinate(std::string_view w) { return parseNumber(w).has_value(); }
bool isWord(std::string_view w) { return !w.empty(); }
// Takes the empty string too, so a slot, a setting or a file line can be compared with an empty
// value.
bool isText(std::string_view) { return true; }
// A slot by its number or by its name in the slot table ("273" or "kMomStage").
bool isSlot(std::string_view w) { return wholeIn(w, 1, slot::kCount) || slotNamed(w).has_value(); }
bool isSetting(std::string_view w) { return wholeIn(w, 1, setting::kCount); }
bool isHudState(std::string_view w) { return wholeIn(w, 1, kHudStates); }
bool isTrack(std::string_view w) { return wholeIn(w, 1, kTracks); }
bool isMapCell(std::string_view w) { return wholeIn(w, 1, kMapCells); }
bool isOnOff(std::string_view w) { return w == "on" || w == "off"; }
bool isOpenSolved(std::string_view w) { return w == "open" || w == "solved"; }
bool isPositiveOrNone(std::string_view w) { return w == "none" || isPositive(w); }
bool isLanguage(std::string_view w) { return isSupportedLanguage(w); }
bool isPage(std::string_view w) {
  // Pages are later compared as text with unlockedJournalPages, so each may have only one
  // spelling: "page01" would pass as the number 1, and the test of w[4] refuses it. The size test
  // comes first because "page" alone has no w[4].
  return w.starts_with("page") && w.size() > 4 && w[4] != '0' && wholeIn(w.substr(4), 1, kJournalPages);
}
// "H:MM" as the evening clock writes it.
bool isClock(std::string_view w) {
  // Checks the shape: one or two digits, a colon, two digits. In "5:00" the colon is at 1 and the
  // size is 4. "5:-1" has the same size but fails because whole() takes no sign.
  const size_t colon = w.find(':');
  return colon != std::string_view::npos && colon >= 1 && colon <= 2 && w.size() == colon + 3 &&
         whole(w.substr(0, colon)) && whole(w.substr(colon + 1));
}

struct NamedElement {
  std::string_view name;
  Hud::Element element;
};
// The names a script may use with "hud". The satchel's page arrows are not among them, since
// tapItem() presses those itself. The description in kHudName repeats this list and has to change
// with it.
constexpr NamedElement kHudElements[] = {
    {"back", Hud::Element::Back},       {"menu", Hud::Element::Menu}, {"map", Hud::Element::Map},
    {"hint", Hud::Element::Hint},       {"satchel", Hud::Element::Satchel}, {"close", Hud::Element::Close},
    {"prev", Hud::Element::Prev},       {"next", Hud::Element::Next},
};
std::optional<Hud::Element> hudElement(std::string_view w) {
  for (const auto& e : kHudElements)
    if (e.name == w) return e.element;
  return std::nullopt;
}
bool isHudElement(std::string_view w) { return hudElement(w).has_value(); }

// Each Param joins the name shown by usage(), a description of what is accepted, and the check
// itself. The descriptions spell out their limits as plain text, so a change to kHudStates,
// kTracks or one of the counts used above must be made in the matching text as well, here or in
// the table.
const Param kMs{"MS", "a whole number of milliseconds (at most a day)", isMs};
const Param kX{"X", "a number", isCoordinate};
const Param kY{"Y", "a number", isCoordinate};
const Param kRow{"ROW", "a row number from 1", isPositive};
const Param kRowOrNone{"ROW", "a row number from 1 or none", isPositiveOrNone};
const Param kHudName{"NAME", "one of back, menu, map, hint, satchel, close, prev, next", isHudElement};
const Param kSlot{"N", "a slot from 1 to 443 or its name", isSlot};
const Param kSetting{"N", "a setting from 1 to 8", isSetting};
const Param kValue{"VALUE", "a value", isText};
const Param kScene{"SCENE", "a scene name", isWord};
const Param kName{"NAME", "a name", isWord};
const Param kFile{"FILE", "a file name", isWord};

// ----- arguments at run time (they passed their checks) -----

int number(const std::string& w) { return int(*whole(w)); }
// A word that is a number in range is taken as the slot itself, and only otherwise looked up as a
// name. The lookup is dereferenced at once, which relies on isSlot() having accepted the word.
int slotOf(const std::string& w) { return isSlot(w) && wholeIn(w, 1, slot::kCount) ? number(w) : *slotNamed(w); }
double coordinate(const std::string& w) { return *parseNumber(w); }
std::string shown(const std::string& s) { return "\"" + s + "\""; }

// Both texts are built before the call, even when the condition holds. A caller that makes them
// from an index or an optional therefore needs an earlier check() that has already proved it
// valid, as expectFileLine() does.
void check(bool holds, std::string expected, std::string got) {
  if (!holds) throw Failure{std::move(expected), std::move(got)};
}

// The name of a row of the item names.
const std::string& itemName(int row) {
  // An empty name means that the row names no item. Failing here keeps callers from searching the
  // inventory for an empty string.
  const std::string& name = invName(row);
  check(!name.empty(), "an item row from 1 to " + std::to_string(invnames.size()), std::to_string(row));
  return name;
}

// A value as loading its save file gives it: "true" and "false" are booleans, progress numbers
// are numbers, everything else stays text.
Value asLoaded(const std::string& line, bool progress) {
  // The order matters: the booleans are matched first, for slots and settings alike, and numbers
  // are tried only for progress. So "12" becomes the number 12 in a slot but stays the text "12"
  // in a setting.
  if (line == "true") return true;
  if (line == "false") return false;
  if (progress)
    if (const auto n = parseNumber(line)) return *n;
  return line;
}

std::string format(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// The centre is worked out in the object's own coordinates and then mapped. With left() at -20 and
// a width of 40, for example, the local x is 0.
eng::Point centreOnScreen(const eng::DisplayObject& obj) {
  return obj.localToContent({obj.left() + obj.width / 2, obj.top() + obj.height / 2});
}

// ----- the player's actions -----

void tapHud(Runner& r, Hud::Element element, const std::string& name) {
  // An element without a centre ends the command here, before the dereference, so no tap is sent.
  const auto centre = r.game().hud().centreOf(element);
  check(centre.has_value(), "the HUD element " + name + " on screen", "it off screen");
  r.tapScreen(*centre);
}

void tapItem(Runner& r, int row) {
  const std::string& name = itemName(row);
  // inv holds names, not row numbers, so the row is turned into its name first. The position found
  // decides both the page to open and the icon to tap.
  const auto entry = std::find(inv.begin(), inv.end(), name);
  check(entry != inv.end(), "item " + std::to_string(row) + " in the inventory",
        "inventory " + listText(inventoryRows()));
  const size_t index = size_t(entry - inv.begin());
  Hud& hud = r.game().hud();
  // A player waits for the game to answer before each step.
  r.waitIdle();
  // The satchel is tapped only when it is closed. Its state is read again once the game is idle,
  // because the steps below need it open and a tap alone does not prove that.
  if (!hud.satchelOpen()) {
    tapHud(r, Hud::Element::Satchel, "satchel");
    r.waitIdle();
    check(hud.satchelOpen(), "the satchel open", "it closed");
  }
  // Pages count from 0 here, while the failure text below adds 1. If a page held 8 items, index 7
  // would be on page 0 and index 8 on page 1.
  const int page = int(index) / Hud::kItemsPerPage;
  // Turns one page at a time towards the wanted one, and looks up the direction and the arrow's
  // place again for every step.
  while (hud.inventoryPage() != page) {
    const bool next = page > hud.inventoryPage();
    const auto arrow = next ? Hud::Element::NextArrow : Hud::Element::PrevArrow;
    const std::string which = next ? "next" : "previous";
    const auto centre = hud.centreOf(arrow);
    // The arrow must be fully opaque as well as have a centre; one that is faded or still fading
    // in counts as not shown.
    check(centre && hud.element(arrow)->alpha == 1, "the " + which + " arrow of the satchel shown", "none");
    // The page is remembered so that a tap which turns nothing fails at once. Without this the
    // loop would repeat the same tap forever.
    const int before = hud.inventoryPage();
    r.tapScreen(*centre);
    check(hud.inventoryPage() != before, "the " + which + " arrow to turn the page",
          "page " + std::to_string(before + 1) + " still shown");
  }
  // icons() is indexed by the position in the whole inventory, not by the place on the page. The
  // size is checked first because it need not agree with inv.
  check(index < hud.icons().size(), "an icon for item " + std::to_string(row), "none in the satchel");
  r.tapScreen(centreOnScreen(*hud.icons()[index]->hitArea));
}

constexpr std::string_view kContinueButton = "images/continue_btn_up.png";
// A conversation takes a press only while its button is nearly opaque.
constexpr double kPressableAlpha = 0.8;

// The topmost continue button under `obj`, or null.
const eng::DisplayObject* findContinueButton(const eng::DisplayObject& obj) {
  // The kind is tested before each cast, since path exists only on images and children() only on
  // groups. A button showing any other picture is not found.
  if (obj.kind() == eng::Kind::Image && static_cast<const eng::Image&>(obj).path == kContinueButton) return &obj;
  if (obj.kind() != eng::Kind::Group) return nullptr;
  const auto& children = static_cast<const eng::Group&>(obj).children();
  // Goes through the children from last to first, and into each one fully before the next, so that
  // of several buttons the one on top is returned.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (const auto* found = findContinueButton(**it)) return found;
  return nullptr;
}

void pressContinue(Runner& r) {
  eng::Engine& engine = r.headless().engine();
  // The limit is measured on the engine's clock, not in real time.
  const double until = engine.now() + Runner::kContinueLimitMs;
  for (;;) {
    // Searched again on every round, because the scene can change between frames and a pointer
    // kept from an earlier one might no longer be valid.
    const eng::DisplayObject* button = findContinueButton(*r.game().stager().stagerView);
    std::string why;
    if (!button) why = "no continue button in the scene";
    else if (busy != 0) why = "busy " + std::to_string(busy);
    else if (button->alpha <= kPressableAlpha) why = "its alpha " + format(button->alpha);
    else if (!eng::Engine::touchable(*button)) why = "it hidden";
    if (why.empty()) {
      r.tapScreen(centreOnScreen(*button));
      return;
    }
    const std::string limit = std::to_string(std::lround(Runner::kContinueLimitMs));
    // The limit is tested only after the button has been tried, so a button that becomes ready on
    // the last frame is still pressed. The reason reported is the one from the latest round.
    check(engine.now() < until, "a continue button that can be pressed within " + limit + " ms", why);
    r.headless().frame();
  }
}

void takeScreenshot(Runner& r, const std::string& file) {
  // The screenshot function may be unset; it is tested before the call, and noScreenshots supplies
  // the reason given to the script.
  const auto& shoot = r.config().screenshot;
  check(bool(shoot), "a screenshot in " + file, r.config().noScreenshots);
  check(shoot(r.headless().engine(), file), "a screenshot in " + file, "the renderer could not write it");
}

// The frame against a reference picture beside the script: at most 0.5 % of the pixels may
// differ by more than 24 in a channel (the software renderer is the same everywhere; fonts may
// round an edge differently). WH_UPDATE_REFERENCES=1 writes the reference from the frame.
void expectScreenshot(Runner& r, const std::string& name) {
  // One script serves several screens: each has its own reference, the size before the extension.
  std::filesystem::path reference = r.scriptFolder() / name;
  // With a screen of 1024 by 768, "pond.png" becomes "pond_1024x768.png" in the script's folder.
  // Sizes are rounded to whole numbers for the name.
  const auto& env = r.config().environment;
  reference.replace_filename(reference.stem().string() + "_" + std::to_string(std::lround(env.width)) + "x" +
                             std::to_string(std::lround(env.height)) + reference.extension().string());
  // The process number keeps runs that go on side by side from overwriting each other's frames in
  // the shared temporary folder.
  const std::filesystem::path drawn = std::filesystem::temp_directory_path() /
                                      ("wh_frame_" + std::to_string(::getpid()) + "_" + reference.filename().string());
  takeScreenshot(r, drawn.string());
  const auto actual = eng::gl::loadImageFile(drawn.string());
  check(actual.has_value(), "a screenshot to compare", "none could be read back");
  const char* update = std::getenv("WH_UPDATE_REFERENCES");
  // A variable that is unset, empty or "0" means compare; any other value means write the
  // reference.
  if (update && *update && std::string_view(update) != "0") {
    std::error_code ec;
    std::filesystem::copy_file(drawn, reference, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove(drawn, ec);
    check(!ec, "the reference " + reference.string() + " written", ec.message());
    return;
  }
  const auto expected = eng::gl::loadImageFile(reference.string());
  check(expected.has_value(), "the reference picture " + reference.string(),
        "none (run with WH_UPDATE_REFERENCES=1 to write it)");
  // Has to come before the loop, which uses one index for both pictures and would read past the
  // end of a smaller reference.
  check(expected->width == actual->width && expected->height == actual->height,
        "a frame of " + std::to_string(expected->width) + "x" + std::to_string(expected->height),
        std::to_string(actual->width) + "x" + std::to_string(actual->height));
  size_t differing = 0;
  // Steps over four bytes a pixel and compares the first three, so the fourth never counts. A
  // pixel counts once however many of its channels differ; a difference of exactly 24 passes and
  // 25 does not.
  for (size_t i = 0; i < actual->pixels.size(); i += 4) {
    bool differs = false;
    for (size_t c = 0; c < 3; ++c) differs |= std::abs(int(actual->pixels[i + c]) - int(expected->pixels[i + c])) > 24;
    differing += differs;
  }
  // At 1024 by 768 there are 786,432 pixels, so 3,932 differing ones still pass and 3,933 fail.
  const double share = double(differing) / double(actual->pixels.size() / 4);
  // The drawn frame is deleted only on a match. On a failure it stays, because the message below
  // gives its path for a person to look at.
  if (share <= 0.005) {
    std::error_code ec;
    std::filesystem::remove(drawn, ec);
  }
  check(share <= 0.005, "the frame of " + reference.string(),
        format(share * 100) + " % of its pixels differing (the frame drawn is " + drawn.string() + ")");
}

// ----- putting the game into a state -----

void setSlot(Slots& slots, int n, const std::string& value, bool progress) {
  // The value is changed in memory before the save, so a failed save ends the command with the new
  // value already in place.
  slots[n] = asLoaded(value, progress);
  // Saved means on the disk: the command waits for the background write.
  const bool saved = (progress ? saveGameData() : saveUserSettings()) &&
                     lastSaveWentWell(progress ? "gamedata.txt" : "userdata.txt");
  check(saved, std::string(progress ? "slot " : "setting ") + std::to_string(n) + " saved", "the save failed");
}

void goTo(Runner& r, const std::string& scene) {
  // The name and the busy count are both checked before changeScene(), so a misspelt scene or a
  // game in the middle of something is reported as such and no change is started.
  check(scenes().has(scene), "a scene named " + scene, "no such scene");
  check(busy == 0, "the game free to change scene", "busy " + std::to_string(busy));
  r.game().stager().changeScene(scene);
}

// ----- checks -----

void expectText(const std::string& what, const std::string& expected, const std::string& actual) {
  check(actual == expected, what + " " + shown(expected), shown(actual));
}

void expectNumber(const std::string& what, int expected, int actual) {
  check(actual == expected, what + " " + std::to_string(expected), std::to_string(actual));
}

void expectHeld(int row, bool held) {
  const std::string& name = itemName(row);
  // The whole inventory is searched by name, whatever page the satchel shows, and the satchel need
  // not be open.
  const bool has = std::find(inv.begin(), inv.end(), name) != inv.end();
  check(has == held, std::string(held ? "item " : "no item ") + std::to_string(row) + " in the inventory",
        "inventory " + listText(inventoryRows()));
}

std::vector<int> numbers(const Args& args) {
  std::vector<int> out;
  for (const auto& a : args) out.push_back(number(a));
  return out;
}

void expectRowOrNone(const std::string& what, const std::string& expected, int actual) {
  // 0 stands for "none" on both sides. It cannot be mistaken for a row, since the argument check
  // accepts numbers from 1 only.
  const int want = expected == "none" ? 0 : number(expected);
  check(actual == want, what + " " + expected, actual == 0 ? "none" : std::to_string(actual));
}

void expectHint(int k, const std::string& state) {
  // Scripts count hints from 1 and the vector from 0. k is at least 1 by its argument check, so
  // this upper bound is all the index below still needs.
  check(size_t(k) <= removedHints.size(), "hint " + std::to_string(k) + " " + state,
        "only " + std::to_string(removedHints.size()) + " hints");
  // Only the value 1 reads as open; any other value is reported as solved.
  const std::string actual = removedHints[size_t(k - 1)] == 1 ? "open" : "solved";
  check(actual == state, "hint " + std::to_string(k) + " " + state, actual);
}

void expectPlayed(Runner& r, const std::string& name) {
  // The name may stand anywhere among the effects handed over; their order and number do not
  // matter. A failure lists them all.
  const std::vector<std::string> started = r.takePlayed();
  check(std::find(started.begin(), started.end(), name) != started.end(), "effect " + name + " played",
        listText(started));
}

void expectLoop(const std::string& name, const std::string& state) {
  // One record with this name is enough for "on", and several count the same as one.
  const bool on = std::any_of(current_loops_playing.begin(), current_loops_playing.end(),
                              [&](const LoopRecord& l) { return l.name == name; });
  check(on == (state == "on"), "loop " + name + " " + state, on ? "on" : "off");
}

void expectFileLine(const std::string& file, int k, const std::string& value) {
  const std::string what = "line " + std::to_string(k) + " of " + file + " " + shown(value);
  // The three checks depend on their order: the file must exist before its size is read, and line
  // k must exist before it is compared. For a file of 2 lines, k = 3 stops at the second check.
  const auto lines = readDocumentLines(file);
  check(lines.has_value(), what, "no file " + file);
  check(size_t(k) <= lines->size(), what, "a file of " + std::to_string(lines->size()) + " lines");
  check((*lines)[size_t(k - 1)] == value, what, shown((*lines)[size_t(k - 1)]));
}

void expectFileLines(const std::string& file, int n) {
  const std::string what = file + " of " + std::to_string(n) + " lines";
  const auto lines = readDocumentLines(file);
  check(lines.has_value(), what, "no file " + file);
  check(lines->size() == size_t(n), what, "a file of " + std::to_string(lines->size()) + " lines");
}

}  // namespace

const std::vector<CommandSpec>& commandTable() {
  using R = Runner&;
  using A = const Args&;
  // Built once, on the first call, and constant from then on, so the pointers findCommand()
  // returns stay valid. A row gives the name, the fixed arguments, the one that may repeat at the
  // end, and the handler. Handlers reach their arguments by position, a[0] being the first Param,
  // so reordering the Params means changing those indexes too.
  static const std::vector<CommandSpec> table = {
      // ----- time -----
      {"wait", {kMs}, {}, [](R r, A a) { r.headless().advance(number(a[0])); }},
      {"idle", {}, {}, [](R r, A) { r.waitIdle(); }},
      // ----- the player's actions -----
      {"tap", {kX, kY}, {},
       [](R r, A a) { r.tapScreen(r.toScreen({coordinate(a[0]), coordinate(a[1])})); }},
      {"tapscreen", {kX, kY}, {}, [](R r, A a) { r.tapScreen({coordinate(a[0]), coordinate(a[1])}); }},
      {"drag", {{"X1", "a number", isCoordinate}, {"Y1", "a number", isCoordinate},
                {"X2", "a number", isCoordinate}, {"Y2", "a number", isCoordinate}, kMs}, {},
       [](R r, A a) {
         // Both ends are given in the same coordinates as for "tap" and go through toScreen(); the
         // time comes last, as a[4].
         r.drag(r.toScreen({coordinate(a[0]), coordinate(a[1])}), r.toScreen({coordinate(a[2]), coordinate(a[3])}),
                number(a[4]));
       }},
      {"hud", {kHudName}, {}, [](R r, A a) { tapHud(r, *hudElement(a[0]), a[0]); }},
      {"item", {kRow}, {}, [](R r, A a) { tapItem(r, number(a[0])); }},
      {"continue", {}, {}, [](R r, A) { pressContinue(r); }},
      {"restart", {}, {}, [](R r, A) { r.restart(); }},
      {"screenshot", {kFile}, {}, [](R r, A a) { takeScreenshot(r, a[0]); }},
      {"expect screenshot", {kFile}, {}, [](R r, A a) { expectScreenshot(r, a[0]); }},
      // ----- putting the game into a state -----
      {"set slot", {kSlot, kValue}, {}, [](R, A a) { setSlot(gameData, slotOf(a[0]), a[1], true); }},
      {"set setting", {kSetting, kValue}, {}, [](R, A a) { setSlot(userSettings, number(a[0]), a[1], false); }},
      {"give", {kRow}, {}, [](R, A a) {
         // Called only for its check: a row that names no item fails here, before the inventory is
         // touched.
         itemName(number(a[0]));
         updateInventory(number(a[0]));
       }},
      {"goto", {kScene}, {}, [](R r, A a) { goTo(r, a[0]); }},
      // ----- checks -----
      {"expect scene", {{"NAME", "a scene name", isWord}}, {},
       [](R r, A a) { expectText("scene", a[0], r.game().stager().lastScene()); }},
      {"expect slot", {kSlot, kValue}, {},
       [](R, A a) { expectText("slot " + a[0], a[1], gameData[slotOf(a[0])].text()); }},
      {"expect setting", {kSetting, kValue}, {},
       [](R, A a) { expectText("setting " + a[0], a[1], userSettings[number(a[0])].text()); }},
      {"expect has", {kRow}, {}, [](R, A a) { expectHeld(number(a[0]), true); }},
      {"expect lacks", {kRow}, {}, [](R, A a) { expectHeld(number(a[0]), false); }},
      {"expect inventory", {}, kRow,
       [](R, A a) {
         // Compares the complete list, order included: "expect inventory 3 7" fails when the rows
         // are 7 and 3. With no rows given, the inventory must be empty.
         check(inventoryRows() == numbers(a), "inventory " + listText(numbers(a)), listText(inventoryRows()));
       }},
      {"expect selected", {kRowOrNone}, {},
       [](R, A a) { expectRowOrNone("selected", a[0], currentInv.empty() ? 0 : itemRow(currentInv)); }},
      {"expect popup", {{"N", "a pop-up number from 1 or none", isPositiveOrNone}}, {},
       [](R, A a) { expectRowOrNone("popup", a[0], openPopUpNumber()); }},
      {"expect banner", {{"ROW", "a row number, 0 for none", isCount}}, {},
       [](R r, A a) { expectNumber("banner", number(a[0]), r.game().hud().bannerRow()); }},
      {"expect hud", {{"STATE", "a state from 1 to 5", isHudState}}, {},
       [](R, A a) { expectNumber("hud", number(a[0]), hudstate); }},
      {"expect busy", {{"N", "a whole number", isCount}}, {}, [](R, A a) { expectNumber("busy", number(a[0]), busy); }},
      {"expect clock", {{"H:MM", "a time such as 5:00", isClock}}, {},
       [](R, A a) { expectText("clock", a[0], gameData[slot::kClock].text()); }},
      {"expect hint", {{"K", "a hint number from 1", isPositive}, {"STATE", "open or solved", isOpenSolved}}, {},
       [](R, A a) { expectHint(number(a[0]), a[1]); }},
      {"expect currenthint", {{"K", "a hint number from 1", isPositive}}, {},
       [](R, A a) { expectNumber("currenthint", number(a[0]), currentHint); }},
      {"expect journal", {}, Param{"PAGE", "a journal page from page1 to page10", isPage},
       [](R, A a) { check(unlockedJournalPages == a, "journal " + listText(a), listText(unlockedJournalPages)); }},
      {"expect map", {{"N", "a map location from 1 to 180", isMapCell}}, {},
       [](R, A a) {
         // Other visited locations do not matter here, unlike in "expect journal" and "expect
         // music", which compare complete lists.
         const bool visited = std::find(unlockedMapLocations.begin(), unlockedMapLocations.end(), number(a[0])) !=
                              unlockedMapLocations.end();
         check(visited, "map location " + a[0] + " visited", "visited " + listText(unlockedMapLocations));
       }},
      {"expect maplocation", {{"N", "a map location from 1 to 180", isMapCell}}, {},
       [](R, A a) { expectNumber("maplocation", number(a[0]), userSettings[setting::kMapLocation].integer()); }},
      {"expect played", {kName}, {}, [](R r, A a) { expectPlayed(r, a[0]); }},
      {"expect loop", {kName, {"STATE", "on or off", isOnOff}}, {}, [](R, A a) { expectLoop(a[0], a[1]); }},
      {"expect music", {}, Param{"N", "a track from 1 to 4", isTrack},
       [](R, A a) {
         // The tracks must match in order as well as in number, and no arguments means an empty
         // song list.
         check(currentSongList == numbers(a), "music " + listText(numbers(a)), listText(currentSongList));
       }},
      {"expect language", {{"CODE", "one of the game's 20 language codes", isLanguage}}, {},
       [](R, A a) { expectText("language", a[0], userSettings[setting::kLanguage].text()); }},
      {"expect fileline", {kName, {"K", "a line number from 1", isPositive}, kValue}, {},
       [](R, A a) { expectFileLine(a[0], number(a[1]), a[2]); }},
      {"expect filelines", {kName, {"N", "a whole number", isCount}}, {},
       [](R, A a) { expectFileLines(a[0], number(a[1])); }},
      {"print", {}, {}, [](R r, A) { r.out() << stateJson(r.game()) << "\n"; }},
  };
  return table;
}

const CommandSpec* findCommand(const std::vector<std::string>& words) {
  if (words.empty()) return nullptr;
  const auto& table = commandTable();
  auto named = [&](const std::string& name) -> const CommandSpec* {
    auto it = std::find_if(table.begin(), table.end(), [&](const CommandSpec& c) { return c.name == name; });
    return it == table.end() ? nullptr : &*it;
  };
  // The longer name is tried first: "expect slot 5 3" finds "expect slot". For "tap 10 20" there
  // is no "tap 10", so the search goes on with the first word alone.
  if (words.size() >= 2)
    if (const auto* spec = named(words[0] + " " + words[1])) return spec;
  // A group word such as "set" or "expect" with an unknown second word gives null and is never
  // taken as a command by itself.
  return isCommandGroup(words[0]) ? nullptr : named(words[0]);
}

bool isCommandGroup(std::string_view word) {
  const auto& table = commandTable();
  // The word must be followed by a space in the name, so "expect" is a group but "exp" is not. The
  // size test comes first and keeps the index inside the name.
  return std::any_of(table.begin(), table.end(), [&](const CommandSpec& c) {
    return c.name.size() > word.size() && c.name.starts_with(word) && c.name[word.size()] == ' ';
  });
}

std::string usage(const CommandSpec& spec) {
  // Gives "drag X1 Y1 X2 Y2 MS", for example, and "expect inventory ROW ..." where an argument
  // repeats.
  std::string text(spec.name);
  for (const Param& p : spec.params) text += " " + std::string(p.name);
  if (spec.repeated) text += " " + std::string(spec.repeated->name) + " ...";
  return text;
}

}  // namespace wh::runner
