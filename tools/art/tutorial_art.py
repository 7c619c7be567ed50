#!/usr/bin/env python3
"""Draws the tutorial's pointers as SVG into content/sprites/SpriteTutorial/: the arrow that bobs over a
building, the finger of the road lesson (finger_1 hovering, finger_2 pressed) and the ring that pulses under
its press.

The SVGs are the committed sources; run this again after changing a colour or a shape here:
    python3 tools/art/tutorial_art.py
The finger is 64 x 96 units with its tip at the bottom middle in both pictures, so swapping them does not
move the tip; the arrow is 64 x 80 with its point at the bottom middle; the ring is 64 x 64.
"""

from theme_art import INK, ROOT

FOLDER = "SpriteTutorial"
GOLD = "#FFC93C"
SKIN = "#FFD8B8"
CUFF = "#2FA3B8"


def svg(width, height, scale, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width * scale}" height="{height * scale}" '
            f'viewBox="0 0 {width} {height}">\n' + body + "</svg>\n")


def write(name, text):
    (ROOT / FOLDER).mkdir(parents=True, exist_ok=True)
    (ROOT / FOLDER / f"{name}.svg").write_text(text)


def outlined(d, fill, width=4.0):
    """A path filled over an ink outline of its own."""
    return (f'<path d="{d}" fill="{INK}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>\n'
            f'<path d="{d}" fill="{fill}"/>\n')


def line(d, color=INK, width=2.4):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
            'stroke-linejoin="round"/>\n')


def arrow():
    """A fat arrow pointing down, gold on an ink outline, with a light stripe down its shaft."""
    body = outlined("M22 4 L42 4 C44 4 45 5 45 7 L45 40 L58 40 C61 40 62 43 60 45 L34 75 C33 76 31 76 30 75 "
                    "L4 45 C2 43 3 40 6 40 L19 40 L19 7 C19 5 20 4 22 4 Z", GOLD, 5)
    body += '<path d="M24 9 L29 9 L29 42 L24 42 Z" fill="#FFFFFF" fill-opacity="0.55"/>\n'
    body += '<path d="M12 46 L18 46 L32 62 L30 66 Z" fill="#FFFFFF" fill-opacity="0.35"/>\n'
    return svg(64, 80, 4, body)


def hand(drop, finger_top, pressed):
    """A hand in a teal cuff, its index finger pointing down to (32, 92); `drop` lowers the hand over the
    finger, so a press looks like the finger bending under the weight."""
    d = drop
    b = outlined(f"M16 {2 + d} L54 {2 + d} L54 {18 + d} L16 {18 + d} Z", CUFF, 4)
    b += f'<path d="M18 {6 + d} L52 {6 + d}" stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="3"/>\n'
    # The palm, and the three fingers curled under it.
    b += outlined(f"M16 {16 + d} L54 {16 + d} C58 {16 + d} 60 {22 + d} 60 {28 + d} L60 {50 + d} "
                  f"C60 {60 + d} 54 {66 + d} 46 {66 + d} L30 {66 + d} C20 {66 + d} 14 {60 + d} 14 {50 + d} "
                  f"L14 {26 + d} C14 {20 + d} 14 {16 + d} 16 {16 + d} Z", SKIN, 4)
    for x in (42, 50):
        b += line(f"M{x} {50 + d} C{x + 2} {56 + d} {x + 2} {60 + d} {x} {64 + d}", "#D9A283", 2.2)
    # The thumb across the palm's left side.
    b += outlined(f"M14 {34 + d} C6 {36 + d} 6 {48 + d} 14 {50 + d} L24 {50 + d} C28 {48 + d} 28 {42 + d} "
                  f"24 {40 + d} Z", SKIN, 3.4)
    # The index finger, down to its tip at the bottom middle.
    top = finger_top
    b += outlined(f"M25 {top} L39 {top} L39 84 C39 89 36 92 32 92 C28 92 25 89 25 84 Z", SKIN, 4)
    b += f'<ellipse cx="32" cy="84" rx="4" ry="4.6" fill="#FFF1E6" stroke="#D9A283" stroke-width="1.4"/>\n'
    b += line(f"M27 {top + 14} L37 {top + 14}", "#D9A283", 1.8)
    b += f'<path d="M28 {top + 4} L30 {top + 4} L30 76 L28 76 Z" fill="#FFFFFF" fill-opacity="0.5"/>\n'
    if pressed:
        # Little strokes beside the tip: the press.
        b += line("M14 86 L20 88", INK, 3)
        b += line("M50 86 L44 88", INK, 3)
        b += line("M18 76 L22 80", INK, 3)
        b += line("M46 76 L42 80", INK, 3)
    return svg(64, 96, 4, b)


def tap_circle():
    """Two rings, white round gold, over a soft white disc: where the finger presses."""
    b = '<circle cx="32" cy="32" r="27" fill="#FFFFFF" fill-opacity="0.28"/>\n'
    b += f'<circle cx="32" cy="32" r="27" fill="none" stroke="{INK}" stroke-opacity="0.55" stroke-width="6"/>\n'
    b += '<circle cx="32" cy="32" r="27" fill="none" stroke="#FFFFFF" stroke-width="3.4"/>\n'
    b += f'<circle cx="32" cy="32" r="15" fill="none" stroke="{GOLD}" stroke-width="4"/>\n'
    return svg(64, 64, 2, b)


def main():
    write("tutor_arrow", arrow())
    write("finger_1", hand(0, 56, False))
    write("finger_2", hand(8, 64, True))
    write("tap_circle", tap_circle())


if __name__ == "__main__":
    main()
