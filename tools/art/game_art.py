#!/usr/bin/env python3
"""Draws the game's pictures as SVG into content/sprites/: monster portraits and splash pictures, the icons of
actions, skills, buffs, passives, items, resources, trainer cards, walls, campaign places and people, the
city's feedback bubbles, and an icon for every building.

The SVGs are the committed sources; run this again after changing a colour or a shape here:
    python3 tools/art/game_art.py
Icons are 64 x 64 units drawn at four pixels a unit, so they stay sharp in the largest slots.
"""

import math

import monster_art
from monster_art import AFFINITY, MONSTERS, shape
from theme_art import INK, ROOT, rect, rgrad, star_points, vgrad

SCALE = 4

# Colours of the monster classes, for genes, manuals and class-themed icons.
CLASSES = {
    "attacker": ("#FF8A7A", "#D9381E"),
    "tank": ("#9FB4D9", "#4A6296"),
    "support": ("#9BE38A", "#3E9E3A"),
    "mage": ("#D8A4FF", "#7A3FC4"),
    "ranger": ("#FFD37A", "#C98A0C"),
    "raider": ("#8A93A8", "#3B4560"),
}


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * SCALE}" height="{height * SCALE}" '
            f'viewBox="0 0 {width} {height}">\n' + (f"<defs>\n{defs}</defs>\n" if defs else "") + body + "</svg>\n")


def write(folder, name, text):
    (ROOT / folder).mkdir(parents=True, exist_ok=True)
    (ROOT / folder / f"{name}.svg").write_text(text)


def badge(light, dark, body, round_=True, ring=INK):
    """A 64-unit badge lit from the top, with the symbol over it."""
    defs = vgrad("face", [(0, light, 1), (1, dark, 1)])
    if round_:
        b = f'<circle cx="32" cy="32" r="30.5" fill="{ring}"/>\n<circle cx="32" cy="31.4" r="27.6" fill="url(#face)"/>\n'
    else:
        b = rect(1.5, 1.5, 61, 61, 14, ring) + rect(4, 3.6, 56, 56, 11.5, "url(#face)")
    b += '<ellipse cx="32" cy="15" rx="19" ry="8" fill="#FFFFFF" fill-opacity="0.25"/>\n'
    return svg(64, 64, b + body, defs)


def stroke(d, color="#FFFFFF", width=5, fill="none"):
    """A line drawn over an ink line a little wider."""
    return (f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width + 3}" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n'
            f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n')


# --- symbols, in 64-unit space ------------------------------------------------------------------------------

def flame(cx, cy, s=1.0, fill="#FFD35C", inner="#FFF6C2"):
    d = (f"M{cx} {cy - 20 * s} C{cx + 8 * s} {cy - 10 * s} {cx + 16 * s} {cy - 4 * s} {cx + 14 * s} {cy + 6 * s} "
         f"A{14 * s} {14 * s} 0 0 1 {cx - 14 * s} {cy + 6 * s} C{cx - 15 * s} {cy - 2 * s} {cx - 9 * s} {cy - 6 * s} "
         f"{cx - 7 * s} {cy - 12 * s} C{cx - 4 * s} {cy - 6 * s} {cx - 2 * s} {cy - 5 * s} {cx} {cy - 5 * s} "
         f"C{cx} {cy - 10 * s} {cx - 1 * s} {cy - 15 * s} {cx} {cy - 20 * s} Z")
    inner_d = (f"M{cx} {cy - 2 * s} C{cx + 5 * s} {cy + 2 * s} {cx + 7 * s} {cy + 5 * s} {cx + 7 * s} {cy + 8 * s} "
               f"A{7 * s} {7 * s} 0 0 1 {cx - 7 * s} {cy + 8 * s} C{cx - 7 * s} {cy + 5 * s} {cx - 4 * s} {cy + 2 * s} {cx} {cy - 2 * s} Z")
    return shape("path", f'd="{d}"', fill, 3) + f'<path d="{inner_d}" fill="{inner}"/>\n'


def drop(cx, cy, s=1.0, fill="#8FD8FF"):
    d = (f"M{cx} {cy - 16 * s} C{cx + 6 * s} {cy - 6 * s} {cx + 11 * s} {cy} {cx + 11 * s} {cy + 6 * s} "
         f"A{11 * s} {11 * s} 0 0 1 {cx - 11 * s} {cy + 6 * s} C{cx - 11 * s} {cy} {cx - 6 * s} {cy - 6 * s} {cx} {cy - 16 * s} Z")
    return shape("path", f'd="{d}"', fill, 3) + f'<ellipse cx="{cx - 4 * s}" cy="{cy + 4 * s}" rx="{2.4 * s}" ry="{3.6 * s}" fill="#FFFFFF" fill-opacity="0.6"/>\n'


def bolt(cx, cy, s=1.0, fill="#FFF08A"):
    pts = [(4, -22), (-10, 2), (-1, 2), (-5, 22), (11, -4), (2, -4), (6, -22)]
    d = "M" + " L".join(f"{cx + x * s:.1f} {cy + y * s:.1f}" for x, y in pts) + " Z"
    return shape("path", f'd="{d}"', fill, 3)


def star(cx, cy, outer, fill="#FFE36E"):
    return shape("polygon", f'points="{star_points(cx, cy, outer, outer * 0.45)}"', fill, 2.6)


def shield(cx, cy, s=1.0, fill="#6CB3F2"):
    d = (f"M{cx} {cy - 20 * s} L{cx + 17 * s} {cy - 13 * s} C{cx + 17 * s} {cy + 5 * s} {cx + 10 * s} {cy + 15 * s} "
         f"{cx} {cy + 21 * s} C{cx - 10 * s} {cy + 15 * s} {cx - 17 * s} {cy + 5 * s} {cx - 17 * s} {cy - 13 * s} Z")
    return shape("path", f'd="{d}"', fill, 3) + (
        f'<path d="M{cx} {cy - 15 * s} L{cx + 12 * s} {cy - 10 * s} C{cx + 12 * s} {cy + 3 * s} {cx + 7 * s} {cy + 11 * s} '
        f'{cx} {cy + 15 * s} Z" fill="#FFFFFF" fill-opacity="0.3"/>\n')


def plus(cx, cy, s=1.0, fill="#FFFFFF"):
    a, b = 5 * s, 15 * s
    d = (f"M{cx - a} {cy - b} L{cx + a} {cy - b} L{cx + a} {cy - a} L{cx + b} {cy - a} L{cx + b} {cy + a} L{cx + a} {cy + a} "
         f"L{cx + a} {cy + b} L{cx - a} {cy + b} L{cx - a} {cy + a} L{cx - b} {cy + a} L{cx - b} {cy - a} L{cx - a} {cy - a} Z")
    return shape("path", f'd="{d}"', fill, 3)


def heart(cx, cy, s=1.0, fill="#FF6B5C"):
    d = (f"M{cx} {cy + 16 * s} C{cx - 18 * s} {cy + 4 * s} {cx - 20 * s} {cy - 6 * s} {cx - 16 * s} {cy - 12 * s} "
         f"A{8 * s} {8 * s} 0 0 1 {cx} {cy - 10 * s} A{8 * s} {8 * s} 0 0 1 {cx + 16 * s} {cy - 12 * s} "
         f"C{cx + 20 * s} {cy - 6 * s} {cx + 18 * s} {cy + 4 * s} {cx} {cy + 16 * s} Z")
    return shape("path", f'd="{d}"', fill, 3) + f'<ellipse cx="{cx - 9 * s}" cy="{cy - 8 * s}" rx="{3.4 * s}" ry="{2.2 * s}" fill="#FFFFFF" fill-opacity="0.6"/>\n'


