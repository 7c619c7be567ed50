"""The buildings' icons: each kind as a small toy block seen from above at an angle, on a grass tile, with the
chimney, tower, tank, dome or sign that tells it apart. Called by game_art.py.

Blocks are placed on a 4 x 4 plot in cells (x to the right and down, y to the left and down, z up).
"""

from monster_art import shape
from theme_art import INK, star_points

K = 6.6          # screen units a cell along each axis
ORIGIN = (32, 26)  # where the plot's far corner sits on the icon

CREAM = "#FFF1D6"
TERRACOTTA = "#D9683A"
TEAL = "#2FA39A"
MUSTARD = "#E3A92B"
NAVY = "#3B4E7E"
GREY = "#A7AFBD"
STEEL = "#8C97AA"


def mix(color, other, t):
    a = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def p(x, y, z):
    return ORIGIN[0] + (x - y) * K, ORIGIN[1] + (x + y) * K * 0.5 - z * K


def poly(points, fill, width=1.4):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{INK}" stroke-width="{width}" stroke-linejoin="round"/>\n'


def box(x0, y0, x1, y1, z0, z1, color, top=None):
    top = top or mix(color, "#FFFFFF", 0.25)
    b = poly([p(x0, y1, z0), p(x1, y1, z0), p(x1, y1, z1), p(x0, y1, z1)], color)
    b += poly([p(x1, y0, z0), p(x1, y1, z0), p(x1, y1, z1), p(x1, y0, z1)], mix(color, "#1B2642", 0.22))
    b += poly([p(x0, y0, z1), p(x1, y0, z1), p(x1, y1, z1), p(x0, y1, z1)], top)
    return b


def gable(x0, y0, x1, y1, z0, h, color):
    """A roof whose ridge runs along x, over the footprint."""
    ym = (y0 + y1) / 2
    b = poly([p(x0, y1, z0), p(x1, y1, z0), p(x1, ym, z0 + h), p(x0, ym, z0 + h)], color)
    b += poly([p(x1, y0, z0), p(x1, y1, z0), p(x1, ym, z0 + h)], mix(color, "#1B2642", 0.3))
    return b


def pyramid(x0, y0, x1, y1, z0, h, color):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    b = poly([p(x0, y1, z0), p(x1, y1, z0), p(cx, cy, z0 + h)], color)
    b += poly([p(x1, y0, z0), p(x1, y1, z0), p(cx, cy, z0 + h)], mix(color, "#1B2642", 0.3))
    return b


def cylinder(cx, cy, r, z0, z1, color):
    x, yb = p(cx, cy, z0)
    _, yt = p(cx, cy, z1)
    rx, ry = r * K * 1.41, r * K * 0.71
    side = (f'<path d="M{x - rx:.1f} {yt:.1f} L{x - rx:.1f} {yb:.1f} A{rx:.1f} {ry:.1f} 0 0 0 {x + rx:.1f} {yb:.1f} '
            f'L{x + rx:.1f} {yt:.1f} Z" fill="{color}" stroke="{INK}" stroke-width="1.4"/>\n')
    side += (f'<path d="M{x + rx * 0.35:.1f} {yt + ry * 0.9:.1f} L{x + rx * 0.35:.1f} {yb + ry * 0.9:.1f} '
             f'A{rx:.1f} {ry:.1f} 0 0 0 {x + rx:.1f} {yb:.1f} L{x + rx:.1f} {yt:.1f} Z" fill="#1B2642" fill-opacity="0.18"/>\n')
    top = f'<ellipse cx="{x:.1f}" cy="{yt:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{mix(color, "#FFFFFF", 0.3)}" stroke="{INK}" stroke-width="1.4"/>\n'
    return side + top


def dome(cx, cy, r, z0, color):
    x, y = p(cx, cy, z0)
    rx, ry = r * K * 1.41, r * K * 0.71
    return (f'<path d="M{x - rx:.1f} {y:.1f} A{rx:.1f} {rx:.1f} 0 0 1 {x + rx:.1f} {y:.1f} A{rx:.1f} {ry:.1f} 0 0 1 {x - rx:.1f} {y:.1f} Z" '
            f'fill="{color}" stroke="{INK}" stroke-width="1.4"/>\n'
            f'<ellipse cx="{x - rx * 0.35:.1f}" cy="{y - rx * 0.55:.1f}" rx="{rx * 0.25:.1f}" ry="{rx * 0.15:.1f}" fill="#FFFFFF" fill-opacity="0.5"/>\n')


