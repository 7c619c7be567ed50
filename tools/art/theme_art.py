#!/usr/bin/env python3
"""Draws the theme's pictures as SVG into content/sprites/.

The SVGs are the committed sources; run this again after changing a colour or a shape here:
    python3 tools/art/theme_art.py
Each picture's viewBox is in canvas units and is drawn at twice that in pixels. Frames that stretch say
their nine-slice border (left bottom right top, in units) with data-border.
"""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "content" / "sprites"
SCALE = 2

CREAM = "#FFF6E3"
CREAM_DEEP = "#F1E4C8"
CREAM_EDGE = "#E0CBA0"
NAVY = "#27365B"
NAVY_LIGHT = "#3B4E7E"
INK = "#1B2642"

# Button faces: (top, bottom, lip) for each style.
BUTTONS = {
    "confirm": ("#74D86A", "#4CB944", "#2F8A33"),
    "spend": ("#FFC95C", "#F5A623", "#C27A0E"),
    "warn": ("#F47C66", "#E5533D", "#A83321"),
    "secondary": ("#6CB3F2", "#3F8FE0", "#2A63A8"),
    "neutral": ("#FFFDF7", "#F1E4C8", "#C9B284"),
}

# Monster frames by rarity 1 to 4 (N, R, SR, SSR): (frame light, frame dark, inside top, inside bottom).
RARITIES = {
    1: ("#C7CFD8", "#8994A1", "#5D6876", "#3E4754"),
    2: ("#8CC8FF", "#2E7FD6", "#2F5C9C", "#1C365F"),
    3: ("#D8A4FF", "#8A46C9", "#66388F", "#3C1F59"),
    4: ("#FFE38A", "#E59A1C", "#9C5A16", "#5C300B"),
}

# The five elements: (badge light, badge dark).
ELEMENTS = {
    "water": ("#7CCBFF", "#2877D6"),
    "fire": ("#FF9A5C", "#D9381E"),
    "wind": ("#8FF0D2", "#1FA38A"),
    "earth": ("#D9B47A", "#8A5A2B"),
    "lighting": ("#FFE36E", "#C98A0C"),
}

# The awaken-level number backgrounds.
NUMBER_BACKS = {
    "green": "#4CB944",
    "yellow": "#F2C230",
    "orange": "#F08A24",
    "purple": "#9B59D0",
    "blue": "#3F8FE0",
}


def svg(width, height, body, border=None, defs=""):
    attrs = f'width="{width * SCALE}" height="{height * SCALE}" viewBox="0 0 {width} {height}"'
    if border:
        attrs += ' data-border="' + " ".join(str(b) for b in border) + '"'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" {attrs}>\n'
            + (f"<defs>\n{defs}</defs>\n" if defs else "") + body + "</svg>\n")


def vgrad(name, stops):
    inner = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    # Percentages: the rasteriser reads bare numbers as user units even for bounding-box gradients.
    return f'<linearGradient id="{name}" x1="0%" y1="0%" x2="0%" y2="100%">{inner}</linearGradient>\n'


def rgrad(name, stops, cx=0.5, cy=0.5, r=0.5):
    inner = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<radialGradient id="{name}" cx="{cx * 100:g}%" cy="{cy * 100:g}%" r="{r * 100:g}%">{inner}'
            '</radialGradient>\n')


def rect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" {extra}/>\n'


def write(folder, name, text):
    (ROOT / folder).mkdir(parents=True, exist_ok=True)
    (ROOT / folder / f"{name}.svg").write_text(text)


# --- frames ------------------------------------------------------------------------------------------------

def window():
    # A cream card with a darker edge and a deeper bottom lip, so it sits on the scene like a tile.
    defs = vgrad("face", [(0, "#FFFBF1", 1), (1, CREAM, 1)])
    body = rect(0, 0, 64, 64, 20, CREAM_EDGE)
    body += rect(0, 0, 64, 60, 20, "url(#face)")
    body += rect(1, 1, 62, 58, 19, "none", f'stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="1.5"')
    write("ui", "ui_window", svg(64, 64, body, (24, 24, 24, 24), defs))


def vignette():
    # Clear in the middle and white toward the edges, to be tinted: a flash round the rim of the screen.
    defs = rgrad("rim", [(0, "#FFFFFF", 0), (0.68, "#FFFFFF", 0), (0.9, "#FFFFFF", 0.6), (1, "#FFFFFF", 1)])
    write("ui", "ui_vignette", svg(64, 64, rect(0, 0, 64, 64, 0, "url(#rim)"), defs=defs))


def window_shadow():
    # A soft dark blob, layered to stand in for a blur.
    body = ""
    for i in range(12):
        inset = i * 2
        body += rect(inset, inset, 96 - 2 * inset, 96 - 2 * inset, 40 - i * 1.5, "#0B1020",
                     'fill-opacity="0.045"')
    write("ui", "ui_window_shadow", svg(96, 96, body, (44, 44, 44, 44)))


def titlebar():
    # Navy, rounded at the top to match the window, with a light rim along its top edge.
    defs = vgrad("face", [(0, NAVY_LIGHT, 1), (0.5, NAVY, 1), (1, NAVY, 1)])
    path = "M0 40 L0 20 A20 20 0 0 1 20 0 L44 0 A20 20 0 0 1 64 20 L64 40 Z"
    body = f'<path d="{path}" fill="url(#face)"/>\n'
    body += ('<path d="M3 20 A17 17 0 0 1 20 3 L44 3 A17 17 0 0 1 61 20" fill="none" stroke="#FFFFFF" '
             'stroke-opacity="0.18" stroke-width="2"/>\n')
    body += rect(0, 37, 64, 3, 0, INK, 'fill-opacity="0.35"')
    write("ui", "ui_titlebar", svg(64, 40, body, (24, 6, 24, 24), defs))


