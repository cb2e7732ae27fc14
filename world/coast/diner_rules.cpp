// The salad bar's grid and order-form rules, and the condiment dispenser's board and turns.
#include <algorithm>

#include "shell/globals.h"
#include "world/coast/diner.h"

namespace wh::coast::diner {

// ----- the salad bar -----

namespace {
// The used cells of the 4 x 4 grid, in reading order.
constexpr Cell kCells[kBins] = {{1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 1},
                                {3, 2}, {3, 3}, {3, 4}, {4, 1}, {4, 2}, {4, 3}};
// The centre of the cell in row 1, column 1, which is itself unused; the bins are measured from
// it.
constexpr double kFirstX = 323, kFirstY = 113;
}  // namespace

// The names must match those in saladRules letter for letter, and they also form the bins' picture
// names.
const std::array<std::string_view, kBins> kIngredients = {"peppers", "mushrooms", "corn",    "beans",
                                                          "onions",  "radishes",  "peas",    "carrots",
                                                          "lettuce", "broccoli",  "beets",   "tomatoes"};

// The index is not checked, so bin must lie in 0 .. 11.
Cell binCell(int bin) { return kCells[size_t(bin)]; }
// Bin 3 is the cell in row 2, column 3, so x = 323 + 170 * 2 = 663 and y = 113 + 138 = 251.
double binX(int bin) { return kFirstX + kBinW * (binCell(bin).column - 1); }
double binY(int bin) { return kFirstY + kBinH * (binCell(bin).row - 1); }

Arrangement newGameArrangement() {
  Arrangement a;
  for (size_t b = 0; b < a.size(); ++b) a[b] = std::string(kIngredients[b]);
  return a;
}

Arrangement storedArrangement() {
  Arrangement a;
  for (int b = 0; b < kBins; ++b) a[size_t(b)] = gameData[slot::kSaladBin0 + b].text();
  return a;
}

std::array<bool, kRules> saladRules(const Arrangement& bins) {
  // Where an ingredient stands; one that is missing stands nowhere and meets no rule.
  auto at = [&](std::string_view name) -> std::optional<Cell> {
    // If a name occurs twice, the first bin holding it counts.
    const auto it = std::find(bins.begin(), bins.end(), name);
    if (it == bins.end()) return std::nullopt;
    return binCell(int(it - bins.begin()));
  };
  // The order and any gaps between the names do not matter, only that they share a column. In the
  // new game peppers stand in column 3 and mushrooms in column 4, so the second name already
  // fails.
  auto column = [&](std::initializer_list<std::string_view> names) {
    std::optional<int> c;
    for (auto n : names) {
      const auto cell = at(n);
      if (!cell || (c && *c != cell->column)) return false;
      c = cell->column;
    }
    return true;
  };
  auto row = [&](std::initializer_list<std::string_view> names) {
    std::optional<int> r;
    for (auto n : names) {
      const auto cell = at(n);
      if (!cell || (r && *r != cell->row)) return false;
      r = cell->row;
    }
    return true;
  };
  // Directly below, not just lower: rows count from the top, so the lower one's row is greater by
  // exactly one.
  auto below = [&](std::string_view lower, std::string_view upper) {
    const auto l = at(lower), u = at(upper);
    return l && u && l->column == u->column && l->row == u->row + 1;
  };
  auto rightOf = [&](std::string_view right, std::string_view left) {
    const auto r = at(right), l = at(left);
    return r && l && r->row == l->row && r->column == l->column + 1;
  };
  const auto beets = at("beets");
  const bool beetsPlaced = beets && ((beets->row == 2 && beets->column == 3) || (beets->row == 3 && beets->column == 2) ||
                                     (beets->row == 3 && beets->column == 3));
  // The order must agree with the form's picture and the tick positions in the salad bar.
  return {column({"peppers", "mushrooms", "corn"}),
          below("mushrooms", "peppers"),
          row({"beans", "onions", "mushrooms"}),
          below("peas", "radishes"),
          column({"beans", "carrots", "lettuce"}),
          rightOf("peas", "peppers"),
          beetsPlaced,
          row({"lettuce", "broccoli", "peas"})};
}

// One arrangement of the twelve passes, from bin 0: corn, tomatoes, carrots, beets, radishes,
// broccoli, lettuce, peppers, peas, onions, beans, mushrooms.
bool saladSolved(const Arrangement& bins) {
  const auto rules = saladRules(bins);
  return std::all_of(rules.begin(), rules.end(), [](bool r) { return r; });
}

// ----- the condiment dispenser -----

namespace {
using enum Colour;
// Twelve red, nine yellow and nine green. Each count must stay a multiple of three, or the last
// tiles could not leave play.
constexpr Colour kBoard[kTiles] = {
    red,   red,    yellow, red,    yellow, green,   //
    green, yellow, red,    yellow, yellow, green,   //
    green, yellow, red,    green,  red,    red,     //
    red,   green,  red,    green,  yellow, red,     //
    red,   yellow, green,  red,    green,  yellow,  //
};
constexpr double kTileFirstX = 198, kTileFirstY = 146;
}  // namespace

Colour tileColour(int tile) { return kBoard[size_t(tile)]; }

const char* colourWord(Colour c) {
  switch (c) {
    case red: return "red";
    case yellow: return "yellow";
    case green: return "green";
  }
  return "red";
}

// Tile 8 is in column 2 of row 1, both from 0, so it stands at (198 + 232, 146 + 90) = (430, 236).
double tileX(int tile) { return kTileFirstX + kTileW * (tile % kTileColumns); }
double tileY(int tile) { return kTileFirstY + kTileH * (tile / kTileColumns); }

// An empty or short list goes on, which also guards front() below. Tiles 0, 1 and 3 are all red
// and make a triple; 0, 1 and 2 end in yellow and do not.
Turn judgeTurn(const std::vector<int>& openTiles) {
  if (openTiles.size() < 3) return Turn::goesOn;
  const Colour first = tileColour(openTiles.front());
  const bool same = std::all_of(openTiles.begin(), openTiles.end(), [&](int t) { return tileColour(t) == first; });
  return same ? Turn::triple : Turn::mismatch;
}

}  // namespace wh::coast::diner