def sword(cx, cy, s=1.0, angle=45):
    b = f'<g transform="rotate({angle} {cx} {cy})">\n'
    b += shape("path", f'd="M{cx - 3 * s} {cy + 8 * s} L{cx - 3 * s} {cy - 18 * s} L{cx} {cy - 23 * s} L{cx + 3 * s} {cy - 18 * s} L{cx + 3 * s} {cy + 8 * s} Z"', "#EEF2F8", 2.6)
    b += shape("rect", f'x="{cx - 9 * s}" y="{cy + 7 * s}" width="{18 * s}" height="{4 * s}" rx="{2 * s}"', "#F5A623", 2.4)
    b += shape("rect", f'x="{cx - 2.5 * s}" y="{cy + 11 * s}" width="{5 * s}" height="{9 * s}" rx="{1.5 * s}"', "#8A4F1E", 2.4)
    return b + "</g>\n"


def arrow_right(y, color="#FFFFFF", x0=12, x1=52, width=6):
    return stroke(f"M{x0} {y} L{x1} {y} M{x1 - 10} {y - 9} L{x1} {y} L{x1 - 10} {y + 9}", color, width)


def rings(cx, cy, color="#FFFFFF"):
    return (stroke(f"M{cx - 22} {cy} A22 9 0 1 0 {cx + 22} {cy} A22 9 0 1 0 {cx - 22} {cy}", color, 3.4)
            + stroke(f"M{cx - 12} {cy} A12 5 0 1 0 {cx + 12} {cy} A12 5 0 1 0 {cx - 12} {cy}", color, 3))


def wave(y, color="#FFFFFF", width=5):
    return stroke(f"M8 {y} C14 {y - 8} 20 {y - 8} 26 {y} S38 {y + 8} 44 {y} S52 {y - 8} 58 {y - 2}", color, width)


def cloud(cx, cy, s=1.0, fill="#FFFFFF"):
    d = (f"M{cx - 16 * s} {cy + 6 * s} A{7 * s} {7 * s} 0 0 1 {cx - 12 * s} {cy - 6 * s} A{9 * s} {9 * s} 0 0 1 {cx + 4 * s} {cy - 9 * s} "
         f"A{8 * s} {8 * s} 0 0 1 {cx + 16 * s} {cy + 6 * s} Z")
    return shape("path", f'd="{d}"', fill, 3)


def swirl(cx, cy, color="#FFFFFF"):
    return stroke(f"M{cx - 18} {cy - 8} L{cx + 8} {cy - 8} A6 6 0 1 0 {cx + 2} {cy - 14} "
                  f"M{cx - 18} {cy + 2} L{cx + 14} {cy + 2} A6 6 0 1 1 {cx + 8} {cy + 8} "
                  f"M{cx - 12} {cy + 12} L{cx + 2} {cy + 12}", color, 4.4)


def burst(cx, cy, r, color="#FFE36E", n=8):
    pts = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else r * 0.55
        a = math.pi * i / n - math.pi / 2
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return shape("polygon", f'points="{" ".join(pts)}"', color, 2.6)


def rock(cx, cy, s=1.0, fill="#B08A5A"):
    d = (f"M{cx - 10 * s} {cy + 8 * s} L{cx - 12 * s} {cy - 2 * s} L{cx - 4 * s} {cy - 10 * s} L{cx + 8 * s} {cy - 8 * s} "
         f"L{cx + 12 * s} {cy + 2 * s} L{cx + 6 * s} {cy + 9 * s} Z")
    return shape("path", f'd="{d}"', fill, 2.6) + f'<path d="M{cx - 4 * s} {cy - 10 * s} L{cx - 1 * s} {cy - 1 * s} L{cx + 12 * s} {cy + 2 * s}" fill="none" stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="1.4"/>\n'


def leaf(cx, cy, s=1.0, angle=0, fill="#8FD65E"):
    return (f'<g transform="rotate({angle} {cx} {cy})">'
            + shape("path", f'd="M{cx} {cy - 14 * s} C{cx + 10 * s} {cy - 6 * s} {cx + 10 * s} {cy + 8 * s} {cx} {cy + 14 * s} '
                            f'C{cx - 10 * s} {cy + 8 * s} {cx - 10 * s} {cy - 6 * s} {cx} {cy - 14 * s} Z"', fill, 2.4)
            + f'<path d="M{cx} {cy - 10 * s} L{cx} {cy + 12 * s}" stroke="#3E6B24" stroke-width="1.4"/></g>\n')


def snowflake(cx, cy, r, color="#FFFFFF"):
    d = ""
    for i in range(3):
        a = math.pi * i / 3
        dx, dy = r * math.cos(a), r * math.sin(a)
        d += f"M{cx - dx:.1f} {cy - dy:.1f} L{cx + dx:.1f} {cy + dy:.1f} "
    return stroke(d, color, 3.2)


def ice(cx, cy, s=1.0):
    return shape("path", f'd="M{cx - 8 * s} {cy + 12 * s} L{cx - 3 * s} {cy - 14 * s} L{cx + 2 * s} {cy - 2 * s} L{cx + 6 * s} {cy - 18 * s} '
                         f'L{cx + 10 * s} {cy + 12 * s} Z"', "#E8FBFF", 2.4)


def face_glow(name):
    light, mid, dark = AFFINITY[MONSTERS[name][1]]
    return rgrad("glow", [(0, light, 1), (0.6, mid, 1), (1, dark, 1)], cy=0.4, r=0.75)


# --- monsters -----------------------------------------------------------------------------------------------

def class_badge(cls):
    """The theme's plate of a monster class, shrunk for a portrait's top right corner (the level sits top left)."""
    plate = (ROOT / "SpriteMonsterClass" / f"Class_{'assassin' if cls == 'raider' else cls}01.svg").read_text()
    inner = plate[plate.index(">", plate.index("<svg")) + 1:plate.rindex("</svg>")]
    return f'<g transform="translate(47.5 2.5) scale(0.44)">{inner}</g>\n'


def portraits():
    for name in MONSTERS:
        defs = face_glow(name)
        body = rect(0, 0, 64, 64, 10, "url(#glow)")
        body += f'<circle cx="32" cy="30" r="27" fill="#FFFFFF" fill-opacity="0.16"/>\n'
        body += monster_art.draw(name)
        body += class_badge(MONSTERS[name][2])
        write("monsters", f"mon_{name}", svg(64, 64, body, defs))


def rays(cx, cy, reach):
    """Twelve faint rays of light from the sun at (cx, cy)."""
    out = ""
    for i in range(12):
        a = math.pi * 2 * i / 12
        x1, y1 = cx + reach * math.cos(a), cy + reach * math.sin(a)
        x2, y2 = cx + reach * math.cos(a + 0.18), cy + reach * math.sin(a + 0.18)
        out += f'<path d="M{cx} {cy} L{x1:.0f} {y1:.0f} L{x2:.0f} {y2:.0f} Z" fill="#FFFFFF" fill-opacity="0.08"/>\n'
    return out