def bubble():
    # What floats over a building with something to collect: a white bubble whose tail points down at it.
    defs = vgrad("face", [(0, "#FFFFFF", 1), (1, "#EAF1F8", 1)])
    shape = ("M12 2 L36 2 A10 10 0 0 1 46 12 L46 32 A10 10 0 0 1 36 42 L29 42 L24 52 L19 42 L12 42 "
             "A10 10 0 0 1 2 32 L2 12 A10 10 0 0 1 12 2 Z")
    body = f'<path d="{shape}" fill="{INK}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    body += f'<path d="{shape}" fill="url(#face)"/>\n'
    body += rect(8, 5, 32, 8, 4, "#FFFFFF", 'fill-opacity="0.8"')
    write("ui", "ui_bubble", svg(48, 56, body, None, defs))


def card(name="ui_card", top="#FFFFFF", bottom="#FFFBF2", edge=CREAM_EDGE):
    # One row of a list: a white card resting on the window, its lower edge showing.
    defs = vgrad("face", [(0, top, 1), (1, bottom, 1)])
    body = rect(0, 0, 32, 32, 10, edge)
    body += rect(0, 0, 32, 30, 10, "url(#face)")
    body += rect(0.5, 0.5, 31, 29, 9.5, "none", f'stroke="{edge}" stroke-opacity="0.6" stroke-width="1"')
    write("ui", name, svg(32, 32, body, (12, 12, 12, 12), defs))


def panel():
    # A recessed area inside a window: deeper cream with a shade along its top.
    defs = vgrad("shade", [(0, "#000000", 0.10), (0.25, "#000000", 0), (1, "#000000", 0)])
    body = rect(0, 0, 32, 32, 12, CREAM_DEEP)
    body += rect(0, 0, 32, 32, 12, "url(#shade)")
    body += rect(0.5, 0.5, 31, 31, 11.5, "none", f'stroke="{CREAM_EDGE}" stroke-width="1"')
    write("ui", "ui_panel", svg(32, 32, body, (14, 14, 14, 14), defs))


def button(style, top, bottom, lip):
    defs = vgrad("face", [(0, top, 1), (1, bottom, 1)])
    defs += vgrad("gloss", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.05)])
    body = rect(0, 0, 48, 48, 14, INK, 'fill-opacity="0.55"')      # outline
    body += rect(1.5, 1.5, 45, 45, 12.5, lip)                          # lip, shows below the face
    body += rect(1.5, 1.5, 45, 40, 12.5, "url(#face)")
    body += rect(5, 4, 38, 14, 8, "url(#gloss)")
    write("ui", f"ui_button_{style}", svg(48, 48, body, (18, 18, 18, 18), defs))


def round_button():
    defs = vgrad("face", [(0, "#5B72AD", 1), (1, NAVY_LIGHT, 1)])
    defs += vgrad("gloss", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0.0)])
    body = f'<circle cx="24" cy="24" r="24" fill="{INK}" fill-opacity="0.6"/>\n'
    body += f'<circle cx="24" cy="24.5" r="22" fill="{NAVY}"/>\n'
    body += '<circle cx="24" cy="22.5" r="20.5" fill="url(#face)"/>\n'
    body += '<ellipse cx="24" cy="12" rx="14" ry="8" fill="url(#gloss)"/>\n'
    write("ui", "ui_button_round", svg(48, 48, body, None, defs))


def close_button():
    defs = vgrad("face", [(0, "#F47C66", 1), (1, "#E5533D", 1)])
    defs += vgrad("gloss", [(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0.0)])
    body = f'<circle cx="20" cy="20" r="20" fill="{INK}" fill-opacity="0.65"/>\n'
    body += '<circle cx="20" cy="20.5" r="18.2" fill="#A83321"/>\n'
    body += '<circle cx="20" cy="18.8" r="17" fill="url(#face)"/>\n'
    body += '<ellipse cx="20" cy="10" rx="11" ry="6" fill="url(#gloss)"/>\n'
    cross = "M13 12 L27 26 M27 12 L13 26"
    body += f'<path d="{cross}" stroke="{INK}" stroke-opacity="0.5" stroke-width="7" stroke-linecap="round" transform="translate(0 1)"/>\n'
    body += f'<path d="{cross}" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>\n'
    write("ui", "ui_button_close", svg(40, 40, body, None, defs))


def tabs():
    path = "M0 40 L0 14 A12 12 0 0 1 12 2 L36 2 A12 12 0 0 1 48 14 L48 40 Z"
    on = vgrad("face", [(0, "#FFFFFF", 1), (0.4, CREAM, 1), (1, CREAM, 1)])
    body = f'<path d="{path}" fill="{CREAM_EDGE}" transform="translate(0 -2)"/>\n'
    body += f'<path d="{path}" fill="url(#face)"/>\n'
    write("ui", "ui_tab_on", svg(48, 40, body, (16, 4, 16, 18), on))
    off = vgrad("face", [(0, "#E9D6AE", 1), (1, "#D6BE8E", 1)])
    body = f'<path d="{path}" fill="#BFA472" transform="translate(0 -2)"/>\n'
    body += f'<path d="{path}" fill="url(#face)" transform="translate(0 4) scale(1 0.9)"/>\n'
    body += rect(0, 34, 48, 6, 0, "#000000", 'fill-opacity="0.10"')
    write("ui", "ui_tab_off", svg(48, 40, body, (16, 6, 16, 18), off))


def bars():
    defs = vgrad("back", [(0, "#0E1527", 1), (1, "#26334F", 1)])
    body = rect(0, 0, 32, 16, 8, INK)
    body += rect(1, 1, 30, 14, 7, "url(#back)")
    write("ui", "ui_bar_back", svg(32, 16, body, (8, 8, 8, 8), defs))
    # White so that the bar's colour tints it; the gloss keeps a highlight in every colour.
    defs = vgrad("face", [(0, "#FFFFFF", 1), (0.55, "#F6F6F6", 1), (1, "#D2D2D2", 1)])
    body = rect(0, 0, 32, 24, 6, "url(#face)")
    body += rect(3, 1.5, 26, 5, 2.5, "#FFFFFF", 'fill-opacity="0.6"')
    write("ui", "ui_bar_fill", svg(32, 24, body, (7, 7, 7, 7), defs))


