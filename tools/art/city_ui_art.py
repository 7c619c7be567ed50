#!/usr/bin/env python3
"""Draws the city's action and floating-panel icons as SVG into content/sprites/SpriteCity/: the buttons of
the building popup, the collect bubbles' resources, the buff icons over houses and factories, the faces
over houses, and the missions board's pictures of new land and of a battle.

    python3 tools/art/city_ui_art.py
"""

from game_art import (INK, badge, bolt, coin, diamond, faith_flame, heart, plus, resource, shield, star, stroke,
                      svg, write)
from monster_art import shape

FOLDER = "SpriteCity"


def monster_face(cx, cy, s, fill):
    """A round little monster with horns and two eyes."""
    b = shape("path", f'd="M{cx - 13 * s} {cy - 8 * s} L{cx - 17 * s} {cy - 20 * s} L{cx - 6 * s} {cy - 13 * s} Z"', "#FFF6E3", 2.4)
    b += shape("path", f'd="M{cx + 13 * s} {cy - 8 * s} L{cx + 17 * s} {cy - 20 * s} L{cx + 6 * s} {cy - 13 * s} Z"', "#FFF6E3", 2.4)
    b += shape("circle", f'cx="{cx}" cy="{cy}" r="{16 * s}"', fill, 3)
    for x in (cx - 6 * s, cx + 6 * s):
        b += f'<circle cx="{x}" cy="{cy - 2 * s}" r="{4 * s}" fill="#FFFFFF"/><circle cx="{x + s}" cy="{cy - 1.5 * s}" r="{2 * s}" fill="{INK}"/>\n'
    b += f'<path d="M{cx - 6 * s} {cy + 7 * s} Q{cx} {cy + 11 * s} {cx + 6 * s} {cy + 7 * s}" stroke="{INK}" stroke-width="{2 * s}" fill="none" stroke-linecap="round"/>\n'
    return b


def crate(cx, cy, s):
    b = shape("rect", f'x="{cx - 20 * s}" y="{cy - 18 * s}" width="{40 * s}" height="{36 * s}" rx="{4 * s}"', "#C98A4A", 3)
    b += f'<rect x="{cx - 20 * s}" y="{cy - 18 * s}" width="{40 * s}" height="{8 * s}" rx="{3 * s}" fill="#F3C68C"/>\n'
    return b + stroke(f"M{cx - 14 * s} {cy - 4 * s} L{cx + 14 * s} {cy + 14 * s} M{cx + 14 * s} {cy - 4 * s} L{cx - 14 * s} {cy + 14 * s}", "#8A4F1E", 2.6)


def person(cx, cy, s, shirt):
    b = shape("path", f'd="M{cx - 14 * s} {cy + 18 * s} C{cx - 14 * s} {cy + 2 * s} {cx + 14 * s} {cy + 2 * s} {cx + 14 * s} {cy + 18 * s} Z"', shirt, 2.6)
    return b + shape("circle", f'cx="{cx}" cy="{cy - 6 * s}" r="{8 * s}"', "#FFD8B8", 2.6)


def face(happy):
    fill, cheek = ("#FFD35C", "#FF9A7A") if happy else ("#9FB4D9", "#7A8FB8")
    b = shape("circle", 'cx="32" cy="32" r="27"', fill, 3.4)
    b += '<ellipse cx="32" cy="16" rx="16" ry="7" fill="#FFFFFF" fill-opacity="0.3"/>\n'
    for x in (22, 42):
        b += f'<ellipse cx="{x}" cy="28" rx="3.6" ry="5" fill="{INK}"/>\n'
        b += f'<circle cx="{x - 3 if x < 32 else x + 3}" cy="38" r="4" fill="{cheek}" fill-opacity="0.7"/>\n'
    mouth = "M20 40 Q32 52 44 40" if happy else "M21 47 Q32 37 43 47"
    b += f'<path d="{mouth}" stroke="{INK}" stroke-width="4" fill="none" stroke-linecap="round"/>\n'
    if not happy:
        b += f'<path d="M16 20 L26 23 M48 20 L38 23" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
    return svg(64, 64, b)


