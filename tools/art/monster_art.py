"""The monsters as drawn on their portraits and splash pictures: each a chunky head and shoulders in a 64 x 64
box, coloured by its element, with the horns, ears, fins or wings that tell it from the others.

Used by game_art.py; nothing here writes files.
"""

from theme_art import INK, rgrad, vgrad

# Element colours: (light, mid, dark) for bodies and the glow behind a portrait.
AFFINITY = {
    "water": ("#8FD8FF", "#3FA6E8", "#1F5FA8"),
    "fire": ("#FFB36B", "#F0652E", "#A8301A"),
    "air": ("#B8F5DE", "#4FCFA8", "#1F8A74"),
    "earth": ("#D9B47A", "#9A6A3A", "#5C3B1E"),
    "lightning": ("#FFF08A", "#F5C623", "#B07F0A"),
}


def shape(tag, attrs, fill, width=2.4):
    """A filled shape over an ink outline of its own, so it reads on any background."""
    return (f'<{tag} {attrs} fill="{INK}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>\n'
            f'<{tag} {attrs} fill="{fill}"/>\n')


def eyes(cx, cy, gap, r=4.2, look=0.8, angry=False):
    body = ""
    for x in (cx - gap, cx + gap):
        body += f'<circle cx="{x}" cy="{cy}" r="{r + 1.1}" fill="{INK}"/>\n'
        body += f'<circle cx="{x}" cy="{cy}" r="{r}" fill="#FFFFFF"/>\n'
        body += f'<circle cx="{x + look}" cy="{cy + 0.6}" r="{r * 0.58}" fill="{INK}"/>\n'
        body += f'<circle cx="{x + look - 1.1}" cy="{cy - 0.8}" r="{r * 0.24}" fill="#FFFFFF"/>\n'
    if angry:
        for x, s in ((cx - gap, 1), (cx + gap, -1)):
            body += (f'<path d="M{x - 5 * s} {cy - r - 2.5} L{x + 3 * s} {cy - r + 0.5}" stroke="{INK}" '
                     'stroke-width="2.4" stroke-linecap="round"/>\n')
    return body


def smile(cx, cy, w=4, fang=False):
    body = (f'<path d="M{cx - w} {cy} Q{cx} {cy + w * 0.9} {cx + w} {cy}" fill="none" stroke="{INK}" '
            'stroke-width="1.8" stroke-linecap="round"/>\n')
    if fang:
        body += f'<path d="M{cx - 2} {cy + 0.9} L{cx - 1} {cy + 3} L{cx} {cy + 1.4} Z" fill="#FFFFFF" stroke="{INK}" stroke-width="0.6"/>\n'
    return body


def cheeks(cx, cy, gap, color="#FF8FA3"):
    return "".join(f'<ellipse cx="{x}" cy="{cy}" rx="2.6" ry="1.6" fill="{color}" fill-opacity="0.7"/>\n'
                   for x in (cx - gap, cx + gap))


def shine(cx, cy, rx=5, ry=2.6):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#FFFFFF" fill-opacity="0.45"/>\n'


def shoulders(fill, y=46):
    return shape("path", f'd="M10 66 C10 {y + 4} 20 {y} 32 {y} C44 {y} 54 {y + 4} 54 66 Z"', fill)


# --- the monsters -------------------------------------------------------------------------------------------

def puddlepup(c):
    light, mid, dark = c
    b = shoulders(mid)
    # Floppy ears and a fin on its crown.
    b += shape("path", 'd="M29 12 C31 4 38 3 40 6 C37 8 35 11 35 14 Z"', light)
    b += shape("path", 'd="M15 22 C7 22 6 36 11 40 C15 37 17 31 19 27 Z"', dark)
    b += shape("path", 'd="M49 22 C57 22 58 36 53 40 C49 37 47 31 45 27 Z"', dark)
    b += shape("ellipse", 'cx="32" cy="29" rx="17" ry="15.5"', mid)
    b += shape("ellipse", 'cx="32" cy="36" rx="8.5" ry="6"', light, 1.6)
    b += f'<ellipse cx="32" cy="32.5" rx="2.6" ry="1.8" fill="{INK}"/>\n'
    b += eyes(32, 26, 7)
    b += smile(32, 36.5, 3.2, fang=True) + cheeks(32, 32, 12)
    b += shine(25, 18)
    return b