def cone(cx, cy, r, z0, h, color):
    x, y = p(cx, cy, z0)
    _, yt = p(cx, cy, z0 + h)
    rx, ry = r * K * 1.41, r * K * 0.71
    return (f'<path d="M{x - rx:.1f} {y:.1f} L{x:.1f} {yt:.1f} L{x + rx:.1f} {y:.1f} A{rx:.1f} {ry:.1f} 0 0 1 {x - rx:.1f} {y:.1f} Z" '
            f'fill="{color}" stroke="{INK}" stroke-width="1.4"/>\n')


def windows(x0, x1, y, z0, z1, n=2, rows=1, color="#9BDDF5"):
    """Windows on the front (y = y1) face."""
    b = ""
    for r in range(rows):
        for i in range(n):
            t0 = (i + 0.25) / n
            t1 = (i + 0.75) / n
            za = z0 + (z1 - z0) * (r + 0.3) / rows
            zb = z0 + (z1 - z0) * (r + 0.75) / rows
            xa, xb = x0 + (x1 - x0) * t0, x0 + (x1 - x0) * t1
            b += poly([p(xa, y, za), p(xb, y, za), p(xb, y, zb), p(xa, y, zb)], color, 0.9)
    return b


def sign(x, y, z, body, r=6.5, fill="#FFFFFF"):
    """A round sign hung at a point, with a symbol drawn in a 16-unit box around its centre."""
    sx, sy = p(x, y, z)
    return (f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="{r + 1.2}" fill="{INK}"/>\n'
            f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="{r}" fill="{fill}"/>\n'
            f'<g transform="translate({sx - 8:.1f} {sy - 8:.1f})">{body}</g>\n')


def tile(n=4):
    b = poly([p(0, 0, 0), p(n, 0, 0), p(n, n, 0), p(0, n, 0)], "#8CCB5E", 1.6)
    b += poly([p(0, n, 0), p(n, n, 0), p(n, n, -0.5), p(0, n, -0.5)], "#6FA84A", 1.2)
    b += poly([p(n, 0, 0), p(n, n, 0), p(n, n, -0.5), p(n, 0, -0.5)], "#5E9A3A", 1.2)
    return b


# Symbols for signs, in a 16 x 16 box.
def s_star(color="#F5A623"):
    return f'<polygon points="{star_points(8, 8.4, 6.5, 2.8)}" fill="{color}"/>'


def s_text(t, color=INK, size=10):
    return (f'<path d="{t}" fill="none" stroke="{color}" stroke-width="2.2" stroke-linecap="round" '
            'stroke-linejoin="round"/>')


def s_plus(color="#E5533D"):
    return f'<path d="M6 2 L10 2 L10 6 L14 6 L14 10 L10 10 L10 14 L6 14 L6 10 L2 10 L2 6 L6 6 Z" fill="{color}"/>'


def s_bolt(color="#F5C623"):
    return f'<path d="M9 1 L3 9 L7 9 L6 15 L13 6 L9 6 Z" fill="{color}" stroke="{INK}" stroke-width="0.8"/>'


def s_drop(color="#3FA6E8"):
    return f'<path d="M8 2 C11 6 13 8 13 10.5 A5 5 0 0 1 3 10.5 C3 8 5 6 8 2 Z" fill="{color}"/>'


def s_flame(color="#E5533D"):
    return f'<path d="M8 1 C11 5 14 7 13 11 A5 5 0 0 1 3 11 C3 8 5 7 6 4 C7 6 8 6 8 6 Z" fill="{color}"/>'


def s_coin():
    return (f'<circle cx="8" cy="8" r="6" fill="#F5C623" stroke="{INK}" stroke-width="0.9"/>'
            f'<path d="M8 4.5 L8 11.5" stroke="{INK}" stroke-width="1.4"/>')


def s_class(kind):
    shapes = {
        "attacker": '<path d="M12 2 L14 2 L14 4 L7 11 L5 9 Z M3 8 L8 13 L7 14 L5.5 12.5 L3.5 14.5 L2 13 L4 11 L2.5 9.5 Z" fill="#D9381E"/>',
        "ranger": s_text("M5 2 A8 8 0 0 1 5 14 M5 8 L14 8 M11 5 L14 8 L11 11", "#C98A0C"),
        "mage": f'<polygon points="{star_points(8, 8.5, 7, 3)}" fill="#7A3FC4"/>',
        "support": s_plus("#3E9E3A"),
        "tank": '<path d="M8 2 L14 4 C14 10 12 13 8 15 C4 13 2 10 2 4 Z" fill="#4A6296"/><path d="M8 4.5 L11.5 6 C11.5 10 10 12 8 13 Z" fill="#FFFFFF" fill-opacity="0.45"/>',
        "assassin": '<path fill-rule="evenodd" d="M1 6 C4 3 12 3 15 6 C14 11 11 13 8 13 C5 13 2 11 1 6 Z M3.5 7 L7 8 L4.5 9.6 Z M12.5 7 L9 8 L11.5 9.6 Z" fill="#3B4560"/>',
    }
    return shapes[kind]