def popup_icons(grads):
    info = f'<circle cx="32" cy="18" r="5" fill="#FFFFFF"/>\n' + stroke("M32 29 L32 47", "#FFFFFF", 7)
    write(FOLDER, "info", badge("#8CC8FF", "#2E7FD6", info))
    write(FOLDER, "cancel", badge("#FF9A8A", "#D9381E", stroke("M21 21 L43 43 M43 21 L21 43", "#FFFFFF", 7)))
    write(FOLDER, "instant_finish", badge("#FFE38A", "#F08A1C", bolt(32, 32, 1.05, "#FFFFFF")))
    arrow = shape("path", 'd="M32 10 L50 30 L39 30 L39 52 L25 52 L25 30 L14 30 Z"', "#FFFFFF", 3)
    write(FOLDER, "upgrade", badge("#9BE38A", "#3E9E3A", arrow))
    write(FOLDER, "Icon_Supl", svg(64, 64, crate(32, 34, 1.15)))
    write(FOLDER, "Icon_Faith", svg(64, 64, faith_flame(32, 34, 1.25), grads["faith"]))
    write(FOLDER, "request_monster", badge("#D8A4FF", "#7A3FC4", monster_face(28, 36, 1.0, "#9BE38A") + plus(48, 16, 0.5)))
    write(FOLDER, "place_monster", badge("#8CC8FF", "#27365B", shield(32, 32, 1.15, "#D6E6F7") + star(32, 32, 9)))
    trainer = shape("rect", 'x="16" y="10" width="32" height="44" rx="5"', "#FFF6E3", 3) + person(32, 32, 0.9, "#E5533D")
    write(FOLDER, "trainer", badge("#FFD37A", "#C98A0C", trainer))
    scroll = shape("rect", 'x="16" y="12" width="32" height="40" rx="4"', "#FFF6E3", 3)
    scroll += stroke("M22 34 L29 41 L42 24", "#4CB944", 4.5)
    write(FOLDER, "quest", badge("#B8F5DE", "#1FA38A", scroll))
    write(FOLDER, "manage_monster", badge("#FF9A7A", "#C0392B", monster_face(32, 36, 1.2, "#F5A623")))
    write(FOLDER, "gem", badge("#F3D7FF", "#8A46C9", diamond(32, 30, 1.3)).replace("<defs>\n", "<defs>\n" + grads["gem"], 1))


def guard_icon():
    # The booth's and the dorm's bubbles draw their icon three times larger than the other bubbles', so each
    # sits small in the middle of its picture.
    # Over the defenders' booth while its team has room: a monster behind a shield.
    write(FOLDER, "monster_guard", svg(64, 64, monster_face(29.9, 33.0, 0.26, "#9BE38A") + shield(34.6, 35.0, 0.21, "#6CB3F2")))
    # Over the monster dorm: one of its residents, the way into monster management.
    write(FOLDER, "monster doom icon", svg(64, 64, monster_face(32, 34, 0.4, "#F5A623")))


def bubble_icons(grads):
    # The hall's collect bubble: a pile of coins, apart from the popup's single coin.
    pile = '<ellipse cx="32" cy="56" rx="24" ry="5" fill="#0B1020" fill-opacity="0.25"/>\n'
    pile += coin(20, 42, 13) + coin(44, 42, 13) + coin(32, 24, 14)
    write(FOLDER, "gold", svg(64, 64, pile, grads["gold"]))
    # An empty gem workshop's bubble: a gem with a plus, an invitation to craft one. The bubble has no frame
    # and draws its icon about five times larger than a house's, so the gem sits small in the middle.
    gem = '<ellipse cx="31" cy="43" rx="9" ry="1.8" fill="#0B1020" fill-opacity="0.25"/>\n'
    gem += diamond(31, 28, 0.6) + plus(39.8, 38.4, 0.26)
    write(FOLDER, "gem_bubble", svg(64, 64, gem, grads["gem"]))


