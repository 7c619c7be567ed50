#!/usr/bin/env python3
"""Draws the dialogue screen's pictures as SVG into content/sprites/SpriteTutorial/: the speakers' bodies and
their heads (one head a face they make), the mood marks that pop up beside a head, and the backgrounds; and
into content/sprites/SpriteTrainer/ the guides' portraits of the missions screen, each a body with its head on.

The SVGs are the committed sources; run this again after changing a colour or a shape here:
    python3 tools/art/dialogue_art.py
A body is 150 x 200 units with its neck at the top middle, a head 100 x 100 with the face in its middle, so a
head sits on any body; tables/tCharacterImage.csv puts each head in place. Marks are 64 x 64.
"""

from theme_art import INK, ROOT, rgrad, vgrad

FOLDER = "SpriteTutorial"


def svg(width, height, scale, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * scale}" height="{height * scale}" '
            f'viewBox="0 0 {width} {height}">\n' + (f"<defs>\n{defs}</defs>\n" if defs else "") + body + "</svg>\n")


def write(name, text, folder=FOLDER):
    (ROOT / folder).mkdir(parents=True, exist_ok=True)
    (ROOT / folder / f"{name}.svg").write_text(text)


def portrait(name, body, head):
    """A speaker whole, 150 x 200: the head on the body's neck, as the missions screen shows a guide."""
    art = f'{body}<g transform="translate(25 0)">\n{head}</g>\n'
    write(name, svg(150, 200, 4, art), "SpriteTrainer")


def outlined(d, fill, width=3.0, extra=""):
    """A path filled over an ink outline of its own."""
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>\n'
            f'<path d="{d}" fill="{fill}" {extra}/>\n')


def line(d, color=INK, width=2.4):
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>\n'


# --- bodies: 150 x 200, the neck's top at (75, 92) ------------------------------------------------------------

def torso(coat, lining, skin):
    b = outlined("M62 80 L88 80 L90 104 L60 104 Z", skin)  # the neck
    b += outlined("M8 200 C8 150 22 118 50 108 C60 104 66 102 75 102 C84 102 90 104 100 108 "
                  "C128 118 142 150 142 200 Z", coat)
    b += f'<path d="M50 108 C60 104 66 102 75 102 C84 102 90 104 100 108 L92 200 L58 200 Z" fill="{lining}"/>\n'
    b += '<path d="M22 150 C30 126 44 116 56 112" fill="none" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="5" stroke-linecap="round"/>\n'
    return b


def wren_body():
    b = torso("#8A5A2B", "#F2E3C2", "#FFD8B8")
    b += outlined("M52 104 C60 116 90 116 98 104 L104 116 C88 130 62 130 46 116 Z", "#4FA83A")  # the scarf
    b += outlined("M92 118 L104 152 L94 154 L86 124 Z", "#4FA83A")
    b += line("M75 128 L75 196", "#6B4320", 2.2)
    for y in (142, 164, 186):
        b += f'<circle cx="75" cy="{y}" r="3.2" fill="#FFD35C" stroke="{INK}" stroke-width="1.6"/>\n'
    # The rangers' badge: a leaf on a gold shield.
    b += outlined("M30 146 L46 146 L46 160 C46 168 38 172 38 172 C38 172 30 168 30 160 Z", "#FFD35C", 2.4)
    b += '<path d="M38 151 C43 155 43 162 38 166 C33 162 33 155 38 151 Z" fill="#4FA83A"/>\n'
    b += line("M12 200 L20 170", "#6B4320", 2.0) + line("M138 200 L130 170", "#6B4320", 2.0)
    return b


def gale_body():
    b = torso("#1F8A74", "#E9F4FF", "#E8B48C")
    # A high silver collar and a storm-blue sash with a gold clasp.
    b += outlined("M44 112 C52 92 62 100 75 104 C88 100 98 92 106 112 C96 108 86 110 75 116 C64 110 54 108 44 112 Z", "#C7D6E8")
    b += outlined("M40 124 L116 188 L104 196 L30 134 Z", "#27365B")
    b += f'<circle cx="70" cy="152" r="8" fill="#FFD35C" stroke="{INK}" stroke-width="2.4"/>\n'
    b += line("M66 152 L74 152 M70 148 L70 156", "#B07A10", 1.8)
    for x, y in ((112, 140), (122, 160), (30, 170)):
        b += line(f"M{x} {y} l6 -8 l-6 2 l6 -8", "#8FD8FF", 2.2)
    return b


