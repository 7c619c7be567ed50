#!/usr/bin/env python3
"""Draws the title screen's pictures as SVG into content/sprites/title/.

The SVGs are the committed sources; run this again after changing a colour or a shape here:
    python3 tools/art/title_art.py
The background is a toy town by the sea in the morning, wide enough to fill every screen from 4:3 to 21:9
(1500 x 760 canvas units, cut at the sides or the top as the screen needs).
"""

import math
import random
from pathlib import Path

import monster_art

ROOT = Path(__file__).resolve().parents[2] / "content" / "sprites"
W, H = 1500, 760
PIXELS = 2048  # the widest texture every phone takes

GRASS = "#8CCB5E"
GRASS_DARK = "#74B44B"
GRASS_FAR = "#A9D98A"
ROAD = "#5B6170"
SEA = "#4FB8E6"
SAND = "#F3DCA6"
WALL = "#FFF3DA"
WALL_SHADE = "#EAD9B8"
ROOFS = [("#E07A4F", "#B8563A"), ("#2FA39A", "#217A74"), ("#E8B93E", "#BC8F22")]
INK = "#1B2642"
TRUNK = "#8A5A2B"
LEAVES = ("#6DBE52", "#4E9A3C")


def grad(name, stops, vertical=True):
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    inner = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{name}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">{inner}</linearGradient>\n'


def rgrad(name, stops):
    inner = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{name}" cx="50%" cy="50%" r="50%">{inner}</radialGradient>\n'


def cloud(x, y, s):
    parts = [(0, 0, 46), (40, -18, 38), (78, 4, 34), (-38, 8, 30), (20, 14, 40)]
    out = ""
    for dx, dy, r in parts:
        out += f'<ellipse cx="{x + dx * s:.1f}" cy="{y + dy * s + 6 * s:.1f}" rx="{r * s:.1f}" ry="{r * s * 0.8:.1f}" fill="#D8EEF8" fill-opacity="0.8"/>\n'
    for dx, dy, r in parts:
        out += f'<ellipse cx="{x + dx * s:.1f}" cy="{y + dy * s:.1f}" rx="{r * s:.1f}" ry="{r * s * 0.8:.1f}" fill="#FFFFFF"/>\n'
    return out


def house(x, y, w, h, roof, tall=0.55, chimney=False):
    """A house standing on (x, y): cream walls, a two-tone roof, a door and windows."""
    light, dark = roof
    roof_h = w * tall
    out = f'<ellipse cx="{x + w / 2 + 6}" cy="{y + 2}" rx="{w * 0.62}" ry="{w * 0.12}" fill="#3C6B2A" fill-opacity="0.25"/>\n'
    out += f'<rect x="{x}" y="{y - h}" width="{w}" height="{h}" fill="{WALL}"/>\n'
    out += f'<rect x="{x + w * 0.72}" y="{y - h}" width="{w * 0.28}" height="{h}" fill="{WALL_SHADE}"/>\n'
    if chimney:
        out += f'<rect x="{x + w * 0.66}" y="{y - h - roof_h * 0.95}" width="{w * 0.12}" height="{roof_h * 0.6}" fill="#C9633F"/>\n'
    out += (f'<polygon points="{x - w * 0.08},{y - h} {x + w / 2},{y - h - roof_h} {x + w * 1.08},{y - h}" '
            f'fill="{light}"/>\n')
    out += (f'<polygon points="{x + w / 2},{y - h - roof_h} {x + w * 1.08},{y - h} {x + w * 0.5},{y - h}" '
            f'fill="{dark}"/>\n')
    out += f'<rect x="{x + w * 0.4}" y="{y - h * 0.55}" width="{w * 0.2}" height="{h * 0.55}" rx="{w * 0.06}" fill="#8A5A2B"/>\n'
    for wx in (0.12, 0.7):
        out += f'<rect x="{x + w * wx}" y="{y - h * 0.78}" width="{w * 0.18}" height="{h * 0.26}" rx="3" fill="#7FC8F0" stroke="#FFFFFF" stroke-width="2"/>\n'
    return out