def emberkit(c):
    light, mid, dark = c
    b = shoulders(mid)
    b += shape("path", 'd="M50 60 C60 52 56 40 52 36 C56 32 60 38 60 30 C64 40 64 56 52 64 Z"', "#FFD35C")
    for s in (1, -1):
        x = 32 - 12 * s
        b += shape("path", f'd="M{x - 6 * s} 22 L{x - 5 * s} 6 L{x + 7 * s} 18 Z"', mid)
        b += f'<path d="M{x - 4.5 * s} 19 L{x - 4 * s} 10 L{x + 3 * s} 17 Z" fill="{light}"/>\n'
    b += shape("ellipse", 'cx="32" cy="29" rx="16.5" ry="14.5"', mid)
    b += shape("ellipse", 'cx="32" cy="35" rx="9" ry="6.5"', "#FFE6C7", 1.4)
    # A flame tuft on its head.
    b += shape("path", 'd="M32 6 C35 10 38 12 36 17 C34 19 30 19 28 17 C27 13 30 11 32 6 Z"', "#FFD35C", 1.6)
    b += eyes(32, 27, 6.8, 4.2)
    b += f'<path d="M30.5 32 L33.5 32 L32 33.6 Z" fill="{INK}"/>\n'
    b += ("".join(f'<path d="M{32 + s * 7} 34 L{32 + s * 15} {33 + d}" stroke="{INK}" stroke-width="0.9"/>\n'
                  for s in (1, -1) for d in (-1.5, 1.5)))
    b += smile(32, 34.5, 2.4)
    b += shine(26, 19)
    return b


def gustling(c):
    light, mid, dark = c
    b = shoulders(mid)
    for s in (1, -1):
        b += shape("path", f'd="M{32 + 14 * s} 46 C{32 + 30 * s} 40 {32 + 30 * s} 60 {32 + 22 * s} 64 '
                           f'L{32 + 12 * s} 60 Z"', light)
        b += f'<path d="M{32 + 18 * s} 50 L{32 + 25 * s} 52 M{32 + 17 * s} 55 L{32 + 24 * s} 58" stroke="{dark}" stroke-width="1.4"/>\n'
    # A crest of three feathers.
    for dx, tip in ((-6, 4), (0, 1), (6, 4)):
        b += shape("path", f'd="M{32 + dx - 2.5} 16 C{32 + dx - 3} 10 {32 + dx} {tip + 3} {32 + dx} {tip} '
                           f'C{32 + dx + 1} {tip + 3} {32 + dx + 3} 10 {32 + dx + 2.5} 16 Z"', dark, 1.8)
    b += shape("circle", 'cx="32" cy="29" r="15.5"', mid)
    b += shape("ellipse", 'cx="32" cy="36" rx="9" ry="6.5"', light, 1.2)
    b += eyes(32, 26, 6.6, 4)
    b += shape("path", 'd="M28 32 L36 32 L32 38 Z"', "#FFB52E", 1.6)
    b += shine(26, 19)
    return b


