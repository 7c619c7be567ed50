#!/usr/bin/env python3
"""Draws the city newspaper's pictures as SVG: the stories' photographs into content/sprites/SpriteNewsFeed/
(the news picture archive, which the client downloads) and the empty photo frame a story shows until its
picture is there into content/sprites/news/. Each photograph is a small scene, 200 x 124 units.

    python3 tools/art/news_art.py
"""

from game_art import INK, write
from city_ui_art import monster_face, person

ARCHIVE = "SpriteNewsFeed"
W, H = 200, 124
PX = 4  # pixels a unit: sharp on the widest screens


def photo(body, sky=("#BFE6FF", "#EAF7FF"), ground="#8CCB5E"):
    defs = (f'<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{sky[0]}"/>'
            f'<stop offset="100%" stop-color="{sky[1]}"/></linearGradient>\n')
    back = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky)"/>\n'
    if ground:
        back += f'<rect x="0" y="92" width="{W}" height="32" fill="{ground}"/>\n'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W * PX}" height="{H * PX}" viewBox="0 0 {W} {H}">\n'
            f"<defs>\n{defs}</defs>\n" + back + body + "</svg>\n")


def shape(tag, attrs, fill, width=2.0):
    return f'<{tag} {attrs} fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>\n'


def house(x, y, w, h, wall, roof):
    b = shape("rect", f'x="{x}" y="{y}" width="{w}" height="{h}"', wall)
    b += shape("path", f'd="M{x - 4} {y} L{x + w / 2} {y - h * 0.55} L{x + w + 4} {y} Z"', roof)
    b += shape("rect", f'x="{x + w / 2 - 5}" y="{y + h - 16}" width="10" height="16"', "#8A4F1E", 1.5)
    return b


def cloud(x, y, s, fill="#FFFFFF"):
    return (f'<g fill="{fill}"><ellipse cx="{x}" cy="{y}" rx="{16 * s}" ry="{9 * s}"/>'
            f'<ellipse cx="{x + 12 * s}" cy="{y - 5 * s}" rx="{12 * s}" ry="{9 * s}"/>'
            f'<ellipse cx="{x - 12 * s}" cy="{y + 2 * s}" rx="{10 * s}" ry="{7 * s}"/></g>\n')


def sun(x, y):
    return f'<circle cx="{x}" cy="{y}" r="11" fill="#FFD35C" stroke="#F5A623" stroke-width="2"/>\n'


def building():
    b = sun(170, 24) + cloud(40, 26, 1)
    b += house(62, 50, 76, 48, "#FFF6E3", "#2BA39A")
    for x in (72, 116):
        b += shape("rect", f'x="{x}" y="60" width="12" height="12"', "#9FD8F5", 1.5)
    b += '<path d="M30 44 Q65 60 100 44 Q135 60 170 44" stroke="#1B2642" stroke-width="1.2" fill="none"/>\n'
    for i, color in enumerate(("#E5533D", "#F5A623", "#4CB944", "#3F8FE0", "#E5533D", "#F5A623")):
        x = 38 + i * 25
        b += f'<path d="M{x} 48 L{x + 8} 48 L{x + 4} 57 Z" fill="{color}"/>\n'
    b += shape("rect", 'x="40" y="90" width="120" height="6" rx="2"', "#E5533D", 1.5)
    b += shape("path", 'd="M96 88 L104 100 L100 100 Z"', "#E5533D", 1)
    return photo(b)


def population():
    b = sun(24, 22) + cloud(150, 24, 0.9)
    for x, wall, roof in ((14, "#FFF6E3", "#E0743B"), (60, "#FCE3C0", "#2BA39A"), (110, "#FFF6E3", "#E8B530"),
                          (156, "#FCE3C0", "#E0743B")):
        b += house(x, 60, 32, 32, wall, roof)
    for i, shirt in enumerate(("#E5533D", "#3F8FE0", "#4CB944", "#F5A623", "#8E5BD0", "#2BA39A", "#E5533D")):
        b += person(22 + i * 26, 100 + (i % 2) * 4, 0.55, shirt)
    return photo(b)


