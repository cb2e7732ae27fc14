#!/usr/bin/env python3
"""Writes assets/manifest.tsv, the list of every picture and sound the game names, from the
hand-kept lists beside this script (pictures.txt, sounds.txt) and two text tables when they
exist: texts/context/hint_pictures.tsv (what each picture hint shows) and
texts/text_invnames_en.tsv (the item names drawn on the item sheet's frames).

Run from anywhere:   python3 tools/placeholders/make_manifest.py
Check only:          python3 tools/placeholders/make_manifest.py --check   (fails when stale)
"""
import math
import re
import shlex
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
OUT = ROOT / "assets" / "manifest.tsv"
HINT_PICTURES = ROOT / "texts" / "context" / "hint_pictures.tsv"
ITEM_NAMES = ROOT / "texts" / "text_invnames_en.tsv"

FULL = (1440, 726)
HOURS = range(5, 11)
LANGUAGES = ["ar", "da", "de", "el", "en", "es", "fr", "it", "ja", "ko", "nb", "nl", "pt", "ru", "sv",
             "tr", "zh_Hans", "he", "vi", "fa"]
# Heads-up display suffixes and the multiplier each file is drawn for ("@3x" serves 2.3).
SUFFIXES = [("", 1.0), ("@2x", 2.0), ("@3x", 2.3), ("@4x", 4.0)]
# The item sheet's "@3x" file keeps one layout whatever the multiplier.
FIXED_SHEETS = {"images/imagesheet_inv@3x.png": ((1166, 1100), (104, 108))}

# Picture hints known before the hint table's picture list exists; that list replaces these.
DEFAULT_HINT_PICTURES = {
    4: "Walled garden door, sliders 1-4 left column, 5-8 right column, top to bottom: "
       "1 LEFT, 2 LEFT, 3 RIGHT, 4 LEFT | 5 LEFT, 6 RIGHT, 7 RIGHT, 8 RIGHT",
    8: "Windmill basement controls, buttons 1-3 left column and 4-6 right column, top to bottom: "
       "2 - 4 - 3 - 2 - 1 - 3",
    9: "Bait shop board: all five strips (1 top to 5 bottom) at home position 0",
}

# Sizes chosen where the layout gives none: first matching rule wins.
SIZE_RULES = [
    (r"^images/journal_page", (394, 612)),
    (r"^images/map_\d+\.jpg$", (160, 112)),
    (r"^images/hint_\d+\.jpg$", (860, 530)),
    (r"^images/wh_superitem_", FULL),
    (r"mask\d*\.(jpg|png)$", FULL),
    (r"_bg(_\d+|\d*[a-z]?)\.(jpg|png)$", FULL),
    (r"^images/wh_closeup_[a-z0-9]+_[a-z0-9]+\.jpg$", FULL),  # a close-up's taken or changed picture
    (r"hourhand\.png$", (40, 160)),
    (r"minutehand\.png$", (30, 220)),
    (r"lightflicker\.png$", (256, 256)),
    (r"\.jpg$", (400, 300)),
    (r"\.png$", (240, 240)),
]