def mayor_body():
    b = torso("#3B4560", "#FFFFFF", "#F5C9A0")
    b += outlined("M60 104 L90 104 L82 124 L75 118 L68 124 Z", "#E5533D", 2.2)  # the bow tie
    b += line("M46 112 C56 150 94 150 104 112", "#FFD35C", 4.0)  # the chain of office
    b += f'<circle cx="75" cy="146" r="10" fill="#FFD35C" stroke="{INK}" stroke-width="2.4"/>\n'
    b += f'<circle cx="75" cy="146" r="4" fill="#E5533D"/>\n'
    return b


# --- heads: 100 x 100, the face's middle at (50, 52) ----------------------------------------------------------

def face(skin, expression):
    b = outlined("M18 52 C18 28 32 16 50 16 C68 16 82 28 82 52 C82 76 68 90 50 90 C32 90 18 76 18 52 Z", skin)
    b += f'<ellipse cx="30" cy="64" rx="6" ry="3.6" fill="#F08A7A" fill-opacity="0.55"/><ellipse cx="70" cy="64" rx="6" ry="3.6" fill="#F08A7A" fill-opacity="0.55"/>\n'
    eyes = {
        "smile": f'<ellipse cx="38" cy="54" rx="3.6" ry="4.6" fill="{INK}"/><ellipse cx="62" cy="54" rx="3.6" ry="4.6" fill="{INK}"/>'
                 '<circle cx="39.2" cy="52.4" r="1.3" fill="#FFFFFF"/><circle cx="63.2" cy="52.4" r="1.3" fill="#FFFFFF"/>\n',
        "worried": f'<ellipse cx="38" cy="56" rx="3.4" ry="4.2" fill="{INK}"/><ellipse cx="62" cy="56" rx="3.4" ry="4.2" fill="{INK}"/>\n'
                   + line("M31 45 L42 42", INK, 2.2) + line("M69 45 L58 42", INK, 2.2),
        "grin": line("M32 55 Q38 49 44 55", INK, 2.6) + line("M56 55 Q62 49 68 55", INK, 2.6)
                + line("M30 44 L43 48", INK, 2.6) + line("M70 44 L57 48", INK, 2.6),
        "surprised": f'<circle cx="38" cy="54" r="5" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/><circle cx="62" cy="54" r="5" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>'
                     f'<circle cx="38" cy="54" r="2.2" fill="{INK}"/><circle cx="62" cy="54" r="2.2" fill="{INK}"/>\n',
    }[expression]
    mouth = {
        "smile": line("M42 68 Q50 75 58 68", INK, 2.4),
        "worried": line("M43 72 Q50 67 57 72", INK, 2.4),
        "grin": outlined("M40 67 L60 67 Q58 76 50 76 Q42 76 40 67 Z", "#FFFFFF", 2.2),
        "surprised": f'<ellipse cx="50" cy="71" rx="4" ry="5" fill="#7A2A2A" stroke="{INK}" stroke-width="2"/>\n',
    }[expression]
    return b + eyes + mouth


def wren_head(expression):
    b = outlined("M16 50 C12 20 34 8 52 10 C74 10 90 26 84 52 C78 40 70 34 60 36 C52 30 40 30 30 38 C24 40 20 44 16 50 Z", "#4FA83A")
    b += face("#FFD8B8", expression)
    # Her hair over the top of her head, the fringe and ponytail over the face's edge, and the rangers' feather.
    b += outlined("M18 46 C16 22 32 12 50 12 C68 12 84 22 82 44 C76 36 68 30 58 30 C50 26 38 28 30 34 "
                  "C26 38 20 42 18 46 Z", "#4FA83A", 2.4)
    b += outlined("M20 44 C24 26 40 20 54 22 C46 26 42 32 40 38 C34 34 26 36 20 44 Z", "#5DBA46", 2.4)
    b += outlined("M80 40 C92 44 96 60 90 74 C86 62 82 54 78 50 Z", "#3E8E2C", 2.4)
    b += outlined("M70 14 C80 2 92 2 96 6 C88 8 80 14 74 20 Z", "#E5533D", 2.0)
    return b