def hall():
    b = box(0.4, 0.6, 3.6, 3.4, 0, 2.2, CREAM) + windows(0.4, 3.6, 3.4, 0, 2.2, 4, 2)
    b += box(1.3, 1.3, 2.7, 2.7, 2.2, 3.2, CREAM)
    b += dome(2, 2, 0.8, 3.2, TEAL)
    b += cylinder(2, 2, 0.08, 4.3, 5.2, MUSTARD)
    b += poly([p(1.3, 3.4, 0), p(2.7, 3.4, 0), p(2.7, 3.9, 0.4), p(1.3, 3.9, 0.4)], "#E0CBA0")
    return b


def house():
    b = box(0.8, 1, 3.2, 3, 0, 1.6, CREAM) + windows(0.8, 3.2, 3, 0, 1.6, 2)
    b += box(2.5, 1.4, 2.9, 1.8, 1.6, 3.1, "#C9B9A0")
    b += gable(0.6, 0.8, 3.4, 3.2, 1.6, 1.3, TERRACOTTA)
    return b


def factory():
    b = box(0.4, 1.2, 3.6, 3.4, 0, 1.6, "#C9B9A0") + windows(0.4, 3.6, 3.4, 0, 1.6, 3)
    for i in range(3):
        x = 0.4 + i * 1.07
        b += poly([p(x, 3.4, 1.6), p(x + 1.07, 3.4, 1.6), p(x + 1.07, 3.4, 2.5)], MUSTARD)
    b += cylinder(0.9, 0.8, 0.35, 0, 3.8, "#B0573A") + cylinder(1.9, 0.8, 0.3, 0, 3.2, "#B0573A")
    b += '<circle cx="27" cy="6" r="3.5" fill="#E9EEF5" fill-opacity="0.85"/><circle cx="22" cy="3.5" r="2.6" fill="#E9EEF5" fill-opacity="0.7"/>\n'
    return b


def shrine():
    b = box(1, 1, 3, 3, 0, 0.4, "#D9D2C0")
    b += box(1.3, 1.3, 2.7, 2.7, 0.4, 1.8, "#E5533D")
    b += pyramid(0.8, 0.8, 3.2, 3.2, 1.8, 1.6, TEAL)
    b += box(0.2, 3.2, 0.5, 3.5, 0, 2.2, "#E5533D") + box(3.5, 0.2, 3.8, 0.5, 0, 2.2, "#E5533D")
    b += sign(2, 3, 1.1, s_flame("#9B59D0"), 5)
    return b


def bank():
    b = box(0.6, 0.8, 3.4, 3.2, 0, 0.4, "#E0CBA0")
    b += box(0.8, 1, 3.2, 3, 0.4, 2.2, CREAM)
    for i in range(4):
        x = 0.95 + i * 0.7
        b += box(x, 2.95, x + 0.3, 3.25, 0.4, 2.2, "#FFFFFF")
    b += pyramid(0.6, 0.8, 3.4, 3.2, 2.2, 0.9, NAVY)
    b += sign(2, 3.2, 2.6, s_coin(), 5)
    return b


def supply_depot():
    b = box(0.4, 0.8, 3.4, 3.4, 0, 1.8, "#B0573A") + gable(0.3, 0.7, 3.5, 3.5, 1.8, 0.9, "#8A97AA")
    b += poly([p(1.2, 3.4, 0), p(2.6, 3.4, 0), p(2.6, 3.4, 1.4), p(1.2, 3.4, 1.4)], "#F1E4C8")
    b += box(3.5, 2.6, 3.9, 3.3, 0, 0.6, "#C98A4A") + box(3.5, 1.6, 3.9, 2.3, 0, 0.6, "#C98A4A")
    return b


def monument():
    b = box(1, 1, 3, 3, 0, 0.5, "#D9D2C0") + box(1.4, 1.4, 2.6, 2.6, 0.5, 1, "#C9C2B0")
    b += box(1.75, 1.75, 2.25, 2.25, 1, 4.2, "#E9E4D8")
    b += pyramid(1.75, 1.75, 2.25, 2.25, 4.2, 0.6, MUSTARD)
    return b


def service(color, symbol, roof, extra=""):
    b = box(0.6, 0.9, 3.4, 3.2, 0, 1.7, CREAM) + windows(0.6, 3.4, 3.2, 0, 1.7, 3)
    b += box(0.5, 0.8, 3.5, 3.3, 1.7, 2.0, roof)
    b += poly([p(1.4, 3.2, 0), p(2.6, 3.2, 0), p(2.6, 3.2, 1.1), p(1.4, 3.2, 1.1)], color)
    b += extra + sign(2, 3.2, 2.4, symbol, 5.2)
    return b


