/*
 * Turns the tab-separated manifest text into picture and sound entries and looks them up by name.
 * Loading reads the whole file and hands it to parse, which cuts it into lines and columns and
 * passes each column to a small converter that throws on malformed input. Parse catches whatever
 * they throw and adds the origin and line number, so the first bad line ends the load. The indexes
 * store positions in the entry vectors, so an entry is appended right after its name is indexed.
 * Look-ups return pointers into those vectors, valid only while the manifest lives unchanged.
 */
#include "engine/placeholder/manifest.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace eng::placeholder {
namespace {

// Empty pieces are kept: "a,,b" gives three, and an empty string gives one empty piece, so callers
// can check the exact count. The pieces are views into s, whose characters must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find(sep, start);
    out.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

// Carries only what is wrong; parse adds where.
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int toInt(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so "12px" leaves p short of the end and
  // is refused. Empty and overflowing input is reported through ec.
  if (ec != std::errc() || p != s.data() + s.size()) throw LineError("not a number: " + std::string(s));
  return v;
}

double toDouble(const std::string& s) {
  size_t used = 0;
  // stod throws its own exceptions when there is no number or it is out of range; parse catches
  // those too, as they derive from std::exception.
  const double v = std::stod(s, &used);
  if (used != s.size()) throw LineError("not a number: " + s);
  return v;
}

// "960x640" gives {960, 640}. Zero and negative numbers pass here; callers that need a real size
// check for themselves.
std::pair<int, int> toSize(std::string_view s) {
  const auto parts = split(s, 'x');
  if (parts.size() != 2) throw LineError("not a size: " + std::string(s));
  return {toInt(parts[0]), toInt(parts[1])};
}

const std::map<std::string_view, PictureKind> kPictureKinds = {
    {"scene", PictureKind::Scene}, {"cutout", PictureKind::Cutout}, {"mask", PictureKind::Mask},
    {"sheet", PictureKind::Sheet}, {"hud", PictureKind::Hud},       {"strip", PictureKind::Strip}};
const std::map<std::string_view, SoundKind> kSoundKinds = {
    {"effect", SoundKind::Effect}, {"loop", SoundKind::Loop}, {"music", SoundKind::Music}};

MaskShape toMask(std::string_view s) {
  MaskShape m;
  using F = MaskShape::Form;
  const auto colon = s.find(':');
  const std::string_view form = s.substr(0, colon);
  const std::string_view args = colon == std::string_view::npos ? "" : s.substr(colon + 1);
  static const std::map<std::string_view, F> forms = {
      {"full", F::Full}, {"sky", F::Sky},       {"rect", F::Rect},      {"round", F::Round},
      {"ellipse", F::Ellipse}, {"left", F::LeftHalf}, {"right", F::RightHalf}};
  const auto it = forms.find(form);
  if (it == forms.end()) throw LineError("unknown mask shape: " + std::string(s));
  m.form = it->second;
  // With no colon args is empty, so a bare "sky" fails here: the horizon must be given.
  if (m.form == F::Sky) m.horizon = toInt(args);
  if (m.form == F::Rect) {
    const auto v = split(args, ',');
    if (v.size() != 4) throw LineError("a rectangle takes x,y,w,h: " + std::string(s));
    m.x = toInt(v[0]), m.y = toInt(v[1]), m.w = toInt(v[2]), m.h = toInt(v[3]);
  }
  return m;
}

PictureShape toShape(std::string_view s) {
  static const std::map<std::string_view, PictureShape> shapes{
      {"knob", PictureShape::Knob}, {"arrow", PictureShape::Arrow}, {"cloud", PictureShape::Cloud},
      {"plain", PictureShape::Plain}, {"frame", PictureShape::Frame}};
  const auto it = shapes.find(s);
  if (it == shapes.end()) throw LineError("unknown shape: " + std::string(s));
  return it->second;
}

PictureEntry::Part toPart(std::string_view s) {
  if (s == "left") return PictureEntry::Part::Left;
  if (s == "right") return PictureEntry::Part::Right;
  throw LineError("a part is left or right: " + std::string(s));
}

// "FORM X,Y WxH [TEXT]"
DrawnItem toDrawn(std::string_view line) {
  using F = DrawnItem::Form;
  static const std::map<std::string_view, F> forms{
      {"face", F::Face}, {"track", F::Track}, {"text", F::Text}, {"textright", F::TextRight}};
  const auto parts = split(line, ' ');
  if (parts.size() < 3) throw LineError("a drawn item takes FORM X,Y WxH [TEXT]: " + std::string(line));
  const auto form = forms.find(parts[0]);
  if (form == forms.end()) throw LineError("unknown drawn item: " + std::string(parts[0]));
  const auto at = split(parts[1], ',');
  if (at.size() != 2) throw LineError("a drawn item's centre is X,Y: " + std::string(line));
  DrawnItem d;
  d.form = form->second;
  d.x = toInt(at[0]), d.y = toInt(at[1]);
  std::tie(d.w, d.h) = toSize(parts[2]);
  if (d.w <= 0 || d.h <= 0) throw LineError("a drawn item needs a size: " + std::string(line));
  // The 3 counts the blanks after the three fields. In "text 10,20 30x40 Hello world" this is 4 +
  // 5 + 5 + 3 = 17, where "Hello" starts; cutting from the line, not from parts, keeps the blanks
  // inside the text.
  const size_t textAt = parts[0].size() + parts[1].size() + parts[2].size() + 3;
  // Without a text, textAt lies one past the line's length, where substr would throw.
  if (textAt < line.size()) d.text = std::string(line.substr(textAt));
  return d;
}

// Returns whether the text column holds drawn items ("draw=1").
bool readLayout(PictureEntry& e, std::string_view layout) {
  // Handed back rather than stored in the entry, because it only tells parse how to read the last
  // column.
  bool drawn = false;
  if (layout == "-") return drawn;
  for (std::string_view item : split(layout, ' ')) {
    const auto eq = item.find('=');
    if (eq == std::string_view::npos) throw LineError("layout item without '=': " + std::string(item));
    const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
    if (key == "hour") e.hour = toInt(value);
    else if (key == "scale") e.scale = toDouble(std::string(value));
    else if (key == "frames") e.frames = toInt(value);
    else if (key == "frame") std::tie(e.frameWidth, e.frameHeight) = toSize(value);
    else if (key == "digits") e.digits = value == "1";
    else if (key == "mask") e.mask = toMask(value);
    else if (key == "shape") e.shape = toShape(value);
    else if (key == "look") e.pressed = value == "pressed";
    else if (key == "part") e.part = toPart(value);
    else if (key == "hole") {
      const auto v = split(value, ',');
      if (v.size() != 4) throw LineError("a hole takes x,y,w,h: " + std::string(item));
      e.holeX = toInt(v[0]), e.holeY = toInt(v[1]), e.holeW = toInt(v[2]), e.holeH = toInt(v[3]);
      // drawFrame takes a width above 0 as the sign that a hole was given, so an empty one must
      // not get through.
      if (e.holeW <= 0 || e.holeH <= 0) throw LineError("an empty hole: " + std::string(item));
    }
    else if (key == "draw") drawn = value == "1";
    else throw LineError("unknown layout item: " + std::string(item));
  }
  return drawn;
}

// "-" means no lines at all, while an empty column gives one empty line.
std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  if (text == "-") return out;
  for (auto part : split(text, '|')) out.emplace_back(part);
  return out;
}

}  // namespace