def splashes():
    # A wide scene: the element's sky with rays, a grassy rise, and the monster standing large on it.
    for name in MONSTERS:
        light, mid, dark = AFFINITY[MONSTERS[name][1]]
        defs = vgrad("sky", [(0, dark, 1), (0.6, mid, 1), (1, light, 1)])
        defs += rgrad("sun", [(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)], r=0.5)
        body = rect(0, 0, 160, 96, 0, "url(#sky)") + rays(80, 40, 140)
        body += '<ellipse cx="80" cy="40" rx="44" ry="36" fill="url(#sun)"/>\n'
        body += '<path d="M0 80 C30 70 60 72 80 74 C110 70 140 68 160 76 L160 96 L0 96 Z" fill="#6FB548"/>\n'
        body += '<path d="M0 86 C40 80 120 80 160 86 L160 96 L0 96 Z" fill="#8CCB5E"/>\n'
        body += '<ellipse cx="80" cy="90" rx="34" ry="5" fill="#0B1020" fill-opacity="0.25"/>\n'
        body += f'<g transform="translate(36.8 4) scale(1.35)">\n{monster_art.draw(name)}</g>\n'
        write("monsters", f"splash_{name}", svg(160, 96, body, defs))
        # The full-art picture of the monster's detail page: upright, the monster larger on a taller rise.
        tall = rect(0, 0, 120, 160, 0, "url(#sky)") + rays(60, 60, 200)
        tall += '<ellipse cx="60" cy="60" rx="50" ry="46" fill="url(#sun)"/>\n'
        tall += '<path d="M0 126 C24 114 44 116 60 118 C84 114 104 112 120 120 L120 160 L0 160 Z" fill="#6FB548"/>\n'
        tall += '<path d="M0 136 C30 128 90 128 120 136 L120 160 L0 160 Z" fill="#8CCB5E"/>\n'
        tall += '<ellipse cx="60" cy="138" rx="40" ry="6" fill="#0B1020" fill-opacity="0.25"/>\n'
        tall += f'<g transform="translate(10 36) scale(1.6)">\n{monster_art.draw(name)}</g>\n'
        write("monsters", f"splash_{name}_s", svg(120, 160, tall, defs))


# --- battle icons -------------------------------------------------------------------------------------------

# Each skill: its symbol, drawn over its monster's element badge.
SKILLS = {
    "puddlepup_1": lambda: wave(24) + wave(40) + arrow_right(54, "#FFFFFF", 38, 56, 4),
    "puddlepup_2": lambda: rings(32, 46) + drop(32, 24, 0.9),
    "emberkit_1": lambda: flame(22, 30, 0.55) + flame(42, 26, 0.55) + flame(32, 44, 0.55),
    "emberkit_2": lambda: flame(22, 34, 0.8) + arrow_right(34, "#FFD35C", 32, 56, 5),
    "gustling_1": lambda: leaf(28, 32, 1.1, 90, "#F2FFF9") + arrow_right(32, "#FFFFFF", 40, 58, 5),
    "gustling_2": lambda: swirl(34, 30) + stroke("M44 50 L50 44 L56 50", "#FFE36E", 4),
    "mossback_1": lambda: shield(32, 32, 1.1, "#9A6A3A") + leaf(32, 30, 0.8, 0),
    "mossback_2": lambda: stroke("M6 44 L58 44", "#8A5A2B", 5) + stroke("M24 44 L30 34 L34 44 L40 30", "#FFFFFF", 3.4)
                          + star(16, 22, 8) + star(48, 20, 8),
    "sparkit_1": lambda: rings(32, 48, "#FFE36E") + bolt(32, 26, 0.8),
    "sparkit_2": lambda: bolt(20, 32, 0.75) + arrow_right(32, "#FFF08A", 30, 56, 5),
    "bubblebelle_1": lambda: cloud(32, 22, 1.2) + drop(20, 46, 0.4) + drop(44, 46, 0.4) + plus(32, 48, 0.55, "#6FD765"),
    "bubblebelle_2": lambda: shield(32, 34, 1.0, "#B8E8FF") + f'<circle cx="24" cy="24" r="5" fill="#FFFFFF" fill-opacity="0.7" stroke="{INK}" stroke-width="1.4"/>\n',
    "cragjaw_1": lambda: rock(18, 32, 0.8) + rock(34, 36, 0.9) + arrow_right(48, "#FFFFFF", 38, 58, 4),
    "cragjaw_2": lambda: rings(32, 44, "#D9B47A") + rock(32, 26, 1.0),
    "blazehorn_1": lambda: shield(32, 34, 1.0, "#F0652E") + flame(32, 32, 0.55),
    "blazehorn_2": lambda: shape("path", 'd="M10 56 L24 30 L40 30 L54 56 Z"', "#8A5A2B", 3) + flame(32, 24, 0.8),
    "voltwing_1": lambda: bolt(18, 30, 0.6) + bolt(46, 30, 0.6) + stroke("M24 40 Q32 50 40 40", "#FFE36E", 3.4),
    "voltwing_2": lambda: bolt(32, 24, 0.7) + stroke("M6 50 L58 50", "#FFE36E", 5) + star(50, 18, 7),
    "thornling_1": lambda: "".join(leaf(32 + 12 * math.cos(a), 32 + 12 * math.sin(a), 0.6, math.degrees(a) + 90, "#FF8FC7")
                                   for a in [i * math.pi / 3 for i in range(6)])
                           + shape("circle", 'cx="32" cy="32" r="6"', "#FFE36E", 2.4),
    "thornling_2": lambda: stroke("M8 48 C20 30 30 54 42 36 S54 28 58 20", "#4FA83A", 5)
                           + "".join(shape("path", f'd="M{x} {y} L{x + 4} {y - 8} L{x + 6} {y} Z"', "#C6F07A", 2)
                                     for x, y in ((16, 42), (34, 44), (48, 30))),
    "frostfin_1": lambda: cloud(32, 20, 1.1, "#E8FBFF") + "".join(
        shape("circle", f'cx="{x}" cy="{y}" r="4"', "#FFFFFF", 2) for x, y in ((20, 40), (32, 50), (44, 40))),
    "frostfin_2": lambda: ice(18, 38, 0.8) + ice(32, 36, 1.0) + ice(46, 38, 0.8) + stroke("M6 54 L58 54", "#E8FBFF", 4),
    "zephyrix_1": lambda: stroke("M14 16 L50 16 M18 26 L46 26 M22 36 L42 36 M26 46 L38 46 M30 54 L34 54", "#FFFFFF", 4.4),
    "zephyrix_2": lambda: stroke("M8 22 L28 22 M4 32 L24 32 M8 42 L28 42", "#FFFFFF", 3.6) + arrow_right(32, "#B8F5DE", 28, 58, 6),
    "pyrewyrm_1": lambda: stroke("M8 34 C20 26 34 40 46 30", "#FFD35C", 7) + flame(50, 30, 0.55),
    "pyrewyrm_2": lambda: shape("path", 'd="M10 44 C14 24 30 14 52 14 C46 20 48 24 42 26 C48 28 46 34 40 34 '
                                        'C44 38 40 42 34 42 C36 46 30 48 10 44 Z"', "#A8301A", 3) + rings(32, 52),
    "galeheart_1": lambda: cloud(32, 24, 1.4, "#DDE6F5") + bolt(32, 44, 0.55) + star(12, 46, 6) + star(52, 46, 6),
    "galeheart_2": lambda: f'<g transform="rotate(-30 32 32)">' + shape(
        "path", 'd="M8 30 L44 30 L44 24 L58 32 L44 40 L44 34 L8 34 Z"', "#E9F4FF", 3) + "</g>\n",
}


def action_icons():
    for key, symbol in SKILLS.items():
        monster = key.rsplit("_", 1)[0]
        light, mid, dark = AFFINITY[MONSTERS[monster][1]]
        write("battle", f"skill_{key}", badge(light, dark, symbol(), round_=False))
    write("battle", "act_combo", badge("#FFD37A", "#E5533D", sword(26, 34, 1, -40) + sword(38, 34, 1, 40), round_=False))
    # The shared move: footprints walking up to an arrow.
    steps = "".join(shape("ellipse", f'cx="{x}" cy="{y}" rx="4" ry="5.5" transform="rotate(30 {x} {y})"', "#FFFFFF", 2.4)
                    for x, y in ((14, 50), (24, 42), (20, 30)))
    write("battle", "act_move", badge("#9FD8FF", "#3F8FE0", steps + arrow_right(24, "#FFFFFF", 30, 54, 5), round_=False))