def police():
    return service("#3F8FE0", f'<path d="M8 1.5 L13.5 4 C13.5 10 11 13 8 14.5 C5 13 2.5 10 2.5 4 Z" fill="#3F8FE0"/>{s_star("#FFD35C")}',
                   NAVY, cylinder(3, 1.3, 0.25, 2.0, 2.6, "#E5533D"))


def military():
    b = box(0.3, 0.3, 3.7, 3.7, 0, 0.7, "#8C8F7A")
    b += box(1, 1.2, 3, 3, 0.7, 1.8, "#A4A88A") + gable(0.9, 1.1, 3.1, 3.1, 1.8, 0.7, "#6E7357")
    for x, y in ((0.3, 0.3), (3.3, 3.3), (0.3, 3.3), (3.3, 0.3)):
        b += box(x, y, x + 0.4, y + 0.4, 0.7, 1.5, "#8C8F7A")
    b += sign(2, 3, 2.6, s_star("#E5533D"), 5)
    return b


def fire_station():
    return service("#E5533D", s_flame(), "#E5533D", box(2.9, 1, 3.4, 1.5, 2.0, 3.6, "#E5533D"))


def power(kind):
    if kind == "coal":
        b = box(0.6, 1.4, 3.2, 3.4, 0, 1.3, "#8C8F99") + cylinder(1.2, 0.9, 0.35, 0, 3.6, "#5B6170")
        b += '<circle cx="30" cy="5" r="3.5" fill="#5B6170" fill-opacity="0.8"/><circle cx="24" cy="3" r="2.5" fill="#5B6170" fill-opacity="0.6"/>\n'
    elif kind == "oil":
        b = cylinder(1.4, 1.8, 0.9, 0, 1.6, "#E3A92B") + cylinder(2.8, 2.9, 0.7, 0, 1.2, "#D08A1A")
        b += box(2.6, 0.6, 3.0, 1.0, 0, 3.2, "#5B6170")
        b += cone(2.8, 0.8, 0.3, 3.2, 0.6, "#E5533D")
    elif kind == "solar":
        b = ""
        for i in range(3):
            y = 0.8 + i * 1.05
            b += box(0.6, y + 0.3, 0.7, y + 0.4, 0, 0.6, STEEL)
            b += poly([p(0.4, y, 0.6), p(3.6, y, 0.6), p(3.6, y + 0.8, 1.2), p(0.4, y + 0.8, 1.2)], "#2F5C9C")
            b += poly([p(1.4, y, 0.6), p(1.5, y, 0.6), p(1.5, y + 0.8, 1.2), p(1.4, y + 0.8, 1.2)], "#8CC8FF", 0.6)
    elif kind == "nuclear":
        b = cylinder(1.4, 1.6, 1.0, 0, 2.4, "#E9E4D8") + '<path d="M0 0" />'
        b += dome(2.9, 2.9, 0.6, 0.9, GREY) + cylinder(2.9, 2.9, 0.6, 0, 0.9, "#C9C2B0")
        b += sign(1.4, 2.6, 1.2, s_bolt("#F5C623"), 4.6, "#FFE36E")
    else:  # fusion: the power plant of play, a long hall with a glowing ring
        b = box(0.4, 0.4, 3.6, 3.6, 0, 1.1, "#C9D2E0") + windows(0.4, 3.6, 3.6, 0, 1.1, 4)
        b += cylinder(2, 2, 1.2, 1.1, 1.6, "#5B72AD")
        b += f'<ellipse cx="{p(2, 2, 1.6)[0]:.1f}" cy="{p(2, 2, 1.6)[1]:.1f}" rx="7" ry="3.5" fill="#8FF0FF" stroke="{INK}" stroke-width="1"/>\n'
        b += sign(2, 3.6, 0.9, s_bolt(), 4.6)
    return b


def water(kind):
    if kind == "tower":
        b = ""
        for x, y in ((1.3, 1.3), (2.7, 1.3), (1.3, 2.7), (2.7, 2.7)):
            b += box(x - 0.1, y - 0.1, x + 0.1, y + 0.1, 0, 2.2, STEEL)
        b += cylinder(2, 2, 1.0, 2.2, 3.6, "#4FB8E6") + cone(2, 2, 1.05, 3.6, 0.7, "#2F7FC0")
        return b
    if kind == "pump":
        b = box(1, 1.4, 3, 3.2, 0, 1.3, "#C9D2E0") + gable(0.9, 1.3, 3.1, 3.3, 1.3, 0.6, "#2F7FC0")
        b += cylinder(1.2, 0.8, 0.3, 0, 1.8, "#3F8FE0")
        return b + sign(2, 3.2, 0.7, s_drop(), 4.6)
    b = cylinder(1.3, 1.3, 0.9, 0, 1.2, "#4FB8E6") + cylinder(2.8, 1.3, 0.7, 0, 1.0, "#4FB8E6")
    b += box(0.6, 2.4, 3.4, 3.4, 0, 1.5, "#C9D2E0") + windows(0.6, 3.4, 3.4, 0, 1.5, 3)
    return b + sign(2, 3.4, 2.1, s_drop(), 4.8)


