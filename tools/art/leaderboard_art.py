#!/usr/bin/env python3
"""Draws the ranking's pictures as SVG into content/sprites/ui/: the rank movement arrows, the podium's
three medals and the eight league crests.

The SVGs are the committed sources; run this again after changing a colour or a shape here:
    python3 tools/art/leaderboard_art.py
"""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "content" / "sprites" / "ui"
INK = "#1B2642"


def svg(size, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size * 2}" height="{size * 2}" '
            f'viewBox="0 0 {size} {size}">\n' + (f"<defs>\n{defs}</defs>\n" if defs else "") + body + "</svg>\n")


def vgrad(name, top, bottom):
    return (f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>\n')


def write(name, text):
    ROOT.mkdir(parents=True, exist_ok=True)
    (ROOT / f"{name}.svg").write_text(text)


def arrows():
    up = "M16 5 L26 17 L20 17 L20 27 L12 27 L12 17 L6 17 Z"
    down = "M16 27 L26 15 L20 15 L20 5 L12 5 L12 15 L6 15 Z"
    for name, path, top, bottom in (("ui_rise_up", up, "#7EDB5A", "#3E9E2E"),
                                    ("ui_rise_down", down, "#FF8A73", "#C93A28")):
        body = (f'<path d="{path}" fill="{INK}" transform="translate(0 1.2)" fill-opacity="0.4"/>\n'
                f'<path d="{path}" fill="url(#g)" stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"/>\n')
        write(name, svg(32, body, vgrad("g", top, bottom)))
    body = (f'<rect x="6" y="12" width="20" height="8" rx="4" fill="url(#g)" stroke="{INK}" stroke-width="1.6"/>\n')
    write("ui_rise_none", svg(32, body, vgrad("g", "#D5D9E2", "#9AA1B2")))


def medals():
    metals = {1: ("#FFE27A", "#E0A21A"), 2: ("#F1F4FA", "#A9B2C4"), 3: ("#F2B47E", "#B76A2C")}
    for place, (light, dark) in metals.items():
        body = (
            '<path d="M10 2 L16 14 L22 2 L28 2 L20 18 L12 18 L4 2 Z" fill="#E5533D" stroke="#1B2642" '
            'stroke-width="1.4" stroke-linejoin="round"/>\n'
            '<path d="M13 2 L16 9 L19 2 Z" fill="#3F8FE0"/>\n'
            f'<circle cx="16" cy="26" r="11" fill="{INK}"/>\n'
            '<circle cx="16" cy="25.4" r="9.6" fill="url(#g)"/>\n'
            f'<circle cx="16" cy="25.4" r="6.8" fill="none" stroke="{dark}" stroke-width="1.2"/>\n'
            f'<text x="16" y="29.6" font-family="Quicksand, sans-serif" font-weight="bold" font-size="11" '
            f'text-anchor="middle" fill="{INK}">{place}</text>\n')
        write(f"ui_place_{place}", svg(38, body, vgrad("g", light, dark)))


# The crest of each league, from wood to champion: its colours and the number of stars over it.
LEAGUES = [
    ("#C89A64", "#7E5530", 0), ("#C6C9CF", "#7D838F", 0), ("#E8A66A", "#A35C23", 1), ("#EEF2F8", "#9AA6BC", 1),
    ("#FFE27A", "#D99A12", 2), ("#9FE7F5", "#2C9CC0", 2), ("#D3A6F2", "#7C3CC0", 3), ("#FF9A8A", "#C5322A", 3),
]


def crests():
    shield = "M24 6 L40 11 L40 24 C40 34 33 40 24 44 C15 40 8 34 8 24 L8 11 Z"
    for i, (light, dark, stars) in enumerate(LEAGUES, start=1):
        body = (f'<path d="{shield}" fill="{INK}" transform="translate(0 1.5)" fill-opacity="0.35"/>\n'
                f'<path d="{shield}" fill="url(#g)" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>\n'
                f'<path d="M24 11 L35 14.5 L35 24 C35 31 30 35.5 24 38.5 Z" fill="#FFFFFF" fill-opacity="0.25"/>\n'
                f'<text x="24" y="31" font-family="Quicksand, sans-serif" font-weight="bold" font-size="15" '
                f'text-anchor="middle" fill="{INK}">{i}</text>\n')
        for s in range(stars):
            x = 24 + (s - (stars - 1) / 2) * 9
            body += (f'<path d="M{x} 0.5 L{x + 2} 4.5 L{x + 4.4} 4.8 L{x + 2.6} 6.8 L{x + 3.1} 9.4 L{x} 8 '
                     f'L{x - 3.1} 9.4 L{x - 2.6} 6.8 L{x - 4.4} 4.8 L{x - 2} 4.5 Z" fill="#FFD75E" stroke="{INK}" '
                     'stroke-width="0.8"/>\n')
        write(f"league_{i}", svg(48, body, vgrad("g", light, dark)))


def main():
    arrows()
    medals()
    crests()


if __name__ == "__main__":
    main()