# Known places, longest first so that "piratemuseum" wins over "pirate".
PLACES = sorted("""library artgallery baitshop policestation postoffice piratemuseum tailor tattooparlor
garage crane townsquare arcade hackercloset candyshop movietheatre fishingshack oldsalt boatrental diner
beachfork lifeguardstand rockforest shipwreck secretisland secretfishinglocation tunnel seashellshop
windmill tidepool maritimemuseum mansion cemetery grave57 gravediggershack walledgarden candlering
mausoleum callthepolice finale story holdingcell lostandfound""".split(), key=len, reverse=True)
# People and things shown in close-ups, by the place they belong to.
ALIASES = {
    "pier": "oldsalt", "junkpile": "oldsalt", "orangeroughy": "oldsalt", "tattooartist": "tattooparlor",
    "tattoocustomer": "tattooparlor", "chesttattoo": "tattooparlor", "fishhorn": "tattooparlor",
    "viewfinder": "tattooparlor", "viewfinderview": "tattooparlor", "candyshopowner": "candyshop",
    "candymachine": "candyshop", "jellybeancounter": "candyshop", "movietheatreclerk": "movietheatre",
    "movieclerk": "movietheatre", "movieposter": "movietheatre", "moviescreen": "movietheatre",
    "projector": "movietheatre", "sharkmantoydisplay": "movietheatre", "janitordrawer": "movietheatre",
    "moviefestivalticket": "movietheatre", "postalclerk": "postoffice", "mailbox": "postoffice",
    "detective": "policestation", "painting": "policestation", "waitress": "diner", "cook": "diner",
    "snootycustomer": "diner", "salad": "diner", "condimentdispenser": "diner", "deepfryer": "diner",
    "onionrings": "diner", "onions": "diner", "dinerscanner": "diner", "loveletter": "diner",
    "sally": "seashellshop", "sanddollartray": "seashellshop", "uvflashlight": "seashellshop",
    "artgalleryowner": "artgallery", "baitshopowner": "baitshop", "bait": "baitshop",
    "baitshoppuzzle": "baitshop", "piratemuseumdocent": "piratemuseum", "flagdisplaycase": "piratemuseum",
    "mom": "townsquare", "clock": "townsquare", "lollipop": "townsquare", "lifeguard": "lifeguardstand",
    "firstaidkit": "lifeguardstand", "boatrentalagent": "boatrental", "boatticket": "boatrental",
    "brochurerack": "boatrental", "tidechart": "boatrental", "boatcontrols": "boatrental",
    "craneclaw": "secretfishinglocation", "oldwoman": "mansion", "oldwomanstory": "mansion",
    "answerdoor": "mansion", "thankyounote": "mansion", "piratediary1": "mansion", "engine": "garage",
    "rustygears": "crane", "safe1": "crane", "safe2": "crane", "arcadeofficepuzzle": "arcade",
    "pinballmachine": "arcade", "irononpatchlock": "arcade", "hackerreceipt": "hackercloset",
    "hackerbutton": "hackercloset", "pipes": "fishingshack", "bobbers": "fishingshack",
    "tacklebox1": "fishingshack", "tacklebox2": "fishingshack", "grapplinganchor": "rockforest",
    "geocache": "rockforest", "skeleton": "tunnel", "vinepuzzle": "secretisland",
    "stonechest": "maritimemuseum", "sunkenchest1": "tidepool", "seaweedpuzzle": "tidepool",
    "duplicator": "maritimemuseum", "flagpuzzle": "maritimemuseum", "cemeterygatelock": "cemetery",
    "grave57door": "grave57", "walledgardendoor": "walledgarden", "stonesafe": "walledgarden",
    "mausoleumdoor": "mausoleum", "mausoleumnotch": "mausoleum", "sarcophagus": "mausoleum",
    "piratekey": "mausoleum", "gascan": "mausoleum", "woodenleg": "windmill", "superitem": "satchel",
    "invitem": "satchel", "pageflip": "journal", "journalgroupmask": "journal", "mapdot": "map",
    "mapring": "map", "showsolution": "hints", "hints": "hints", "hint": "hints",
}

WORD = re.compile(r"\{([^{}]*)\}")
# The second picture of a pair that shows a press or the pointer over a button: its placeholder
# looks pressed, so that it differs from the picture it stands in for.
PRESSED = re.compile(r"(_over|down|hl)$")


def expand_alternative(alt):
    m = re.fullmatch(r"(\d+)\.\.(\d+)", alt)
    if m:
        return [str(i) for i in range(int(m.group(1)), int(m.group(2)) + 1)]
    m = re.fullmatch(r"([a-z])\.\.([a-z])", alt)
    if m:
        return [chr(c) for c in range(ord(m.group(1)), ord(m.group(2)) + 1)]
    return [alt]