def hospital():
    b = box(0.4, 0.8, 3.6, 3.4, 0, 2.6, "#FFFFFF") + windows(0.4, 3.6, 3.4, 0, 2.6, 4, 2)
    b += box(1.2, 1.4, 2.8, 2.8, 2.6, 3.0, "#E9E4D8")
    return b + sign(2, 3.4, 3.3, s_plus(), 5.2)


def university():
    b = box(0.3, 1.1, 3.7, 3.3, 0, 1.6, "#D98A5E") + windows(0.3, 3.7, 3.3, 0, 1.6, 4)
    b += box(1.5, 1.5, 2.5, 2.5, 1.6, 3.6, "#D98A5E") + pyramid(1.4, 1.4, 2.6, 2.6, 3.6, 1.1, NAVY)
    sx, sy = p(2, 2.5, 2.8)
    b += f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="2.4" fill="#FFFFFF" stroke="{INK}" stroke-width="0.9"/>\n'
    return b


def trade_school():
    b = box(0.6, 1, 3.4, 3.2, 0, 1.8, CREAM) + windows(0.6, 3.4, 3.2, 0, 1.8, 3)
    b += gable(0.5, 0.9, 3.5, 3.3, 1.8, 0.9, MUSTARD)
    wrench = s_text("M4 12 L11 5 M10 2 A3 3 0 1 0 14 6", "#5B6170")
    return b + sign(2, 3.2, 2.9, wrench, 5)


def shop(awning, symbol, tall=1.4):
    b = box(0.9, 1.1, 3.1, 3.0, 0, tall, CREAM) + windows(0.9, 3.1, 3.0, 0, tall * 0.6, 2)
    for i in range(4):
        x = 0.9 + i * 0.55
        color = awning if i % 2 == 0 else "#FFFFFF"
        b += poly([p(x, 3.0, tall * 0.7), p(x + 0.55, 3.0, tall * 0.7), p(x + 0.55, 3.5, tall * 0.5), p(x, 3.5, tall * 0.5)], color, 1)
    b += sign(2, 3.0, tall + 0.6, symbol, 5)
    return b


def retail():
    return shop("#4CB944", '<path d="M3 5 L13 5 L12 13 L4 13 Z" fill="#F5A623"/>' + s_text("M6 5 A2 2 0 0 1 10 5", INK))


def food():
    bowl = '<path d="M2 8 L14 8 A6 6 0 0 1 2 8 Z" fill="#E5533D"/>' + s_text("M6 7 L9 1 M9 7 L12 2", INK)
    return shop("#E5533D", bowl)


def creative():
    palette = ('<path d="M8 2 C13 2 15 6 14 9 C13 11 10 10 10 12 C10 14 8 14 7 14 C3 14 1 11 1 8 C1 4 4 2 8 2 Z" fill="#F1E4C8"/>'
               '<circle cx="5" cy="7" r="1.5" fill="#E5533D"/><circle cx="8" cy="5" r="1.5" fill="#3F8FE0"/><circle cx="11" cy="7" r="1.5" fill="#4CB944"/>')
    return shop("#9B59D0", palette, 1.8)


def entertainment():
    b = box(0.4, 0.8, 3.6, 3.4, 0, 2.2, "#B0304A") + windows(0.4, 3.6, 3.4, 1.2, 2.2, 4, 1, "#FFE36E")
    b += box(0.3, 0.7, 3.7, 3.5, 2.2, 2.5, MUSTARD)
    mask = '<circle cx="8" cy="8" r="6.5" fill="#FFE36E"/>' + s_text("M4 6 L6 6 M10 6 L12 6 M4.5 10 Q8 13 11.5 10", INK)
    return b + sign(2, 3.4, 1.0, mask, 5.2)


def business():
    b = box(1, 1, 3, 3, 0, 4.4, "#7FA6C9", "#B8D4EA") + windows(1, 3, 3, 0, 4.4, 2, 5, "#DDF3FF")
    b += box(1.5, 1.5, 2.5, 2.5, 4.4, 4.9, "#5B72AD")
    return b