BUFFS = {
    "stun": ("#FFE36E", "#C98A0C", lambda: star(20, 28, 10, "#FFFFFF") + star(42, 22, 8, "#FFFFFF") + star(40, 44, 9, "#FFFFFF")),
    "burn": ("#FF9A5C", "#D9381E", lambda: flame(32, 34, 1.0)),
    "poison": ("#C6A0FF", "#6A2FB0", lambda: shape("circle", 'cx="32" cy="30" r="14"', "#9BE38A", 3)
               + f'<circle cx="26" cy="28" r="3.4" fill="{INK}"/><circle cx="38" cy="28" r="3.4" fill="{INK}"/>\n'
               + shape("rect", 'x="25" y="40" width="14" height="10" rx="3"', "#9BE38A", 3)
               + f'<path d="M30 41 L30 49 M34 41 L34 49" stroke="{INK}" stroke-width="1.6"/>\n'),
    "regen": ("#9BE38A", "#3E9E3A", lambda: heart(32, 34, 1.0, "#FF8A7A") + plus(46, 18, 0.45, "#FFFFFF")),
    "shield": ("#8CC8FF", "#2E7FD6", lambda: shield(32, 33, 1.1)),
    "haste": ("#B8F5DE", "#1FA38A", lambda: stroke("M20 16 L36 32 L20 48 M34 16 L50 32 L34 48", "#FFFFFF", 6)),
    "slow": ("#D6F1FF", "#5A8DBF", lambda: snowflake(32, 32, 20) + stroke("M26 26 L32 32 L38 26", "#FFFFFF", 0.1)),
    "fury": ("#FF8A7A", "#A8301A", lambda: stroke("M12 20 L26 28 M52 20 L38 28", "#FFFFFF", 6)
             + stroke("M20 46 Q32 36 44 46", "#FFFFFF", 5) + flame(32, 16, 0.35)),
    "comboshield": ("#FFE38A", "#E59A1C", lambda: shield(32, 34, 1.1, "#FFF4C2") + sword(32, 32, 0.6, 0)),
}


PASSIVES = {
    "hp": ("#FF8A7A", "#C0392B", lambda: heart(32, 34, 1.1)),
    "attack": ("#FFB36B", "#D9381E", lambda: sword(32, 34, 1.1, 45)),
    "defense": ("#8CC8FF", "#2A63A8", lambda: shield(32, 33, 1.1, "#D6E6F7")),
    "critdmg": ("#FFE36E", "#E5533D", lambda: burst(32, 32, 22) + stroke("M24 24 L40 40 M40 24 L24 40", "#E5533D", 4)),
    "move": ("#9FD8FF", "#2877D6", lambda: shape("path", 'd="M20 12 L34 12 L34 36 L48 40 C54 42 54 50 48 50 L18 50 Z"', "#FFFFFF", 3)
             + shape("rect", 'x="18" y="46" width="32" height="5" rx="2"', "#F5A623", 2.4)
             + stroke("M6 24 L14 24 M4 34 L12 34 M8 44 L14 44", "#FFFFFF", 3)),
    "agility": ("#B8F5DE", "#1F8A74", lambda: swirl(32, 30)),
    "phoenix": ("#FFD35C", "#E5533D", lambda: flame(32, 38, 0.8) + shape(
        "path", 'd="M32 28 C22 20 12 22 6 14 C16 14 24 14 32 22 C40 14 48 14 58 14 C52 22 42 20 32 28 Z"', "#FFF6C2", 2.4)),
    "bloodlust": ("#E5533D", "#6E1A12", lambda: drop(32, 36, 1.2, "#FF4A3D") + sword(32, 30, 0.55, 30)),
    "accel": ("#FFF08A", "#C98A0C", lambda: shape("circle", 'cx="32" cy="34" r="18"', "#FFFFFF", 3)
              + stroke("M32 34 L32 22 M32 34 L42 40", INK, 0.1) + f'<path d="M32 34 L32 22 M32 34 L42 40" stroke="{INK}" stroke-width="3.2" stroke-linecap="round"/>\n'
              + stroke("M8 16 L20 16 M4 26 L14 26", "#FFFFFF", 3)),
    "dmgreduce": ("#C7CFD8", "#5D6876", lambda: shield(32, 33, 1.1, "#AEB9CB") + stroke("M22 34 L42 34", "#E5533D", 4)),
    "skillamp": ("#D8A4FF", "#7A3FC4", lambda: star(32, 34, 18, "#FFF6C2") + stroke("M46 14 L52 8 M52 22 L60 20 M10 20 L16 14", "#FFFFFF", 3)),
}


def buff_icons():
    for name, (light, dark, symbol) in BUFFS.items():
        write("battle", f"buff_{name}", badge(light, dark, symbol()))
    for name, (light, dark, symbol) in PASSIVES.items():
        write("battle", f"pskill_{name}", badge(light, dark, symbol(), ring="#E5B93C"))


# --- items --------------------------------------------------------------------------------------------------

CLASS_GLYPHS = {
    "attacker": lambda cx, cy, s: sword(cx, cy, s, 45),
    "tank": lambda cx, cy, s: shield(cx, cy, s, "#D6E6F7"),
    "support": lambda cx, cy, s: plus(cx, cy, s, "#FFFFFF"),
    "mage": lambda cx, cy, s: star(cx, cy, 18 * s, "#FFFFFF"),
    "ranger": lambda cx, cy, s: stroke(f"M{cx - 8 * s} {cy - 18 * s} A{22 * s} {22 * s} 0 0 1 {cx - 8 * s} {cy + 18 * s} "
                                       f"M{cx - 8 * s} {cy} L{cx + 16 * s} {cy} M{cx + 10 * s} {cy - 6 * s} L{cx + 16 * s} {cy} L{cx + 10 * s} {cy + 6 * s}",
                                       "#FFFFFF", 3.6 * s),
    "raider": lambda cx, cy, s: shape("path", f'fill-rule="evenodd" d="M{cx - 18 * s} {cy - 6 * s} C{cx - 8 * s} {cy - 14 * s} {cx + 8 * s} {cy - 14 * s} {cx + 18 * s} {cy - 6 * s} '
                                              f'C{cx + 16 * s} {cy + 8 * s} {cx + 8 * s} {cy + 12 * s} {cx} {cy + 12 * s} C{cx - 8 * s} {cy + 12 * s} {cx - 16 * s} {cy + 8 * s} {cx - 18 * s} {cy - 6 * s} Z '
                                              f'M{cx - 12 * s} {cy - 2 * s} L{cx - 3 * s} {cy + 1 * s} L{cx - 10 * s} {cy + 5 * s} Z M{cx + 12 * s} {cy - 2 * s} L{cx + 3 * s} {cy + 1 * s} L{cx + 10 * s} {cy + 5 * s} Z"',
                                      "#FFFFFF", 2.6),
}


def vial_parts(light, dark, glyph):
    """A gene's flask of glowing liquid with its class sign, as (body, defs)."""
    defs = vgrad("liquid", [(0, light, 1), (1, dark, 1)])
    b = shape("rect", 'x="25" y="4" width="14" height="14" rx="3"', "#E9EEF5", 3)
    b += shape("rect", 'x="22" y="3" width="20" height="5" rx="2.5"', "#AEB9CB", 2.4)
    b += shape("circle", 'cx="32" cy="38" r="22"', "#E9F4FF", 3)
    b += '<path d="M12 40 A20 20 0 0 0 52 40 C44 34 20 46 12 40 Z" fill="url(#liquid)"/>\n'
    b += '<path d="M12 40 A20 20 0 0 1 52 40 C44 34 20 46 12 40 Z" fill="url(#liquid)" fill-opacity="0.35"/>\n'
    b += '<ellipse cx="22" cy="28" rx="5" ry="7" fill="#FFFFFF" fill-opacity="0.6" transform="rotate(30 22 28)"/>\n'
    return b + glyph, defs


def vial(light, dark, glyph):
    """A gene: a round flask of glowing liquid with its class sign."""
    body, defs = vial_parts(light, dark, glyph)
    return svg(64, 64, body, defs)