def mossback(c):
    light, mid, dark = c
    # A round shell crowned with moss and a little sprout.
    b = shape("path", 'd="M4 62 C4 34 18 24 32 24 C46 24 60 34 60 62 Z"', "#5E9A3A")
    b += ('<path d="M12 50 L22 40 L32 46 L42 40 L52 50 M22 40 L22 30 M42 40 L42 30 M32 46 L32 60" '
          'fill="none" stroke="#3E6B24" stroke-width="2"/>\n')
    b += shape("path", 'd="M8 40 C14 30 22 26 32 25 C42 26 50 30 56 40 C50 36 46 38 42 34 C38 38 30 34 26 36 '
                       'C20 34 14 38 8 40 Z"', "#9BD45E", 1.6)
    b += shape("path", 'd="M32 25 C31 20 28 17 24 17 C25 21 28 23 32 25 Z"', "#9BD45E", 1.4)
    b += shape("path", 'd="M32 25 C34 19 38 16 42 17 C40 21 36 23 32 25 Z"', "#9BD45E", 1.4)
    b += shape("ellipse", 'cx="32" cy="44" rx="15" ry="12"', light)
    b += eyes(32, 42, 6.2, 3.6, angry=False)
    b += f'<path d="M27 50 Q32 52 37 50" fill="none" stroke="{INK}" stroke-width="1.8" stroke-linecap="round"/>\n'
    b += cheeks(32, 47, 10)
    return b


def sparkit(c):
    light, mid, dark = c
    b = shoulders(mid)
    # A zigzag tail behind it and a dark raider's mask.
    b += shape("path", 'd="M50 64 L54 52 L48 50 L58 34 L56 46 L62 47 L56 64 Z"', "#FFFFFF", 2)
    for s in (1, -1):
        b += shape("path", f'd="M{32 - 9 * s} 18 L{32 - 17 * s} 2 L{32 - 19 * s} 24 Z"', mid)
        b += f'<path d="M{32 - 15 * s} 5 L{32 - 17.5 * s} 3 L{32 - 17 * s} 9 Z" fill="{INK}"/>\n'
    b += shape("ellipse", 'cx="32" cy="29" rx="16" ry="14"', mid)
    b += f'<path d="M16 25 C22 20 42 20 48 25 C46 30 40 31 32 29 C24 31 18 30 16 25 Z" fill="{INK}" fill-opacity="0.85"/>\n'
    b += eyes(32, 26, 7, 3.6, angry=True)
    b += f'<ellipse cx="32" cy="33" rx="2" ry="1.4" fill="{INK}"/>\n'
    b += smile(32, 35, 3, fang=True)
    b += cheeks(32, 33, 11, "#FF7A45")
    return b


def bubblebelle(c):
    light, mid, dark = c
    b = shoulders(light)
    # A round seal-like head with a bow of bubbles and a shell clip.
    b += shape("ellipse", 'cx="32" cy="30" rx="17" ry="15"', "#D6F1FF")
    b += f'<path d="M15 30 C15 20 22 15 32 15 C42 15 49 20 49 30 C44 24 38 22 32 22 C26 22 20 24 15 30 Z" fill="{mid}"/>\n'
    b += shape("path", 'd="M38 15 L46 9 L48 17 Z M38 15 L46 21 L42 13 Z"', "#FF8FC7", 1.6)
    b += shape("circle", 'cx="40" cy="15" r="2.6"', "#FFD1EA", 1.2)
    b += eyes(32, 30, 7, 4)
    b += smile(32, 37, 2.6) + cheeks(32, 35, 11)
    for x, y, r in ((8, 18, 4), (55, 30, 3), (6, 34, 2.4), (56, 14, 2.2)):
        b += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.55" stroke="{INK}" stroke-width="1"/>\n'
        b += f'<circle cx="{x - r * 0.35}" cy="{y - r * 0.35}" r="{r * 0.3}" fill="#FFFFFF"/>\n'
    return b


def cragjaw(c):
    light, mid, dark = c
    b = shoulders(dark)
    b += shape("path", 'd="M14 30 L18 12 L26 16 L32 8 L38 16 L46 12 L50 30 Z"', "#8C8F99")
    b += shape("path", 'd="M12 28 C12 18 52 18 52 28 L52 36 L12 36 Z"', mid)
    # The big jaw with its teeth.
    b += shape("path", 'd="M10 36 L54 36 C54 48 44 54 32 54 C20 54 10 48 10 36 Z"', light)
    b += "".join(f'<path d="M{x} 36 L{x + 2.5} 41 L{x + 5} 36 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="0.8"/>\n'
                 for x in (14, 20, 26, 32, 38, 44))
    b += eyes(32, 28, 9, 3.6, angry=True)
    b += f'<path d="M18 18 L22 22 M44 16 L42 21" stroke="{dark}" stroke-width="1.6"/>\n'
    return b