def pill(name, fill, opacity, edge):
    body = rect(0, 0, 40, 40, 20, fill, f'fill-opacity="{opacity}"')
    if edge:
        body += rect(1, 1, 38, 38, 19, "none", f'stroke="{edge}" stroke-opacity="0.35" stroke-width="1.5"')
    write("ui", name, svg(40, 40, body, (19, 19, 19, 19)))


def badge():
    defs = vgrad("face", [(0, "#FF6E55", 1), (1, "#D83A25", 1)])
    body = rect(0, 0, 24, 24, 12, "#FFFFFF")
    body += rect(2, 2, 20, 20, 10, "url(#face)")
    body += rect(5, 3.5, 14, 6, 3, "#FFFFFF", 'fill-opacity="0.3"')
    write("ui", "ui_badge", svg(24, 24, body, (11, 11, 11, 11), defs))


def slots():
    for rarity, (light, dark, in_top, in_bottom) in RARITIES.items():
        defs = vgrad("frame", [(0, light, 1), (1, dark, 1)])
        defs += rgrad("inside", [(0, in_top, 1), (1, in_bottom, 1)], cy=0.35, r=0.75)
        body = rect(0, 0, 64, 64, 12, INK, 'fill-opacity="0.6"')
        body += rect(1.5, 1.5, 61, 61, 10.5, "url(#frame)")
        body += rect(5, 5, 54, 54, 7.5, "url(#inside)")
        body += rect(5, 5, 54, 54, 7.5, "none", 'stroke="#000000" stroke-opacity="0.25" stroke-width="1"')
        body += rect(4, 2.5, 56, 3, 1.5, "#FFFFFF", 'fill-opacity="0.45"')
        write("SpriteBattle", f"Button_Moster_{rarity}", svg(64, 64, body, (14, 14, 14, 14), defs))


def slot_sides():
    # The side rims drawn behind a monster slot (own in purple, enemies in red) and the backgrounds of an
    # empty slot of each side; then the marks a slot can carry: selected, lent and the tips panel's box.
    # An empty slot's dashed frame is drawn as plain segments: corners as quarter arcs and three dashes a
    # side. A dash array on the rounded rectangle left a stray diagonal where the pattern met its start.
    frame = ('<g fill="none" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="2">\n'
             '<path d="M12 20 A8 8 0 0 1 20 12 M44 12 A8 8 0 0 1 52 20 M52 44 A8 8 0 0 1 44 52 M20 52 A8 8 0 0 1 12 44"/>\n'
             '<path d="M23 12 H27 M30 12 H34 M37 12 H41 M23 52 H27 M30 52 H34 M37 52 H41 '
             'M12 23 V27 M12 30 V34 M12 37 V41 M52 23 V27 M52 30 V34 M52 37 V41"/>\n'
             '</g>\n')

    def tile(name, light, dark, in_top, in_bottom, empty, plus=False):
        defs = vgrad("frame", [(0, light, 1), (1, dark, 1)])
        defs += rgrad("inside", [(0, in_top, 1), (1, in_bottom, 1)], cy=0.35, r=0.75)
        body = rect(0, 0, 64, 64, 12, INK, 'fill-opacity="0.6"')
        body += rect(1.5, 1.5, 61, 61, 10.5, "url(#frame)")
        body += rect(5, 5, 54, 54, 7.5, "url(#inside)")
        if empty:
            body += frame
        if plus:
            body += rect(30, 22, 4, 20, 2, "#FFFFFF", 'fill-opacity="0.25"')
            body += rect(22, 30, 20, 4, 2, "#FFFFFF", 'fill-opacity="0.25"')
        body += rect(4, 2.5, 56, 3, 1.5, "#FFFFFF", 'fill-opacity="0.35"')
        write("SpriteBattle", name, svg(64, 64, body, (14, 14, 14, 14), defs))

    tile("Button_Moster_red-1", "#FF8A73", "#C8321E", "#8E2A1E", "#561710", False)
    # The own side's empty slot carries a plus, a place to add a monster; the enemies' has none to promise.
    tile("Icon_bg_02", "#9AA6C2", "#5A6685", "#3A4461", "#262D44", True, plus=True)
    tile("Icon_bg_02_1", "#D99A90", "#8F4A40", "#5E2C27", "#3B1A17", True)

    body = rect(1, 1, 62, 62, 12, "none", 'stroke="#FFE36E" stroke-width="4"')
    body += rect(4, 4, 56, 56, 9, "none", 'stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="1.5"')
    write("ui", "ui_slot_selected", svg(64, 64, body, (16, 16, 16, 16)))

    # A white disc that an image tints and fills round (the experience ring behind a player's picture).
    body = '<circle cx="32" cy="32" r="31" fill="#FFFFFF"/>\n'
    write("ui", "ui_ring", svg(64, 64, body, None))

    defs = vgrad("face", [(0, "#6FD7C9", 1), (1, "#1F9A8A", 1)])
    body = '<circle cx="16" cy="16" r="15.5" fill="#1B2642"/>\n<circle cx="16" cy="15.6" r="13.8" fill="url(#face)"/>\n'
    body += white_shape("path", 'd="M8 13 L19 13 L19 9 L25 15 L19 21 L19 17 L8 17 Z"')
    write("ui", "ui_slot_lent", svg(32, 32, body, None, defs))

    defs = vgrad("face", [(0, "#33456F", 0.97), (1, "#1E2A47", 0.97)])
    body = rect(0, 0, 48, 48, 14, INK)
    body += rect(2, 2, 44, 44, 12, "url(#face)")
    body += rect(6, 4, 36, 6, 3, "#FFFFFF", 'fill-opacity="0.08"')
    write("ui", "ui_tip", svg(48, 48, body, (18, 18, 18, 18), defs))
    write("ui", "ui_tip_arrow_down", svg(24, 14, '<path d="M0 0 L24 0 L12 13 Z" fill="#1E2A47"/>\n'
                                          '<path d="M0 0 L12 13 L24 0" fill="none" stroke="#1B2642" stroke-width="2"/>\n'))
    write("ui", "ui_tip_arrow_up", svg(24, 14, '<path d="M0 14 L24 14 L12 1 Z" fill="#33456F"/>\n'
                                        '<path d="M0 14 L12 1 L24 14" fill="none" stroke="#1B2642" stroke-width="2"/>\n'))