def complex_():
    b = box(0.3, 0.3, 3.7, 3.7, 0, 0.4, "#E0CBA0")
    b += box(0.6, 0.6, 1.8, 1.8, 0.4, 3.0, CREAM) + box(2.2, 0.6, 3.4, 1.8, 0.4, 2.2, CREAM)
    b += cylinder(2.6, 2.8, 0.6, 0.4, 0.8, "#4FB8E6")
    b += dome(1.2, 1.2, 0.55, 3.0, MUSTARD)
    return b


def monster_dorm():
    b = box(0.4, 0.8, 3.6, 3.4, 0, 1.8, "#F1C27D") + windows(0.4, 3.6, 3.4, 0, 1.8, 4, 1)
    b += gable(0.3, 0.7, 3.7, 3.5, 1.8, 1.0, TEAL)
    paw = ('<circle cx="8" cy="10" r="3.6" fill="#8A5A2B"/><circle cx="4" cy="6" r="1.6" fill="#8A5A2B"/>'
           '<circle cx="8" cy="4" r="1.6" fill="#8A5A2B"/><circle cx="12" cy="6" r="1.6" fill="#8A5A2B"/>')
    return b + sign(2, 3.4, 2.6, paw, 5.2)


def monster_booth():
    b = box(0.6, 0.6, 3.4, 3.4, 0, 0.6, "#C9C2B0")
    b += cylinder(2, 2, 0.8, 0.6, 3.0, "#C9C2B0") + cone(2, 2, 0.95, 3.0, 1.2, "#3F8FE0")
    b += box(0.6, 3.0, 1.0, 3.4, 0.6, 1.2, "#C9C2B0") + box(3.0, 0.6, 3.4, 1.0, 0.6, 1.2, "#C9C2B0")
    return b + sign(2, 2.8, 1.7, '<path d="M8 2 L13.5 4 C13.5 10 11 13 8 14.5 C5 13 2.5 10 2.5 4 Z" fill="#3F8FE0"/>', 4.6)


def rune_lab():
    b = box(0.5, 0.9, 3.5, 3.3, 0, 1.6, "#C9D2E0") + windows(0.5, 3.5, 3.3, 0, 1.6, 3)
    b += dome(2, 2.1, 1.1, 1.6, "#9B59D0")
    rune = f'<polygon points="{star_points(8, 8.4, 7, 3)}" fill="#9B59D0"/>'
    return b + sign(2, 3.3, 0.9, rune, 4.6)


def guild():
    b = box(0.7, 1, 3.3, 3.2, 0, 1.8, CREAM) + windows(0.7, 3.3, 3.2, 0, 1.8, 3)
    b += gable(0.6, 0.9, 3.4, 3.3, 1.8, 1.0, NAVY)
    pole_x, pole_y = p(3.1, 1.2, 2.6)
    top_x, top_y = p(3.1, 1.2, 4.6)
    b += f'<path d="M{pole_x:.1f} {pole_y:.1f} L{top_x:.1f} {top_y:.1f}" stroke="{INK}" stroke-width="1.4"/>\n'
    b += f'<path d="M{top_x:.1f} {top_y:.1f} L{top_x + 9:.1f} {top_y + 3:.1f} L{top_x:.1f} {top_y + 6:.1f} Z" fill="#E5533D" stroke="{INK}" stroke-width="1"/>\n'
    return b


def lab(kind, roof):
    b = box(0.5, 0.8, 3.5, 3.4, 0, 1.9, CREAM) + windows(0.5, 3.5, 3.4, 0, 1.9, 3)
    b += pyramid(0.4, 0.7, 3.6, 3.5, 1.9, 1.2, roof)
    return b + sign(2, 3.4, 2.7, s_class(kind), 5.6)


def gem_factory():
    b = box(0.6, 1.2, 3.4, 3.4, 0, 1.5, "#C9D2E0") + windows(0.6, 3.4, 3.4, 0, 1.5, 3)
    b += cylinder(1.2, 0.8, 0.3, 0, 2.6, "#8C97AA")
    sx, sy = p(2.4, 2.3, 1.6)
    b += shape("path", f'd="M{sx - 6:.1f} {sy - 4:.1f} L{sx + 6:.1f} {sy - 4:.1f} L{sx + 9:.1f} {sy:.1f} L{sx:.1f} {sy + 9:.1f} L{sx - 9:.1f} {sy:.1f} Z"', "#FF5E8A", 1.6)
    return b


