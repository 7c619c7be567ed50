#!/usr/bin/env python3
"""Builds the city's models as templates into content/models/.

The XML files are the committed sources; run this again after changing a shape or a colour here:
    python3 tools/art/city_models.py
Every model is one ModelMesh: a list of boxes, wedges, cylinders, cones and spheres, one draw each.

- Buildings (models/Building/city/) are authored z-up: x runs along the footprint's x side (the front is +x),
  y along its other side, z is height, the ground is z = 0 and the origin is the footprint's centre. The
  template's root turns the mesh upright (-90 about x), so the model's height is its mesh's extent along z.
- Scaffolds and veils (models/Misc/), one a footprint from 1 x 1 to 4 x 4, are z-up too. Each has a child
  "roof" that the construction lifts; the poles and cloth hang down from it into the ground.
- Region decorations tree_0 to tree_24 (models/Misc/) cover a locked 10 x 10 region around their origin.
- The city ground (models/Scene/Ground.xml) spans cells 0 to 50 in x and z, with a beach and the sea around
  it (the beach ten units wide but for a strip on the right, for the patrols): two
  ModelMeshes, the land and sea that throw no shadow and the trees along the beach that do.
- Road pieces (models/roads/) are packaged with the client: one cell around the origin, y-up, drawn with the
  end open to +x, the straight running along x, the turn joining +x and -z, the T joining +z, +x and -z.
"""

import math
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "content" / "models"

# The town's palette.
GRASS = "#8CCB5E"
GRASS_DARK = "#6FB04A"
ROAD = "#5B6170"
ROAD_EDGE = "#4A4F5C"
MARKING = "#F4F1E6"
SEA = "#4FB8E6"
SAND = "#F2DDA4"
CREAM = "#FFF1D6"
CREAM_DEEP = "#F1DDB6"
TERRACOTTA = "#D9653B"
TEAL = "#2A9D8F"
MUSTARD = "#E9B949"
WOOD = "#8A5A3B"
WOOD_LIGHT = "#B98552"
STONE = "#B9B4A8"
STONE_DARK = "#8E8A80"
GLASS = "#7FC8E8"
GLASS_DARK = "#4E93B8"
# A window's colour carries this alpha: the building shader lights such parts at night.
WINDOW_MARK = "F0"
WHITE = "#FAFAF5"
NAVY = "#27365B"
RED = "#E5533D"
STEEL = "#9AA3AD"
STEEL_DARK = "#6B737D"
GOLD = "#F5C542"
LEAF = "#4E9F3D"
LEAF_LIGHT = "#6DBB4B"
PINE = "#2F7D4F"
BLUE = "#3F8FE0"
PURPLE = "#8E5BD0"
PINK = "#F08FB0"
BLACK = "#3A3A40"
ORANGE = "#F5A623"