def blazehorn(c):
    light, mid, dark = c
    b = shoulders(dark)
    for s in (1, -1):
        b += shape("path", f'd="M{32 - 11 * s} 20 C{32 - 22 * s} 18 {32 - 28 * s} 10 {32 - 26 * s} 2 '
                           f'C{32 - 22 * s} 8 {32 - 18 * s} 12 {32 - 8 * s} 14 Z"', "#FFE6B0")
        b += shape("ellipse", f'cx="{32 - 17 * s}" cy="26" rx="4.5" ry="3"', mid, 1.6)
    b += shape("path", 'd="M16 24 C16 12 48 12 48 24 L46 40 C44 50 20 50 18 40 Z"', mid)
    b += shape("ellipse", 'cx="32" cy="42" rx="10" ry="7"', "#FFB08A", 1.6)
    b += f'<ellipse cx="28.5" cy="42" rx="1.6" ry="2.2" fill="{INK}"/><ellipse cx="35.5" cy="42" rx="1.6" ry="2.2" fill="{INK}"/>\n'
    b += f'<circle cx="32" cy="48" r="2.6" fill="none" stroke="#FFD35C" stroke-width="1.6"/>\n'
    b += shape("path", 'd="M28 13 C29 8 31 6 32 3 C33 6 35 8 36 13 Z"', "#FFD35C", 1.6)
    b += eyes(32, 28, 7.5, 3.6, angry=True)
    return b


def voltwing(c):
    light, mid, dark = c
    # Jagged wings spread behind a round body.
    b = ""
    for s in (1, -1):
        b += shape("path", f'd="M{32 + 10 * s} 30 L{32 + 30 * s} 10 L{32 + 26 * s} 24 L{32 + 31 * s} 28 '
                           f'L{32 + 24 * s} 36 L{32 + 29 * s} 42 L{32 + 12 * s} 46 Z"', "#4A5070")
        b += f'<path d="M{32 + 14 * s} 34 L{32 + 26 * s} 16" stroke="{light}" stroke-width="1.6"/>\n'
    b += shoulders(mid, 48)
    b += shape("path", 'd="M22 18 L20 4 L28 14 Z M42 18 L44 4 L36 14 Z"', mid)
    b += shape("circle", 'cx="32" cy="30" r="14.5"', mid)
    b += shape("path", 'd="M30 8 L27 17 L31 17 L29 24 L36 14 L32 14 L34 8 Z"', "#FFFFFF", 1.4)
    b += eyes(32, 29, 6.5, 3.8, angry=True)
    b += shape("path", 'd="M29 35 L35 35 L32 40 Z"', "#FF9A3C", 1.2)
    return b


def thornling(c):
    light, mid, dark = c
    b = shoulders("#6FBF4A")
    # Petals around a green bud face, thorns on its shoulders.
    for i, a in enumerate(range(0, 360, 45)):
        import math
        r = math.radians(a)
        x, y = 32 + 15 * math.cos(r), 28 + 15 * math.sin(r)
        color = "#FF8FC7" if i % 2 else "#FFB8DD"
        b += shape("ellipse", f'cx="{x:.1f}" cy="{y:.1f}" rx="7" ry="5" transform="rotate({a} {x:.1f} {y:.1f})"', color, 1.6)
    b += "".join(shape("path", f'd="M{x} 52 L{x + 3} 44 L{x + 6} 52 Z"', "#FFF2B0", 1.2) for x in (12, 46))
    b += shape("circle", 'cx="32" cy="28" r="12.5"', "#8FD65E")
    b += eyes(32, 27, 5.4, 3.4)
    b += smile(32, 33, 2.4) + cheeks(32, 31, 8.5)
    b += shape("path", 'd="M32 16 C32 12 34 9 38 9 C37 13 35 15 32 16 Z"', "#4FA83A", 1.2)
    return b