def chips():
    # The two looks of a toggle in a panel of choices: chosen (a lit mustard pill) and not (a quiet cream one).
    defs = vgrad("face", [(0, "#FFE89A", 1), (1, "#F5B82E", 1)])
    body = rect(0, 0, 48, 44, 14, INK, 'fill-opacity="0.55"')
    body += rect(1.5, 1.5, 45, 41, 12.5, "#C98A0C")
    body += rect(1.5, 1.5, 45, 37, 12.5, "url(#face)")
    body += rect(6, 4, 36, 10, 5, "#FFFFFF", 'fill-opacity="0.45"')
    write("ui", "ui_chip_on", svg(48, 44, body, (18, 18, 18, 18), defs))
    defs = vgrad("face", [(0, "#FFFDF7", 1), (1, "#EFE1C2", 1)])
    body = rect(0, 0, 48, 44, 14, "#C9B284")
    body += rect(1.5, 1.5, 45, 41, 12.5, "url(#face)")
    write("ui", "ui_chip_off", svg(48, 44, body, (18, 18, 18, 18), defs))


def badge_back(light, dark):
    """A round badge for a symbol: outlined, lit from the top."""
    defs = vgrad("face", [(0, light, 1), (1, dark, 1)])
    body = f'<circle cx="16" cy="16" r="15.5" fill="{INK}"/>\n'
    body += '<circle cx="16" cy="15.6" r="13.8" fill="url(#face)"/>\n'
    body += '<ellipse cx="16" cy="8.5" rx="9" ry="4.5" fill="#FFFFFF" fill-opacity="0.35"/>\n'
    return body, defs


def white_shape(tag, attrs):
    return (f'<{tag} {attrs} fill="{INK}" fill-opacity="0.35" transform="translate(0 1)"/>\n'
            f'<{tag} {attrs} fill="#FFFFFF"/>\n')


def card_frames():
    # Item tiles by card type (attribute cards teal, gene and master cards and their shards amber, trainer
    # cards rose), the star backgrounds of trainer cards (1 to 5) and the four trainer types' badges.
    frames = {
        "ItemBG_01": ("#8FE3D6", "#229C8C", "#2F7F77", "#194C48"),
        "ItemBG_02": ("#FFD98A", "#D98A1C", "#8F5A1C", "#573210"),
        "ItemBG_03": ("#FFB0C8", "#C94A78", "#8A3358", "#521C33"),
    }
    for name, (light, dark, in_top, in_bottom) in frames.items():
        defs = vgrad("frame", [(0, light, 1), (1, dark, 1)])
        defs += rgrad("inside", [(0, in_top, 1), (1, in_bottom, 1)], cy=0.35, r=0.75)
        body = rect(0, 0, 64, 64, 12, INK, 'fill-opacity="0.6"')
        body += rect(1.5, 1.5, 61, 61, 10.5, "url(#frame)")
        body += rect(5, 5, 54, 54, 7.5, "url(#inside)")
        body += rect(4, 2.5, 56, 3, 1.5, "#FFFFFF", 'fill-opacity="0.45"')
        write("SpriteCard", name, svg(64, 64, body, (14, 14, 14, 14), defs))
    stars = {1: ("#D5DCE4", "#7D8896"), 2: ("#A8E59A", "#3F9A45"), 3: ("#9CCBFF", "#2E6FC4"),
             4: ("#DDB2FF", "#7C3FB8"), 5: ("#FFE49A", "#D28A14")}
    for star, (light, dark) in stars.items():
        defs = rgrad("glow", [(0, light, 1), (1, dark, 1)], cy=0.3, r=0.8)
        body = rect(0, 0, 64, 64, 10, "url(#glow)")
        body += f'<polygon points="{star_points(32, 34, 22, 9)}" fill="#FFFFFF" fill-opacity="0.16"/>\n'
        write("SpriteTrainer", f"trainer_BG_0{star}", svg(64, 64, body, (12, 12, 12, 12), defs))
    types = {
        "slot1": (("#FF8A73", "#C8321E"), white_shape("path", 'd="M21 6 L24 6 L24 9 L14 19 L12 17 Z M9 15 L17 23 '
                                                      'L15.5 24.5 L13 22 L9.5 25.5 L7.5 23.5 L11 20 L8.5 17.5 Z"')),
        "slot2": (("#8CC8FF", "#2E7FD6"), white_shape("path", 'd="M16 6 L24 9 C24 17 21 22 16 25 C11 22 8 17 8 9 Z"')),
        "slot3": (("#8FE38A", "#2F9A3A"), white_shape("path", 'd="M16 25 C9 19 6 15 6 11.5 A4.8 4.8 0 0 1 16 9.5 '
                                                      'A4.8 4.8 0 0 1 26 11.5 C26 15 23 19 16 25 Z"')),
        "slot4": (("#FFE36E", "#C98A0C"), white_shape("path", 'd="M18 5 L10 17 L15 17 L13 27 L22 14 L17 14 Z"')),
    }
    for name, ((light, dark), glyph) in types.items():
        body, defs = badge_back(light, dark)
        write("SpriteTrainer", name, svg(32, 32, body + glyph, None, defs))