def expand(name):
    """Every (name, bindings) a family stands for; bindings hold the hour and the suffix."""
    m = WORD.search(name)
    if not m:
        return [(name, {})]
    head, tail, body = name[:m.start()], name[m.end():], m.group(1)
    if body == "hour":
        choices = [(str(h), {"hour": h}) for h in HOURS]
    elif body == "suffix":
        choices = [(s, {"suffix": s, "scale": k}) for s, k in SUFFIXES]
    elif body == "lang":
        choices = [(code, {}) for code in LANGUAGES]
    else:
        choices = [(v, {}) for alt in body.split("|") for v in expand_alternative(alt)]
    out = []
    for value, bound in choices:
        for rest, more in expand(head + value + tail):
            out.append((rest, {**bound, **more}))
    return out


def parse_size(text):
    if text == "full":
        return FULL
    m = re.fullmatch(r"(\d+)x(\d+)~?", text)
    return (int(m.group(1)), int(m.group(2))) if m else None


def read_pictures(path):
    entries = {}
    for lineno, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        tokens = shlex.split(line)
        name, rest = tokens[0], tokens[1:]
        size, keys, origin = None, {}, None
        for tok in rest:
            if "=" in tok:
                k, v = tok.split("=", 1)
                keys[k] = v
            elif parse_size(tok):
                size = parse_size(tok)
                origin = "implied" if tok == "full" else "chosen" if tok.endswith("~") else "given"
            else:
                sys.exit(f"{path.name}:{lineno}: cannot read {tok!r}")
        for expanded, bound in expand(name):
            e = entries.setdefault(expanded, {"name": expanded, "size": None, "origin": "chosen",
                                              "keys": {}, "bound": {}})
            if size:
                e["size"], e["origin"] = size, origin
            e["keys"].update(keys)
            e["bound"].update(bound)
    return entries


def stem(name):
    base = name.rsplit("/", 1)[-1]
    base = re.sub(r"\.(png|jpg)$", "", base)
    return re.sub(r"@\dx", "", base)


def place_of(name, keys, bound):
    if "place" in keys:
        return keys["place"]
    if "suffix" in bound:
        return "hud"
    s = stem(name)
    if not s.startswith("wh_"):
        for prefix, place in (("journal", "journal"), ("map", "map"), ("hint", "hints"),
                              ("pageflip", "journal"), ("flame", "satchel"), ("flip", "satchel")):
            if s.startswith(prefix):
                return place
        return "menu"
    s = s[3:]
    for prefix in ("closeup_", "superitem_", "imagesheet_", "invitem_special_"):
        if s.startswith(prefix):
            if prefix in ("superitem_", "invitem_special_"):
                return "satchel"
            s = s[len(prefix):]
    for place in PLACES:
        if s.startswith(place):
            return place
    first = s.split("_")[0]
    return ALIASES.get(first, ALIASES.get(re.sub(r"\d+$", "", first), re.sub(r"\d+$", "", first)))


def label_of(name, keys, bound):
    if "label" in keys:
        return keys["label"]
    s = stem(name)
    s = re.sub(r"^wh_(closeup_|superitem_|imagesheet_)?", "", s)
    s = re.sub(r"_bg_\d+$", "", s)
    words = s.replace("_", " ").upper()
    if "hour" in bound:
        words += f"  {bound['hour']} PM"
    return words


def kind_of(name, keys, bound):
    if "kind" in keys:
        return keys["kind"]
    base = stem(name)
    if "mask" in keys or "mask" in base:
        return "mask"
    if "frames" in keys or "imagesheet" in base:
        return "sheet"
    if "suffix" in bound:
        return "hud"
    return "scene" if name.endswith(".jpg") else "cutout"


def scaled(n, scale):
    return int(round(n * scale))