def vial_button(light, dark, glyph):
    """A gene as the evolve screen's option button: the flask on a raised tile of its class's colour."""
    body, defs = vial_parts(light, dark, glyph)
    defs += vgrad("tile", [(0, "#FFFFFF", 1), (1, light, 1)])
    tile = rect(1.5, 1.5, 61, 61, 14, INK) + rect(4, 3.6, 56, 56, 11.5, "url(#tile)")
    tile += '<ellipse cx="32" cy="14" rx="20" ry="7" fill="#FFFFFF" fill-opacity="0.45"/>\n'
    return svg(64, 64, tile + f'<g transform="translate(32 33) scale(0.76) translate(-32 -32)">\n{body}</g>\n', defs)


def book(light, dark, glyph):
    """A manual: a thick bound book with its class sign on the cover."""
    defs = vgrad("cover", [(0, light, 1), (1, dark, 1)])
    b = shape("path", 'd="M12 10 L50 6 L54 54 L16 58 Z"', "#FFF6E3", 3)
    b += shape("path", 'd="M8 8 L46 4 L50 52 L12 56 Z"', "url(#cover)", 3)
    b += f'<path d="M14 8 L18 55" stroke="{INK}" stroke-width="2" stroke-opacity="0.5"/>\n'
    return svg(64, 64, b + glyph, defs)


CRYSTALS = {"water": "#3FA6E8", "fire": "#F0652E", "air": "#4FCFA8", "earth": "#9A6A3A", "lightning": "#F5C623"}
GEMS = {"ruby": ("#FF7A85", "#C0182E"), "sapphire": ("#7AB8FF", "#1F4FC0"), "emerald": ("#7AF0A0", "#14904A"),
        "topaz": ("#FFD37A", "#D9860C"), "amethyst": ("#D8A4FF", "#7A2FC4"), "moonstone": ("#F2F6FF", "#7D8FB8")}
BADGES = {
    "athleticism": ("#FF8A7A", lambda: shape("path", 'd="M22 22 L30 16 L38 22 L34 26 L34 44 L26 44 L26 26 Z"', "#FFFFFF", 2.4)),
    "confidence": ("#FFD35C", lambda: star(32, 30, 12, "#FFFFFF")),
    "logic": ("#7AB8FF", lambda: shape("path", 'd="M20 34 L32 18 L44 34 L32 42 Z"', "#FFFFFF", 2.4)
              + f'<path d="M20 34 L44 34 M32 18 L32 42" stroke="{INK}" stroke-width="1.4"/>\n'),
    "discipline": ("#9FB4D9", lambda: stroke("M20 22 L44 22 M20 30 L44 30 M20 38 L44 38", "#FFFFFF", 3)),
    "persistence": ("#9BE38A", lambda: shape("path", 'd="M18 40 L26 20 L32 30 L38 16 L46 40 Z"', "#FFFFFF", 2.4)),
    "perception": ("#D8A4FF", lambda: shape("ellipse", 'cx="32" cy="30" rx="13" ry="8"', "#FFFFFF", 2.4)
                   + f'<circle cx="32" cy="30" r="4.5" fill="{INK}"/>\n'),
}


def gem(light, dark, cut="round"):
    defs = vgrad("gem", [(0, light, 1), (1, dark, 1)])
    if cut == "round":
        out = "M18 12 L46 12 L58 26 L32 58 L6 26 Z"
        facets = '<path d="M6 26 L58 26 L46 12 L18 12 Z" fill="#FFFFFF" fill-opacity="0.35"/>\n<path d="M20 26 L32 58 L44 26 Z" fill="#FFFFFF" fill-opacity="0.2"/>\n'
    else:
        out = "M32 4 L52 20 L52 44 L32 60 L12 44 L12 20 Z"
        facets = '<path d="M32 4 L52 20 L32 28 L12 20 Z" fill="#FFFFFF" fill-opacity="0.35"/>\n<path d="M32 28 L32 60 L52 44 L52 20 Z" fill="#000000" fill-opacity="0.15"/>\n'
    return shape("path", f'd="{out}"', "url(#gem)", 3.4) + facets, defs


def item_icons():
    for cls, (light, dark) in CLASSES.items():
        write("items", f"item_gene_{cls}", vial(light, dark, CLASS_GLYPHS[cls](32, 40, 0.55)))
        write("items", f"item_gene_{cls}_button", vial_button(light, dark, CLASS_GLYPHS[cls](32, 40, 0.55)))
        write("items", f"item_manual_{cls}", book(light, dark, CLASS_GLYPHS[cls](31, 30, 0.7)))
    # A gene shard: a broken-off piece of a rainbow flask.
    defs = vgrad("glass", [(0, "#F3D7FF", 1), (0.5, "#8FD8FF", 1), (1, "#9BE38A", 1)])
    body = shape("path", 'd="M14 20 L40 8 L52 30 L36 56 L18 46 Z"', "url(#glass)", 3.4)
    body += '<path d="M14 20 L40 8 L34 28 Z" fill="#FFFFFF" fill-opacity="0.5"/>\n'
    body += star(48, 48, 8, "#FFFFFF")
    write("items", "item_gene_shard", svg(64, 64, body, defs))
    # A master card, whole and as a shard.
    defs = vgrad("card", [(0, "#FFE38A", 1), (1, "#E59A1C", 1)])
    card = shape("rect", 'x="12" y="4" width="40" height="56" rx="6"', "url(#card)", 3.4)
    card += rect(17, 9, 30, 46, 4, "none", f'stroke="{INK}" stroke-width="1.6" stroke-opacity="0.5"')
    write("items", "item_master_card", svg(64, 64, card + shape("path", 'd="M20 40 L24 20 L32 30 L40 20 L44 40 Z"', "#FFFFFF", 2.4), defs))
    shard = shape("path", 'd="M12 14 L44 6 L52 36 L30 58 L16 44 Z"', "url(#card)", 3.4)
    shard += '<path d="M12 14 L44 6 L30 26 Z" fill="#FFFFFF" fill-opacity="0.5"/>\n'
    shard += f'<path d="M24 30 L32 22 L40 30" fill="none" stroke="{INK}" stroke-width="2" stroke-opacity="0.5"/>\n'
    write("items", "item_master_shard", svg(64, 64, shard, defs))
    for aff, color in CRYSTALS.items():
        light, mid, dark = AFFINITY[aff]
        body, defs = gem(light, dark, "long")
        sign = {"water": drop(32, 36, 0.5, "#FFFFFF"), "fire": flame(32, 36, 0.45, "#FFFFFF", light),
                "air": swirl(32, 34, "#FFFFFF"), "earth": rock(32, 36, 0.7, "#FFFFFF"), "lightning": bolt(32, 34, 0.5, "#FFFFFF")}[aff]
        write("items", f"item_crystal_{aff}", svg(64, 64, body + sign, defs))
    # The gem workshop's gems: three grades of each kind, a chipped stone (the round cut), a cut one and a radiant
    # one with a sparkle. The plain picture sits on a soft tile; the "_nobg" one, for the bubble over the workshop, is
    # the stone alone.
    for name, (light, dark) in GEMS.items():
        for grade, (cut, sparkle) in enumerate([("round", False), ("long", False), ("long", True)], start=1):
            body, defs = gem(light, dark, cut)
            if sparkle:
                body += star(50, 14, 9, "#FFFFFF")
            tile = (f'<circle cx="32" cy="32" r="30" fill="{light}" fill-opacity="0.35"/>\n'
                    f'<circle cx="32" cy="32" r="30" fill="none" stroke="{dark}" stroke-opacity="0.5" stroke-width="2"/>\n')
            write("items", f"item_gem_{name}_{grade}", svg(64, 64, tile + body, defs))
            write("items", f"item_gem_{name}_{grade}_nobg", svg(64, 64, body, defs))
    for name, (color, symbol) in BADGES.items():
        defs = vgrad("ribbon", [(0, color, 1), (1, INK, 1)])
        b = shape("path", 'd="M20 40 L14 62 L24 56 L30 62 L32 40 Z M44 40 L50 62 L40 56 L34 62 L32 40 Z"', color, 2.6)
        b += shape("circle", 'cx="32" cy="30" r="22"', "#FFD35C", 3.4)
        b += f'<circle cx="32" cy="30" r="17" fill="{color}"/>\n'
        write("items", f"item_badge_{name}", svg(64, 64, b + symbol(), defs))