def gale_head(expression):
    b = outlined("M14 58 C10 24 30 10 50 10 C70 10 90 24 86 58 C80 44 72 38 64 36 C56 40 44 40 36 36 C28 38 20 46 14 58 Z", "#E9F4FF")
    b += face("#E8B48C", expression)
    b += outlined("M20 46 C24 28 36 20 50 20 C64 20 76 28 80 46 C72 36 60 32 50 34 C40 32 28 36 20 46 Z", "#E9F4FF", 2.4)
    # The Storm Court's circlet with its storm stone.
    b += outlined("M24 30 L30 14 L40 24 L50 8 L60 24 L70 14 L76 30 C66 26 34 26 24 30 Z", "#FFD35C", 2.2)
    b += f'<circle cx="50" cy="22" r="4.4" fill="#8FD8FF" stroke="{INK}" stroke-width="1.8"/>\n'
    return b


def mayor_head(expression):
    """Grey whiskers, round spectacles and a top hat; the spectacles stand in for his eyes."""
    b = face("#F5C9A0", expression)
    b += outlined("M28 30 L30 2 L70 2 L72 30 Z", "#27365B")
    b += outlined("M18 30 L82 30 L82 37 L18 37 Z", "#27365B")
    b += '<rect x="30" y="21" width="40" height="6" fill="#E5533D"/>\n'
    b += outlined("M30 72 C38 64 46 70 50 68 C54 70 62 64 70 72 C64 80 56 76 50 78 C44 76 36 80 30 72 Z", "#D6D2C8", 2.0)
    for x in (38, 62):
        b += f'<circle cx="{x}" cy="54" r="8" fill="#FFFFFF" fill-opacity="0.35" stroke="{INK}" stroke-width="2.2"/>\n'
    b += line("M46 54 L54 54", INK, 2.0)
    return b


# --- mood marks: 64 x 64 -------------------------------------------------------------------------------------

def burst(fill):
    import math
    pts = []
    for i in range(16):
        r = 30 if i % 2 == 0 else 22
        a = math.pi * 2 * i / 16 - math.pi / 2
        pts.append(f"{32 + r * math.cos(a):.1f} {32 + r * math.sin(a):.1f}")
    return outlined("M" + " L".join(pts) + " Z", fill, 3.0)


def marks():
    exclaim = burst("#FFD35C") + outlined("M27 14 L37 14 L35 38 L29 38 Z", "#FFFFFF", 2.6)
    exclaim += f'<circle cx="32" cy="47" r="5" fill="#FFFFFF" stroke="{INK}" stroke-width="2.6"/>\n'
    write("mood_exclaim", svg(64, 64, 4, exclaim))

    heart = outlined("M32 56 C10 42 4 30 8 20 C12 10 26 8 32 20 C38 8 52 10 56 20 C60 30 54 42 32 56 Z", "#F0527A", 3.2)
    heart += '<ellipse cx="20" cy="22" rx="5" ry="3.4" fill="#FFFFFF" fill-opacity="0.6" transform="rotate(-30 20 22)"/>\n'
    write("mood_heart", svg(64, 64, 4, heart))

    sweat = outlined("M32 6 C40 22 50 32 50 42 C50 52 42 58 32 58 C22 58 14 52 14 42 C14 32 24 22 32 6 Z", "#8FD8FF", 3.2)
    sweat += '<ellipse cx="25" cy="42" rx="4" ry="6.5" fill="#FFFFFF" fill-opacity="0.65"/>\n'
    write("mood_sweat", svg(64, 64, 4, sweat))

    anger = ""
    for rot in (0, 90, 180, 270):
        anger += f'<g transform="rotate({rot} 32 32)">' + outlined("M26 6 C28 16 22 22 12 24 C20 28 24 24 28 20 Z", "#E5533D", 2.6) + "</g>\n"
    write("mood_anger", svg(64, 64, 4, anger))

    idea = outlined("M32 6 C46 6 54 16 54 28 C54 38 46 42 42 50 L22 50 C18 42 10 38 10 28 C10 16 18 6 32 6 Z", "#FFF08A", 3.0)
    idea += outlined("M22 50 L42 50 L40 60 L24 60 Z", "#C7CFD8", 2.4)
    idea += line("M26 54 L38 54", INK, 1.8)
    idea += line("M24 32 L28 26 L32 32 L36 26 L40 32", "#F5A623", 2.4)
    idea += '<ellipse cx="22" cy="22" rx="4" ry="6" fill="#FFFFFF" fill-opacity="0.7"/>\n'
    write("mood_idea", svg(64, 64, 4, idea))