def sheet_layout(name, frames, frame, cols, size, scale):
    """Frame size and sheet size; the frames fill a grid of (frame + 2) cells row by row."""
    if name in FIXED_SHEETS:
        return FIXED_SHEETS[name]
    fw, fh = frame
    if scale != 1.0:
        fw, fh = scaled(fw + 2, scale) - 2, scaled(fh + 2, scale) - 2
    if size and scale == 1.0:
        return size, (fw, fh)
    rows = math.ceil(frames / cols)
    return (cols * (fw + 2), rows * (fh + 2)), (fw, fh)


def item_names():
    if not ITEM_NAMES.exists():
        return []
    names = {}
    for line in ITEM_NAMES.read_text(encoding="utf-8").splitlines():
        parts = line.split("\t")
        if len(parts) >= 2 and parts[0].isdigit():
            shown = re.sub(r" \*\d+\$?\*$", "", parts[1])
            shown = re.sub(r" \d$", "", shown)
            names[int(parts[0])] = shown.upper()
    return [f"{k} {names[k]}" if k in names else str(k) for k in range(1, 111)]


def hint_pictures():
    if not HINT_PICTURES.exists():
        return DEFAULT_HINT_PICTURES
    hints = {}
    for line in HINT_PICTURES.read_text(encoding="utf-8").splitlines():
        k, _, text = line.partition("\t")
        if k.strip().isdigit() and text.strip():
            hints[int(k)] = text.strip()
    return hints


def ascii_only(text):
    """Placeholder text is drawn in a small ASCII font; other characters become close ASCII."""
    table = {"\u2019": "'", "\u2018": "'", "\u201c": '"', "\u201d": '"', "\u2013": "-", "\u2014": "-",
             "\u00b0": " DEG", "\u00d7": "x"}
    return "".join(table.get(c, c) if ord(c) < 128 or c in table else "?" for c in text)


def wrap(text, width=44):
    lines, current = [], ""
    for word in text.split():
        if current and len(current) + 1 + len(word) > width:
            lines.append(current)
            current = word
        else:
            current = f"{current} {word}".strip()
    if current:
        lines.append(current)
    return "|".join(lines)


def clean(field):
    field = ascii_only(field).replace("\t", " ").strip()
    return field if field else "-"


def cell(row, i):
    """Columns from the place on are cleaned; what a picture draws with the game's own text layout
    (layout "draw=1") keeps its characters, since it holds words of every script."""
    if i < 5:
        return row[i]
    if i == 7 and "draw=1" in row[4].split():
        return row[i].replace("\t", " ").strip() or "-"
    return clean(row[i])