def construction():
    b = box(0.4, 1.8, 2.2, 3.4, 0, 1.0, "#F5A623") + windows(0.4, 2.2, 3.4, 0, 1.0, 2)
    b += box(2.8, 0.6, 3.1, 0.9, 0, 4.2, MUSTARD)
    a, c = p(2.95, 0.75, 4.2), p(0.6, 0.75, 4.2)
    b += f'<path d="M{a[0]:.1f} {a[1]:.1f} L{c[0]:.1f} {c[1]:.1f}" stroke="{MUSTARD}" stroke-width="3"/>\n'
    b += f'<path d="M{a[0]:.1f} {a[1]:.1f} L{c[0]:.1f} {c[1]:.1f}" stroke="{INK}" stroke-width="0.8" stroke-dasharray="2 2"/>\n'
    b += f'<path d="M{c[0] + 3:.1f} {c[1]:.1f} L{c[0] + 3:.1f} {c[1] + 12:.1f}" stroke="{INK}" stroke-width="1"/>\n'
    b += box(1.0, 1.0, 1.6, 1.6, 0, 0.6, "#C98A4A")
    return b


def collector(kind):
    if kind == "gold":
        b = box(1.2, 1.4, 2.8, 2.8, 0, 1.0, "#B0703A") + box(1.2, 1.4, 2.8, 2.8, 1.0, 1.4, "#D9913F")
        b += box(1.8, 2.8, 2.2, 2.9, 0.6, 1.1, "#FFD35C")
        return b + sign(2, 2, 2.4, s_coin(), 4.6)
    if kind == "supply":
        b = box(1.1, 1.1, 2.9, 2.9, 0, 1.6, "#C98A4A")
        x0, y0 = p(1.1, 2.9, 0)
        x1, y1 = p(2.9, 2.9, 1.6)
        b += f'<path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}" stroke="#8A4F1E" stroke-width="1.6"/>\n'
        return b
    b = cylinder(2, 2, 0.8, 0, 1.2, "#9B59D0") + cylinder(2, 2, 0.5, 1.2, 1.6, "#B477F0")
    return b + sign(2, 2, 2.6, s_flame("#B477F0"), 4.6)


def turret(kind):
    b = cylinder(2, 2, 1.1, 0, 0.8, "#8C8F99")
    if kind == "machine_gun":
        b += box(1.5, 1.5, 2.5, 2.5, 0.8, 1.6, "#5B6170")
        b += box(2.3, 1.8, 3.6, 2.0, 1.1, 1.3, "#3B4560") + box(2.3, 2.1, 3.6, 2.3, 1.1, 1.3, "#3B4560")
    elif kind == "mortar":
        b += cylinder(2, 2, 0.55, 0.8, 2.2, "#5B6170")
        b += f'<ellipse cx="{p(2, 2, 2.2)[0]:.1f}" cy="{p(2, 2, 2.2)[1]:.1f}" rx="3.8" ry="1.9" fill="{INK}"/>\n'
    elif kind == "rail_gun":
        b += box(1.6, 1.6, 2.4, 2.4, 0.8, 1.6, "#3F8FE0")
        b += box(2.2, 1.85, 4.0, 2.15, 1.2, 1.45, "#8CC8FF") + box(2.2, 1.5, 4.0, 1.7, 1.2, 1.4, "#5B6170")
    elif kind == "missile_launch":
        b += box(1.3, 1.3, 2.7, 2.7, 0.8, 1.4, "#5B6170")
        for x, y in ((1.6, 1.6), (2.4, 1.6), (1.6, 2.4), (2.4, 2.4)):
            b += cylinder(x, y, 0.22, 1.4, 2.6, "#FFFFFF") + cone(x, y, 0.22, 2.6, 0.5, "#E5533D")
    else:  # tesla
        b += cylinder(2, 2, 0.35, 0.8, 3.6, "#B07F0A")
        for z in (1.5, 2.3, 3.1):
            b += cylinder(2, 2, 0.6, z, z + 0.15, "#E3A92B")
        sx, sy = p(2, 2, 4.0)
        b += f'<circle cx="{sx:.1f}" cy="{sy:.1f}" r="4" fill="#8FF0FF" stroke="{INK}" stroke-width="1.2"/>\n'
        b += f'<path d="M{sx + 4:.1f} {sy:.1f} L{sx + 8:.1f} {sy - 3:.1f} L{sx + 7:.1f} {sy + 1:.1f} L{sx + 11:.1f} {sy - 2:.1f}" fill="none" stroke="#FFE36E" stroke-width="1.4"/>\n'
    return b