def tower(x, y):
    """The town hall: a tall body, a clock and a teal dome with a golden knob."""
    out = f'<ellipse cx="{x + 40}" cy="{y + 3}" rx="62" ry="12" fill="#3C6B2A" fill-opacity="0.25"/>\n'
    out += f'<rect x="{x}" y="{y - 150}" width="80" height="150" fill="{WALL}"/>\n'
    out += f'<rect x="{x + 56}" y="{y - 150}" width="24" height="150" fill="{WALL_SHADE}"/>\n'
    out += f'<rect x="{x - 8}" y="{y - 158}" width="96" height="14" rx="4" fill="#2FA39A"/>\n'
    out += f'<path d="M {x - 2} {y - 158} Q {x + 40} {y - 238} {x + 82} {y - 158} Z" fill="#2FA39A"/>\n'
    out += f'<path d="M {x + 40} {y - 198} Q {x + 70} {y - 190} {x + 82} {y - 158} L {x + 40} {y - 158} Z" fill="#217A74"/>\n'
    out += f'<circle cx="{x + 40}" cy="{y - 214}" r="7" fill="#E8B93E" stroke="{INK}" stroke-width="2"/>\n'
    out += f'<circle cx="{x + 40}" cy="{y - 112}" r="18" fill="#FFFFFF" stroke="{INK}" stroke-width="3"/>\n'
    out += f'<path d="M {x + 40} {y - 112} L {x + 40} {y - 124} M {x + 40} {y - 112} L {x + 49} {y - 108}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
    out += f'<rect x="{x + 26}" y="{y - 58}" width="28" height="58" rx="12" fill="#8A5A2B"/>\n'
    return out


def tree(x, y, s=1.0):
    out = f'<ellipse cx="{x + 4}" cy="{y + 2}" rx="{26 * s}" ry="{6 * s}" fill="#3C6B2A" fill-opacity="0.25"/>\n'
    out += f'<rect x="{x - 5 * s}" y="{y - 30 * s}" width="{10 * s}" height="{30 * s}" fill="{TRUNK}"/>\n'
    out += f'<circle cx="{x}" cy="{y - 52 * s}" r="{30 * s}" fill="{LEAVES[0]}"/>\n'
    out += f'<path d="M {x + 30 * s} {y - 52 * s} A {30 * s} {30 * s} 0 0 1 {x - 22 * s} {y - 32 * s} Q {x + 14 * s} {y - 40 * s} {x + 30 * s} {y - 52 * s} Z" fill="{LEAVES[1]}"/>\n'
    out += f'<circle cx="{x - 10 * s}" cy="{y - 64 * s}" r="{8 * s}" fill="#8FD873" fill-opacity="0.8"/>\n'
    return out


def monster(name, x, s=1.0, flip=False):
    """One of the game's monsters peeking up from the bottom edge, drawn as on its portrait."""
    top = H + 8 - 64 * s
    mirror = f" translate(64 0) scale(-1 1)" if flip else ""
    out = f'<ellipse cx="{x}" cy="{H - 4}" rx="{26 * s}" ry="{5 * s}" fill="#2E5E22" fill-opacity="0.3"/>\n'
    return out + f'<g transform="translate({x - 32 * s} {top}) scale({s}){mirror}">\n{monster_art.draw(name)}</g>\n'