def elements():
    symbols = {
        "water": white_shape("path", 'd="M16 7 C19 12 22 15 22 19 A6 6 0 0 1 10 19 C10 15 13 12 16 7 Z"'),
        "fire": white_shape("path", 'd="M16 6 C19 10 23 13 23 18.5 A7 7 0 0 1 9 18.5 C9 15 11 13.5 12 11 '
                                    'C13.5 13 14 14 15 14 C15 11.5 15 9 16 6 Z"'),
        "wind": ('<path d="M8 13 L19 13 A3.5 3.5 0 1 0 15.5 9.5 M8 18 L22 18 A3.5 3.5 0 1 1 18.5 21.5" '
                 'fill="none" stroke="#FFFFFF" stroke-width="2.8" stroke-linecap="round"/>\n'),
        "earth": white_shape("path", 'd="M7 22 L13 11 L17 17 L20 13 L25 22 Z"'),
        "lighting": white_shape("path", 'd="M18 5 L10 17 L15 17 L13 27 L22 14 L17 14 Z"'),
    }
    for name, (light, dark) in ELEMENTS.items():
        body, defs = badge_back(light, dark)
        write("SpriteElement", f"element_{name}", svg(32, 32, body + symbols[name], None, defs))


def classes():
    # A navy shield-shaped plate with a white sign of the monster's class.
    glyphs = {
        "attacker": white_shape("path", 'd="M21 6 L24 6 L24 9 L14 19 L12 17 Z M9 15 L17 23 L15.5 24.5 '
                                        'L13 22 L9.5 25.5 L7.5 23.5 L11 20 L8.5 17.5 Z"'),
        "tank": white_shape("path", 'd="M16 6 L24 9 C24 17 21 22 16 25 C11 22 8 17 8 9 Z"'),
        "support": white_shape("path", 'd="M13.5 7 L18.5 7 L18.5 13.5 L25 13.5 L25 18.5 L18.5 18.5 L18.5 25 '
                                       'L13.5 25 L13.5 18.5 L7 18.5 L7 13.5 L13.5 13.5 Z"'),
        "mage": white_shape("polygon", f'points="{star_points(16, 16.5, 9.5, 4)}"'),
        "ranger": ('<path d="M10 7 A13 13 0 0 1 10 25" fill="none" stroke="#FFFFFF" stroke-width="2.6" '
                   'stroke-linecap="round"/>\n'
                   '<path d="M10 7 L10 25 M9 16 L24 16" stroke="#FFFFFF" stroke-width="1.6" stroke-linecap="round"/>\n'
                   + white_shape("path", 'd="M25.5 16 L20.5 12.5 L20.5 19.5 Z"')),
        "assassin": white_shape("path", 'fill-rule="evenodd" d="M6 12 C10 9 22 9 26 12 C25 19 20 23 16 23 '
                                        'C12 23 7 19 6 12 Z M9.5 14 L14.5 15.5 L10.5 18 Z '
                                        'M22.5 14 L17.5 15.5 L21.5 18 Z"'),
    }
    defs = vgrad("plate", [(0, "#5B72AD", 1), (1, NAVY, 1)])
    for name, glyph in glyphs.items():
        body = rect(0.5, 0.5, 31, 31, 8, INK)
        body += rect(2, 1.8, 28, 27.6, 6.5, "url(#plate)")
        body += rect(4, 3, 24, 6, 3, "#FFFFFF", 'fill-opacity="0.18"')
        write("SpriteMonsterClass", f"Class_{name}01", svg(32, 32, body + glyph, None, defs))


def number_backs():
    for name, color in NUMBER_BACKS.items():
        defs = vgrad("face", [(0, "#FFFFFF", 0.35), (0.5, "#FFFFFF", 0), (1, "#000000", 0.15)])
        body = rect(0, 0, 24, 24, 12, INK)
        body += rect(1.5, 1.5, 21, 21, 10.5, color)
        body += rect(1.5, 1.5, 21, 21, 10.5, "url(#face)")
        write("SpriteMonsterAwake", f"Number_BG_{name}", svg(24, 24, body, (11, 11, 11, 11), defs))


def unknown_portrait():
    # The picture of a slot whose monster or item is not known yet: a round silhouette with a question mark.
    defs = vgrad("shape", [(0, "#FFFFFF", 0.30), (1, "#FFFFFF", 0.12)])
    body = '<path d="M8 56 C8 40 16 30 32 30 C48 30 56 40 56 56 Z" fill="url(#shape)"/>\n'
    body += '<circle cx="32" cy="20" r="12" fill="url(#shape)"/>\n'
    body += ('<path d="M27 17 A5 5 0 1 1 34 21.5 C32.5 22.3 32 23 32 25" fill="none" stroke="#FFFFFF" '
             'stroke-opacity="0.7" stroke-width="3" stroke-linecap="round"/>\n')
    body += '<circle cx="32" cy="29.5" r="1.8" fill="#FFFFFF" fill-opacity="0.7"/>\n'
    write("ui", "ui_portrait_unknown", svg(64, 64, body, None, defs))


def ticker():
    # The band that news runs along: navy, fading out at both ends so words slide in and out of it.
    defs = ('<linearGradient id="band" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0" stop-color="{NAVY}" stop-opacity="0"/>'
            f'<stop offset="0.3" stop-color="{NAVY}" stop-opacity="0.9"/>'
            f'<stop offset="0.7" stop-color="{NAVY}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{NAVY}" stop-opacity="0"/></linearGradient>\n')
    body = rect(0, 0, 80, 32, 0, "url(#band)")
    body += rect(0, 0, 80, 1.5, 0, "#FFFFFF", 'fill-opacity="0.15"')
    write("ui", "ui_ticker", svg(80, 32, body, (24, 2, 24, 2), defs))