# --- resources and the shop's packs -------------------------------------------------------------------------

def coin(cx, cy, r):
    return (shape("circle", f'cx="{cx}" cy="{cy + r * 0.08}" r="{r}"', "#C9830F", 2.6)
            + f'<circle cx="{cx}" cy="{cy - r * 0.04}" r="{r * 0.92}" fill="url(#gold)"/>\n'
            + f'<circle cx="{cx}" cy="{cy - r * 0.04}" r="{r * 0.62}" fill="none" stroke="#C9830F" stroke-width="{r * 0.12:.2f}"/>\n'
            + f'<polygon points="{star_points(cx, cy, r * 0.4, r * 0.18)}" fill="#FFF4C2"/>\n')


def diamond(cx, cy, s):
    d = f"M{cx - 10 * s} {cy - 9 * s} L{cx + 10 * s} {cy - 9 * s} L{cx + 18 * s} {cy} L{cx} {cy + 20 * s} L{cx - 18 * s} {cy} Z"
    return (shape("path", f'd="{d}"', "url(#gem)", 2.8)
            + f'<path d="M{cx - 18 * s} {cy} L{cx + 18 * s} {cy} L{cx + 10 * s} {cy - 9 * s} L{cx - 10 * s} {cy - 9 * s} Z" fill="#FFFFFF" fill-opacity="0.45"/>\n')


def faith_flame(cx, cy, s):
    return flame(cx, cy, s, "url(#faith)", "#FFF6FF")


def resource(name):
    """A resource's symbol at scale s, centred at (cx, cy), and its gradients."""
    defs = {
        "gold": vgrad("gold", [(0, "#FFE27A", 1), (1, "#F0A81E", 1)]),
        "gem": vgrad("gem", [(0, "#9BF3FF", 1), (1, "#2BA7E0", 1)]),
        "faith": vgrad("faith", [(0, "#F3D7FF", 1), (0.5, "#B477F0", 1), (1, "#7A3FC4", 1)]),
    }
    return defs


def res_icons():
    d = resource(None)
    write("items", "res_gold", svg(64, 64, coin(32, 32, 26), d["gold"]))
    write("items", "res_diamond", svg(64, 64, diamond(32, 28, 1.55), d["gem"]))
    write("items", "res_faith", svg(64, 64, faith_flame(32, 34, 1.3), d["faith"]))
    crate = shape("rect", 'x="8" y="12" width="48" height="44" rx="5"', "#C98A4A", 3.4)
    crate += rect(8, 12, 48, 10, 4, "#F3C68C")
    crate += stroke("M14 28 L50 50 M50 28 L14 50", "#8A4F1E", 3)
    write("items", "res_supplies", svg(64, 64, crate))
    write("items", "res_stamina", svg(64, 64, bolt(32, 32, 1.3, "#FFD35C") + star(48, 48, 9, "#FFF08A")))
    medal = shape("path", 'd="M18 4 L28 26 L36 26 L26 4 Z"', "#3F8FE0", 2.4)
    medal += shape("path", 'd="M46 4 L36 26 L28 26 L38 4 Z"', "#E5533D", 2.4)
    medal += coin(32, 40, 18)
    write("items", "res_medal", svg(64, 64, medal, d["gold"]))
    # The fly-in reward's medal: the ribbon over a larger disc that carries a star, so it reads at flight size.
    flying = shape("path", 'd="M16 2 L27 22 L37 22 L26 2 Z"', "#3F8FE0", 2.4)
    flying += shape("path", 'd="M48 2 L37 22 L27 22 L38 2 Z"', "#E5533D", 2.4)
    flying += coin(32, 40, 22) + star(32, 40, 12, "#FFF6C8")
    write("items", "Medal", svg(64, 64, flying, d["gold"]))
    # Resource cards: a card of the resource's colour that carries its symbol, redeemed for the resource.
    for kind, (light, dark), symbol, grads in (
            ("gold", ("#FFF0B0", "#E0A020"), coin(32, 34, 14), d["gold"]),
            ("faith", ("#F3E2FF", "#9A5ADC"), faith_flame(32, 36, 0.8), d["faith"]),
            ("supplies", ("#F6DDBB", "#B7783C"), bolt(32, 34, 0.6, "#FFFFFF"), "")):
        grads += vgrad("rc", [(0, light, 1), (1, dark, 1)])
        card = shape("rect", 'x="10" y="4" width="44" height="56" rx="6"', "url(#rc)", 3.4)
        card += rect(15, 9, 34, 46, 4, "none", f'stroke="{INK}" stroke-width="1.6" stroke-opacity="0.45"')
        card += '<path d="M10 12 L54 12" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="3"/>\n'
        write("items", f"item_card_{kind}", svg(64, 64, card + symbol, grads))
    key = shape("circle", 'cx="20" cy="24" r="14"', "url(#gold)", 3.4)
    key += f'<circle cx="20" cy="24" r="5.5" fill="{INK}"/>\n'
    key += shape("path", 'd="M30 30 L54 54 L48 60 L44 56 L40 60 L36 56 L40 52 L26 38 Z"', "url(#gold)", 3.4)
    write("items", "res_key", svg(64, 64, key, d["gold"]))
    # Shop packs: more of the same, piled higher; the largest sits in a chest.
    piles = {
        "gem_pile_s": ("gem", [(32, 34, 1.1)]),
        "gem_pile_m": ("gem", [(20, 40, 0.8), (44, 40, 0.8), (32, 24, 0.9)]),
        "gem_pile_l": ("gem", [(14, 44, 0.65), (32, 46, 0.7), (50, 44, 0.65), (22, 28, 0.7), (42, 28, 0.7), (32, 12, 0.7)]),
        "gold_pile_s": ("gold", [(24, 40, 14), (40, 38, 14), (32, 26, 14)]),
        "gold_pile_m": ("gold", [(14, 46, 11), (32, 48, 11), (50, 46, 11), (22, 32, 11), (42, 32, 11), (32, 16, 11)]),
        "faith_pile_s": ("faith", [(32, 36, 1.1)]),
        "faith_pile_m": ("faith", [(20, 40, 0.75), (44, 40, 0.75), (32, 30, 0.95)]),
        "gold_pile_l": ("gold", [(12, 50, 9), (26, 52, 9), (40, 52, 9), (54, 50, 9), (19, 38, 9), (33, 39, 9),
                                 (47, 38, 9), (26, 26, 9), (40, 26, 9), (33, 13, 9)]),
        "faith_pile_l": ("faith", [(14, 44, 0.6), (32, 46, 0.65), (50, 44, 0.6), (22, 30, 0.7), (42, 30, 0.7),
                                   (32, 16, 0.8)]),
    }
    for name, (kind, spots) in piles.items():
        body = '<ellipse cx="32" cy="58" rx="26" ry="5" fill="#0B1020" fill-opacity="0.25"/>\n'
        for x, y, s in spots:
            body += {"gem": diamond, "gold": coin, "faith": faith_flame}[kind](x, y, s)
        write("items", name, svg(64, 64, body, d[kind]))