def background():
    rng = random.Random(7)
    defs = grad("sky", [(0, "#5FC2F0", 1), (0.45, "#A9E2FA", 1), (0.62, "#FFF1D6", 1), (1, "#FFE7B8", 1)])
    defs += rgrad("sun", [(0, "#FFF8D0", 1), (0.35, "#FFE38A", 1), (0.5, "#FFE38A", 0.45), (1, "#FFE38A", 0)])
    defs += grad("sea", [(0, "#7FD0F2", 1), (0.3, SEA, 1), (1, "#2E8FC4", 1)])
    defs += grad("shade", [(0, "#0B1020", 0), (0.55, "#0B1020", 0), (1, "#0B1020", 0.45)])
    defs += grad("top", [(0, "#0B1020", 0.28), (0.3, "#0B1020", 0), (1, "#0B1020", 0)])
    body = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky)"/>\n'
    body += f'<circle cx="1170" cy="170" r="150" fill="url(#sun)"/>\n'
    body += f'<circle cx="1170" cy="170" r="54" fill="#FFF4B8"/>\n'
    body += cloud(250, 150, 1.1) + cloud(560, 95, 0.8) + cloud(930, 190, 0.9) + cloud(1350, 110, 0.7)
    # The sea on the right, behind the far hills, with a sandy shore.
    body += f'<rect x="880" y="430" width="{W - 880}" height="{H - 430}" fill="url(#sea)"/>\n'
    for i in range(14):
        wx, wy = 960 + rng.uniform(0, 520), 455 + rng.uniform(0, 140)
        body += f'<path d="M {wx:.0f} {wy:.0f} q 12 -7 24 0 q 12 7 24 0" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="3" stroke-linecap="round"/>\n'
    # A sailing boat far out.
    body += '<path d="M 1300 470 L 1360 470 L 1350 484 L 1310 484 Z" fill="#E07A4F"/>\n'
    body += '<path d="M 1330 468 L 1330 420 L 1356 466 Z" fill="#FFFFFF"/><rect x="1328" y="418" width="3" height="52" fill="#1B2642"/>\n'
    # Far hills.
    body += (f'<path d="M 0 440 C 140 380 280 390 420 430 C 560 470 660 400 800 410 C 880 416 930 440 1000 452 '
             f'L 1000 {H} L 0 {H} Z" fill="{GRASS_FAR}"/>\n')
    # The shore, then the main grass of the town.
    body += f'<path d="M 860 {H} C 900 620 980 560 1120 540 C 1260 520 1400 560 {W} 590 L {W} {H} Z" fill="{SAND}"/>\n'
    body += (f'<path d="M 0 470 C 200 440 420 470 620 462 C 820 454 940 500 1080 560 C 1160 594 1220 640 1260 {H} '
             f'L 0 {H} Z" fill="{GRASS}"/>\n')
    # The road winding down from the town hall to the front.
    body += (f'<path d="M 700 {H} C 700 660 560 620 600 560 C 630 520 700 520 720 480 L 760 480 C 750 530 690 540 '
             f'670 570 C 640 620 790 660 800 {H} Z" fill="{ROAD}"/>\n')
    body += (f'<path d="M 750 {H} C 745 665 610 630 636 565 C 656 528 724 520 740 482" fill="none" stroke="#FFFFFF" '
             f'stroke-width="5" stroke-dasharray="18 16" stroke-opacity="0.85"/>\n')
    # The town: houses in rows, the hall in the middle, trees between.
    body += tree(150, 488, 0.8) + tree(1000, 520, 0.8)
    body += house(250, 492, 70, 54, ROOFS[0], chimney=True) + house(360, 486, 62, 50, ROOFS[1])
    body += house(850, 500, 66, 52, ROOFS[2]) + house(940, 520, 58, 46, ROOFS[0])
    body += tower(690, 480)
    body += house(480, 500, 74, 58, ROOFS[2], chimney=True) + house(580, 520, 60, 48, ROOFS[0])
    body += tree(440, 520, 0.9) + tree(800, 540, 0.9) + tree(1080, 600, 1.0)
    body += house(120, 560, 84, 64, ROOFS[1], chimney=True) + house(920, 600, 80, 60, ROOFS[1])
    body += tree(60, 600, 1.1) + tree(300, 610, 1.0)
    # Flowers in the front grass.
    for i in range(60):
        fx, fy = rng.uniform(0, 1240), rng.uniform(620, H)
        if 640 < fx < 820:
            continue
        color = rng.choice(["#FFFFFF", "#FFE36E", "#FF8FA3"])
        body += f'<circle cx="{fx:.0f}" cy="{fy:.0f}" r="{rng.uniform(2.5, 4.5):.1f}" fill="{color}"/>\n'
    body += monster("puddlepup", 330, 3.2) + monster("emberkit", 1110, 2.8, flip=True)
    # Darker at the bottom and the top, so the words and buttons read over the town.
    body += f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#shade)"/>\n'
    body += f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#top)"/>\n'
    height_px = round(PIXELS * H / W)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{PIXELS}" height="{height_px}" viewBox="0 0 {W} {H}">\n'
            f'<defs>\n{defs}</defs>\n{body}</svg>\n')


def community_icon():
    # Two speech bubbles: the game's page where players talk.
    body = ('<path d="M 6 10 Q 6 4 12 4 L 36 4 Q 42 4 42 10 L 42 26 Q 42 32 36 32 L 20 32 L 11 40 L 13 32 L 12 32 '
            'Q 6 32 6 26 Z" fill="#FFFFFF" stroke="#1B2642" stroke-width="3" stroke-linejoin="round"/>\n')
    body += ''.join(f'<circle cx="{cx}" cy="18" r="3.2" fill="#3F8FE0"/>\n' for cx in (16, 24, 32))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 48 48">\n'
            + body + '</svg>\n')


def main():
    (ROOT / "title").mkdir(parents=True, exist_ok=True)
    (ROOT / "title" / "title_background.svg").write_text(background())
    (ROOT / "icons" / "icon_community.svg").write_text(community_icon())


if __name__ == "__main__":
    main()