# --- backgrounds: 480 x 320 ----------------------------------------------------------------------------------

def harbour():
    defs = vgrad("sky", [(0, "#7EC8F2", 1), (0.7, "#CDEBFA", 1), (1, "#FFF2D6", 1)])
    defs += vgrad("sea", [(0, "#4FA9DE", 1), (1, "#2E7FC0", 1)])
    defs += rgrad("sun", [(0, "#FFF6C2", 1), (0.6, "#FFE38A", 0.9), (1, "#FFE38A", 0)])
    b = '<rect x="0" y="0" width="480" height="320" fill="url(#sky)"/>\n'
    b += '<circle cx="390" cy="70" r="60" fill="url(#sun)"/>\n'
    for x, y, s in ((70, 60, 1.0), (250, 40, 0.8), (420, 130, 0.7)):
        b += (f'<g transform="translate({x} {y}) scale({s})"><ellipse cx="0" cy="0" rx="34" ry="14" fill="#FFFFFF"/>'
              f'<ellipse cx="-18" cy="4" rx="20" ry="11" fill="#FFFFFF"/><ellipse cx="22" cy="5" rx="22" ry="10" fill="#F2F7FC"/></g>\n')
    b += '<rect x="0" y="190" width="480" height="130" fill="url(#sea)"/>\n'
    for y in (210, 236, 262):
        b += line(f"M{20 + y % 40} {y} q10 -5 20 0 t20 0 M{250 + y % 30} {y + 8} q10 -5 20 0 t20 0", "#FFFFFF", 1.6).replace('stroke="#FFFFFF"', 'stroke="#FFFFFF" stroke-opacity="0.6"')
    # The far shore with its houses.
    b += outlined("M0 196 C60 168 120 172 180 186 C220 176 250 178 280 190 L280 200 L0 200 Z", "#7DC35B", 2.0)
    for x, roof in ((30, "#E5533D"), (62, "#1FA38A"), (96, "#F5A623"), (132, "#3F8FE0")):
        b += outlined(f"M{x} 186 L{x} 172 L{x + 22} 172 L{x + 22} 186 Z", "#FFF6E3", 1.6)
        b += outlined(f"M{x - 3} 173 L{x + 11} 162 L{x + 25} 173 Z", roof, 1.6)
    # The pier and a moored boat.
    b += outlined("M300 250 L480 232 L480 246 L300 262 Z", "#B98A55", 2.4)
    for x in (320, 370, 420, 465):
        b += outlined(f"M{x} {258 - (x - 300) * 0.1:.0f} L{x + 6} {258 - (x - 300) * 0.1:.0f} L{x + 6} 300 L{x} 300 Z", "#8A5A2B", 2.0)
    b += outlined("M330 214 L420 214 L408 234 L342 234 Z", "#E5533D", 2.4)
    b += outlined("M372 214 L372 160 L376 160 L376 214 Z", "#8A5A2B", 1.8)
    b += outlined("M378 166 L412 204 L378 204 Z", "#FFF6E3", 2.0)
    # The near sand.
    b += outlined("M0 290 C120 270 220 280 320 300 L320 320 L0 320 Z", "#F4DDA4", 2.4)
    return svg(480, 320, 4, b, defs)


def main():
    write("dlg_wren_body", svg(150, 200, 4, wren_body()))
    write("dlg_gale_body", svg(150, 200, 4, gale_body()))
    write("dlg_mayor_body", svg(150, 200, 4, mayor_body()))
    write("dlg_mayor_smile", svg(100, 100, 4, mayor_head("smile")))
    for expression in ("smile", "worried", "surprised"):
        write(f"dlg_wren_{expression}", svg(100, 100, 4, wren_head(expression)))
    for expression in ("grin", "smile"):
        write(f"dlg_gale_{expression}", svg(100, 100, 4, gale_head(expression)))
    marks()
    write("dlg_bg_harbour", harbour())
    portrait("portrait_mayor", mayor_body(), mayor_head("smile"))
    portrait("portrait_wren", wren_body(), wren_head("smile"))
    portrait("portrait_gale", gale_body(), gale_head("grin"))


if __name__ == "__main__":
    main()