def picture_rows(entries):
    rows = []
    for e in entries.values():
        name, keys, bound = e["name"], e["keys"], e["bound"]
        scale = bound.get("scale", 1.0)
        kind = kind_of(name, keys, bound)
        origin = e["origin"]
        if kind == "sheet" and "frames" in keys and e["size"] is None:
            origin = "given"  # the frame layout fixes the sheet's size
        size = e["size"]
        layout = []
        if kind in ("sheet",) and "frames" in keys:
            frames = int(keys["frames"])
            cols = int(keys.get("cols", 0)) or (size[0] // (parse_size(keys["frame"])[0] + 2))
            size, frame = sheet_layout(name, frames, parse_size(keys["frame"]), cols, size, scale)
            layout += [f"frames={frames}", f"frame={frame[0]}x{frame[1]}"]
            if "digits" in keys:
                layout.append("digits=1")
        if size is None:
            size = next(s for pattern, s in SIZE_RULES if re.search(pattern, name))
        if scale != 1.0 and kind != "sheet":
            size = (scaled(size[0], scale), scaled(size[1], scale))
        if "suffix" in bound:
            layout.append(f"scale={scale:g}")
        if "hour" in bound:
            layout.append(f"hour={bound['hour']}")
        if kind == "mask":
            shape = keys.get("mask") or ("sky:330" if "cloudmask" in name else "full")
            if shape.startswith("rect:") and scale != 1.0:
                shape = "rect:" + ",".join(str(scaled(int(v), scale)) for v in shape[5:].split(","))
            layout.append(f"mask={shape}")
        if "shape" in keys:
            layout.append(f"shape={keys['shape']}")
        if "part" in keys:
            layout.append(f"part={keys['part']}")
        if "hole" in keys:
            layout.append(f"hole={keys['hole']}")
        if keys.get("look", "pressed" if PRESSED.search(stem(name)) else "") == "pressed":
            layout.append("look=pressed")
        text = keys.get("clue", "-")
        if "draw" in keys:
            layout.append("draw=1")
            text = keys["draw"]
        if "*" in name and "label" not in keys:
            keys = {**keys, "label": "*"}
        rows.append([name, kind, f"{size[0]}x{size[1]}", origin, " ".join(layout) or "-",
                     place_of(name, keys, bound), label_of(name, keys, bound), text])
    return rows


def add_hint_rows(rows):
    known = {r[0] for r in rows}
    for k, content in sorted(hint_pictures().items()):
        name = f"images/hint_{k}.jpg"
        row = [name, "scene", "860x530", "given", "-", "hints", f"HINT {k}", wrap(content.replace("|", "/"))]
        if name in known:
            rows[:] = [row if r[0] == name else r for r in rows]
        else:
            rows.append(row)


def add_sheet_labels(rows):
    labels = item_names()
    if not labels:
        return
    for r in rows:
        if stem(r[0]).startswith("imagesheet_inv"):
            r[7] = "|".join(labels)


# Lengths in milliseconds by what the sound is; the first matching rule wins.
SOUND_LENGTHS = [
    (r"clockbell", 2200), (r"^sfx_(button|click)$|keypadbutton|pushbutton|dispenserbutton", 120),
    (r"footsteps", 1000), (r"stairs", 1300), (r"climb", 1500), (r"singlepageturn|inv_(open|close)", 350),
    (r"takeitem|journalentry|correct|incorrect", 700), (r"callthepolice|useduplicator|printreceipt", 2500),
    (r"wavecrash|fill|pour|fry|raise|repair|submerge|engine|turncranegears|openwindmillpanel", 1600),
    (r"door|slam|open|close|unlock|gate", 800), (r".", 600),
]
LOOP_MS = 4000
MUSIC_MS = 16000


def sound_rows():
    rows = []
    for raw in (HERE / "sounds.txt").read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        tokens = line.split()
        name, kind = tokens[0], tokens[1] if len(tokens) > 1 else "effect"
        if kind == "music":
            ms = MUSIC_MS
        elif kind == "loop":
            ms = LOOP_MS
        else:
            ms = next(v for pattern, v in SOUND_LENGTHS if re.search(pattern, name))
        if len(tokens) > 2:
            ms = int(tokens[2].removesuffix("ms"))
        label = re.sub(r"^(wh_)?sfx_", "", name).replace("_", " ").upper()
        rows.append([name, kind, f"{ms}ms", "chosen", "-", "sound", label, "-"])
    return rows


HEADER = """# Every picture and sound the game names, one a line, written by tools/placeholders/make_manifest.py.
# Columns: name, kind, size, origin, layout, place, label, text (see assets/README.md).
"""


def render():
    pics = picture_rows(read_pictures(HERE / "pictures.txt"))
    add_hint_rows(pics)
    add_sheet_labels(pics)
    pics.sort(key=lambda r: r[0])
    rows = pics + sound_rows()
    body = "".join("\t".join(cell(r, i) for i in range(len(r))) + "\n" for r in rows)
    return HEADER + body


def main():
    text = render()
    if "--check" in sys.argv:
        if not OUT.exists() or OUT.read_text(encoding="utf-8") != text:
            sys.exit("assets/manifest.tsv is out of date: run python3 tools/placeholders/make_manifest.py")
        return
    OUT.write_text(text, encoding="utf-8")
    print(f"wrote {OUT.relative_to(ROOT)}: {text.count(chr(10)) - 2} entries")


if __name__ == "__main__":
    main()