def field():
    # Where words are typed: white, sunk into the window by a shade along its top.
    defs = vgrad("shade", [(0, "#27365B", 0.18), (0.3, "#27365B", 0), (1, "#27365B", 0)])
    body = rect(0, 0, 32, 32, 10, CREAM_EDGE)
    body += rect(1.5, 1.5, 29, 29, 8.5, "#FFFFFF")
    body += rect(1.5, 1.5, 29, 29, 8.5, "url(#shade)")
    write("ui", "ui_field", svg(32, 32, body, (12, 12, 12, 12), defs))


def banner():
    # A white ribbon, tinted by its image's colour: a band with folded tails at both ends and a shine.
    defs = vgrad("band", [(0, "#FFFFFF", 1), (1, "#D6D6D6", 1)])
    tail = "M0 14 L22 14 L22 44 L0 44 L8 29 Z"
    body = f'<path d="{tail}" fill="{INK}" fill-opacity="0.6" transform="translate(-1 1)"/>\n'
    body += f'<path d="{tail}" fill="#9C9C9C" transform="translate(1 0)"/>\n'
    body += f'<path d="{tail}" fill="#9C9C9C" transform="translate(120 0) scale(-1 1)"/>\n'
    body += '<path d="M14 38 L22 44 L22 38 Z" fill="#5A5A5A"/>\n'
    body += '<path d="M106 38 L98 44 L98 38 Z" fill="#5A5A5A"/>\n'
    body += rect(12, 2, 96, 38, 4, INK, 'fill-opacity="0.6"')
    body += rect(14, 4, 92, 34, 3, "url(#band)")
    body += rect(18, 7, 84, 6, 3, "#FFFFFF", 'fill-opacity="0.5"')
    write("ui", "ui_banner", svg(120, 46, body, (40, 12, 40, 12), defs))


def spinner():
    import math
    body = ""
    for i in range(8):
        a = math.pi * 2 * i / 8 - math.pi / 2
        x, y = 32 + 22 * math.cos(a), 32 + 22 * math.sin(a)
        r = 4 + 3 * (i / 7)
        body += f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r + 1.5:.2f}" fill="{INK}" fill-opacity="{0.25 + 0.5 * i / 7:.2f}"/>\n'
        body += f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r:.2f}" fill="#FFFFFF" fill-opacity="{0.3 + 0.7 * i / 7:.2f}"/>\n'
    write("ui", "ui_spinner", svg(64, 64, body))


def stripes():
    # A corner ribbon strip for a slot's level ("Lv 12") and other captions.
    body = rect(0, 0, 32, 16, 6, INK, 'fill-opacity="0.78"')
    write("ui", "ui_caption", svg(32, 16, body, (7, 7, 7, 7)))


# --- icons -------------------------------------------------------------------------------------------------
# 32 x 32 units, chunky with a dark outline drawn as a wider stroke under the fill.

def outlined(shape_tag, attrs, fill, width=2.6):
    return (f'<{shape_tag} {attrs} fill="{INK}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>\n'
            f'<{shape_tag} {attrs} fill="{fill}"/>\n')


def icon(name, body, defs=""):
    write("icons", f"icon_{name}", svg(32, 32, body, None, defs))


def star_points(cx, cy, outer, inner):
    import math
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / 5 - math.pi / 2
        points.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(points)