def bubble_frames():
    # Behind a house's or a monster's own bubble: a soft halo, so the bubble reads against the town.
    halo = '<circle cx="32" cy="30" r="30" fill="#FFFFFF" fill-opacity="0.35"/>\n'
    halo += '<circle cx="32" cy="30" r="24" fill="#FFF6E3" fill-opacity="0.45"/>\n'
    write(FOLDER, "frame6", svg(64, 64, halo))
    # Behind the dorm's and the booth's icons: a cream plate with the ink rim and a tail down to the building.
    plate = shape("path", 'd="M32 2 A26 26 0 1 1 31.9 2 Z"', "#FFF6E3", 3.4)
    plate += shape("path", 'd="M24 52 L32 62 L40 52 Z"', "#FFF6E3", 2.4)
    plate += '<ellipse cx="32" cy="14" rx="16" ry="6" fill="#FFFFFF" fill-opacity="0.5"/>\n'
    write(FOLDER, "frame3", svg(64, 64, plate))
    # A citizen's words: a wide white speech bubble.
    words = shape("path", 'd="M10 2 L118 2 A8 8 0 0 1 126 10 L126 46 A8 8 0 0 1 118 54 L44 54 L34 62 L30 54 L10 54 '
                          'A8 8 0 0 1 2 46 L2 10 A8 8 0 0 1 10 2 Z"', "#FFFFFF", 3)
    write(FOLDER, "frame_text", svg(128, 64, words))


def buff_icons():
    write(FOLDER, "Icon_Hap", svg(64, 64, heart(32, 34, 1.45)))
    people = person(20, 34, 0.9, "#3F8FE0") + person(44, 34, 0.9, "#4CB944") + person(32, 30, 1.05, "#F5A623")
    write(FOLDER, "Icon_pop", svg(64, 64, people))
    gear = "".join(shape("rect", f'x="28" y="6" width="8" height="14" rx="2" transform="rotate({a} 32 32)"', "#AEB9CB", 2.4)
                   for a in range(0, 360, 45))
    gear += shape("circle", 'cx="32" cy="32" r="17"', "#AEB9CB", 3) + f'<circle cx="32" cy="32" r="7" fill="{INK}"/>\n'
    gear += bolt(46, 46, 0.5, "#FFD35C")
    write(FOLDER, "Icon_Battlelogs", svg(64, 64, gear))


def faces():
    write(FOLDER, "Happy", face(True))
    write(FOLDER, "Unhappy", face(False))


def mission_icons():
    # A diamond of green land lifted out of the ground, with a red survey flag planted on it.
    land = shape("path", 'd="M4 38 L32 24 L60 38 L32 52 Z"', "#8CCB5E", 3)
    land += shape("path", 'd="M4 38 L32 52 L32 60 L4 46 Z"', "#6E9E45", 3)
    land += shape("path", 'd="M60 38 L32 52 L32 60 L60 46 Z"', "#58863A", 3)
    land += '<path d="M14 38 L32 29 L50 38" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"/>\n'
    land += stroke("M33 40 L33 6", "#C98A4A", 3)
    land += shape("path", 'd="M34 7 L54 13 L34 21 Z"', "#E5533D", 2.6)
    write(FOLDER, "Icon_Land", svg(64, 64, land))
    # Two swords crossed over a round red badge.
    blades = ""
    for turn in (-45, 45):
        blades += shape("path", f'd="M29 8 L35 8 L35 40 L29 40 Z" transform="rotate({turn} 32 32)"', "#E9F4FF", 2.6)
        blades += shape("path", f'd="M22 40 L42 40 L42 45 L22 45 Z" transform="rotate({turn} 32 32)"', "#FFD35C", 2.4)
        blades += shape("path", f'd="M29 45 L35 45 L35 56 L29 56 Z" transform="rotate({turn} 32 32)"', "#8A4F1E", 2.4)
    write(FOLDER, "Icon_Battle", badge("#FF9A8A", "#C0392B", blades))


def main():
    grads = resource(None)
    popup_icons(grads)
    bubble_icons(grads)
    bubble_frames()
    guard_icon()
    buff_icons()
    faces()
    mission_icons()


if __name__ == "__main__":
    main()
