#!/usr/bin/env python3
"""Draws the crate results' pictures as SVG: the card frames card_01 to card_04 with their backs
(content/sprites/SpriteCard/), the four rarity marks SSR-N to SSR-SSR, one to four stars on a plate in
the rarity's colour (content/sprites/monsters/), and the crate of ten, a stack of three golden crates
(content/sprites/items/crate_ten).

    python3 tools/art/shop_draw_art.py
"""

from game_art import INK, star, svg, write
from monster_art import shape

# The rarities' colours, common to rare-most: grey-green, sky blue, violet, gold.
RARITY = [("#C9D8C5", "#6F8F6A"), ("#9ED8FF", "#2E7FD6"), ("#D9B8FF", "#7A3FC8"), ("#FFE38A", "#D98A10")]


def frame(light, dark, back):
    """A 110 x 150 card: a rounded frame in the colours, a deep inside, a gloss; a back has a crest."""
    defs = (f'<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>\n'
            f'<radialGradient id="deep" cx="50%" cy="35%" r="80%"><stop offset="0" stop-color="#3B4F86"/>'
            f'<stop offset="1" stop-color="#1B2642"/></radialGradient>\n')
    body = f'<rect x="2" y="2" width="106" height="146" rx="12" fill="{INK}"/>\n'
    body += '<rect x="4" y="4" width="102" height="142" rx="10" fill="url(#rim)"/>\n'
    body += '<rect x="11" y="11" width="88" height="128" rx="7" fill="url(#deep)"/>\n'
    body += '<rect x="10" y="6" width="90" height="4" rx="2" fill="#FFFFFF" fill-opacity="0.5"/>\n'
    if back:
        body += f'<circle cx="55" cy="75" r="26" fill="{dark}" stroke="{light}" stroke-width="4"/>\n'
        body += star(55, 75, 16, light)
    return svg(110, 150, body, defs)


def rarity_mark(count, light, dark):
    """A 64 x 40 plate with count stars."""
    body = f'<rect x="2" y="4" width="60" height="32" rx="14" fill="{INK}"/>\n'
    body += f'<rect x="4" y="6" width="56" height="28" rx="12" fill="{dark}" stroke="{light}" stroke-width="2"/>\n'
    step = 13
    first = 32 - step * (count - 1) / 2
    for i in range(count):
        body += star(first + i * step, 20, 7.5, "#FFE36E" if count < 4 else "#FFFFFF")
    return svg(64, 40, body)


def crate_stack():
    """Three golden crates, two below and one on top, with sparkles."""
    body = '<ellipse cx="32" cy="58" rx="26" ry="4" fill="#1B2642" fill-opacity="0.25"/>\n'
    for x, y, w in ((5, 34, 26), (33, 34, 26), (17, 12, 30)):
        body += shape("rect", f'x="{x}" y="{y}" width="{w}" height="22" rx="3"', "#F5A623", 2.8)
        body += f'<rect x="{x + 1}" y="{y + 1}" width="{w - 2}" height="6" rx="2" fill="#FFD35C"/>\n'
        body += f'<rect x="{x + w / 2 - 3}" y="{y}" width="6" height="22" fill="#C0392B"/>\n'
        body += f'<circle cx="{x + w / 2}" cy="{y + 13}" r="3" fill="#FFF08A" stroke="{INK}" stroke-width="1.2"/>\n'
    body += star(8, 10, 5, "#FFF08A") + star(56, 8, 6, "#FFF08A") + star(54, 26, 4, "#FFF08A")
    return svg(64, 64, body)


def main():
    for i, (light, dark) in enumerate(RARITY, start=1):
        write("SpriteCard", f"card_0{i}", frame(light, dark, False))
        write("SpriteCard", f"card_0{i}back", frame(light, dark, True))
    for name, (light, dark), count in zip(["SSR-N", "SSR-R", "SSR-SR", "SSR-SSR"], RARITY, range(1, 5)):
        write("monsters", name, rarity_mark(count, light, dark))
    write("items", "crate_ten", crate_stack())


if __name__ == "__main__":
    main()