def feedback_icons():
    def bubble(body, fill="#FFFFFF"):
        b = shape("path", 'd="M12 4 L52 4 A10 10 0 0 1 62 14 L62 42 A10 10 0 0 1 52 52 L40 52 L32 62 L24 52 L12 52 '
                          'A10 10 0 0 1 2 42 L2 14 A10 10 0 0 1 12 4 Z"', fill, 3)
        return b + body

    gift = shape("rect", 'x="14" y="24" width="36" height="22" rx="3"', "#E5533D", 2.6)
    gift += shape("rect", 'x="11" y="17" width="42" height="9" rx="3"', "#FF7A66", 2.6)
    gift += '<rect x="29" y="17" width="6" height="29" fill="#FFD35C"/>\n'
    gift += stroke("M32 17 C26 8 18 10 22 16 M32 17 C38 8 46 10 42 16", "#FFD35C", 3)
    write("city", "bubble_gift", svg(64, 64, bubble(gift)))
    medal = shape("path", 'd="M22 8 L30 24 L36 24 L28 8 Z"', "#3F8FE0", 2) + shape("path", 'd="M42 8 L34 24 L28 24 L36 8 Z"', "#E5533D", 2)
    medal += coin(32, 32, 12)
    write("city", "bubble_medal", svg(64, 64, bubble(medal), vgrad("gold", [(0, "#FFE27A", 1), (1, "#F0A81E", 1)])))
    needs = {
        "traffic": lambda: shape("rect", 'x="24" y="8" width="16" height="38" rx="5"', "#3B4560", 2.6)
                           + "".join(f'<circle cx="32" cy="{y}" r="4.6" fill="{c}"/>\n' for y, c in ((16, "#E5533D"), (27, "#F5A623"), (38, "#4CB944"))),
        "power": lambda: bolt(32, 28, 0.85, "#FFD35C"),
        "water": lambda: drop(32, 30, 1.0, "#4FB8E6"),
        "fire": lambda: flame(32, 30, 0.85, "#F0652E", "#FFD35C"),
        "safety": lambda: shape("path", 'd="M32 8 L48 14 C48 30 42 40 32 46 C22 40 16 30 16 14 Z"', "#3F8FE0", 2.6)
                          + f'<polygon points="{star_points(32, 26, 8, 3.5)}" fill="#FFD35C"/>\n',
        "pollution": lambda: cloud(32, 30, 1.1, "#8A8F99") + stroke("M22 42 L20 48 M32 42 L32 48 M42 42 L44 48", "#5A5F69", 2.4),
        "road": lambda: shape("rect", 'x="12" y="14" width="40" height="28" rx="3"', "#5B6170", 2.6)
                        + f'<path d="M16 28 L48 28" stroke="#FFFFFF" stroke-width="2.6" stroke-dasharray="6 4"/>\n',
        "health": lambda: plus(32, 28, 1.0, "#E5533D"),
        "education": lambda: shape("path", 'd="M8 22 L32 12 L56 22 L32 32 Z"', "#27365B", 2.6)
                             + shape("path", 'd="M18 27 L18 38 C24 44 40 44 46 38 L46 27 L32 33 Z"', "#3B4E7E", 2.4)
                             + stroke("M52 24 L52 38", "#FFD35C", 2),
    }
    for name, symbol in needs.items():
        # A complaint: a cream bubble with a red rim, so it reads apart from a gift.
        write("city", f"need_{name}", svg(64, 64, bubble(symbol(), "#FFF6E3").replace(f'stroke="{INK}" stroke-width="3"', 'stroke="#E5533D" stroke-width="3"', 1)))
    # The basic needs as the building information screen lists them: round white badges, which the screen
    # tints red where a house lacks the need.
    badges = {"Traffic": "traffic", "Power": "power", "Water": "water", "Fire_Suppression": "fire",
              "Public_Safety": "safety", "Pollution": "pollution", "hospital": "health", "education": "education"}
    for name, need in badges.items():
        badge = shape("circle", 'cx="32" cy="29" r="27"', "#FFFFFF", 3)
        write("SpriteCity", name, svg(64, 60, badge + needs[need]()))


# --- people, trainer cards, walls and campaign places -------------------------------------------------------

# Trainer cards: (hair, shirt, skin, extra) for the eight trainers.
TRAINERS = {
    1: ("#8A4F1E", "#E5533D", "#FFD8B8", "band"),      # Rookie Pia
    2: ("#3B4560", "#27365B", "#E8B48C", "cap"),       # Captain Ode
    3: ("#F5A623", "#4CB944", "#FFE0C2", "scarf"),     # Scout Lune
    4: ("#5C3B1E", "#FFFFFF", "#C98A5E", "cross"),     # Doctor Moss
    5: ("#8A4F1E", "#F5A623", "#FFD8B8", "crown"),     # Champion Pia
    6: ("#C7CFD8", "#27365B", "#E8B48C", "hat"),       # Admiral Ode
    7: ("#F5A623", "#1FA38A", "#FFE0C2", "goggles"),
    8: ("#5C3B1E", "#8A46C9", "#C98A5E", "book"),
}


def person(hair, shirt, skin, extra):
    b = shape("path", 'd="M10 64 C10 46 20 40 32 40 C44 40 54 46 54 64 Z"', shirt, 3)
    b += shape("circle", 'cx="32" cy="26" r="14"', skin, 3)
    b += f'<path d="M18 24 C18 12 46 12 46 24 C42 18 36 16 32 18 C26 16 22 18 18 24 Z" fill="{hair}" stroke="{INK}" stroke-width="2"/>\n'
    b += f'<circle cx="27" cy="27" r="2" fill="{INK}"/><circle cx="37" cy="27" r="2" fill="{INK}"/>\n'
    b += f'<path d="M28 33 Q32 36 36 33" fill="none" stroke="{INK}" stroke-width="1.8" stroke-linecap="round"/>\n'
    b += {
        "band": shape("rect", 'x="18" y="16" width="28" height="4" rx="2"', "#FFFFFF", 1.8),
        "cap": shape("path", 'd="M18 18 C18 8 46 8 46 18 L52 20 L18 20 Z"', "#27365B", 2) + '<circle cx="32" cy="13" r="2" fill="#FFD35C"/>\n',
        "scarf": shape("path", 'd="M20 40 L44 40 L42 46 L22 46 Z M40 44 L46 56 L40 56 L36 46 Z"', "#F5A623", 2),
        "cross": plus(44, 52, 0.35, "#E5533D"),
        "crown": shape("path", 'd="M20 14 L22 4 L27 10 L32 2 L37 10 L42 4 L44 14 Z"', "#FFD35C", 2),
        "hat": shape("path", 'd="M14 16 C20 4 44 4 50 16 Z"', "#27365B", 2) + '<circle cx="32" cy="11" r="2.6" fill="#FFD35C"/>\n',
        "goggles": shape("rect", 'x="20" y="16" width="24" height="6" rx="3"', "#3B4560", 1.6)
                   + '<circle cx="26" cy="19" r="3" fill="#8FD8FF"/><circle cx="38" cy="19" r="3" fill="#8FD8FF"/>\n',
        "book": shape("rect", 'x="36" y="46" width="14" height="16" rx="2"', "#E5533D", 2),
    }[extra]
    return b