def frostfin(c):
    light, mid, dark = c
    b = shoulders(mid)
    # A fish-like head with fan fins and an ice crown.
    for s in (1, -1):
        b += shape("path", f'd="M{32 + 14 * s} 28 C{32 + 26 * s} 18 {32 + 30 * s} 26 {32 + 28 * s} 40 '
                           f'C{32 + 24 * s} 36 {32 + 20 * s} 36 {32 + 14 * s} 36 Z"', light)
        b += f'<path d="M{32 + 17 * s} 31 L{32 + 26 * s} 26 M{32 + 17 * s} 34 L{32 + 27 * s} 34" stroke="{mid}" stroke-width="1.2"/>\n'
    b += shape("ellipse", 'cx="32" cy="31" rx="15" ry="14"', mid)
    b += shape("path", 'd="M22 20 L24 6 L28 16 L32 2 L36 16 L40 6 L42 20 Z"', "#E8FBFF", 1.8)
    b += f'<path d="M24 10 L26 17 M32 6 L32 17 M40 10 L38 17" stroke="#9BDDF5" stroke-width="1"/>\n'
    b += shape("ellipse", 'cx="32" cy="37" rx="9" ry="5.5"', "#D6F1FF", 1.2)
    b += eyes(32, 29, 6.5, 3.8)
    b += f'<path d="M28 38 Q32 36 36 38" fill="none" stroke="{INK}" stroke-width="1.6" stroke-linecap="round"/>\n'
    return b


def zephyrix(c):
    light, mid, dark = c
    b = ""
    # Two curling wind tails behind a sly fox.
    for s in (1, -1):
        b += shape("path", f'd="M{32 + 10 * s} 56 C{32 + 30 * s} 56 {32 + 32 * s} 36 {32 + 22 * s} 34 '
                           f'C{32 + 16 * s} 34 {32 + 16 * s} 42 {32 + 22 * s} 42 C{32 + 18 * s} 48 {32 + 14 * s} 50 {32 + 8 * s} 50 Z"',
                      light, 2)
    b += shoulders(mid)
    for s in (1, -1):
        b += shape("path", f'd="M{32 - 7 * s} 18 L{32 - 16 * s} 0 L{32 - 18 * s} 24 Z"', mid)
        b += f'<path d="M{32 - 10 * s} 18 L{32 - 15 * s} 6 L{32 - 16 * s} 20 Z" fill="{dark}"/>\n'
    b += shape("path", 'd="M14 24 C16 14 48 14 50 24 C50 34 40 42 32 44 C24 42 14 34 14 24 Z"', mid)
    b += shape("path", 'd="M22 32 C26 36 38 36 42 32 C40 40 36 44 32 44 C28 44 24 40 22 32 Z"', "#F2FFF9", 1.2)
    b += eyes(32, 26, 7, 3.4, angry=True)
    b += f'<ellipse cx="32" cy="38" rx="2" ry="1.4" fill="{INK}"/>\n'
    b += f'<path d="M18 12 C22 10 24 12 24 14" fill="none" stroke="#FFFFFF" stroke-width="1.4" stroke-linecap="round"/>\n'
    return b