bool matchesPattern(std::string_view pattern, std::string_view name) {
  const auto star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == name;
  const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  // The length test comes first: it keeps the subtraction below from wrapping and stops head and
  // tail from sharing characters, so "ab*ba" does not match "aba".
  return name.size() >= head.size() + tail.size() && name.substr(0, head.size()) == head &&
         name.substr(name.size() - tail.size()) == tail;
}

Manifest Manifest::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the asset manifest " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return parse(s.str(), path);
}

Manifest Manifest::parse(std::string_view text, const std::string& origin) {
  Manifest m;
  int lineNo = 0;
  for (std::string_view line : split(text, '\n')) {
    ++lineNo;
    // Done before the empty test, so that a blank line with a Windows line ending is skipped as
    // well.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    try {
      const auto col = split(line, '\t');
      if (col.size() != 8) throw LineError("expected 8 columns, found " + std::to_string(col.size()));
      const std::string name(col[0]);
      if (auto k = kSoundKinds.find(col[1]); k != kSoundKinds.end()) {
        SoundEntry s{name, k->second, 0, std::string(col[6])};
        // At least one character must precede "ms"; testing the length first also keeps the
        // subtraction from wrapping.
        if (col[2].size() < 3 || col[2].substr(col[2].size() - 2) != "ms")
          throw LineError("a sound's size is its length in ms");
        s.lengthMs = toInt(col[2].substr(0, col[2].size() - 2));
        // The index takes the position the entry gets on the next line. Sounds and pictures have
        // separate indexes, so a sound and a picture may share a name.
        if (!m.soundIndex_.emplace(name, m.sounds_.size()).second) throw LineError("listed twice: " + name);
        m.sounds_.push_back(std::move(s));
        continue;
      }
      const auto k = kPictureKinds.find(col[1]);
      if (k == kPictureKinds.end()) throw LineError("unknown kind: " + std::string(col[1]));
      PictureEntry e;
      e.name = name;
      e.kind = k->second;
      std::tie(e.width, e.height) = toSize(col[2]);
      if (e.width <= 0 || e.height <= 0) throw LineError("empty size");
      e.sizeChosen = col[3] != "given";
      // Must run before the last column is read, which it decides how to read, and before the
      // sheet check below, which needs the frame values it fills in.
      const bool drawn = readLayout(e, col[4]);
      e.place = std::string(col[5]);
      e.label = col[6] == "-" ? std::string() : std::string(col[6]);
      if (drawn)
        for (const auto& l : lines(col[7])) e.drawn.push_back(toDrawn(l));
      else
        e.text = lines(col[7]);
      if (e.kind == PictureKind::Sheet && (e.frames <= 0 || e.frameWidth <= 0 || e.frameHeight <= 0))
        throw LineError("a sheet needs frames and a frame size");
      if (!m.pictureIndex_.emplace(name, m.pictures_.size()).second) throw LineError("listed twice: " + name);
      // Patterns also stay in pictureIndex_, so a repeated pattern is refused like any other name.
      if (name.find('*') != std::string::npos) m.patterns_.push_back(m.pictures_.size());
      m.pictures_.push_back(std::move(e));
    } catch (const std::exception& ex) {
      throw std::runtime_error(origin + ":" + std::to_string(lineNo) + ": " + ex.what());
    }
  }
  return m;
}

const PictureEntry* Manifest::picture(std::string_view name) const {
  // An exact name wins over a pattern wherever it stands in the manifest; among patterns the
  // earliest listed match wins.
  if (auto it = pictureIndex_.find(name); it != pictureIndex_.end()) return &pictures_[it->second];
  for (size_t i : patterns_)
    if (matchesPattern(pictures_[i].name, name)) return &pictures_[i];
  return nullptr;
}

// Matches exact names only: "*" has no special meaning for sounds.
const SoundEntry* Manifest::sound(std::string_view name) const {
  auto it = soundIndex_.find(name);
  return it == soundIndex_.end() ? nullptr : &sounds_[it->second];
}

}  // namespace eng::placeholder
