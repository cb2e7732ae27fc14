#include "engine/placeholder/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/placeholder/bitmap_font.h"
#include "engine/placeholder/canvas.h"
#include "engine/placeholder/name_hash.h"

namespace eng::placeholder {
namespace {

constexpr Rgba kInk{20, 20, 28};
constexpr Rgba kPaper{248, 242, 222};
constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kBlack{0, 0, 0};

double unit(uint32_t h, int salt) { return ((h >> (salt % 24)) ^ (h * (salt + 7))) % 1000 / 1000.0; }

// Each place has its own hue, so a player sees at once which place a picture belongs to.
Rgba placeColour(std::string_view place, double value = 0.78) {
  return hsv(hashOf(place) % 360 / 360.0, 0.45, value);
}

Rgba scaleColour(Rgba c, double f) {
  auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

// The evening light: bright late-afternoon gold at five, darkening to night blue at ten.
struct Light {
  Rgba skyTop, skyBottom;
  double brightness;  // multiplies the colours of the ground and buildings
  bool night;
};

Light lightAt(int hour) {
  static const Light table[] = {
      {{255, 196, 92}, {255, 232, 160}, 1.00, false},   // 5
      {{246, 150, 70}, {255, 208, 130}, 0.92, false},   // 6
      {{196, 100, 110}, {250, 160, 110}, 0.78, false},  // 7
      {{96, 66, 128}, {200, 110, 120}, 0.62, false},    // 8
      {{36, 42, 100}, {90, 72, 130}, 0.48, true},       // 9
      {{12, 18, 52}, {34, 44, 96}, 0.36, true},         // 10
  };
  return table[std::clamp(hour, 5, 10) - 5];
}

// The largest whole-pixel font scale at which every line fits the box, 0 when none does.
int fitScale(const std::vector<std::string>& lines, int w, int h, int maxScale) {
  size_t longest = 1;
  for (const auto& l : lines) longest = std::max(longest, l.size());
  const int byWidth = w / std::max(1, int(longest) * kGlyphAdvance);
  const int rows = std::max<int>(1, int(lines.size()));
  const int byHeight = h / std::max(1, rows * (kGlyphHeight + 3));
  return std::clamp(std::min(byWidth, byHeight), 0, maxScale);
}

// Lines centred in the box, each with a backing so it reads on any background.
void drawLines(RgbaImage& img, const std::vector<std::string>& lines, int x, int y, int w, int h,
               Rgba ink, int maxScale, int minScale = 1) {
  int s = fitScale(lines, w, h, maxScale);
  if (s < minScale) s = minScale;
  const int lineH = (kGlyphHeight + 3) * s;
  int ty = y + (h - lineH * int(lines.size()) + 3 * s) / 2;
  for (const auto& l : lines) {
    drawText(img, x + (w - textWidth(l, s)) / 2, ty, s, ink, l, {x, y, w, h});
    ty += lineH;
  }
}

// Breaks a label into lines of at most `width` characters at blanks.
std::vector<std::string> wrapWords(std::string_view text, size_t width) {
  std::vector<std::string> out;
  std::string cur;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(' ', i);
    if (j == std::string_view::npos) j = text.size();
    const std::string_view word = text.substr(i, j - i);
    if (!word.empty()) {
      if (!cur.empty() && cur.size() + 1 + word.size() > width) out.push_back(std::move(cur)), cur.clear();
      if (!cur.empty()) cur += ' ';
      cur += word;
    }
    i = j + 1;
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// A clue drawn as a card of paper with dark writing, as large as the box allows.
void drawClueCard(RgbaImage& img, const std::vector<std::string>& text, int x, int y, int w, int h) {
  const int r = std::max(4, std::min(w, h) / 20);
  fillRoundRect(img, x, y, w, h, r, kPaper);
  const int border = std::max(2, std::min(w, h) / 80);
  strokeRect(img, x + r / 2, y + r / 2, w - r, h - r, border, {140, 110, 60});
  const int pad = std::max(6, std::min(w, h) / 14);
  drawLines(img, text, x + pad, y + pad, w - 2 * pad, h - 2 * pad, kInk, 14);
}

void drawScene(RgbaImage& img, const PictureEntry& e, std::string_view label) {
  const int W = img.width, H = img.height;
  const uint32_t h = hashOf(e.name);
  const Rgba base = placeColour(e.place);
  const bool outdoor = e.hour != 0;
  const Light light = lightAt(outdoor ? e.hour : 5);
  const int horizon = H * 11 / 20;
  if (outdoor) {
    fillVerticalGradient(img, 0, horizon, light.skyTop, light.skyBottom);
    // The sun low in the west while it is light, the moon once it is night.
    const int d = std::max(8, H / 6);
    const int sx = int(W * (0.15 + 0.7 * unit(h, 3)));
    const int sy = H / 12 + (horizon - d - H / 12) * (e.hour - 5) / 6;  // sinking through the evening
    fillEllipse(img, sx - d / 2, std::max(2, sy), d, d, light.night ? Rgba{236, 236, 214} : Rgba{255, 240, 190});
  } else {
    fillVerticalGradient(img, 0, horizon, scaleColour(base, 1.12), scaleColour(base, 0.95));
  }
  const double bright = outdoor ? light.brightness : 0.9;
  fillVerticalGradient(img, horizon, H, scaleColour(base, 0.75 * bright), scaleColour(base, 0.45 * bright));
  // A row of flat shapes on the horizon: houses outside, furniture inside.
  const int n = 4 + int(h % 4);
  for (int i = 0; i < n; ++i) {
    const int bw = W / (n + 1);
    const int bh = int(H * (0.12 + 0.22 * unit(h, i + 5)));
    const int bx = int(bw * (i + 0.5 * unit(h, i + 11)));
    const Rgba c = scaleColour(hsv(hashOf(e.place) % 360 / 360.0 + 0.06 * i, 0.35, 0.7), bright);
    fillRect(img, bx, horizon - bh, bw * 4 / 5, bh + H / 40, c);
    if (light.night || !outdoor) {  // lit windows
      const int ww = std::max(2, bw / 8);
      fillRect(img, bx + ww, horizon - bh + ww, ww, ww, {255, 214, 120});
      fillRect(img, bx + bw * 4 / 5 - 2 * ww, horizon - bh + ww, ww, ww, {255, 214, 120});
    }
  }
  // The place name on a banner, then the picture's own label and, on clue pictures, the clue.
  const bool tiny = W < 200 || H < 120;
  const int bannerH = tiny ? H : std::max(H / 5, 24);
  const int bannerY = tiny ? 0 : (e.text.empty() ? (H - bannerH) / 2 : H / 16);
  const Rgba band{0, 0, 0, 150};
  if (!tiny) fillRect(img, 0, bannerY, W, bannerH, band);
  std::vector<std::string> head;
  if (!tiny) {
    std::string place = e.place;
    std::transform(place.begin(), place.end(), place.begin(), ::toupper);
    head.push_back(place);
  }
  for (auto& l : wrapWords(label, tiny ? std::max<size_t>(6, W / 8) : 60)) head.push_back(l);
  drawLines(img, head, W / 40, bannerY + 2, W - W / 20, bannerH - 4, tiny ? kInk : kWhite, 10);
  if (!e.text.empty()) {
    const int top = bannerY + bannerH + H / 20;
    drawClueCard(img, e.text, W / 12, top, W - W / 6, H - top - H / 20);
  }
  strokeRect(img, 0, 0, W, H, std::max(1, std::min(W, H) / 150), scaleColour(base, 0.4));
}

void drawCutout(RgbaImage& img, const PictureEntry& e, std::string_view label) {
  const int W = img.width, H = img.height;
  if (!e.text.empty()) {  // a paper the player reads
    drawClueCard(img, e.text, W / 8, H / 10, W - W / 4, H - H / 5);
    return;
  }
  // Full-screen overlays are stacked on each other: each draws a shape of its own in its own
  // place, so that the pieces of one picture stay apart and the scene below shows through.
  const uint32_t h = hashOf(e.name);
  int w = W, ht = H, x = 0, y = 0;
  if (W >= 600 && H >= 400) {
    w = W * 3 / 10, ht = H * 3 / 10;
    x = int((W - w) * (0.2 + 0.6 * unit(h, 2))), y = int((H - ht) * (0.2 + 0.6 * unit(h, 9)));
  }
  const int r = std::min(w, ht) / 4;
  const Rgba fill = placeColour(e.place + std::string(label), 0.85);
  fillRoundRect(img, x, y, w, ht, r, scaleColour(fill, 0.45));
  const int edge = std::max(1, std::min(w, ht) / 30);
  fillRoundRect(img, x + edge, y + edge, w - 2 * edge, ht - 2 * edge, std::max(0, r - edge), fill);
  const int pad = std::max(2, r / 3);
  drawLines(img, wrapWords(label, std::max<size_t>(4, size_t(w / 14))), x + pad, y + pad, w - 2 * pad,
            ht - 2 * pad, kInk, 8);
}

void drawHud(RgbaImage& img, const PictureEntry& e, std::string_view label, bool opaque) {
  const int W = img.width, H = img.height;
  const Rgba face{214, 176, 108}, rim{92, 60, 30};
  const int edge = std::max(1, int(std::lround(2 * e.scale)));
  // A transparent picture without a label is a frame laid over something (the highlight of a
  // selected item): only its rim, so what lies below stays visible.
  if (!opaque && label.empty()) {
    strokeRect(img, 0, 0, W, H, 2 * edge, rim);
    return;
  }
  if (opaque) fillRect(img, 0, 0, W, H, rim);
  const int r = std::min(W, H) / 4;
  fillRoundRect(img, 0, 0, W, H, r, rim);
  fillRoundRect(img, edge, edge, W - 2 * edge, H - 2 * edge, std::max(0, r - edge), face);
  drawLines(img, {std::string(label)}, edge * 2, edge * 2, W - 4 * edge, H - 4 * edge, kInk,
            std::max(1, int(std::lround(3 * e.scale))));
}

void drawMask(RgbaImage& img, const PictureEntry& e) {
  using F = MaskShape::Form;
  const int W = img.width, H = img.height;
  const MaskShape& m = e.mask;
  fillRect(img, 0, 0, W, H, kBlack);
  switch (m.form) {
    case F::Full: fillRect(img, 0, 0, W, H, kWhite); break;
    case F::Sky: {
      // White sky above the horizon, a soft edge, black land below.
      const int soft = std::max(1, H / 24);
      fillRect(img, 0, 0, W, std::max(0, m.horizon - soft), kWhite);
      fillVerticalGradient(img, m.horizon - soft, m.horizon + soft, kWhite, kBlack);
      fillRect(img, 0, m.horizon + soft, W, H, kBlack);
      break;
    }
    case F::Rect: fillRect(img, m.x, m.y, m.w, m.h, kWhite); break;
    case F::Round: fillRoundRect(img, 0, 0, W, H, std::min(W, H) / 4, kWhite); break;
    case F::Ellipse: fillEllipse(img, 0, 0, W, H, kWhite); break;
    case F::LeftHalf: fillRect(img, 0, 0, W / 2, H, kWhite); break;
    case F::RightHalf: fillRect(img, W / 2, 0, W - W / 2, H, kWhite); break;
  }
}

std::string frameTitle(const PictureEntry& e, int k) {
  if (!e.digits) return std::to_string(k);
  if (k <= 9) return std::to_string(k);
  return k == 10 ? "0" : "_";
}

void drawSheet(RgbaImage& img, const PictureEntry& e, bool opaque) {
  if (opaque) fillRect(img, 0, 0, img.width, img.height, {40, 40, 48});
  const int cols = std::max(1, e.columns());
  const int cellW = e.frameWidth + 2, cellH = e.frameHeight + 2;
  const double hue = hashOf(e.place) % 360 / 360.0;
  for (int k = 1; k <= e.frames; ++k) {
    const int x = ((k - 1) % cols) * cellW + 1, y = ((k - 1) / cols) * cellH + 1;
    const int fw = e.frameWidth, fh = e.frameHeight;
    // The frame fills its cell inside the 1-pixel border, which stays clear.
    fillRect(img, x, y, fw, fh, hsv(hue + 0.02 * (k % 12), 0.3, 0.9, opaque ? 255 : 235));
    strokeRect(img, x, y, fw, fh, std::max(1, std::min(fw, fh) / 40), {60, 50, 40});
    std::vector<std::string> lines{frameTitle(e, k)};
    const size_t index = size_t(k - 1);
    if (index < e.text.size())
      for (auto& l : wrapWords(e.text[index].substr(e.text[index].find(' ') + 1), std::max<size_t>(4, fw / 12)))
        lines.push_back(l);
    if (lines.size() == 1) {
      drawLines(img, lines, x + 2, y + 2, fw - 4, fh - 4, kInk, 16);
    } else {
      drawLines(img, {lines[0]}, x + 2, y + 2, fw - 4, fh / 3, kInk, 8);
      drawLines(img, {lines.begin() + 1, lines.end()}, x + 2, y + fh / 3, fw - 4, fh * 2 / 3 - 2, kInk, 3);
    }
  }
}

// A cryptex strip: cells of one symbol each, the strip's position number in the cell that the
// window shows at that position (cell 6 - position, counted from 0 at the top, wrapping by five).
void drawStrip(RgbaImage& img) {
  const int cell = img.width;
  const int cells = img.height / cell;
  for (int j = 0; j < cells; ++j) {
    const int symbol = ((6 - j) % 5 + 5) % 5;
    fillRect(img, 0, j * cell, cell, cell, hsv(symbol / 5.0, 0.35, 0.92));
    strokeRect(img, 0, j * cell, cell, cell, 3, {70, 60, 40});
    drawLines(img, {std::to_string(symbol)}, 8, j * cell + 8, cell - 16, cell - 16, kInk, 12);
  }
}

}  // namespace

RgbaImage synthesizePicture(const PictureEntry& e, std::string_view name) {
  RgbaImage img(e.width, e.height);
  std::string label = e.label;
  const auto star = e.name.find('*');
  if (star != std::string::npos) {  // a family whose members the game names: show the varying part
    const size_t tail = e.name.size() - star - 1;
    label = name.size() >= star + tail ? std::string(name.substr(star, name.size() - star - tail)) : "";
  }
  const bool opaque = name.size() >= 4 && name.substr(name.size() - 4) == ".jpg";
  switch (e.kind) {
    case PictureKind::Scene: drawScene(img, e, label); break;
    case PictureKind::Cutout: drawCutout(img, e, label); break;
    case PictureKind::Hud: drawHud(img, e, label, opaque); break;
    case PictureKind::Mask: drawMask(img, e); break;
    case PictureKind::Sheet: drawSheet(img, e, opaque); break;
    case PictureKind::Strip: drawStrip(img); break;
  }
  return img;
}

}  // namespace eng::placeholder
