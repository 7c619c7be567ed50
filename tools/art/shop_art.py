#!/usr/bin/env python3
"""Draws the shop's pictures as SVG into content/sprites/items/: the monster crates, the diamond packs of the
store and the medal shop's goods.

    python3 tools/art/shop_art.py
"""

from game_art import INK, bolt, coin, diamond, faith_flame, resource, star, stroke, svg, write
from monster_art import shape
from theme_art import vgrad

FOLDER = "items"
SHADOW = '<ellipse cx="32" cy="58" rx="26" ry="5" fill="#0B1020" fill-opacity="0.25"/>\n'


def chest(body, lid, band, glow=None):
    """A chest seen from the front, its lid ajar and light spilling out when `glow` is given."""
    b = SHADOW
    if glow:
        b += f'<path d="M14 26 L2 2 L62 2 L50 26 Z" fill="{glow}" fill-opacity="0.45"/>\n'
    b += shape("rect", 'x="8" y="28" width="48" height="28" rx="4"', body, 3.2)
    b += shape("path", 'd="M8 30 Q8 14 32 14 Q56 14 56 30 Z"', lid, 3.2)
    b += f'<rect x="29" y="14" width="6" height="42" fill="{band}"/>\n'
    b += f'<rect x="8" y="28" width="48" height="5" fill="{band}"/>\n'
    b += shape("rect", 'x="27" y="31" width="10" height="11" rx="2"', "#FFE27A", 2)
    b += f'<circle cx="32" cy="36" r="1.8" fill="{INK}"/>\n'
    return b


def monster_crates(grads):
    basic = chest("#C98A4A", "#E0A866", "#8A4F1E")
    basic += star(48, 16, 7, "#FFF08A")
    write(FOLDER, "crate_basic", svg(64, 64, basic))
    premium = chest("#7A3FC4", "#9B59D0", "#FFD35C", glow="#FFF2A8")
    premium += star(14, 12, 6, "#FFF08A") + star(52, 10, 7, "#FFF08A")
    write(FOLDER, "crate_premium", svg(64, 64, premium))


def diamond_packs(grads):
    pouch = SHADOW + shape("path", 'd="M18 26 Q8 40 14 52 Q32 62 50 52 Q56 40 46 26 Z"', "#B7783C", 3)
    pouch += shape("path", 'd="M20 26 L44 26 L40 20 L24 20 Z"', "#D9A066", 2.4)
    pouch += stroke("M22 24 Q32 30 42 24", "#FFD35C", 2.4)
    pouch += diamond(32, 34, 0.75) + diamond(24, 12, 0.45) + diamond(40, 10, 0.5)
    write(FOLDER, "diamond_pouch", svg(64, 64, pouch, grads["gem"]))
    box = chest("#3F8FE0", "#6CB3F2", "#FFD35C", glow="#9BF3FF")
    box += diamond(20, 10, 0.5) + diamond(44, 8, 0.55) + diamond(32, 4, 0.4)
    write(FOLDER, "diamond_chest", svg(64, 64, box, grads["gem"]))
    vault = SHADOW + shape("rect", 'x="6" y="10" width="52" height="46" rx="6"', "#5B6170", 3.4)
    vault += shape("circle", 'cx="32" cy="33" r="16"', "#8A93A8", 3)
    vault += stroke("M32 21 L32 45 M20 33 L44 33", "#3B4560", 3)
    vault += diamond(16, 50, 0.5) + diamond(48, 50, 0.55) + diamond(32, 52, 0.45)
    write(FOLDER, "diamond_vault", svg(64, 64, vault, grads["gem"]))
    # The starter pack: a gift box with a ribbon, diamonds and a gene flask peeking out.
    gift = SHADOW + diamond(22, 14, 0.55) + diamond(40, 12, 0.5)
    gift += shape("rect", 'x="30" y="4" width="8" height="18" rx="3"', "#9BE38A", 2.2)
    gift += shape("rect", 'x="8" y="26" width="48" height="30" rx="4"', "#E5533D", 3.2)
    gift += shape("rect", 'x="5" y="18" width="54" height="11" rx="4"', "#FF7A66", 3.2)
    gift += '<rect x="28" y="18" width="8" height="38" fill="#FFD35C"/>\n'
    gift += stroke("M32 18 C24 6 14 10 20 17 M32 18 C40 6 50 10 44 17", "#FFD35C", 3)
    write(FOLDER, "starter_pack", svg(64, 64, gift, grads["gem"]))


def medal_goods(grads):
    ribbon = shape("path", 'd="M6 6 L16 22 L24 22 L14 6 Z"', "#3F8FE0", 2) + shape("path", 'd="M26 6 L16 22 L8 22 L18 6 Z"', "#E5533D", 2)
    medal = ribbon + coin(16, 28, 9)
    keys = SHADOW
    for x, y in ((20, 24), (36, 30)):
        keys += shape("circle", f'cx="{x}" cy="{y}" r="10"', "url(#gold)", 3)
        keys += f'<circle cx="{x}" cy="{y}" r="4" fill="{INK}"/>\n'
        keys += shape("path", f'd="M{x + 7} {y + 6} L{x + 22} {y + 22} L{x + 18} {y + 26} L{x + 15} {y + 23} L{x + 12} {y + 26} L{x + 9} {y + 23} L{x + 12} {y + 20} L{x + 3} {y + 11} Z"', "url(#gold)", 3)
    write(FOLDER, "medal_keys", svg(64, 64, keys + medal, grads["gold"]))
    stamina = SHADOW + shape("rect", 'x="18" y="14" width="30" height="42" rx="6"', "#4CB944", 3.2)
    stamina += shape("rect", 'x="26" y="8" width="14" height="8" rx="2"', "#3E9E3A", 2.4)
    stamina += bolt(33, 36, 0.9, "#FFD35C")
    write(FOLDER, "medal_stamina", svg(64, 64, stamina + medal, grads["gold"]))


def main():
    grads = resource(None)
    monster_crates(grads)
    diamond_packs(grads)
    medal_goods(grads)


if __name__ == "__main__":
    main()
