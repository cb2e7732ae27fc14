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

Rgba plainGround(std::string_view place) { return scaleColour(placeColour(place), 1.2); }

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

// Lines centred in the box, as large as they fit up to maxScale times the built-in font's size;
// set with the game's text layout when the context has a writer, else in the built-in font.
void drawLines(const PictureContext& ctx, RgbaImage& img, const std::vector<std::string>& lines, int x, int y,
               int w, int h, Rgba ink, int maxScale, int minScale = 1, LabelAlign align = LabelAlign::Centre) {
  if (ctx.labels &&
      ctx.labels->write(img, lines, {x, y, w, h}, ink, std::max(8, (kGlyphHeight + 3) * maxScale), align,
                        ctx.language))
    return;
  int s = fitScale(lines, w, h, maxScale);
  if (s < minScale) s = minScale;
  const int lineH = (kGlyphHeight + 3) * s;
  int ty = y + (h - lineH * int(lines.size()) + 3 * s) / 2;
  for (const auto& l : lines) {
    const int tw = textWidth(l, s);
    const int tx = align == LabelAlign::Left ? x : align == LabelAlign::Right ? x + w - tw : x + (w - tw) / 2;
    drawText(img, tx, ty, s, ink, l, {x, y, w, h});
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
void drawClueCard(const PictureContext& ctx, RgbaImage& img, const std::vector<std::string>& text, int x, int y,
                  int w, int h, PictureEntry::Part part = PictureEntry::Part::Whole) {
  if (coversTheScreen(img.width, img.height)) {
    Box b = clearMiddle(img.width, img.height);
    // One half of a picture in two pieces keeps to its side of the centre line, close to it: laid
    // together, neither covers the other, and laid apart, each still shows whole.
    if (part != PictureEntry::Part::Whole) {
      const int centre = b.x + b.w / 2;
      b.w = b.w * 5 / 14;
      b.x = part == PictureEntry::Part::Left ? centre - b.w : centre;
    }
    x = b.x, y = b.y, w = b.w, h = b.h;
  }
  if (ctx.clueBoxes) ctx.clueBoxes->push_back({x, y, w, h});
  const int r = std::max(4, std::min(w, h) / 20);
  fillRoundRect(img, x, y, w, h, r, kPaper);
  const int border = std::max(2, std::min(w, h) / 80);
  strokeRect(img, x + r / 2, y + r / 2, w - r, h - r, border, {140, 110, 60});
  const int pad = std::max(6, std::min(w, h) / 14);
  drawLines(ctx, img, text, x + pad, y + pad, w - 2 * pad, h - 2 * pad, kInk, 14);
}

void drawItems(const PictureContext& ctx, RgbaImage& img, const PictureEntry& e);

// The places a player can touch: a light fill and a bold outline, yellow for a way elsewhere and
// white for something to look at, with the name on a dark band in the middle.
void drawAreas(const PictureContext& ctx, RgbaImage& img, Rgba base) {
  const int line = std::max(2, img.height / 180);
  for (const TouchArea& a : ctx.areas) {
    const Box& b = a.box;
    const bool way = a.kind == TouchArea::Kind::Way;
    const Rgba outline = way ? Rgba{255, 214, 70} : Rgba{255, 255, 255};
    fillRect(img, b.x, b.y, b.w, b.h, {outline.r, outline.g, outline.b, 46});
    strokeRect(img, b.x - line, b.y - line, b.w + 2 * line, b.h + 2 * line, line, scaleColour(base, 0.3));
    strokeRect(img, b.x, b.y, b.w, b.h, line, outline);
    if (a.label.empty()) continue;
    const int bandH = std::clamp(b.h / 3, 16, std::max(16, img.height / 14));
    const int bandY = b.y + (b.h - bandH) / 2;
    fillRect(img, b.x + line, bandY, b.w - 2 * line, bandH, {0, 0, 0, 170});
    int textX = b.x + 2 * line, textW = b.w - 4 * line;
    if (way && b.w > 3 * bandH) {  // an arrow says: this way
      const double u = bandH / 4.0, ax = b.x + 2 * line + u, ay = bandY + bandH / 2.0;
      fillPolygon(img, {ax, ay - u, ax + 1.6 * u, ay, ax, ay + u}, outline);
      textX += int(3 * u), textW -= int(3 * u);
    }
    drawLines(ctx, img, {a.label}, textX, bandY + 1, textW, bandH - 2, kWhite, 4);
  }
}

void drawScene(const PictureContext& ctx, RgbaImage& img, const PictureEntry& e, std::string_view label) {
  const int W = img.width, H = img.height;
  const uint32_t h = hashOf(e.name);
  const Rgba base = placeColour(e.place);
  if (!e.drawn.empty() || e.shape == PictureShape::Plain) {
    // A screen whose layout finds its controls on the picture: a plain light ground, so the
    // controls and their words stand out (a plain patch of it covers some of them).
    fillRect(img, 0, 0, W, H, plainGround(e.place));
    if (e.shape == PictureShape::Plain) return;
    drawItems(ctx, img, e);
    strokeRect(img, 0, 0, W, H, std::max(1, std::min(W, H) / 150), scaleColour(base, 0.4));
    return;
  }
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
  drawAreas(ctx, img, base);
  // The place name on a banner, then the picture's own label and, on clue pictures, the clue.
  // Over the touch areas of a location it is a narrow band at the top, out of their way.
  const bool tiny = W < 200 || H < 120;
  const bool areas = !ctx.areas.empty();
  const int bannerH = tiny ? H : areas ? std::max(H / 14, 20) : std::max(H / 5, 24);
  const int bannerY = tiny ? 0 : areas || !e.text.empty() ? H / 16 : (H - bannerH) / 2;
  const Rgba band{0, 0, 0, 150};
  if (!tiny) fillRect(img, 0, bannerY, W, bannerH, band);
  std::vector<std::string> head;
  if (!tiny) {
    std::string place = e.place;
    std::transform(place.begin(), place.end(), place.begin(), ::toupper);
    head.push_back(place);
  }
  for (auto& l : wrapWords(label, tiny ? std::max<size_t>(6, W / 8) : 60)) head.push_back(l);
  drawLines(ctx, img, head, W / 40, bannerY + 2, W - W / 20, bannerH - 4, tiny ? kInk : kWhite, 10);
  if (!e.text.empty()) {
    const int top = bannerY + bannerH + H / 20;
    drawClueCard(ctx, img, e.text, W / 12, top, W - W / 6, H - top - H / 20);
  }
  strokeRect(img, 0, 0, W, H, std::max(1, std::min(W, H) / 150), scaleColour(base, 0.4));
}

// A button's face: a rim and a lighter face; pressed, it is darker and sunk, with a bright
// rim, so that the pair of pictures differs at a glance.
void drawFace(RgbaImage& img, int x, int y, int w, int h, Rgba face, bool pressed) {
  const int r = std::max(2, std::min(w, h) / 4);
  const int edge = std::max(2, std::min(w, h) / 16);
  fillRoundRect(img, x, y, w, h, r, pressed ? Rgba{255, 236, 150} : scaleColour(face, 0.45));
  const Rgba top = pressed ? scaleColour(face, 0.55) : face;
  fillRoundRect(img, x + edge, y + edge, w - 2 * edge, h - 2 * edge, std::max(0, r - edge), top);
  // A light upper half on the raised face, a dark one on the sunk face: the light comes from above.
  const Rgba sheen = pressed ? Rgba{0, 0, 0, 40} : Rgba{255, 255, 255, 60};
  fillRoundRect(img, x + 2 * edge, y + 2 * edge, w - 4 * edge, (h - 4 * edge) / 2, std::max(0, r - 2 * edge), sheen);
}

Rgba inkOn(bool pressed) { return pressed ? Rgba{255, 250, 235} : kInk; }

void drawCloud(RgbaImage& img, const PictureEntry& e) {
  // Soft white puffs on transparency, never more than 60 % opaque: what lies below shows through.
  const uint32_t h = hashOf(e.name);
  const int W = img.width, H = img.height;
  const int puffs = 7;
  for (int i = 0; i < puffs; ++i) {
    const double t = (i + 0.5) / puffs;
    const double cx = W * (0.12 + 0.76 * t), cy = H * (0.55 - 0.18 * std::sin(t * M_PI) + 0.1 * (unit(h, i) - 0.5));
    const double rx = W * (0.14 + 0.06 * unit(h, i + 3)), ry = H * (0.32 + 0.1 * unit(h, i + 9));
    softenEllipse(img, cx, cy, rx, ry, {255, 255, 255, 150});
  }
}

// The desktop pointer: an arrow whose tip lies at the picture's centre, where the game puts the
// pointer's position.
void drawArrow(RgbaImage& img) {
  const double c = img.width / 2.0, u = img.width / 32.0;
  const std::vector<double> arrow{c, c, c, c + 14 * u, c + 3.5 * u, c + 10.5 * u, c + 6 * u, c + 15.5 * u,
                                  c + 8.5 * u, c + 14.5 * u, c + 6 * u, c + 9.5 * u, c + 10.5 * u, c + 9.5 * u};
  std::vector<double> shadow = arrow;
  for (size_t i = 0; i < shadow.size(); ++i) shadow[i] += u;
  fillPolygon(img, shadow, {0, 0, 0, 90});
  // A white arrow with a black outline: the outline is the arrow grown by a pixel each way.
  for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    std::vector<double> moved = arrow;
    for (size_t i = 0; i < moved.size(); i += 2) moved[i] += dx * u, moved[i + 1] += dy * u;
    fillPolygon(img, moved, kBlack);
  }
  fillPolygon(img, arrow, kWhite);
}

// A frame laid over a close-up (a lens, a window, a rim): a dark border with a soft inner edge
// and the middle open, so what lies under it (a clue, the cryptex's strips) shows.
void drawFrame(RgbaImage& img, const PictureEntry& e) {
  const Rgba rim = scaleColour(placeColour(e.place), 0.35);
  fillRect(img, 0, 0, img.width, img.height, {rim.r, rim.g, rim.b, 215});
  const Box open = e.holeW > 0 ? Box{e.holeX, e.holeY, e.holeW, e.holeH} : clearMiddle(img.width, img.height);
  const int grow = std::max(8, open.h / 6);
  // Cleared from the middle out: the hole, then a soft band around it.
  for (int y = std::max(0, open.y - grow); y < std::min(img.height, open.y + open.h + grow); ++y)
    for (int x = std::max(0, open.x - grow); x < std::min(img.width, open.x + open.w + grow); ++x) {
      const int dx = std::max({open.x - x, x - (open.x + open.w - 1), 0});
      const int dy = std::max({open.y - y, y - (open.y + open.h - 1), 0});
      const double d = std::min(1.0, std::hypot(dx, dy) / grow);
      img.at(x, y)[3] = static_cast<uint8_t>(std::lround(215 * d));
    }
}

// A slider's knob: a round grip with a groove across it; pressed, it glows.
void drawKnob(RgbaImage& img, bool pressed) {
  const int W = img.width, H = img.height;
  if (pressed) {
    softenEllipse(img, W / 2.0, H / 2.0, W / 2.0, H / 2.0, {255, 236, 150, 230});
    return;
  }
  fillEllipse(img, 0, 0, W, H, {92, 60, 30});
  const int e = std::max(2, W / 12);
  fillEllipse(img, e, e, W - 2 * e, H - 2 * e, {214, 176, 108});
  fillRect(img, W / 2 - e / 2, H / 5, std::max(1, e), H * 3 / 5, {92, 60, 30});
}

// Things a screen's layout needs to find on its picture: button faces, slider tracks, words.
void drawItems(const PictureContext& ctx, RgbaImage& img, const PictureEntry& e) {
  using F = DrawnItem::Form;
  const Rgba face = placeColour(e.place + "face", 0.9);
  for (const DrawnItem& d : e.drawn) {
    const int x = d.x - d.w / 2, y = d.y - d.h / 2;
    switch (d.form) {
      case F::Face:
        drawFace(img, x, y, d.w, d.h, face, false);
        break;
      case F::Track: {
        fillRoundRect(img, x, y, d.w, d.h, d.h / 2, {70, 50, 30});
        const int in = std::max(1, d.h / 4);
        fillRoundRect(img, x + in, y + in, d.w - 2 * in, d.h - 2 * in, std::max(0, d.h / 2 - in), {150, 120, 80});
        // Ticks at both ends and in the middle show the range.
        for (int k = 0; k <= 4; ++k)
          fillRect(img, x + (d.w - 2) * k / 4, y - d.h, 2, d.h * 3, k % 2 ? Rgba{70, 50, 30, 120} : Rgba{70, 50, 30});
        break;
      }
      case F::Text:
      case F::TextRight:
        break;
    }
    if (!d.text.empty()) {
      const int pad = std::max(2, d.h / 10);
      drawLines(ctx, img, {d.text}, x + pad, y + pad, d.w - 2 * pad, d.h - 2 * pad, kInk, 6, 1,
                d.form == F::TextRight ? LabelAlign::Right : LabelAlign::Centre);
    }
  }
}

void drawCutout(const PictureContext& ctx, RgbaImage& img, const PictureEntry& e, std::string_view label) {
  const int W = img.width, H = img.height;
  if (!e.text.empty()) {  // a paper the player reads
    drawClueCard(ctx, img, e.text, W / 8, H / 10, W - W / 4, H - H / 5, e.part);
    return;
  }
  switch (e.shape) {
    case PictureShape::Cloud: drawCloud(img, e); return;
    case PictureShape::Arrow: drawArrow(img); return;
    case PictureShape::Knob: drawKnob(img, e.pressed); return;
    case PictureShape::Frame: drawFrame(img, e); return;
    case PictureShape::Panel:
    case PictureShape::Plain: break;
  }
  const bool fullScreen = W >= 600 && H >= 400;
  if (!e.drawn.empty() && fullScreen) {  // words laid over a screen: nothing else
    drawItems(ctx, img, e);
    return;
  }
  // Full-screen overlays are stacked on each other: each draws a shape of its own in its own
  // place, so that the pieces of one picture stay apart and the scene below shows through.
  const uint32_t h = hashOf(e.name);
  int w = W, ht = H, x = 0, y = 0;
  if (fullScreen) {
    w = W * 3 / 10, ht = H * 3 / 10;
    x = int((W - w) * (0.2 + 0.6 * unit(h, 2))), y = int((H - ht) * (0.2 + 0.6 * unit(h, 9)));
  }
  // The pair of a picture and its pressed look share their colour; only the look differs.
  const std::string pairName = e.place + std::string(label);
  const Rgba fill = placeColour(pairName, 0.85);
  if (e.pressed && label.find_first_not_of(' ') == std::string_view::npos) {
    // A highlight with no words, laid over a face (often added to it): a soft light and a rim.
    fillRoundRect(img, x, y, w, ht, std::min(w, ht) / 4, {255, 240, 170, 150});
    strokeRect(img, x + 2, y + 2, w - 4, ht - 4, std::max(2, std::min(w, ht) / 20), {255, 250, 220});
    return;
  }
  drawFace(img, x, y, w, ht, fill, e.pressed);
  const int pad = std::max(2, std::min(w, ht) / 8);
  drawLines(ctx, img, wrapWords(label, std::max<size_t>(4, size_t(w / 14))), x + pad, y + pad, w - 2 * pad,
            ht - 2 * pad, inkOn(e.pressed), 8);
  drawItems(ctx, img, e);
}

void drawHud(const PictureContext& ctx, RgbaImage& img, const PictureEntry& e, std::string_view label, bool opaque) {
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
  drawLines(ctx, img, {std::string(label)}, edge * 2, edge * 2, W - 4 * edge, H - 4 * edge, kInk,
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

void drawSheet(const PictureContext& ctx, RgbaImage& img, const PictureEntry& e, bool opaque) {
  // A sheet with a label is a set of buttons or icons: opaque frames that say what they are.
  const bool labelled = !e.label.empty() && !e.digits;
  if (opaque) fillRect(img, 0, 0, img.width, img.height, {40, 40, 48});
  const int cols = std::max(1, e.columns());
  const int cellW = e.frameWidth + 2, cellH = e.frameHeight + 2;
  const double hue = hashOf(e.place) % 360 / 360.0;
  for (int k = 1; k <= e.frames; ++k) {
    const int x = ((k - 1) % cols) * cellW + 1, y = ((k - 1) / cols) * cellH + 1;
    const int fw = e.frameWidth, fh = e.frameHeight;
    // The frame fills its cell inside the 1-pixel border, which stays clear. Frames of a
    // labelled sheet alternate in shade, so that a change of frame shows.
    const double value = labelled ? (k % 2 ? 0.92 : 0.72) : 0.9;
    fillRect(img, x, y, fw, fh, hsv(hue + 0.02 * (k % 12), 0.3, value, opaque || labelled ? 255 : 235));
    strokeRect(img, x, y, fw, fh, std::max(1, std::min(fw, fh) / 40), {60, 50, 40});
    const size_t index = size_t(k - 1);
    if (index < e.text.size()) {
      std::vector<std::string> lines{frameTitle(e, k)};
      for (auto& l : wrapWords(e.text[index].substr(e.text[index].find(' ') + 1), std::max<size_t>(4, fw / 12)))
        lines.push_back(l);
      if (lines.size() > 1) {
        drawLines(ctx, img, {lines[0]}, x + 2, y + 2, fw - 4, fh / 3, kInk, 8);
        drawLines(ctx, img, {lines.begin() + 1, lines.end()}, x + 2, y + fh / 3, fw - 4, fh * 2 / 3 - 2, kInk, 3);
        continue;
      }
    }
    if (labelled) {
      const int pad = std::max(2, std::min(fw, fh) / 10);
      drawLines(ctx, img, wrapWords(e.label, std::max<size_t>(4, fw / 10)), x + pad, y + pad, fw - 2 * pad,
                fh - 2 * pad, kInk, 6);
    } else {
      drawLines(ctx, img, {frameTitle(e, k)}, x + 2, y + 2, fw - 4, fh - 4, kInk, 16);
    }
  }
}

// A cryptex strip: cells of one symbol each, the strip's position number in the cell that the
// window shows at that position (cell 6 - position, counted from 0 at the top, wrapping by five).
void drawStrip(const PictureContext& ctx, RgbaImage& img) {
  const int cell = img.width;
  const int cells = img.height / cell;
  for (int j = 0; j < cells; ++j) {
    const int symbol = ((6 - j) % 5 + 5) % 5;
    fillRect(img, 0, j * cell, cell, cell, hsv(symbol / 5.0, 0.35, 0.92));
    strokeRect(img, 0, j * cell, cell, cell, 3, {70, 60, 40});
    drawLines(ctx, img, {std::to_string(symbol)}, 8, j * cell + 8, cell - 16, cell - 16, kInk, 12);
  }
}

}  // namespace

RgbaImage synthesizePicture(const PictureEntry& e, std::string_view name, const PictureContext& ctx) {
  RgbaImage img(e.width, e.height);
  std::string label = e.label;
  const auto star = e.name.find('*');
  if (star != std::string::npos) {  // a family whose members the game names: show the varying part
    const size_t tail = e.name.size() - star - 1;
    label = name.size() >= star + tail ? std::string(name.substr(star, name.size() - star - tail)) : "";
  }
  const bool opaque = name.size() >= 4 && name.substr(name.size() - 4) == ".jpg";
  switch (e.kind) {
    case PictureKind::Scene: drawScene(ctx, img, e, label); break;
    case PictureKind::Cutout: drawCutout(ctx, img, e, label); break;
    case PictureKind::Hud: drawHud(ctx, img, e, label, opaque); break;
    case PictureKind::Mask: drawMask(img, e); break;
    case PictureKind::Sheet: drawSheet(ctx, img, e, opaque); break;
    case PictureKind::Strip: drawStrip(ctx, img); break;
  }
  return img;
}

bool coversTheScreen(int width, int height) { return width >= 960 && height >= 640; }

Box clearMiddle(int width, int height) {
  // Such a picture lies centred on the design frame, one pixel a unit: the box reaches 280 units
  // left and right of the centre and 160 up and down (x 200 to 760, y 160 to 480 of 960 x 640).
  return {width / 2 - 280, height / 2 - 160, 560, 320};
}

}  // namespace eng::placeholder