def icons():
    g = vgrad("gold", [(0, "#FFE27A", 1), (1, "#F0A81E", 1)])
    body = outlined("circle", 'cx="16" cy="16.5" r="13"', "#C9830F")
    body += '<circle cx="16" cy="15.3" r="12" fill="url(#gold)"/>\n'
    body += '<circle cx="16" cy="15.3" r="8.2" fill="none" stroke="#C9830F" stroke-width="1.6"/>\n'
    body += f'<polygon points="{star_points(16, 15.6, 5.2, 2.3)}" fill="#FFF4C2"/>\n'
    body += '<ellipse cx="11.5" cy="9" rx="4" ry="2" fill="#FFFFFF" fill-opacity="0.6"/>\n'
    icon("gold", body, g)

    g = vgrad("gem", [(0, "#9BF3FF", 1), (1, "#2BA7E0", 1)])
    outline = "M9 5 L23 5 L29 12 L16 28 L3 12 Z"
    body = outlined("path", f'd="{outline}"', "url(#gem)")
    body += '<path d="M3 12 L29 12 L23 5 L9 5 Z" fill="#D8FBFF" fill-opacity="0.55"/>\n'
    body += '<path d="M10 12 L16 28 L22 12 Z" fill="#FFFFFF" fill-opacity="0.25"/>\n'
    body += '<path d="M9 5 L12 12 L16 5 L20 12 L23 5" fill="none" stroke="#1B7DB2" stroke-width="1" stroke-opacity="0.7"/>\n'
    icon("gem", body, g)

    g = vgrad("wood", [(0, "#E3A765", 1), (1, "#B06E32", 1)])
    body = outlined("rect", 'x="4" y="6" width="24" height="22" rx="3"', "url(#wood)")
    body += rect(4, 6, 24, 5, 2, "#F3C68C")
    body += '<path d="M7 14 L25 25 M25 14 L7 25" stroke="#8A4F1E" stroke-width="2.4" stroke-linecap="round"/>\n'
    body += '<rect x="4" y="11" width="24" height="1.6" fill="#8A4F1E"/>\n'
    icon("supplies", body, g)

    g = vgrad("flame", [(0, "#F3D7FF", 1), (0.5, "#B477F0", 1), (1, "#7A3FC4", 1)])
    flame = "M16 3 C20 9 26 12 26 19 A10 10 0 0 1 6 19 C6 14 10 12 11 8 C13 11 14 12 15 12 C15 9 15 6 16 3 Z"
    body = outlined("path", f'd="{flame}"', "url(#flame)")
    body += '<path d="M16 14 C19 17 21 19 21 22 A5 5 0 0 1 11 22 C11 19 14 17 16 14 Z" fill="#FFF6FF" fill-opacity="0.85"/>\n'
    icon("faith", body, g)

    bolt = "M18 2 L6 18 L14 18 L12 30 L26 12 L17 12 Z"
    g = vgrad("bolt", [(0, "#FFF59A", 1), (1, "#FFC21F", 1)])
    body = outlined("path", f'd="{bolt}"', "url(#bolt)")
    icon("stamina", body, g)

    g = vgrad("star", [(0, "#FFF07A", 1), (1, "#FFB81C", 1)])
    body = outlined("polygon", f'points="{star_points(16, 17, 14, 6.2)}"', "url(#star)", 3)
    body += f'<polygon points="{star_points(16, 15.5, 7, 3)}" fill="#FFFFFF" fill-opacity="0.35"/>\n'
    icon("star", body, g)
    body = outlined("polygon", f'points="{star_points(16, 17, 14, 6.2)}"', "#56617A", 3)
    body += f'<polygon points="{star_points(16, 17, 10, 4.4)}" fill="#3B4560"/>\n'
    icon("star_empty", body)

    g = vgrad("medal", [(0, "#FFE27A", 1), (1, "#E39A18", 1)])
    body = '<path d="M9 2 L14 13 L18 13 L13 2 Z" fill="#3F8FE0" stroke="#1B2642" stroke-width="1.5"/>\n'
    body += '<path d="M23 2 L18 13 L14 13 L19 2 Z" fill="#E5533D" stroke="#1B2642" stroke-width="1.5"/>\n'
    body += outlined("circle", 'cx="16" cy="20" r="9.5"', "url(#medal)")
    body += f'<polygon points="{star_points(16, 20.3, 5.5, 2.4)}" fill="#FFF4C2"/>\n'
    icon("medal", body, g)

    g = vgrad("key", [(0, "#FFE27A", 1), (1, "#E39A18", 1)])
    body = outlined("circle", 'cx="10" cy="12" r="7"', "url(#key)")
    body += f'<circle cx="10" cy="12" r="2.8" fill="{INK}"/>\n'
    body += outlined("path", 'd="M15 15 L27 27 L24 30 L22 28 L20 30 L18 28 L20 26 L13 19 Z"', "url(#key)")
    icon("key", body, g)

    def glyph(name, d, color="#FFFFFF", width=4.2):
        body = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 3}" stroke-linecap="round" '
                'stroke-linejoin="round"/>\n')
        body += (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" '
                 'stroke-linejoin="round"/>\n')
        icon(name, body)

    glyph("plus", "M16 6 L16 26 M6 16 L26 16")
    glyph("check", "M6 17 L13 24 L26 8", "#6FD765")
    glyph("close", "M8 8 L24 24 M24 8 L8 24")
    glyph("back", "M14 7 L5 16 L14 25 M6 16 L27 16")
    glyph("next", "M11 6 L21 16 L11 26")

    g = vgrad("lock", [(0, "#FFE27A", 1), (1, "#D98F14", 1)])
    body = (f'<path d="M10 15 L10 10 A6 6 0 0 1 22 10 L22 15" fill="none" stroke="{INK}" stroke-width="6.2"/>\n'
            '<path d="M10 15 L10 10 A6 6 0 0 1 22 10 L22 15" fill="none" stroke="#AEB7C6" stroke-width="3.4"/>\n')
    body += outlined("rect", 'x="6" y="14" width="20" height="15" rx="3.5"', "url(#lock)")
    body += f'<path d="M16 19 L16 24" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
    icon("lock", body, g)

    import math
    teeth = []
    for i in range(8):
        a = math.pi * i / 4
        for da, r in ((-0.22, 14), (0.22, 14), (0.36, 10.5), (0.79 - 0.36, 10.5)):
            teeth.append(f"{16 + r * math.cos(a + da):.2f},{16 + r * math.sin(a + da):.2f}")
    g = vgrad("steel", [(0, "#E9EEF5", 1), (1, "#9AA7BA", 1)])
    body = outlined("polygon", f'points="{" ".join(teeth)}"', "url(#steel)")
    body += f'<circle cx="16" cy="16" r="4.5" fill="{INK}"/>\n'
    icon("settings", body, g)

    body = outlined("circle", 'cx="16" cy="16" r="13"', "#FFFFFF")
    body += f'<circle cx="16" cy="16" r="10.5" fill="none" stroke="#9AC4EE" stroke-width="1.2"/>\n'
    body += f'<path d="M16 8 L16 16 L22 19" fill="none" stroke="{INK}" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>\n'
    icon("clock", body)

    body = outlined("circle", 'cx="16" cy="16" r="13"', "#3F8FE0")
    body += '<circle cx="16" cy="9.5" r="2.4" fill="#FFFFFF"/>\n'
    body += '<path d="M16 14 L16 24" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>\n'
    icon("info", body)

    g = vgrad("blade", [(0, "#FFFFFF", 1), (1, "#AEB9CB", 1)])
    body = outlined("path", 'd="M26 3 L29 3 L29 6 L13 22 L10 19 Z"', "url(#blade)")
    body += outlined("path", 'd="M6 17 L15 26 L13 28 L4 19 Z"', "#F5A623")
    body += outlined("path", 'd="M9 24 L4 29 L3 28 L8 23 Z"', "#8A4F1E", 2)
    icon("battle", body, g)

    g = vgrad("shield", [(0, "#6CB3F2", 1), (1, "#2A63A8", 1)])
    shield = "M16 3 L27 7 C27 18 23 25 16 29 C9 25 5 18 5 7 Z"
    body = outlined("path", f'd="{shield}"', "url(#shield)")
    body += '<path d="M16 6.5 L24 9.4 C24 17 21 22.5 16 25.5 Z" fill="#FFFFFF" fill-opacity="0.3"/>\n'
    icon("shield", body, g)

    # A paw print for the monster screens: a pad and four toes.
    g = vgrad("paw", [(0, "#FFB27A", 1), (1, "#E0662E", 1)])
    body = outlined("path", 'd="M16 15 C21 15 26 20 26 24 C26 28 22 29 16 27.5 C10 29 6 28 6 24 C6 20 11 15 16 15 Z"',
                    "url(#paw)")
    for cx, cy, r in ((6.5, 13, 3.2), (12, 7.5, 3.4), (20, 7.5, 3.4), (25.5, 13, 3.2)):
        body += outlined("circle", f'cx="{cx}" cy="{cy}" r="{r}"', "url(#paw)", 2.2)
    body += '<ellipse cx="13" cy="19" rx="3.5" ry="1.8" fill="#FFFFFF" fill-opacity="0.45"/>\n'
    icon("monster", body, g)

    g = vgrad("heart", [(0, "#FF8A7A", 1), (1, "#E0392A", 1)])
    heart = "M16 28 C6 21 3 15 3 10.5 A6.5 6.5 0 0 1 16 8 A6.5 6.5 0 0 1 29 10.5 C29 15 26 21 16 28 Z"
    body = outlined("path", f'd="{heart}"', "url(#heart)")
    body += '<ellipse cx="10" cy="10" rx="3" ry="2" fill="#FFFFFF" fill-opacity="0.55"/>\n'
    icon("heart", body, g)

    g = vgrad("cup", [(0, "#FFE27A", 1), (1, "#E39A18", 1)])
    cup = "M8 4 L24 4 L24 11 A8 8 0 0 1 16 19 A8 8 0 0 1 8 11 Z"
    body = (f'<path d="M8 7 L4 7 L4 10 A5 5 0 0 0 9 15 M24 7 L28 7 L28 10 A5 5 0 0 1 23 15" fill="none" '
            f'stroke="{INK}" stroke-width="4.6"/>\n'
            '<path d="M8 7 L4 7 L4 10 A5 5 0 0 0 9 15 M24 7 L28 7 L28 10 A5 5 0 0 1 23 15" fill="none" '
            'stroke="#F0A81E" stroke-width="2"/>\n')
    body += outlined("path", f'd="{cup}"', "url(#cup)")
    body += outlined("rect", 'x="13.5" y="18" width="5" height="6"', "#E39A18")
    body += outlined("rect", 'x="9" y="24" width="14" height="5" rx="1.5"', "#8A4F1E")
    icon("trophy", body, g)

    g = vgrad("warn", [(0, "#FFD75E", 1), (1, "#F5A623", 1)])
    body = outlined("path", 'd="M16 3 L30 27 L2 27 Z"', "url(#warn)", 3.4)
    body += f'<path d="M16 11 L16 19" stroke="{INK}" stroke-width="3.4" stroke-linecap="round"/>\n'
    body += f'<circle cx="16" cy="23.2" r="2" fill="{INK}"/>\n'
    icon("warning", body, g)

    body = outlined("rect", 'x="3" y="7" width="26" height="19" rx="3"', "#FFFFFF")
    body += f'<path d="M4.5 9 L16 18 L27.5 9" fill="none" stroke="{INK}" stroke-width="2.2" stroke-linejoin="round"/>\n'
    icon("mail", body)

    # A fat golden arrow that points right: the hint that bobs beside what to tap next.
    g = vgrad("point", [(0, "#FFE27A", 1), (1, "#F5A623", 1)])
    body = outlined("path", 'd="M2 11 L16 11 L16 3 L30 16 L16 29 L16 21 L2 21 Z"', "url(#point)", 3.2)
    body += '<path d="M4 13 L17 13 L17 7" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="2" stroke-linecap="round"/>\n'
    icon("pointer", body, g)