def trap(kind):
    plate = {"net": "#8A5A2B", "shock": "#F5C623", "bomb": "#3B4560", "wall": "#A7AFBD", "poison": "#6FBF4A",
             "portal": "#8A46C9"}[kind]
    b = box(0.5, 0.5, 3.5, 3.5, 0, 0.35, plate)
    cx, cy = p(2, 2, 0.35)
    if kind == "net":
        b += "".join(f'<path d="M{cx - 10 + i * 5:.1f} {cy - 4:.1f} L{cx + i * 5:.1f} {cy + 4:.1f}" stroke="#F1E4C8" stroke-width="1"/>\n' for i in range(4))
        b += "".join(f'<path d="M{cx + 10 - i * 5:.1f} {cy - 4:.1f} L{cx - i * 5:.1f} {cy + 4:.1f}" stroke="#F1E4C8" stroke-width="1"/>\n' for i in range(4))
    elif kind == "shock":
        b += f'<g transform="translate({cx - 8:.1f} {cy - 16:.1f})">{s_bolt("#FFF08A")}</g>\n'
    elif kind == "bomb":
        b += f'<circle cx="{cx:.1f}" cy="{cy - 5:.1f}" r="6" fill="#27365B" stroke="{INK}" stroke-width="1.4"/>\n'
        b += f'<path d="M{cx + 4:.1f} {cy - 9:.1f} Q{cx + 8:.1f} {cy - 14:.1f} {cx + 10:.1f} {cy - 12:.1f}" fill="none" stroke="#8A4F1E" stroke-width="1.4"/>\n'
        b += f'<circle cx="{cx + 10:.1f}" cy="{cy - 12:.1f}" r="2" fill="#FFD35C"/>\n'
    elif kind == "wall":
        b += box(1.2, 1.8, 2.8, 2.2, 0.25, 1.6, "#C9C2B0")
    elif kind == "poison":
        for dx, dy, r in ((-4, -6, 4), (3, -9, 3.4), (0, -14, 2.6)):
            b += f'<circle cx="{cx + dx:.1f}" cy="{cy + dy:.1f}" r="{r}" fill="#9BE38A" fill-opacity="0.85" stroke="{INK}" stroke-width="1"/>\n'
    else:
        b += f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="9" ry="4.5" fill="#D8A4FF" stroke="{INK}" stroke-width="1"/>\n'
        b += f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="4.5" ry="2.2" fill="#FFFFFF"/>\n'
    return b


def road():
    b = poly([p(0, 1.2, 0), p(4, 1.2, 0), p(4, 2.8, 0), p(0, 2.8, 0)], "#5B6170")
    b += "".join(poly([p(x, 1.95, 0), p(x + 0.5, 1.95, 0), p(x + 0.5, 2.05, 0), p(x, 2.05, 0)], "#FFFFFF", 0.4) for x in (0.3, 1.3, 2.3, 3.3))
    return b


BUILDINGS = {
    "city_hall": hall, "house": house, "factory": factory, "shrine": shrine, "bank": bank,
    "supply_depot": supply_depot, "monument": monument, "police_station": police, "military_base": military,
    "fire_station": fire_station,
    "power_plant_coal": lambda: power("coal"), "power_plant_oil": lambda: power("oil"),
    "power_plant_solar": lambda: power("solar"), "power_plant_nuclear": lambda: power("nuclear"),
    "power_plant_fusion": lambda: power("fusion"),
    "water_tower": lambda: water("tower"), "water_pump_station": lambda: water("pump"),
    "water_pump_station_large": lambda: water("large"),
    "hospital": hospital, "university": university, "trade_school": trade_school, "retail": retail, "food": food,
    "creative": creative, "entertainment": entertainment, "business": business, "complex": complex_,
    "monster_dorm": monster_dorm, "monster_booth": monster_booth, "rune_research_lab": rune_lab, "guild": guild,
    "attacker_lab": lambda: lab("attacker", "#E5533D"), "ranger_lab": lambda: lab("ranger", MUSTARD),
    "mage_lab": lambda: lab("mage", "#9B59D0"), "support_lab": lambda: lab("support", "#4CB944"),
    "tank_lab": lambda: lab("tank", NAVY), "assassin_lab": lambda: lab("assassin", "#6B3A2A"),
    "gem_factory": gem_factory, "construction_company": construction,
    "collection_gold": lambda: collector("gold"), "collection_supply": lambda: collector("supply"),
    "collection_faith": lambda: collector("faith"),
    "road": road,
    "machine_gun": lambda: turret("machine_gun"), "mortar": lambda: turret("mortar"),
    "rail_gun": lambda: turret("rail_gun"), "missile_launch": lambda: turret("missile_launch"),
    "tesla_tower": lambda: turret("tesla"),
    "trap_net": lambda: trap("net"), "trap_shock": lambda: trap("shock"), "trap_bomb": lambda: trap("bomb"),
    "trap_wall": lambda: trap("wall"), "trap_poison": lambda: trap("poison"), "trap_portal": lambda: trap("portal"),
}


def main(write, svg):
    for name, draw in BUILDINGS.items():
        body = '<ellipse cx="32" cy="60" rx="26" ry="3" fill="#0B1020" fill-opacity="0.2"/>\n' + tile() + draw()
        write("buildings", f"bld_{name}", svg(64, 64, body))