def pyrewyrm(c):
    light, mid, dark = c
    b = ""
    for s in (1, -1):
        b += shape("path", f'd="M{32 + 12 * s} 40 L{32 + 31 * s} 14 L{32 + 28 * s} 30 L{32 + 31 * s} 44 L{32 + 20 * s} 52 Z"', dark)
        b += f'<path d="M{32 + 14 * s} 42 L{32 + 28 * s} 20 M{32 + 16 * s} 46 L{32 + 29 * s} 38" stroke="#FF9A5C" stroke-width="1.2"/>\n'
    b += shoulders(mid)
    b += shape("path", 'd="M22 16 C20 10 18 6 14 4 C20 4 26 8 27 14 Z M42 16 C44 10 46 6 50 4 C44 4 38 8 37 14 Z"', "#FFE6B0")
    b += shape("path", 'd="M18 26 C18 14 46 14 46 26 L46 32 C46 42 40 46 32 46 C24 46 18 42 18 32 Z"', mid)
    b += shape("path", 'd="M24 36 L40 36 C40 42 36 45 32 45 C28 45 24 42 24 36 Z"', "#FFD2A0", 1.2)
    b += f'<circle cx="29" cy="39" r="1" fill="{INK}"/><circle cx="35" cy="39" r="1" fill="{INK}"/>\n'
    b += "".join(shape("path", f'd="M{x} 17 L{x + 2} 12 L{x + 4} 17 Z"', "#FFD35C", 1) for x in (26, 30, 34))
    b += eyes(32, 27, 6.5, 3.6, angry=True)
    b += shape("path", 'd="M34 45 C36 50 40 52 44 50 C41 49 40 47 40 44 Z"', "#FFD35C", 1.2)
    return b


def galeheart(c):
    light, mid, dark = c
    b = ""
    # A storm spirit: cloud mane, a golden crown and a glowing gem.
    for x, y, r in ((14, 30, 10), (50, 30, 10), (18, 16, 9), (46, 16, 9), (32, 10, 10), (10, 46, 9), (54, 46, 9)):
        b += shape("circle", f'cx="{x}" cy="{y}" r="{r}"', "#E9F4FF", 2)
    b += shoulders(mid, 48)
    b += shape("ellipse", 'cx="32" cy="32" rx="15" ry="15"', mid)
    b += shape("path", 'd="M20 16 L22 6 L27 12 L32 3 L37 12 L42 6 L44 16 Z"', "#FFD35C", 1.8)
    b += shape("circle", 'cx="32" cy="12" r="2.4"', "#E5533D", 1)
    b += shape("path", 'd="M32 46 L35 51 L32 56 L29 51 Z"', "#B8F5FF", 1.4)
    b += eyes(32, 31, 6.5, 4, angry=True)
    b += f'<path d="M28 39 Q32 41 36 39" fill="none" stroke="{INK}" stroke-width="1.6" stroke-linecap="round"/>\n'
    b += (f'<path d="M6 58 L10 52 L8 52 L12 46" fill="none" stroke="#FFE36E" stroke-width="1.8" stroke-linejoin="round"/>\n'
          f'<path d="M58 58 L54 52 L56 52 L52 46" fill="none" stroke="#FFE36E" stroke-width="1.8" stroke-linejoin="round"/>\n')
    return b


# name: (drawing, affinity, class)
MONSTERS = {
    "puddlepup": (puddlepup, "water", "attacker"),
    "emberkit": (emberkit, "fire", "mage"),
    "gustling": (gustling, "air", "ranger"),
    "mossback": (mossback, "earth", "tank"),
    "sparkit": (sparkit, "lightning", "raider"),
    "bubblebelle": (bubblebelle, "water", "support"),
    "cragjaw": (cragjaw, "earth", "attacker"),
    "blazehorn": (blazehorn, "fire", "tank"),
    "voltwing": (voltwing, "lightning", "ranger"),
    "thornling": (thornling, "earth", "support"),
    "frostfin": (frostfin, "water", "mage"),
    "zephyrix": (zephyrix, "air", "raider"),
    "pyrewyrm": (pyrewyrm, "fire", "attacker"),
    "galeheart": (galeheart, "air", "mage"),
}


def draw(name):
    drawing, affinity, _ = MONSTERS[name]
    return drawing(AFFINITY[affinity])


def backdrop(name, width, height, cy=0.45):
    """The element's glow behind a monster: a radial gradient from its light colour to its dark."""
    light, mid, dark = AFFINITY[MONSTERS[name][1]]
    defs = rgrad("glow", [(0, light, 1), (0.55, mid, 1), (1, dark, 1)], cy=cy, r=0.7)
    return defs