def card_icons():
    for n, (hair, shirt, skin, extra) in TRAINERS.items():
        light, dark = (("#C7CFD8", "#5D6876"), ("#8CC8FF", "#2E7FD6"), ("#D8A4FF", "#8A46C9"), ("#FFE38A", "#E59A1C"))[(n - 1) % 4]
        defs = vgrad("frame", [(0, light, 1), (1, dark, 1)])
        b = rect(1, 1, 62, 62, 10, INK) + rect(3, 3, 58, 58, 8, "url(#frame)")
        b += rect(7, 7, 50, 50, 5, "#FFF6E3")
        b += f'<g transform="translate(7 7) scale(0.78)">\n{person(hair, shirt, skin, extra)}</g>\n'
        write("battle", f"tc_{n}", svg(64, 64, b, defs))
    for name, (hair, shirt, skin, extra) in {"wren": ("#4FA83A", "#8A5A2B", "#FFD8B8", "scarf"),
                                             "gale": ("#E9F4FF", "#1F8A74", "#E8B48C", "crown")}.items():
        defs = vgrad("frame", [(0, "#FFF6E3", 1), (1, "#E0CBA0", 1)])
        b = f'<circle cx="32" cy="32" r="31" fill="{INK}"/><circle cx="32" cy="32" r="28.5" fill="url(#frame)"/>\n'
        b += f'<g transform="translate(4 4) scale(0.875)">\n{person(hair, shirt, skin, extra)}</g>\n'
        write("battle", f"npc_{name}", svg(64, 64, b, defs))
    # The player's own picture before they choose one: a harbour captain in a blue ring.
    defs = vgrad("frame", [(0, "#BFE3FF", 1), (1, "#4F8FD6", 1)])
    b = f'<circle cx="32" cy="32" r="31" fill="{INK}"/><circle cx="32" cy="32" r="28.5" fill="url(#frame)"/>\n'
    b += f'<g transform="translate(4 4) scale(0.875)">\n{person("#8A5A2B", "#F5A623", "#FFD8B8", "cap")}</g>\n'
    write("battle", "avatar_guest", svg(64, 64, b, defs))
    # The first picture a player may choose, which a new profile starts with: a harbour pilot in green.
    defs = vgrad("frame", [(0, "#CFF2C0", 1), (1, "#4CB944", 1)])
    b = f'<circle cx="32" cy="32" r="31" fill="{INK}"/><circle cx="32" cy="32" r="28.5" fill="url(#frame)"/>\n'
    b += f'<g transform="translate(4 4) scale(0.875)">\n{person("#2B2B3B", "#27365B", "#E8B48C", "goggles")}</g>\n'
    write("battle", "avatar_0", svg(64, 64, b, defs))
    # The other pictures a player may choose, avatar_1 to avatar_11: townsfolk in rings of their own colour.
    for n, (light, dark, hair, shirt, skin, extra) in enumerate([
            ("#FFE2B8", "#F5A623", "#E5533D", "#3F8FE0", "#FFD8B8", "band"),
            ("#E6D4FF", "#8A46C9", "#FFD35C", "#E5533D", "#E8B48C", "crown"),
            ("#FFD0C8", "#E5533D", "#2B2B3B", "#4CB944", "#C98A5E", "hat"),
            ("#C8F0FF", "#3FA7D6", "#8A5A2B", "#F5A623", "#FFD8B8", "scarf"),
            ("#FFF2B0", "#E5B81C", "#4FA83A", "#27365B", "#E8B48C", "book"),
            ("#D4F5E4", "#1F8A74", "#E9F4FF", "#8A46C9", "#C98A5E", "goggles"),
            ("#FFD8EC", "#D6488C", "#5D3A1A", "#1F8A74", "#FFD8B8", "cross"),
            ("#E0E6F0", "#5D6876", "#FFB347", "#E5533D", "#E8B48C", "cap"),
            ("#F0E0C8", "#A0703C", "#2B2B3B", "#F5A623", "#8C5A3C", "band"),
            ("#D8ECFF", "#2E7FD6", "#C7CFD8", "#4CB944", "#FFD8B8", "hat"),
            ("#FFE8D0", "#E07A2E", "#8A46C9", "#3F8FE0", "#E8B48C", "scarf")], start=1):
        defs = vgrad("frame", [(0, light, 1), (1, dark, 1)])
        b = f'<circle cx="32" cy="32" r="31" fill="{INK}"/><circle cx="32" cy="32" r="28.5" fill="url(#frame)"/>\n'
        b += f'<g transform="translate(4 4) scale(0.875)">\n{person(hair, shirt, skin, extra)}</g>\n'
        write("battle", f"avatar_{n}", svg(64, 64, b, defs))


def wall_icons():
    defs = vgrad("stone", [(0, "#D6D2C8", 1), (1, "#8C8F99", 1)])
    b = ""
    for row, y in enumerate((34, 20, 48)):
        for i in range(3):
            x = 6 + i * 18 - (9 if row == 1 else 0)
            if x < 0:
                continue
            b += shape("rect", f'x="{x}" y="{y}" width="16" height="12" rx="2.5"', "url(#stone)", 2.6)
    write("battle", "wall_stone", svg(64, 64, b, defs))
    b = shape("rect", 'x="4" y="46" width="56" height="12" rx="3"', "#8A5A2B", 3)
    for x in (10, 22, 34, 46):
        b += shape("path", f'd="M{x} 46 L{x + 4} 10 L{x + 8} 46 Z"', "url(#stone)", 2.6)
    write("battle", "wall_spikes", svg(64, 64, b, defs))
    defs = rgrad("vortex", [(0, "#FFFFFF", 1), (0.4, "#8FF0D2", 1), (1, "#27365B", 1)])
    b = shape("ellipse", 'cx="32" cy="32" rx="24" ry="28"', "url(#vortex)", 3.4)
    b += stroke("M32 32 m-4 0 a4 4 0 1 1 8 0 a10 10 0 1 1 -20 0 a16 16 0 1 1 32 0", "#FFFFFF", 2.2)
    b += shape("rect", 'x="8" y="54" width="48" height="8" rx="3"', "#8C8F99", 2.4)
    write("battle", "portal_storm", svg(64, 64, b, defs))


def place_icons():
    # Sections: a round picture of each place. Levels: a flag on a hill, more flags the harder it is.
    places = {
        1: ("#8FD8FF", "#8CCB5E", lambda: "".join(shape("circle", f'cx="{x}" cy="{y}" r="3"', "#FFFFFF", 1.2) for x, y in ((20, 44), (40, 48), (30, 40)))
            + leaf(22, 40, 0.5, -20, "#4FA83A") + leaf(42, 44, 0.5, 20, "#4FA83A")),
        2: ("#8FD8FF", "#F2DDA0", lambda: '<path d="M4 38 C16 32 26 40 36 36 S54 32 60 36 L60 44 L4 44 Z" fill="#4FB8E6"/>\n'
            + shape("path", 'd="M40 52 L50 40 L52 52 Z"', "#FFFFFF", 1.6)),
        3: ("#6A6F99", "#8C8F99", lambda: shape("path", 'd="M10 54 L20 24 L30 36 L40 18 L54 54 Z"', "#5C6270", 2.6) + bolt(46, 16, 0.4)),
    }
    for n, (sky, ground, extra) in places.items():
        defs = vgrad("sky", [(0, sky, 1), (1, "#FFFFFF", 1)])
        # The ground is the circle below a chord, so the picture keeps its round frame.
        b = f'<circle cx="32" cy="32" r="31" fill="{INK}"/>\n<circle cx="32" cy="32" r="28.5" fill="url(#sky)"/>\n'
        b += f'<path d="M4.65 40 L59.35 40 A28.5 28.5 0 0 1 4.65 40 Z" fill="{ground}"/>\n{extra()}'
        write("battle", f"pve_section_{n}", svg(64, 64, b, defs))
    for n, color in ((1, "#4CB944"), (2, "#F5A623"), (3, "#E5533D")):
        b = shape("path", 'd="M4 58 C14 40 50 40 60 58 Z"', "#8CCB5E", 2.6)
        for i in range(n):
            x = 32 + (i - (n - 1) / 2) * 14
            b += stroke(f"M{x} 46 L{x} 10", "#FFFFFF", 2.4)
            b += shape("path", f'd="M{x} 10 L{x + 14} 16 L{x} 22 Z"', color, 2.4)
        write("battle", f"pve_level_{n}", svg(64, 64, b))


def main():
    portraits()
    splashes()
    action_icons()
    buff_icons()
    item_icons()
    res_icons()
    feedback_icons()
    card_icons()
    wall_icons()
    place_icons()
    import building_art
    building_art.main(write, svg)


if __name__ == "__main__":
    main()