# --- rotations: matrices as row lists, composed like the engine's (a column vector on the right) ----------
def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _rx(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _ry(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def _rz(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def _euler(m):
    """Euler degrees (pitch x, yaw y, roll z) of a rotation, in the engine's order: yaw * pitch * roll."""
    pitch = math.degrees(math.asin(max(-1.0, min(1.0, -m[1][2]))))
    if abs(m[1][2]) < 0.99999:
        yaw = math.degrees(math.atan2(m[0][2], m[2][2]))
        roll = math.degrees(math.atan2(m[1][0], m[1][1]))
    else:  # straight up or down: put it all in yaw
        yaw = math.degrees(math.atan2(-m[2][0], m[0][0]))
        roll = 0.0
    return (pitch, yaw, roll)


IDENTITY = [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
# A shape's own up (+y) onto +z: how every standing shape of a z-up model is turned.
UPRIGHT = _rx(90)


def _num(v):
    v = round(v, 3)
    if v == 0:
        v = 0.0
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return text if text not in ("", "-0") else "0"


def _vec(v):
    return " ".join(_num(x) for x in v)


class Model:
    """A list of placed shapes. z_up models take positions as (x, y, z-up) and stand their shapes along z."""

    def __init__(self, z_up=True):
        self.z_up = z_up
        self.parts = []
        self.tops = []

    def _add(self, shape, size, color, at, rot, segments=None):
        self.parts.append((shape, size, color, at, _euler(rot), segments))
        # How high the part reaches: its box's half extent along z, turned as the part is.
        self.tops.append(at[2] + sum(abs(rot[2][i]) * size[i] / 2 for i in range(3)))

    def _stand(self, spin):
        # A shape standing on the ground, spun about the vertical by `spin` degrees.
        return _mul(_rz(spin), UPRIGHT) if self.z_up else _ry(spin)

    def _lift(self, x, y, z):
        return (x, y, z) if self.z_up else (x, z, y)

    def box(self, w, d, h, color, x=0.0, y=0.0, z=0.0, spin=0.0):
        """A box w along x, d along y (depth), h high, standing on height z."""
        if self.z_up:
            self._add("eBox", (w, d, h), color, (x, y, z + h / 2), _rz(spin))
        else:
            self._add("eBox", (w, h, d), color, (x, z + h / 2, y), _ry(spin))

    def cyl(self, dx, h, color, x=0.0, y=0.0, z=0.0, seg=10, dy=None, spin=0.0):
        self._add("eCylinder", (dx, h, dy if dy else dx), color, self._lift(x, y, z + h / 2), self._stand(spin),
                  seg)

    def cone(self, dx, h, color, x=0.0, y=0.0, z=0.0, seg=10, dy=None, spin=0.0, down=False):
        """A cone standing on z, or hanging from z + h with its tip down."""
        turn = _mul(self._stand(spin), _rx(180)) if down else self._stand(spin)
        self._add("eCone", (dx, h, dy if dy else dx), color, self._lift(x, y, z + h / 2), turn, seg)

    def ball(self, dx, color, x=0.0, y=0.0, z=0.0, seg=8, dy=None, dz=None):
        size = (dx, dz if dz else dx, dy if dy else dx)  # sphere sizes are in its own (y-up) frame
        self._add("eSphere", size, color, self._lift(x, y, z), self._stand(0), seg)

    def bar(self, length, t, color, x, y, z, axis):
        """A thin horizontal beam along 'x' or 'y', centred at (x, y, z)."""
        if axis == "x":
            self.box(length, t, t, color, x, y, z - t / 2)
        else:
            self.box(t, length, t, color, x, y, z - t / 2)

    def pipe(self, d, length, color, x, y, z, axis, seg=8):
        """A lying cylinder along 'x' or 'y', centred at (x, y, z)."""
        lie = _rz(90) if axis == "x" else IDENTITY  # a cylinder's axis (+y) already runs along y unturned
        if not self.z_up:
            raise ValueError("pipes are for z-up models")
        self._add("eCylinder", (d, length, d), color, (x, y, z), lie, seg)

    def ramp(self, w, d, h, color, x, y, z, falls):
        """A wedge w wide, d deep, h high, standing on z, whose slope falls towards +y, -y, +x or -x."""
        spin = {"+y": 0, "-y": 180, "-x": 90, "+x": -90}[falls]
        if falls in ("+x", "-x"):
            w, d = d, w
        size = (w, h, d)
        self._add("eWedge", size, color, self._lift(x, y, z + h / 2), self._stand(spin))

    def gable(self, w, d, h, color, x=0.0, y=0.0, z=0.0, ridge="x"):
        """A gable roof over a w x d rectangle whose ridge runs along x or y."""
        if ridge == "x":
            self.ramp(w, d / 2, h, color, x, y + d / 4, z, "+y")
            self.ramp(w, d / 2, h, color, x, y - d / 4, z, "-y")
        else:
            self.ramp(w / 2, d, h, color, x + w / 4, y, z, "+x")
            self.ramp(w / 2, d, h, color, x - w / 4, y, z, "-x")

    def pyramid(self, w, h, color, x=0.0, y=0.0, z=0.0, d=None):
        """A four-sided roof over a w x d rectangle."""
        d = d if d else w
        self.cone(w * 1.414, h, color, x, y, z, seg=4, dy=d * 1.414, spin=45)

    def windows(self, face, count, span, z, size, color, depth=0.05, rows=1, row_gap=0.0):
        """A row (or rows) of windows on one face of a box: face is (axis sign, offset), e.g. ("+x", 0.8)."""
        side, offset = face
        w, h = size
        color = color[:7] + WINDOW_MARK
        for r in range(rows):
            for i in range(count):
                t = (i + 0.5) / count - 0.5
                zz = z + r * row_gap
                if side in ("+x", "-x"):
                    sx = offset if side == "+x" else -offset
                    self.box(depth, w, h, color, sx, t * span, zz)
                else:
                    sy = offset if side == "+y" else -offset
                    self.box(w, depth, h, color, t * span, sy, zz)

    def top(self):
        """The highest point of a z-up model."""
        return max(self.tops) if self.tops else 0.0

    def xml(self, name, hp=False, shader=None, children=()):
        rotation = ' rotation="-90 0 0"' if self.z_up else ""
        look = f' m_Shader="{shader}"' if shader else ""
        lines = [
            "<!-- Made by tools/art/city_models.py: change the script, not this file. -->",
            f'<Object name="{name}"{rotation} with="ModelMesh"{look}>',
        ]
        lines += self.part_lines("  ")
        lines += [f"  {child}" for child in children]
        if hp:
            # Where a battle hangs the building's hit-point bar: above its top, turned back to y-up.
            lines.append(f'  <Object name="hp" position="0 0 {_num(self.top() + 0.4)}" rotation="90 0 0"/>')
        lines.append("</Object>")
        return "\n".join(lines) + "\n"

    def part_lines(self, indent):
        out = []
        for shape, size, color, at, turn, segments in self.parts:
            attrs = f'm_Shape="{shape}" m_Size="{_vec(size)}" m_Color="{color}" m_At="{_vec(at)}"'
            if any(abs(a) > 1e-6 for a in turn):
                attrs += f' m_Turn="{_vec(turn)}"'
            if segments:
                attrs += f' m_Segments="{segments}"'
            out.append(f'{indent}<Field name="m_Parts[]" {attrs}/>')
        return out

    def triangles(self):
        per = {"eBox": 12, "eWedge": 8}
        total = 0
        for shape, _, _, _, _, segments in self.parts:
            s = segments or 8
            total += per.get(shape, {"eCylinder": 4 * s, "eCone": 2 * s, "eSphere": 2 * s * 6}.get(shape, 0))
        return total


# --- small pieces that several buildings share ----------------------------------------------------------
def door(m, x, w=0.36, h=0.6, color=WOOD, y=0.0):
    m.box(0.06, w, h, color, x, y, 0)


def chimney(m, x, y, z, h=0.6, color=TERRACOTTA, w=0.22):
    m.box(w, w, h, color, x, y, z)
    m.box(w + 0.06, w + 0.06, 0.08, STONE_DARK, x, y, z + h)


def flag(m, x, y, z, color=RED, h=1.0):
    m.cyl(0.05, h, STEEL, x, y, z, seg=5)
    m.box(0.03, 0.38, 0.24, color, x, y + 0.2, z + h - 0.28)


def tree(m, x, y, z=0.0, s=1.0, color=LEAF):
    m.cyl(0.12 * s, 0.4 * s, WOOD, x, y, z, seg=5)
    m.ball(0.55 * s, color, x, y, z + 0.65 * s, seg=6)


def pine(m, x, y, z=0.0, s=1.0, color=PINE):
    m.cyl(0.1 * s, 0.3 * s, WOOD, x, y, z, seg=5)
    m.cone(0.6 * s, 0.9 * s, color, x, y, z + 0.25 * s, seg=6)


def plinth(m, w, d, color=STONE, h=0.08):
    m.box(w, d, h, color, 0, 0, 0)


# --- buildings --------------------------------------------------------------------------------------------
def city_hall(look):
    m = Model()
    plinth(m, 3.8, 3.8, STONE)
    m.box(0.6, 2.0, 0.06, STONE_DARK, 1.75, 0, 0.08)  # steps
    if look == 1:
        # A two-storey town hall with a clock gable over the door.
        m.box(2.6, 3.0, 1.5, CREAM, -0.2, 0, 0.08)
        m.gable(2.9, 3.3, 0.9, TERRACOTTA, -0.2, 0, 1.58, ridge="y")
        m.box(0.8, 1.0, 1.9, CREAM_DEEP, 1.1, 0, 0.08)
        m.gable(1.0, 1.2, 0.5, TERRACOTTA, 1.1, 0, 1.98, ridge="x")
        m.pipe(0.5, 0.06, WHITE, 1.6, 0, 1.68, "x", seg=12)
        m.box(0.02, 0.04, 0.18, NAVY, 1.64, 0, 1.62)
        door(m, 1.52, 0.5, 0.8)
        m.windows(("+x", 1.11), 2, 2.4, 0.55, (0.34, 0.45), GLASS, rows=1)
        m.windows(("-y", 1.51), 3, 2.0, 0.35, (0.34, 0.45), GLASS, rows=2, row_gap=0.6)
        m.windows(("+y", 1.51), 3, 2.0, 0.35, (0.34, 0.45), GLASS, rows=2, row_gap=0.6)
        flag(m, -0.2, 0, 2.45, RED, 0.8)
    elif look == 2:
        # Wings on both sides and a square clock tower with a teal spire.
        m.box(2.0, 3.4, 1.4, CREAM, -0.5, 0, 0.08)
        m.gable(2.2, 3.6, 0.8, TEAL, -0.5, 0, 1.48, ridge="y")
        m.box(1.0, 1.2, 2.8, CREAM_DEEP, 0.9, 0, 0.08)
        m.pyramid(1.2, 1.2, TEAL, 0.9, 0, 2.88, d=1.4)
        m.pipe(0.55, 0.06, WHITE, 1.43, 0, 2.45, "x", seg=12)
        m.box(0.02, 0.05, 0.2, NAVY, 1.47, 0, 2.4)
        door(m, 1.41, 0.5, 0.8)
        m.windows(("-y", 1.71), 3, 1.6, 0.4, (0.3, 0.45), GLASS, rows=2, row_gap=0.55)
        m.windows(("+y", 1.71), 3, 1.6, 0.4, (0.3, 0.45), GLASS, rows=2, row_gap=0.55)
        m.windows(("+x", 1.41), 1, 0.8, 1.2, (0.3, 0.5), GLASS, rows=2, row_gap=0.6)
        for y in (-1.3, 1.3):
            tree(m, 1.4, y, 0.08, 0.9)
    else:
        # A grand hall: columns under a pediment, side blocks and a golden dome.
        m.box(2.2, 3.6, 1.8, CREAM, -0.4, 0, 0.08)
        m.box(2.4, 3.8, 0.15, CREAM_DEEP, -0.4, 0, 1.88)
        m.cyl(1.6, 0.5, CREAM_DEEP, -0.4, 0, 2.03, seg=12)
        m.ball(1.5, GOLD, -0.4, 0, 2.53, seg=12, dz=1.3)
        m.cyl(0.12, 0.45, GOLD, -0.4, 0, 3.1, seg=6)
        for y in (-0.75, -0.25, 0.25, 0.75):
            m.cyl(0.18, 1.5, WHITE, 1.1, y, 0.08, seg=8)
        m.box(0.7, 2.0, 0.15, CREAM_DEEP, 1.0, 0, 1.58)
        m.gable(0.7, 2.1, 0.5, TERRACOTTA, 1.0, 0, 1.73, ridge="x")
        door(m, 0.71, 0.5, 0.9)
        m.windows(("-y", 1.81), 4, 1.8, 0.45, (0.26, 0.5), GLASS, rows=2, row_gap=0.65)
        m.windows(("+y", 1.81), 4, 1.8, 0.45, (0.26, 0.5), GLASS, rows=2, row_gap=0.65)
        flag(m, -1.3, 1.5, 1.88, RED, 0.9)
        flag(m, -1.3, -1.5, 1.88, BLUE, 0.9)
    return m


def house(look):
    m = Model()
    if look == 1:
        # A cottage: cream walls, a terracotta gable and a chimney.
        m.box(1.3, 1.2, 0.8, CREAM, 0, 0, 0)
        m.gable(1.5, 1.45, 0.6, TERRACOTTA, 0, 0, 0.8, ridge="x")
        chimney(m, -0.35, 0.3, 0.95, 0.5)
        door(m, 0.66, 0.3, 0.5)
        m.windows(("+y", 0.61), 2, 0.8, 0.3, (0.24, 0.24), GLASS)
        m.windows(("-y", 0.61), 2, 0.8, 0.3, (0.24, 0.24), GLASS)
        m.cone(0.32, 0.5, LEAF, 0.75, -0.7, 0, seg=5)  # a bush by the door
    elif look == 2:
        # Two storeys under a teal roof, with a porch.
        m.box(1.3, 1.3, 1.4, CREAM, -0.1, 0, 0)
        m.gable(1.5, 1.55, 0.6, TEAL, -0.1, 0, 1.4, ridge="y")
        m.box(0.35, 0.7, 0.06, WOOD_LIGHT, 0.72, 0, 0.55)
        m.box(0.06, 0.06, 0.55, WHITE, 0.85, 0.3, 0)
        m.box(0.06, 0.06, 0.55, WHITE, 0.85, -0.3, 0)
        door(m, 0.56, 0.3, 0.5)
        m.windows(("+x", 0.56), 2, 0.8, 0.85, (0.24, 0.28), GLASS)
        m.windows(("+y", 0.66), 2, 0.8, 0.85, (0.24, 0.26), GLASS)
        m.windows(("-y", 0.66), 2, 0.8, 0.85, (0.24, 0.26), GLASS)
        chimney(m, -0.45, -0.4, 1.5, 0.5)
    else:
        # A town house of three storeys with a mustard roof and a balcony.
        m.box(1.5, 1.5, 2.1, CREAM_DEEP, -0.1, 0, 0)
        m.box(1.6, 1.6, 0.1, CREAM, -0.1, 0, 2.1)
        m.pyramid(1.6, 0.7, MUSTARD, -0.1, 0, 2.2)
        m.box(0.3, 0.9, 0.06, WHITE, 0.8, 0, 0.95)
        m.box(0.04, 0.9, 0.22, WHITE, 0.94, 0, 1.0)
        door(m, 0.66, 0.34, 0.55)
        m.windows(("+x", 0.66), 2, 0.9, 1.05, (0.26, 0.34), GLASS, rows=2, row_gap=0.55)
        m.windows(("+y", 0.76), 2, 0.9, 0.3, (0.24, 0.3), GLASS, rows=3, row_gap=0.6)
        m.windows(("-y", 0.76), 2, 0.9, 0.3, (0.24, 0.3), GLASS, rows=3, row_gap=0.6)
        chimney(m, -0.55, 0.45, 2.3, 0.45)
    return m


def factory():
    # Sawtooth sheds, two striped chimneys and a loading door.
    m = Model()
    plinth(m, 1.9, 2.9, STONE_DARK, 0.05)
    m.box(1.5, 2.4, 0.9, "#C98B5A", -0.1, 0.1, 0.05)
    for i in range(3):
        m.ramp(1.5, 0.8, 0.45, STEEL, -0.1, -0.7 + i * 0.8, 0.95, "-y")
    m.box(0.06, 0.8, 0.6, STEEL_DARK, 0.66, 0.4, 0.05)
    m.windows(("+x", 0.66), 2, 0.9, 0.45, (0.3, 0.25), GLASS, )
    for y, h in ((-1.1, 2.0), (-0.55, 1.6)):
        m.cyl(0.3, h, "#C0503A", -0.55, y, 0.05, seg=8)
        m.cyl(0.32, 0.15, WHITE, -0.55, y, 0.05 + h * 0.6, seg=8)
        m.cyl(0.34, 0.1, BLACK, -0.55, y, 0.05 + h, seg=8)
    m.box(0.3, 0.3, 0.3, WOOD_LIGHT, 0.7, -1.1, 0.05)
    m.box(0.25, 0.25, 0.25, WOOD_LIGHT, 0.7, -0.8, 0.05)
    return m


def shrine():
    # A small temple of two tiers under curved teal roofs, a bell and a gate.
    m = Model()
    m.box(1.7, 1.7, 0.15, STONE, 0, 0, 0)
    m.box(1.0, 1.0, 0.6, "#C0503A", -0.15, 0, 0.15)
    m.pyramid(1.5, 0.35, TEAL, -0.15, 0, 0.75)
    m.box(0.7, 0.7, 0.4, "#C0503A", -0.15, 0, 1.05)
    m.pyramid(1.1, 0.35, TEAL, -0.15, 0, 1.45)
    m.cone(0.14, 0.4, GOLD, -0.15, 0, 1.75, seg=6)
    # The gate in front.
    for y in (-0.4, 0.4):
        m.cyl(0.1, 0.8, "#C0503A", 0.7, y, 0.15, seg=6)
    m.box(0.14, 1.1, 0.08, "#C0503A", 0.7, 0, 0.88)
    m.box(0.12, 0.95, 0.06, BLACK, 0.7, 0, 0.78)
    m.ball(0.16, GOLD, 0.35, 0, 0.55, seg=6)
    return m


def bank():
    # Columns, a pediment and a golden coin on top.
    m = Model()
    m.box(1.7, 1.7, 0.12, STONE, 0, 0, 0)
    m.box(1.1, 1.5, 1.0, CREAM_DEEP, -0.2, 0, 0.12)
    for y in (-0.55, -0.2, 0.2, 0.55):
        m.cyl(0.14, 0.9, WHITE, 0.55, y, 0.12, seg=6)
    m.box(1.6, 1.6, 0.12, WHITE, 0, 0, 1.02)
    m.gable(1.6, 1.6, 0.4, TEAL, 0, 0, 1.14, ridge="x")
    m.box(0.06, 0.5, 0.12, NAVY, 0.56, 0, 0.84)
    m.pipe(0.6, 0.1, GOLD, 0.2, 0, 1.85, "x", seg=12)
    m.box(0.02, 0.12, 0.3, "#E0AE2E", 0.26, 0, 1.7)
    door(m, 0.36, 0.36, 0.6, NAVY)
    return m


def supply_depot():
    # A barn-roofed warehouse with crates and barrels outside.
    m = Model()
    m.box(1.2, 1.6, 0.8, "#7C9A5E", -0.25, 0, 0)
    m.gable(1.35, 1.7, 0.45, STEEL, -0.25, 0, 0.8, ridge="y")
    m.box(0.06, 0.7, 0.6, WOOD, 0.37, 0, 0)
    m.box(0.07, 0.08, 0.6, WHITE, 0.38, 0, 0, spin=0)
    for x, y, s in ((0.7, -0.55, 0.35), (0.7, -0.15, 0.3), (0.7, -0.35, 0.25)):
        m.box(s, s, s, WOOD_LIGHT, x, y, 0 if s > 0.26 else 0.35)
    for y in (0.4, 0.65):
        m.cyl(0.25, 0.35, "#5E7FA8", 0.72, y, 0, seg=8)
    return m


def monument():
    # An obelisk on a stepped plinth with a star on top.
    m = Model()
    m.box(1.6, 1.6, 0.15, STONE, 0, 0, 0)
    m.box(1.1, 1.1, 0.2, STONE_DARK, 0, 0, 0.15)
    m.box(0.5, 0.5, 1.8, WHITE, 0, 0, 0.35)
    m.cone(0.7, 0.4, WHITE, 0, 0, 2.15, seg=4, spin=45)
    m.ball(0.3, GOLD, 0, 0, 2.65, seg=6)
    for x, y in ((0.65, 0.65), (0.65, -0.65), (-0.65, 0.65), (-0.65, -0.65)):
        m.ball(0.3, LEAF_LIGHT, x, y, 0.25, seg=6)
    return m


def police_station():
    # Blue and white, with a siren on the roof.
    m = Model()
    m.box(1.5, 1.6, 1.0, WHITE, -0.1, 0, 0)
    m.box(1.55, 1.65, 0.15, BLUE, -0.1, 0, 0.6)
    m.box(1.6, 1.7, 0.08, NAVY, -0.1, 0, 1.0)
    m.box(0.3, 0.2, 0.12, RED, -0.1, -0.15, 1.08)
    m.box(0.3, 0.2, 0.12, BLUE, -0.1, 0.15, 1.08)
    door(m, 0.66, 0.4, 0.55, NAVY)
    m.box(0.05, 0.6, 0.2, NAVY, 0.66, 0, 0.75)
    m.windows(("+y", 0.81), 2, 1.0, 0.25, (0.3, 0.25), GLASS)
    m.windows(("-y", 0.81), 2, 1.0, 0.25, (0.3, 0.25), GLASS)
    m.cyl(0.1, 0.6, STEEL, 0.8, 0.7, 0, seg=6)
    m.ball(0.18, BLUE, 0.8, 0.7, 0.65, seg=6)
    return m


def military_base():
    # A walled camp: a green bunker, a watch tower, a radar dish and a flag.
    m = Model()
    m.box(2.9, 2.9, 0.06, "#A8A078", 0, 0, 0)
    for side in (-1, 1):
        m.box(2.9, 0.15, 0.4, STONE_DARK, 0, side * 1.37, 0)
        m.box(0.15, 2.9, 0.4, STONE_DARK, side * 1.37, 0, 0)
    m.box(1.4, 1.2, 0.6, "#6B7F4A", -0.4, 0.3, 0.06)
    m.cyl(1.3, 0.6, "#5C6E3F", -0.4, 0.3, 0.5, seg=10, dy=1.2)
    m.box(0.5, 0.5, 1.3, WOOD, 0.7, -0.8, 0.06)
    m.box(0.7, 0.7, 0.08, WOOD_LIGHT, 0.7, -0.8, 1.36)
    m.pyramid(0.7, 0.3, "#6B7F4A", 0.7, -0.8, 1.44)
    m.cyl(0.08, 0.5, STEEL, -0.8, -0.8, 0.06, seg=5)
    m.cone(0.7, 0.25, WHITE, -0.8, -0.8, 0.5, seg=10)
    flag(m, 0.9, 0.9, 0.06, RED, 1.3)
    m.box(0.06, 0.8, 0.05, MUSTARD, 1.39, 0, 0.4)
    return m


def fire_station():
    # A red station with two big doors and a hose tower.
    m = Model()
    m.box(1.3, 1.6, 1.0, RED, -0.15, 0, 0)
    m.box(1.4, 1.7, 0.12, WHITE, -0.15, 0, 1.0)
    for y in (-0.38, 0.38):
        m.box(0.06, 0.6, 0.7, WHITE, 0.51, y, 0)
        m.box(0.07, 0.5, 0.06, STEEL, 0.52, y, 0.25)
    m.box(0.5, 0.5, 1.8, RED, -0.55, 0.5, 0)
    m.pyramid(0.6, 0.3, NAVY, -0.55, 0.5, 1.8)
    m.pipe(0.22, 0.06, GOLD, 0.53, 0, 0.86, "x", seg=8)
    m.cyl(0.22, 0.5, RED, 0.85, -0.7, 0, seg=6)
    return m


def power_coal():
    m = Model()
    m.box(0.8, 0.7, 0.5, "#7A6A5C", 0.05, 0, 0)
    m.cyl(0.22, 1.2, "#5A4F48", -0.2, 0.2, 0, seg=8)
    m.cyl(0.26, 0.08, MUSTARD, -0.2, 0.2, 1.0, seg=8)
    m.box(0.3, 0.3, 0.15, BLACK, 0.25, -0.3, 0)
    return m


def power_oil():
    m = Model()
    m.box(0.85, 0.85, 0.06, STONE_DARK, 0, 0, 0)
    for x, y in ((-0.25, -0.25), (0.25, -0.25), (0, 0.25)):
        m.cyl(0.06, 1.1, STEEL_DARK, x * 0.7, y * 0.7, 0.06, seg=4)
    m.cone(0.5, 1.2, STEEL, 0, 0, 0.06, seg=3)
    m.cyl(0.35, 0.35, ORANGE, 0.2, -0.25, 0.06, seg=8)
    m.ball(0.18, BLACK, 0, 0, 1.25, seg=6)
    return m


def power_solar():
    m = Model()
    m.box(0.9, 0.9, 0.05, STONE, 0, 0, 0)
    for y in (-0.22, 0.22):
        m.box(0.06, 0.06, 0.3, STEEL, 0, y, 0.05)
        m.box(0.8, 0.38, 0.04, GLASS_DARK, 0, y, 0.35, spin=0)
        m.box(0.82, 0.04, 0.05, WHITE, 0, y, 0.34)
    return m


def power_nuclear():
    m = Model()
    m.box(0.9, 0.9, 0.05, STONE, 0, 0, 0)
    m.cyl(0.75, 0.9, "#E8E4D8", -0.05, 0, 0.05, seg=12)
    m.cyl(0.62, 0.25, "#D6D1C2", -0.05, 0, 0.75, seg=12)
    m.box(0.1, 0.5, 0.12, MUSTARD, 0.33, 0, 0.35)
    return m


def power_fusion():
    # A reactor dome between two pylons with glowing rings.
    m = Model()
    m.box(1.9, 3.8, 0.1, STONE, 0, 0, 0)
    m.box(1.3, 2.0, 0.6, STEEL, -0.1, 0, 0.1)
    m.ball(1.3, "#DDE6F0", -0.1, 0, 0.7, seg=12, dz=1.2)
    m.cyl(1.35, 0.1, "#5CE0E6", -0.1, 0, 0.95, seg=12)
    for y in (-1.45, 1.45):
        m.cyl(0.5, 1.3, STEEL_DARK, -0.1, y, 0.1, seg=8)
        m.cyl(0.6, 0.12, "#5CE0E6", -0.1, y, 1.1, seg=8)
        m.cone(0.5, 0.4, STEEL, -0.1, y, 1.4, seg=8)
    m.box(0.06, 0.5, 0.4, NAVY, 0.56, 0, 0.1)
    return m


def water_tower():
    m = Model()
    for x, y in ((-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25)):
        m.box(0.07, 0.07, 1.0, STEEL_DARK, x, y, 0)
    m.cyl(0.8, 0.6, BLUE, 0, 0, 1.0, seg=10)
    m.cone(0.85, 0.3, WHITE, 0, 0, 1.6, seg=10)
    m.box(0.62, 0.05, 0.05, STEEL_DARK, 0, -0.25, 0.5)
    return m


def water_pump():
    m = Model()
    m.box(0.6, 0.6, 0.5, "#D5E8F0", -0.1, -0.05, 0)
    m.gable(0.7, 0.7, 0.25, BLUE, -0.1, -0.05, 0.5, ridge="x")
    m.pipe(0.16, 0.7, BLUE, 0.1, 0.3, 0.15, "x")
    m.cyl(0.28, 0.3, STEEL, 0.32, 0.3, 0, seg=8)
    m.cyl(0.24, 0.1, "#2C6FB0", 0.32, 0.3, 0.3, seg=8)
    return m


def water_pump_large():
    # A big round reservoir beside a pump hall, joined by blue pipes.
    m = Model()
    m.box(1.9, 2.9, 0.06, STONE, 0, 0, 0)
    m.cyl(1.4, 1.0, "#D5E8F0", -0.1, -0.65, 0.06, seg=12)
    m.cyl(1.5, 0.1, BLUE, -0.1, -0.65, 1.06, seg=12)
    m.cone(1.3, 0.3, "#5FA8D8", -0.1, -0.65, 1.16, seg=12)
    m.box(1.1, 1.0, 0.7, WHITE, 0, 0.85, 0.06)
    m.gable(1.2, 1.1, 0.35, BLUE, 0, 0.85, 0.76, ridge="x")
    m.pipe(0.18, 0.9, BLUE, 0.3, 0.2, 0.3, "y")
    m.pipe(0.18, 0.9, BLUE, -0.4, 0.2, 0.5, "y")
    m.box(0.06, 0.4, 0.5, NAVY, 0.56, 0.85, 0.06)
    return m


def hospital():
    # A white block with a red cross and a helipad on the roof.
    m = Model()
    m.box(2.9, 2.9, 0.08, STONE, 0, 0, 0)
    m.box(2.0, 2.4, 1.3, WHITE, -0.3, 0, 0.08)
    m.box(0.8, 1.2, 0.8, "#E6F2F2", 1.0, 0, 0.08)
    m.box(0.06, 0.7, 0.5, GLASS, 1.41, 0, 0.08)
    m.box(0.06, 0.16, 0.5, RED, 1.42, 0, 0.6)
    m.box(0.06, 0.5, 0.16, RED, 1.42, 0, 0.77)
    m.cyl(1.4, 0.05, "#5B6170", -0.3, 0, 1.38, seg=12)
    m.box(0.15, 0.7, 0.02, WHITE, -0.5, 0, 1.43)
    m.box(0.15, 0.7, 0.02, WHITE, -0.1, 0, 1.43)
    m.box(0.4, 0.15, 0.02, WHITE, -0.3, 0, 1.43)
    m.windows(("-y", 1.21), 4, 1.7, 0.3, (0.26, 0.3), GLASS, rows=2, row_gap=0.5)
    m.windows(("+y", 1.21), 4, 1.7, 0.3, (0.26, 0.3), GLASS, rows=2, row_gap=0.5)
    m.box(0.06, 0.3, 0.3, RED, 0.71, 0.8, 0.8)
    return m


def university():
    # A brick hall with a clock tower.
    m = Model()
    m.box(1.9, 3.8, 0.08, STONE, 0, 0, 0)
    m.box(1.3, 3.3, 1.1, "#B5533C", -0.2, 0, 0.08)
    m.gable(1.5, 3.5, 0.5, NAVY, -0.2, 0, 1.18, ridge="y")
    m.box(0.8, 0.8, 2.3, "#B5533C", 0.3, 0, 0.08)
    m.box(0.9, 0.9, 0.1, CREAM, 0.3, 0, 2.38)
    m.pyramid(0.9, 0.6, NAVY, 0.3, 0, 2.48)
    m.pipe(0.45, 0.05, WHITE, 0.72, 0, 2.0, "x", seg=12)
    m.box(0.02, 0.04, 0.16, NAVY, 0.75, 0, 1.95)
    door(m, 0.71, 0.4, 0.6, WOOD)
    m.windows(("+x", 0.46), 4, 3.0, 0.35, (0.22, 0.45), CREAM, rows=1)
    m.windows(("-x", 0.86), 5, 3.0, 0.35, (0.22, 0.45), GLASS)
    return m


def trade_school():
    # A workshop with a big gear sign and a shed roof.
    m = Model()
    m.box(1.9, 2.9, 0.06, STONE, 0, 0, 0)
    m.box(1.3, 2.3, 0.9, "#E0A96D", -0.15, 0, 0.06)
    m.ramp(1.45, 2.45, 0.4, TERRACOTTA, -0.15, 0, 0.96, "+x")
    m.pipe(0.7, 0.1, STEEL, 0.56, 0.5, 0.85, "x", seg=8)
    m.pipe(0.3, 0.12, STEEL_DARK, 0.56, 0.5, 0.85, "x", seg=8)
    m.box(0.06, 0.8, 0.55, STEEL_DARK, 0.52, -0.5, 0.06)
    m.windows(("+y", 1.16), 3, 1.0, 0.35, (0.25, 0.3), GLASS)
    m.box(0.4, 0.4, 0.25, WOOD_LIGHT, 0.75, -1.1, 0.06)
    return m


def retail():
    # A corner shop with a striped awning.
    m = Model()
    m.box(0.75, 0.8, 0.65, CREAM, -0.08, 0, 0)
    m.box(0.85, 0.9, 0.08, TEAL, -0.08, 0, 0.65)
    m.box(0.05, 0.55, 0.35, GLASS, 0.3, 0, 0.08)
    for i in range(4):
        m.ramp(0.2, 0.2, 0.12, RED if i % 2 == 0 else WHITE, 0.4, -0.3 + i * 0.2, 0.45, "+x")
    m.box(0.04, 0.5, 0.15, TEAL, 0.31, 0, 0.75)
    return m


def food():
    # A café with a giant doughnut on the roof and a parasol.
    m = Model()
    m.box(0.7, 0.75, 0.55, "#FFD8B0", -0.1, 0, 0)
    m.box(0.8, 0.85, 0.07, WOOD, -0.1, 0, 0.55)
    m.pipe(0.5, 0.16, PINK, -0.1, 0, 0.92, "x", seg=10)
    m.pipe(0.2, 0.17, "#FFD8B0", -0.1, 0, 0.92, "x", seg=8)
    m.box(0.05, 0.4, 0.3, GLASS, 0.26, 0, 0.08)
    m.cyl(0.03, 0.5, WHITE, 0.28, 0.25, 0, seg=4)
    m.cone(0.4, 0.15, RED, 0.28, 0.25, 0.45, seg=8)
    return m


def creative():
    # A studio of skewed colourful blocks with a paint palette sign.
    m = Model()
    m.box(1.7, 1.7, 0.06, STONE, 0, 0, 0)
    m.box(1.0, 1.2, 0.9, WHITE, -0.2, -0.1, 0.06)
    m.box(0.7, 0.7, 0.6, PURPLE, -0.3, -0.2, 0.96, spin=15)
    m.box(0.5, 0.5, 0.45, MUSTARD, 0.1, 0.3, 0.96, spin=-20)
    m.box(0.35, 0.35, 0.35, TEAL, -0.35, 0.45, 0.96, spin=30)
    m.pipe(0.6, 0.06, CREAM_DEEP, 0.45, -0.5, 0.85, "x", seg=10)
    for i, c in enumerate((RED, BLUE, MUSTARD, LEAF)):
        a = i * 1.4
        m.pipe(0.12, 0.04, c, 0.49, -0.5 + 0.17 * math.cos(a), 0.85 + 0.17 * math.sin(a), "x", seg=6)
    m.cyl(0.06, 0.6, WOOD, 0.42, -0.5, 0, seg=4)
    door(m, 0.31, 0.3, 0.5, TEAL, y=0.2)
    return m


def entertainment():
    # A striped circus tent with pennants.
    m = Model()
    m.box(2.9, 2.9, 0.05, "#E8D8B0", 0, 0, 0)
    m.cyl(2.2, 0.9, RED, 0, 0, 0.05, seg=12)
    for i in range(6):
        a = math.radians(i * 60 + 15)
        m.box(0.12, 0.2, 0.9, WHITE, 1.05 * math.cos(a), 1.05 * math.sin(a), 0.05, spin=i * 60 + 15)
    m.cone(2.5, 1.3, RED, 0, 0, 0.95, seg=12)
    m.cone(1.3, 0.68, WHITE, 0, 0, 1.57, seg=12)
    m.cyl(0.06, 0.5, STEEL, 0, 0, 2.2, seg=4)
    m.box(0.02, 0.3, 0.18, MUSTARD, 0, 0.15, 2.5)
    m.box(0.06, 0.6, 0.6, MUSTARD, 1.1, 0, 0.05)
    return m


def business():
    # A glass office tower on a podium.
    m = Model()
    m.box(2.9, 2.9, 0.08, STONE, 0, 0, 0)
    m.box(2.4, 2.4, 0.6, CREAM_DEEP, 0, 0, 0.08)
    m.box(1.6, 1.6, 3.2, GLASS_DARK, -0.2, 0, 0.68)
    for k in range(6):
        m.box(1.64, 1.64, 0.06, WHITE, -0.2, 0, 0.9 + k * 0.5)
    m.box(1.0, 1.0, 0.4, STEEL, -0.2, 0, 3.88)
    m.cyl(0.05, 0.6, STEEL_DARK, -0.2, 0, 4.28, seg=4)
    m.box(0.06, 0.8, 0.45, GLASS, 1.21, 0, 0.08)
    return m


def complex_building():
    # A shopping centre: three blocks of different heights, a glass atrium and a sign.
    m = Model()
    m.box(2.9, 2.9, 0.08, STONE, 0, 0, 0)
    m.box(2.6, 1.2, 1.0, "#F4C9A0", 0, -0.75, 0.08)
    m.box(1.2, 1.3, 1.7, TEAL, -0.7, 0.65, 0.08)
    m.box(1.2, 1.3, 1.3, MUSTARD, 0.65, 0.65, 0.08)
    m.ball(1.0, GLASS, 0.1, -0.75, 1.08, seg=10, dz=0.7)
    m.box(0.06, 1.6, 0.3, RED, 1.31, -0.75, 0.7)
    m.box(0.06, 1.4, 0.45, GLASS, 1.31, -0.75, 0.08)
    m.windows(("+x", 1.26), 2, 1.0, 0.5, (0.3, 0.3), GLASS_DARK, rows=2, row_gap=0.4)
    return m


def monster_dorm():
    # A long barracks with a round roof, a paw sign and a fenced yard.
    m = Model()
    m.box(3.8, 3.8, 0.06, "#C8B88A", 0, 0, 0)
    m.box(2.0, 3.0, 0.8, CREAM, -0.6, 0, 0.06)
    m.pipe(1.9, 3.1, TERRACOTTA, -0.6, 0, 0.96, "y", seg=10)
    m.box(2.1, 3.2, 0.2, CREAM, -0.6, 0, 0.06)
    door(m, 0.41, 0.6, 0.6, WOOD)
    m.pipe(0.55, 0.06, MUSTARD, 0.43, 0, 1.2, "x", seg=10)
    m.ball(0.2, WOOD, 0.47, 0, 1.14, seg=6)
    for dy in (-0.14, 0.0, 0.14):
        m.ball(0.09, WOOD, 0.47, dy, 1.32 - abs(dy) * 0.4, seg=5)
    for y in (-1.1, 1.1):
        m.windows(("+x", 0.41), 1, 0.3, 0.3, (0.4, 0.3), GLASS)
        m.box(0.05, 0.4, 0.3, GLASS, 0.41, y, 0.3)
    for i in range(7):
        m.cyl(0.07, 0.35, WOOD_LIGHT, 1.75, -1.5 + i * 0.5, 0.06, seg=4)
    m.box(0.05, 3.1, 0.06, WOOD_LIGHT, 1.75, 0, 0.3)
    m.ball(0.5, "#8FD0F0", 1.05, 1.1, 0.3, seg=8)
    m.ball(0.2, WHITE, 1.15, 1.05, 0.5, seg=6)
    return m


def monster_booth():
    # A small arena: a ring of stands, a sand floor and a guard tower with a banner.
    m = Model()
    m.box(3.8, 3.8, 0.06, STONE, 0, 0, 0)
    m.cyl(3.4, 0.5, STONE_DARK, 0, 0, 0.06, seg=12)
    m.cyl(2.6, 0.52, SAND, 0, 0, 0.06, seg=12)
    for i in range(8):
        a = math.radians(i * 45)
        m.box(0.25, 0.25, 0.8, CREAM, 1.55 * math.cos(a), 1.55 * math.sin(a), 0.06)
        m.cone(0.35, 0.25, RED if i % 2 else BLUE, 1.55 * math.cos(a), 1.55 * math.sin(a), 0.86, seg=4)
    m.cyl(0.6, 1.6, CREAM, -1.2, -1.2, 0.06, seg=8)
    m.cone(0.8, 0.5, RED, -1.2, -1.2, 1.66, seg=8)
    m.box(0.04, 0.5, 0.6, RED, 1.3, 0, 0.4)
    m.ball(0.4, MUSTARD, 0, 0, 0.75, seg=8)
    return m


def rune_research_lab():
    # An observatory: a stone tower, a dome with a telescope and floating rune stones.
    m = Model()
    m.box(3.8, 3.8, 0.06, STONE, 0, 0, 0)
    m.box(2.2, 2.2, 0.9, "#CFC6E6", -0.4, 0, 0.06)
    m.cyl(1.8, 1.0, "#B9AEDB", -0.4, 0, 0.96, seg=12)
    m.ball(1.8, NAVY, -0.4, 0, 1.96, seg=12, dz=1.6)
    m.pipe(0.25, 1.1, STEEL, 0.25, 0, 2.45, "x", seg=8)
    for i in range(4):
        a = math.radians(i * 90 + 45)
        x, y = 1.25 * math.cos(a) + 0.3, 1.25 * math.sin(a)
        m.box(0.3, 0.2, 0.6, STONE_DARK, x, y, 0.06, spin=i * 90 + 45)
        m.cone(0.3, 0.5, PURPLE, x, y, 0.9, seg=4)
    door(m, 0.71, 0.5, 0.6, PURPLE)
    m.ball(0.35, "#D9B8FF", 1.2, 0, 1.5, seg=6)
    return m


def guild():
    # A timbered hall with two tall banners.
    m = Model()
    m.box(1.7, 1.7, 0.06, STONE, 0, 0, 0)
    m.box(1.2, 1.4, 0.9, CREAM, -0.15, 0, 0.06)
    for y in (-0.7, -0.23, 0.23, 0.7):
        m.box(0.06, 0.06, 0.9, WOOD, 0.46, y, 0.06)
    m.gable(1.35, 1.55, 0.6, "#6B4E9B", -0.15, 0, 0.96, ridge="x")
    door(m, 0.46, 0.3, 0.55, WOOD)
    for y, c in ((-0.5, RED), (0.5, BLUE)):
        m.cyl(0.05, 1.6, WOOD, 0.7, y, 0.06, seg=4)
        m.box(0.03, 0.3, 0.5, c, 0.7, y, 1.1)
        m.ball(0.1, GOLD, 0.7, y, 1.72, seg=5)
    return m


LAB_LOOKS = {
    # class lab: (wall colour, roof colour, emblem)
    "attacker": ("#F3D1C8", RED, "sword"),
    "ranger": ("#D6EBC8", LEAF, "target"),
    "mage": ("#DCCFF0", PURPLE, "hat"),
    "support": ("#F9D7E3", PINK, "heart"),
    "tank": ("#D7DDE3", STEEL_DARK, "shield"),
    "assassin": ("#CCCAD6", "#3D3650", "dagger"),
}


def class_lab(kind):
    # One training lab a monster class: a hall with its gable to the front, a round tower, the class's colours
    # and its emblem, large, on a plinth by the door.
    wall, roof, emblem = LAB_LOOKS[kind]
    m = Model()
    m.box(2.9, 2.9, 0.06, STONE, 0, 0, 0)
    m.box(2.0, 1.6, 1.0, wall, -0.4, -0.45, 0.06)
    m.gable(2.2, 1.8, 0.7, roof, -0.4, -0.45, 1.06, ridge="x")
    m.cyl(0.9, 1.7, wall, -0.75, 0.85, 0.06, seg=10)
    m.cone(1.1, 0.8, roof, -0.75, 0.85, 1.76, seg=10)
    door(m, 0.61, 0.5, 0.65, roof, y=-0.45)
    m.windows(("+x", 0.61), 2, 1.1, 0.75, (0.22, 0.2), GLASS)
    m.windows(("-y", 1.26), 3, 1.5, 0.4, (0.28, 0.35), GLASS)
    m.box(0.6, 0.6, 0.4, STONE_DARK, 0.75, 0.75, 0.06)
    ex, ey, ez = 0.75, 0.75, 0.46
    if emblem == "sword":
        m.box(0.12, 0.14, 1.5, STEEL, ex, ey, ez + 0.4)
        m.cone(0.2, 0.25, STEEL, ex, ey, ez + 1.9, seg=4, spin=45)
        m.box(0.14, 0.7, 0.12, GOLD, ex, ey, ez + 0.4)
        m.box(0.14, 0.14, 0.4, WOOD, ex, ey, ez)
    elif emblem == "target":
        for d, c in ((1.2, WHITE), (0.85, RED), (0.5, WHITE), (0.2, RED)):
            m.pipe(d, 0.08 + (1.2 - d) * 0.1, c, ex, ey, ez + 0.65, "x", seg=12)
        m.pipe(0.05, 0.9, WOOD, ex + 0.3, ey, ez + 0.65, "x", seg=4)
        m.box(0.04, 0.2, 0.14, RED, ex + 0.72, ey, ez + 0.58)
    elif emblem == "hat":
        m.cyl(1.0, 0.08, PURPLE, ex, ey, ez, seg=10)
        m.cone(0.65, 1.3, PURPLE, ex, ey, ez + 0.08, seg=8)
        m.cyl(0.62, 0.12, GOLD, ex, ey, ez + 0.2, seg=8)
        m.ball(0.2, GOLD, ex, ey, ez + 1.38, seg=6)
    elif emblem == "heart":
        m.ball(0.5, PINK, ex, ey - 0.17, ez + 0.75, seg=8)
        m.ball(0.5, PINK, ex, ey + 0.17, ez + 0.75, seg=8)
        m.cone(0.72, 0.62, PINK, ex, ey, ez + 0.1, seg=8, dy=0.86, down=True)
        m.box(0.06, 0.12, 0.35, WHITE, ex + 0.26, ey, ez + 0.62)
        m.box(0.06, 0.35, 0.12, WHITE, ex + 0.26, ey, ez + 0.73)
    elif emblem == "shield":
        m.box(0.16, 0.9, 0.8, STEEL, ex, ey, ez + 0.45)
        m.cone(0.9, 0.4, STEEL, ex, ey, ez + 0.05, seg=4, dy=0.16, spin=0, down=True)
        m.box(0.18, 0.18, 0.7, GOLD, ex, ey, ez + 0.5)
        m.box(0.18, 0.65, 0.16, GOLD, ex, ey, ez + 0.85)
    else:  # dagger
        m.cone(0.2, 1.2, "#C8CCD8", ex, ey, ez + 0.45, seg=4)
        m.box(0.14, 0.5, 0.08, "#3D3650", ex, ey, ez + 0.38)
        m.box(0.12, 0.12, 0.38, "#3D3650", ex, ey, ez)
        m.ball(0.18, PURPLE, ex, ey, ez + 0.08, seg=5)
    return m


def gem_factory():
    # A workshop crowned with a big faceted gem.
    m = Model()
    m.box(1.9, 2.9, 0.06, STONE, 0, 0, 0)
    m.box(1.3, 2.2, 0.9, "#E8E0F0", -0.15, 0, 0.06)
    m.box(1.4, 2.3, 0.1, PURPLE, -0.15, 0, 0.96)
    m.cyl(0.5, 0.25, STEEL, -0.15, 0.3, 1.06, seg=8)
    m.cone(0.9, 0.55, "#5CD6C9", -0.15, 0.3, 1.2, seg=6, down=True)
    m.cyl(0.9, 0.12, "#8FF0E4", -0.15, 0.3, 1.75, seg=6)
    m.cone(0.9, 0.25, "#B8FFF6", -0.15, 0.3, 1.87, seg=6)
    m.cyl(0.2, 1.4, STEEL_DARK, -0.5, -0.8, 0.06, seg=6)
    door(m, 0.51, 0.5, 0.6, PURPLE)
    for y, c in ((-0.9, RED), (-0.6, "#5CD6C9"), (-0.3, GOLD)):
        m.cone(0.18, 0.25, c, 0.75, y, 0.06, seg=5)
    return m


def construction_company():
    # A site office with a yellow crane.
    m = Model()
    m.box(1.7, 1.7, 0.05, "#C8B88A", 0, 0, 0)
    m.box(0.8, 1.2, 0.6, MUSTARD, 0.2, 0.15, 0.05)
    m.box(0.85, 1.25, 0.06, STEEL_DARK, 0.2, 0.15, 0.65)
    m.windows(("+x", 0.61), 2, 0.8, 0.3, (0.25, 0.2), GLASS)
    m.box(0.15, 0.15, 2.0, ORANGE, -0.6, -0.6, 0.05)
    m.box(0.15, 1.7, 0.12, ORANGE, -0.6, 0.0, 2.05)
    m.box(0.3, 0.3, 0.25, STEEL_DARK, -0.6, -0.75, 1.85)
    m.box(0.02, 0.02, 0.8, BLACK, -0.6, 0.7, 1.25)
    m.box(0.2, 0.2, 0.15, STEEL, -0.6, 0.7, 1.1)
    m.box(0.5, 0.3, 0.3, "#B0744A", 0.5, -0.6, 0.05)
    m.cone(0.3, 0.35, ORANGE, -0.1, -0.55, 0.05, seg=5)
    return m


def collection(kind):
    m = Model()
    m.cyl(0.9, 0.06, STONE, 0, 0, 0, seg=10)
    if kind == "gold":
        for i, (x, y, n) in enumerate(((0.0, 0.0, 5), (0.22, 0.15, 3), (-0.2, 0.18, 2), (0.1, -0.25, 4))):
            for k in range(n):
                m.cyl(0.3, 0.07, GOLD if k % 2 == 0 else "#E0AE2E", x, y, 0.06 + k * 0.07, seg=10)
    elif kind == "supply":
        m.box(0.5, 0.5, 0.45, WOOD_LIGHT, -0.05, 0, 0.06)
        m.box(0.52, 0.1, 0.47, WOOD, -0.05, 0, 0.06)
        m.box(0.35, 0.35, 0.3, WOOD_LIGHT, 0.1, 0.05, 0.51)
        m.cyl(0.2, 0.3, "#5E7FA8", 0.3, -0.25, 0.06, seg=8)
    else:
        m.cone(0.6, 0.2, PINK, 0, 0, 0.06, seg=8)
        m.cyl(0.16, 0.45, CREAM, 0, 0, 0.2, seg=8)
        m.cone(0.12, 0.18, ORANGE, 0, 0, 0.65, seg=6)
    return m


def turret(kind):
    # Defences: a round base and what each fires with.
    m = Model()
    m.cyl(0.85, 0.25, STONE_DARK, 0, 0, 0, seg=10)
    m.cyl(0.65, 0.2, STEEL, 0, 0, 0.25, seg=10)
    if kind == "machine_gun":
        m.box(0.35, 0.35, 0.25, STEEL_DARK, 0, 0, 0.45)
        for y in (-0.08, 0.08):
            m.pipe(0.08, 0.45, BLACK, 0.3, y, 0.58, "x")
    elif kind == "mortar":
        m.cyl(0.35, 0.5, STEEL_DARK, 0.05, 0, 0.45, seg=8)
        m.cyl(0.4, 0.06, BLACK, 0.05, 0, 0.93, seg=8)
    elif kind == "rail_gun":
        m.box(0.4, 0.3, 0.2, NAVY, 0, 0, 0.45)
        for y in (-0.1, 0.1):
            m.box(0.7, 0.05, 0.08, "#5CE0E6", 0.12, y, 0.6)
    elif kind == "missile_launch":
        m.box(0.45, 0.5, 0.35, "#6B7F4A", 0, 0, 0.45)
        for y in (-0.13, 0.13):
            m.pipe(0.16, 0.5, WHITE, 0.1, y, 0.88, "x")
            m.cone(0.16, 0.15, RED, 0.42, y, 0.8, seg=6)
    else:  # tesla tower
        m.cyl(0.2, 0.9, STEEL_DARK, 0, 0, 0.45, seg=6)
        for k in range(3):
            m.cyl(0.4 - k * 0.08, 0.05, "#C89B3C", 0, 0, 0.6 + k * 0.22, seg=8)
        m.ball(0.3, "#8FE8FF", 0, 0, 1.45, seg=8)
    return m


def trap(kind):
    # Traps lie flat on their cell.
    m = Model()
    m.box(0.8, 0.8, 0.05, "#A89C80", 0, 0, 0)
    if kind == "net":
        for k in range(-2, 3):
            m.box(0.7, 0.04, 0.06, WHITE, 0, k * 0.15, 0.05)
            m.box(0.04, 0.7, 0.06, WHITE, k * 0.15, 0, 0.05)
    elif kind == "shock":
        m.box(0.5, 0.5, 0.06, STEEL, 0, 0, 0.05)
        m.box(0.1, 0.35, 0.04, MUSTARD, 0, 0, 0.11, spin=30)
        m.box(0.1, 0.35, 0.04, MUSTARD, 0.05, 0, 0.11, spin=-30)
    elif kind == "bomb":
        m.ball(0.4, BLACK, 0, 0, 0.25, seg=8)
        m.cyl(0.06, 0.15, WOOD_LIGHT, 0, 0, 0.42, seg=4)
        m.ball(0.08, ORANGE, 0, 0, 0.6, seg=4)
    elif kind == "wall":
        m.box(0.25, 0.7, 0.4, STONE, 0, 0, 0.05)
        m.box(0.3, 0.75, 0.08, STONE_DARK, 0, 0, 0.45)
    elif kind == "poison":
        m.cyl(0.65, 0.04, "#7B3FA0", 0, 0, 0.05, seg=10)
        for x, y in ((0.1, 0.1), (-0.15, 0.05), (0.05, -0.15)):
            m.ball(0.16, "#C8F060", x, y, 0.12, seg=5)
    else:  # portal
        m.cyl(0.65, 0.05, PURPLE, 0, 0, 0.05, seg=12)
        m.cyl(0.45, 0.06, "#D9B8FF", 0, 0, 0.05, seg=12)
    return m


# Each building's model names, as the building tables list them: the hall and the house have three looks.
BUILDINGS = {
    **{f"bld_city_hall_{k}": (lambda k=k: city_hall(k)) for k in (1, 2, 3)},
    **{f"bld_house_{k}": (lambda k=k: house(k)) for k in (1, 2, 3)},
    "bld_factory": factory,
    "bld_shrine": shrine,
    "bld_bank": bank,
    "bld_supply_depot": supply_depot,
    "bld_monument": monument,
    "bld_police_station": police_station,
    "bld_military_base": military_base,
    "bld_fire_station": fire_station,
    "bld_power_plant_coal": power_coal,
    "bld_power_plant_oil": power_oil,
    "bld_power_plant_solar": power_solar,
    "bld_power_plant_nuclear": power_nuclear,
    "bld_power_plant_fusion": power_fusion,
    "bld_water_tower": water_tower,
    "bld_water_pump_station": water_pump,
    "bld_water_pump_station_large": water_pump_large,
    "bld_hospital": hospital,
    "bld_university": university,
    "bld_trade_school": trade_school,
    "bld_retail": retail,
    "bld_food": food,
    "bld_creative": creative,
    "bld_entertainment": entertainment,
    "bld_business": business,
    "bld_complex": complex_building,
    "bld_monster_dorm": monster_dorm,
    "bld_monster_booth": monster_booth,
    "bld_rune_research_lab": rune_research_lab,
    "bld_guild": guild,
    **{f"bld_{k}_lab": (lambda k=k: class_lab(k)) for k in LAB_LOOKS},
    "bld_gem_factory": gem_factory,
    "bld_construction_company": construction_company,
    **{f"bld_collection_{k}": (lambda k=k: collection(k)) for k in ("gold", "supply", "faith")},
    **{f"bld_{k}": (lambda k=k: turret(k)) for k in ("machine_gun", "mortar", "rail_gun", "missile_launch",
                                                      "tesla_tower")},
    **{f"bld_trap_{k}": (lambda k=k: trap(k)) for k in ("net", "shock", "bomb", "wall", "poison", "portal")},
}


# --- construction: scaffolds and veils ------------------------------------------------------------------
HANG = 8.0  # how far the poles and the cloth reach down from the roof


def scaffold(sx, sy):
    # The base stays on the ground; the roof deck carries the poles, so the frame grows as the roof climbs.
    base, roof = Model(), Model()
    w, d = sx - 0.1, sy - 0.1
    base.box(w, d, 0.04, WOOD_LIGHT, 0, 0, 0)
    for side in (-1, 1):
        base.box(w, 0.06, 0.25, MUSTARD, 0, side * d / 2, 0.04)
    planks = max(2, int(d / 0.3))
    for k in range(planks):  # a deck of planks with gaps, so the site shows through
        roof.box(w, d / planks * 0.7, 0.05, WOOD_LIGHT, 0, -d / 2 + d * (k + 0.5) / planks, -0.05)
    nx, ny = max(2, sx + 1), max(2, sy + 1)
    for i in range(nx):
        for j in (0, ny - 1):
            x, y = -w / 2 + w * i / (nx - 1), -d / 2 + d * j / (ny - 1)
            roof.box(0.06, 0.06, HANG, STEEL_DARK, x, y, -HANG)
    for j in range(1, ny - 1):
        for x in (-w / 2, w / 2):
            roof.box(0.06, 0.06, HANG, STEEL_DARK, x, -d / 2 + d * j / (ny - 1), -HANG)
    for k in range(1, 12):
        z = -k * 0.6
        for side in (-1, 1):
            roof.bar(w, 0.05, WOOD, 0, side * d / 2, z, "x")
            roof.bar(d, 0.05, WOOD, side * w / 2, 0, z, "y")
    return base, roof


def veil(sx, sy):
    # A cloth over the finished building, tied with a ribbon and a bow on top.
    base, roof = Model(), Model()
    w, d = sx - 0.15, sy - 0.15
    base.box(w + 0.1, d + 0.1, 0.05, "#E0D6F0", 0, 0, 0)
    roof.box(w, d, HANG, "#B69BE0", 0, 0, -HANG)
    roof.box(w + 0.04, 0.18, HANG + 0.02, RED, 0, 0, -HANG)
    roof.box(0.18, d + 0.04, HANG + 0.02, RED, 0, 0, -HANG)
    roof.ball(0.4, RED, -0.15, 0, 0.1, seg=6)
    roof.ball(0.4, RED, 0.15, 0, 0.1, seg=6)
    roof.ball(0.16, "#C03A28", 0, 0, 0.1, seg=6)
    return base, roof


def construction_xml(name, base, roof):
    # The roof's part list sits on a child object; ModelMesh builds each object's own mesh.
    # ScaffoldHandler on the root lifts the roof as the construction goes on.
    lines = [
        "<!-- Made by tools/art/city_models.py: change the script, not this file. -->",
        f'<Object name="{name}" rotation="-90 0 0" with="ModelMesh ScaffoldHandler">',
    ]
    lines += base.part_lines("  ")
    lines.append('  <Object name="roof" with="ModelMesh">')
    lines += roof.part_lines("    ")
    lines.append("  </Object>")
    lines.append("</Object>")
    return "\n".join(lines) + "\n"


# --- region decorations ---------------------------------------------------------------------------------
def region_trees(index):
    # A locked region: woods, rocks, a hill or a pond, different for each index and the same each run.
    rng = random.Random(1000 + index)
    m = Model(z_up=False)
    m.box(9.6, 9.6, 0.04, GRASS_DARK, 0, 0, 0)
    feature = index % 4
    if feature == 1:
        m.cyl(4.0, 0.05, SEA, rng.uniform(-1.5, 1.5), rng.uniform(-1.5, 1.5), 0.02, seg=10, dy=3.0)
    elif feature == 2:
        m.ball(5.0, GRASS, rng.uniform(-1, 1), rng.uniform(-1, 1), 0, seg=10, dz=2.4)
    elif feature == 3:
        for _ in range(4):
            m.ball(rng.uniform(0.6, 1.2), STONE, rng.uniform(-4, 4), rng.uniform(-4, 4), 0.2, seg=5, dz=0.7)
    for _ in range(16):
        x, y = rng.uniform(-4.5, 4.5), rng.uniform(-4.5, 4.5)
        if feature in (1, 2) and abs(x) < 2.4 and abs(y) < 2.4:
            continue
        s = rng.uniform(0.9, 1.5)
        if rng.random() < 0.5:
            pine(m, x, y, 0, s)
        else:
            tree(m, x, y, 0, s, LEAF if rng.random() < 0.6 else LEAF_LIGHT)
    return m


# --- the city ground ------------------------------------------------------------------------------------
def ground():
    # The 50 x 50 cell grid is grass with its top at y = 0; a beach and the sea lie around it. Returns the
    # land and the trees along the beach apart: see ground_xml.
    land = Model(z_up=False)
    land.box(50, 50, 0.5, GRASS, 25, 25, -0.5)
    # The beach is wide on the left, at the front and at the back, where the defence monsters patrol the
    # land outside the town (x from -10, z from -10 to 60); on the right it is a strip.
    land.box(62, 70, 0.5, SAND, 21, 25, -0.58)
    # The sea reaches 500 m every way, past all that a battle camera over the town shows out to its far clip
    # (tests/content/BattleModelsTest.cpp).
    land.box(1000, 1000, 0.2, SEA, 25, 25, -0.8)
    trees = Model(z_up=False)
    rng = random.Random(7)
    for _ in range(24):  # trees along the beach, outside the grid
        side = rng.randrange(4)
        t = rng.uniform(-1, 51)
        x, y = {0: (t, -1.2), 1: (t, 51.2), 2: (-1.2, t), 3: (51.2, t)}[side]
        tree(trees, x, y, -0.08, rng.uniform(0.9, 1.3), LEAF_LIGHT)
    return land, trees


def ground_xml(name):
    # The land and the sea take shadows but throw none: nothing lies beneath them to be shadowed, and as
    # casters they would fill the whole shadow map, several layers deep, every frame. They are drawn after
    # the rest of the town ("Torv/Ground"): what stands on them hides their pixels before they are lit.
    land, trees = ground()
    lines = [
        "<!-- Made by tools/art/city_models.py: change the script, not this file. -->",
        f'<Object name="{name}">',
        '  <Object name="Land" with="MeshRenderer ModelMesh" m_ShadowCasting="eOff" m_Shader="Torv/Ground">',
    ]
    lines += land.part_lines("    ")
    lines += ["  </Object>", '  <Object name="Trees" with="ModelMesh">']
    lines += trees.part_lines("    ")
    lines += ["  </Object>", "</Object>"]
    return "\n".join(lines) + "\n"


# --- roads ----------------------------------------------------------------------------------------------
ROAD_LOOKS = {
    # level: (surface, edge, marking); "mix" joins roads of different levels
    "1": ("#A8916C", GRASS_DARK, None),
    "2": (ROAD, "#A3A7AE", MARKING),
    "3": ("#4B505C", CREAM_DEEP, MUSTARD),
    "mix": ("#6E6E70", "#A3A7AE", MARKING),
}
ARMS = {"straight": ("+x", "-x"), "turn": ("+x", "-z"), "cross": ("+x", "-x", "+z", "-z"),
        "T": ("+z", "+x", "-z"), "end": ("+x",)}


def road(kind, level):
    # Drawn y-up in one cell: a centre square and an arm to each open side.
    surface, edge, marking = ROAD_LOOKS[level]
    m = Model(z_up=False)
    arms = ARMS[kind]
    # The model's y here is the world's z: "+z" arms run along the model's +y.
    width = 0.8 if level != "1" else 0.66
    m.box(1.0, 1.0, 0.01, edge, 0, 0, 0)
    m.box(width, width, 0.02, surface, 0, 0, 0.005)
    for arm in arms:
        axis, sign = arm[1], 1 if arm[0] == "+" else -1
        if axis == "x":
            m.box(0.5, width, 0.02, surface, sign * 0.25, 0, 0.005)
        else:
            m.box(width, 0.5, 0.02, surface, 0, sign * 0.25, 0.005)
        if marking and kind != "cross":
            if axis == "x":
                m.box(0.22, 0.05, 0.01, marking, sign * 0.3, 0, 0.02)
            else:
                m.box(0.05, 0.22, 0.01, marking, 0, sign * 0.3, 0.02)
        if level == "3":  # kerbs along the avenue
            for side in (-1, 1):
                if axis == "x":
                    m.box(0.5, 0.06, 0.05, WHITE, sign * 0.25, side * 0.45, 0)
                else:
                    m.box(0.06, 0.5, 0.05, WHITE, side * 0.45, sign * 0.25, 0)
    if kind == "cross" and marking:
        for sx in (-1, 1):  # zebra crossings
            for k in range(3):
                m.box(0.05, 0.3, 0.01, marking, sx * 0.38, (k - 1) * 0.12, 0.02)
    if kind == "end":
        m.cyl(0.78, 0.02, surface, 0, 0, 0.005, seg=10)
    if kind == "straight":
        street_light_pole(m)
    for _, (x, z) in traffic_light_corners(kind):
        traffic_light_pole(m, x, z)
    return m


# --- street lights: a two-headed lamp post at the side of every straight piece --------------------------
BUILDING_SHADER = "Torv/Building"
ROAD_SHADER = "Torv/Road"
POLE = "#3E4450"
LAMP = "#FFE7A3"
HALO = "#2E200C"  # added to what lies beneath: a warm pool of light on the road
POLE_SIDE = 0.47  # the pole stands at the +z edge of the cell
LAMP_HEIGHT = 0.6
LAMP_X = 0.13


def street_light_pole(m):
    # The post and its crossbar belong to the road's mesh; the lamps are the street light's own objects.
    m.cyl(0.035, LAMP_HEIGHT + 0.02, POLE, 0, POLE_SIDE, 0.0, seg=6)
    m.box(2 * LAMP_X + 0.06, 0.03, 0.025, POLE, 0, POLE_SIDE, LAMP_HEIGHT)
    for sx in (-1, 1):
        m.box(0.07, 0.07, 0.025, POLE, sx * LAMP_X, POLE_SIDE, LAMP_HEIGHT + 0.02)


def street_light_lines():
    lines = ['<Object name="LightPole" with="LightPoleController">']
    for index, sx in ((1, -1), (2, 1)):
        at = f"{_num(sx * LAMP_X)} {_num(LAMP_HEIGHT)} {_num(POLE_SIDE)}"
        lamp = (f'  <Object name="Lamp{index}" bind="lightSpurce{index}" position="{at}" with="Primitive"'
                f' m_Shape="eSphere" m_Size="0.075 0.05 0.075" m_Color="{LAMP}" m_Segments="6" m_Rings="3"'
                ' m_Shader="Engine/Unlit"')
        if index == 2:
            lines.append(lamp + "/>")
            continue
        # The first lamp also casts the pool of light beneath the post, between the two heads.
        lines += [
            lamp + ">",
            f'    <Object name="Halo" position="{_num(LAMP_X)} {_num(0.03 - LAMP_HEIGHT)} {_num(-POLE_SIDE / 2)}"'
            f' with="Primitive" m_Shape="eCylinder" m_Size="0.6 0.005 0.8" m_Color="{HALO}" m_Segments="12"'
            ' m_Shader="Engine/Additive"/>',
            "  </Object>",
        ]
    lines.append("</Object>")
    return lines


# --- traffic lights: a signal at the near right corner of every way into a T or crossing ------------------
SIGNAL_CORNER = 0.45
SIGNAL_HEIGHT = 0.33
SIGNAL_HEAD = "0.12 0.15 0.12"
SIGNAL_HALO = "#A0A0A0"  # tinted green or red by the light and added to the road beneath
# The way of travel each signal faces, in the unturned model (the T joins +z, +x and -z), and its corner:
# a car keeps right, so the signal for traffic travelling +z stands at +x on the -z side, and so on round.
SIGNALS = {"U": (1, -1), "L": (1, 1), "D": (-1, 1), "R": (-1, -1)}


def traffic_light_corners(kind):
    roles = {"T": "ULD", "cross": "ULDR"}.get(kind, "")
    return [(role, (SIGNALS[role][0] * SIGNAL_CORNER, SIGNALS[role][1] * SIGNAL_CORNER)) for role in roles]


def traffic_light_pole(m, x, z):
    # The post is the road's; the head and its halo are the light's own objects.
    m.cyl(0.03, SIGNAL_HEIGHT, POLE, x, z, 0.0, seg=6)


def traffic_light_lines(kind):
    corners = traffic_light_corners(kind)
    if not corners:
        return []
    lines = ['<Object name="TrafficLight" with="TrafficLight" GreenTex="traffic_light_green"'
             ' RedTex="traffic_light_red">']
    for role, (x, z) in corners:
        at = f"{_num(x)} {_num(SIGNAL_HEIGHT + 0.075)} {_num(z)}"
        # The halo lies on the road just inside the corner, under the head.
        halo = f"{_num(-x * 0.12)} {_num(0.035 - SIGNAL_HEIGHT - 0.075)} {_num(-z * 0.12)}"
        lines += [
            f'  <Object name="Lamp{role}" bind="Lights{role}[]" position="{at}" with="Primitive" m_Shape="eBox"'
            f' m_Size="{SIGNAL_HEAD}" m_Color="#FFFFFF" m_Shader="Engine/Unlit">',
            f'    <Object name="halo" position="{halo}" with="Primitive" m_Shape="eCylinder" m_Size="0.26 0.004 0.26"'
            f' m_Color="{SIGNAL_HALO}" m_Segments="12" m_Shader="Engine/Additive"/>',
            "  </Object>",
        ]
    lines.append("</Object>")
    return lines


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    for name, make in BUILDINGS.items():
        write(ROOT / "Building" / "city" / f"{name}.xml", make().xml(name, hp=True, shader=BUILDING_SHADER))
    for sx in range(1, 5):
        for sy in range(1, 5):
            write(ROOT / "Misc" / "construction" / f"Scaffold_{sx}{sy}.xml",
                  construction_xml(f"Scaffold_{sx}{sy}", *scaffold(sx, sy)))
            write(ROOT / "Misc" / "construction" / f"Veil_{sx}{sy}.xml",
                  construction_xml(f"Veil_{sx}{sy}", *veil(sx, sy)))
    for index in range(25):
        write(ROOT / "Misc" / "regions" / f"tree_{index}.xml", region_trees(index).xml(f"tree_{index}"))
    write(ROOT / "Scene" / "Ground.xml", ground_xml("Ground"))
    for kind in ARMS:
        for level in ("1", "2", "3", "mix"):
            if kind == "end" and level == "mix":
                continue  # an end has one neighbour, so it is never mixed
            name = f"road_{kind}_{level}"
            lamps = street_light_lines() if kind == "straight" else traffic_light_lines(kind)
            write(ROOT / "roads" / f"{name}.xml", road(kind, level).xml(name, shader=ROAD_SHADER, children=lamps))


if __name__ == "__main__":
    main()