def battle_marks():
    # The player's HP fill on a floating status (the opponent's keeps the red battle fill), and the element
    # marks of a hit or a status: a gold arrow up where the attacker's element wins, a slate arrow down where
    # it loses.
    defs = vgrad("face", [(0, "#7BE07B", 1), (1, "#2E9E3A", 1)])
    body = rect(0, 0, 32, 24, 6, "url(#face)")
    body += rect(3, 1.5, 26, 5, 2.5, "#FFFFFF", 'fill-opacity="0.45"')
    write("SpriteBattle", "ProgressBar_green_08", svg(32, 24, body, (7, 7, 7, 7), defs))
    for name, top, bottom, arrow in (("ui_affinity_up", "#FFD75E", "#E58A12", "M16 6 L25 17 L19 17 L19 26 L13 26 L13 17 L7 17 Z"),
                                     ("ui_affinity_down", "#A9B8D6", "#4C5D82", "M16 26 L25 15 L19 15 L19 6 L13 6 L13 15 L7 15 Z")):
        defs = vgrad("face", [(0, top, 1), (1, bottom, 1)])
        body = f'<circle cx="16" cy="16" r="15.5" fill="{INK}"/>\n<circle cx="16" cy="15.6" r="13.8" fill="url(#face)"/>\n'
        body += white_shape("path", f'd="{arrow}"')
        write("ui", name, svg(32, 32, body, None, defs))


def main():
    window()
    window_shadow()
    vignette()
    titlebar()
    panel()
    card()
    card("ui_card_done", "#F1FBE6", "#DDF3C8", "#8CCB5E")  # a card whose task is done and waits to be collected
    bubble()
    for style, colors in BUTTONS.items():
        button(style, *colors)
    round_button()
    close_button()
    tabs()
    bars()
    pill("ui_toast", NAVY, 0.92, "#FFFFFF")
    pill("ui_pill", NAVY, 0.88, "#FFFFFF")
    pill("ui_warning", "#B8321F", 0.94, "#FFD75E")
    ticker()
    badge()
    slots()
    slot_sides()
    chips()
    card_frames()
    elements()
    classes()
    number_backs()
    stripes()
    field()
    banner()
    spinner()
    unknown_portrait()
    icons()
    battle_marks()


if __name__ == "__main__":
    main()