def monster():
    b = '<path d="M60 0 L20 124 L180 124 L140 0 Z" fill="#FFF6C2" fill-opacity="0.55"/>\n'
    b += shape("ellipse", 'cx="100" cy="104" rx="70" ry="12"', "#C98A4A")
    b += monster_face(100, 70, 2.2, "#4FB8E6")
    for x in (30, 170):
        b += f'<path d="M{x} 30 l3 7 7 1 -5 5 1 7 -6 -3 -6 3 1 -7 -5 -5 7 -1 Z" fill="#FFD35C" stroke="{INK}" stroke-width="1"/>\n'
    return photo(b, sky=("#27365B", "#4A5B8C"), ground=None)


def raid():
    b = '<ellipse cx="60" cy="40" rx="30" ry="16" fill="#9AA0AA" fill-opacity="0.8"/>\n'
    b += '<ellipse cx="84" cy="28" rx="22" ry="12" fill="#B6BBC4" fill-opacity="0.8"/>\n'
    for x in range(20, 190, 28):
        if 90 < x < 130:
            continue
        b += shape("rect", f'x="{x}" y="58" width="26" height="34"', "#C9B79C", 1.6)
        b += shape("rect", f'x="{x + 4}" y="50" width="18" height="10"', "#C9B79C", 1.4)
    for x, y, r in ((100, 88, 6), (112, 84, 5), (124, 90, 4), (92, 92, 4)):
        b += shape("circle", f'cx="{x}" cy="{y}" r="{r}"', "#A8957A", 1.2)
    b += '<path d="M104 60 L108 50 L114 58 L120 46 L124 62" stroke="#E5533D" stroke-width="3" fill="none"/>\n'
    return photo(b, sky=("#F0B38A", "#FBE3C8"), ground="#7FB452")


def pie():
    b = cloud(40, 24, 1) + cloud(160, 30, 0.8)
    b += shape("rect", 'x="30" y="86" width="140" height="10" rx="2"', "#C98A4A")
    b += shape("ellipse", 'cx="100" cy="80" rx="46" ry="14"', "#E8B530")
    b += shape("path", 'd="M54 80 Q100 50 146 80 Q100 96 54 80 Z"', "#F3C68C")
    for x in (76, 92, 108, 124):
        b += f'<path d="M{x} 70 Q{x + 4} 66 {x + 8} 70" stroke="#C98A4A" stroke-width="2" fill="none"/>\n'
    b += shape("circle", 'cx="160" cy="56" r="12"', "#FFD35C")
    b += shape("path", 'd="M154 66 L150 84 L158 78 L162 86 L166 68 Z"', "#3F8FE0", 1.4)
    b += f'<text x="160" y="60" font-size="10" text-anchor="middle" fill="{INK}" font-weight="bold">1</text>\n'
    return photo(b)


def rain():
    b = cloud(50, 26, 1.4, "#AEB8C6") + cloud(140, 22, 1.6, "#98A3B3")
    for i in range(14):
        x = 18 + i * 13
        y = 44 + (i % 3) * 10
        b += f'<path d="M{x} {y} l-3 8" stroke="#3F8FE0" stroke-width="2" stroke-linecap="round"/>\n'
    b += '<rect x="0" y="80" width="200" height="44" fill="#4FB8E6"/>\n'
    b += shape("path", 'd="M70 84 L130 84 L122 96 L78 96 Z"', "#E5533D", 1.6)
    b += shape("rect", 'x="98" y="60" width="3" height="24"', "#FFF6E3", 1)
    b += shape("path", 'd="M101 62 L118 80 L101 80 Z"', "#FFF6E3", 1.4)
    return photo(b, sky=("#8E9AAE", "#C7D0DC"), ground=None)


def gull():
    b = sun(30, 24) + '<rect x="0" y="86" width="200" height="38" fill="#4FB8E6"/>\n'
    b += shape("ellipse", 'cx="100" cy="58" rx="30" ry="14"', "#FFFFFF")
    b += shape("circle", 'cx="128" cy="48" r="10"', "#FFFFFF")
    b += shape("path", 'd="M136 48 L150 51 L136 54 Z"', "#F5A623", 1.4)
    b += f'<circle cx="131" cy="45" r="2" fill="{INK}"/>\n'
    b += shape("path", 'd="M86 52 Q70 26 56 34 Q74 46 90 60 Z"', "#D7DCE4")
    b += shape("path", 'd="M150 44 L160 70 L170 44 Z"', "#E8B530", 1.4)
    b += shape("circle", 'cx="160" cy="40" r="9"', "#FFB3C7", 1.4)
    return photo(b, ground=None)


def bench():
    b = sun(170, 24) + cloud(50, 30, 0.9)
    for x in (24, 176):
        b += shape("rect", f'x="{x - 3}" y="50" width="6" height="42"', "#8A4F1E", 1.4)
        b += shape("circle", f'cx="{x}" cy="46" r="16"', "#4CB944")
    b += shape("rect", 'x="60" y="62" width="80" height="8" rx="2"', "#C98A4A")
    b += shape("rect", 'x="60" y="74" width="80" height="6" rx="2"', "#C98A4A")
    for x in (66, 130):
        b += shape("rect", f'x="{x}" y="80" width="4" height="12"', "#5B6170", 1.2)
    b += '<path d="M50 86 Q100 78 150 86" stroke="#E5533D" stroke-width="4" fill="none"/>\n'
    b += person(160, 86, 0.7, "#27365B")
    b += shape("path", 'd="M150 68 L170 68 L166 60 L154 60 Z"', "#1B2642", 1)
    return photo(b)


def kite():
    b = cloud(44, 24, 1) + cloud(150, 40, 0.7)
    b += house(60, 66, 80, 26, "#FFF6E3", "#E0743B")
    b += shape("path", 'd="M112 22 L126 34 L112 52 L98 34 Z"', "#E5533D", 1.8)
    b += '<path d="M112 22 L112 52 M98 34 L126 34" stroke="#FFF6E3" stroke-width="1.5"/>\n'
    b += '<path d="M112 52 Q104 60 110 64 Q118 70 100 76" stroke="#1B2642" stroke-width="1.2" fill="none"/>\n'
    for x, y in ((108, 58), (106, 68)):
        b += f'<path d="M{x} {y} l5 -2 -1 5 Z" fill="#F5A623"/>\n'
    return photo(b)


def blank():
    b = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W * 2}" height="{H * 2}" viewBox="0 0 {W} {H}">\n'
         f'<rect x="0" y="0" width="{W}" height="{H}" fill="#DCD5C2"/>\n')
    b += '<path d="M0 124 L60 70 L96 100 L130 66 L200 124 Z" fill="#C7BFA8"/>\n'
    b += shape("rect", 'x="78" y="40" width="44" height="30" rx="5"', "#EFE9D8", 2)
    b += shape("circle", 'cx="100" cy="55" r="9"', "#C7BFA8", 2)
    b += shape("rect", 'x="86" y="34" width="12" height="6" rx="2"', "#EFE9D8", 1.6)
    return b + "</svg>\n"


def main():
    for name, draw in (("news_building", building), ("news_population", population), ("news_monster", monster),
                       ("news_raid", raid), ("news_pie", pie), ("news_rain", rain), ("news_gull", gull),
                       ("news_bench", bench), ("news_kite", kite)):
        write(ARCHIVE, name, draw())
    write("news", "news_photo_blank", blank())


if __name__ == "__main__":
    main()
