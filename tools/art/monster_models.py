#!/usr/bin/env python3
"""Builds the battle's models as templates into content/models/ and its effects into content/effects/.

The XML files are the committed sources; run this again after changing a shape, a colour or a motion here:
    python3 tools/art/monster_models.py
Shapes are placed with the city's Model (tools/art/city_models.py), here y-up: x across, y up, z forward.

- Monsters (models/Monster/mon_<name>.xml) face +z and stand on y = 0 at their origin. Each part that moves
  (body, head, the legs, arms, tail, wings) is a child of the root with its own ModelMesh and its pivot at
  its origin; the root's Animation holds the clips idle, ready, walk, strike, shoot, skill, flinch and fall.
  Moves of the whole monster (a bob, a lunge, a tumble) are written into every part's curves about the
  monster's origin, so the parts stay flat children that a battle finds by name: "body", "head" and the
  empty "foot" on the ground are where effects and bars attach.
- Projectiles (models/Ammo/) spin or pulse in a looping "fly" clip.
- Walls (models/Wall/) fill their even footprint (x by z cells) around the origin and have a "fall" clip.
- Battle grounds (models/Scene/ground_*.xml) cover the 64-cell map from (0, 0) to (64, 64), top at y = 0,
  with scenery around the edges, clear of the field; cam_battle is the battle's camera over it.
- Effects (effects/fx_*.xml) are particle systems, and a bubble mesh for the shields.
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from city_models import Model, _num, _vec  # noqa: E402

CONTENT = Path(__file__).resolve().parents[2] / "content"
MODELS = CONTENT / "models"
EFFECTS = CONTENT / "effects"

INK = "#1B2642"
WHITE = "#FAFAF5"
EYE_WHITE = "#FFFFFF"
PUPIL = "#1B2642"
GOLD = "#F5C542"
STEEL = "#9AA3AD"
STEEL_DARK = "#6B737D"
STONE = "#B9B4A8"
STONE_DARK = "#8E8A80"
WOOD = "#8A5A3B"
LEAF = "#4E9F3D"

# Each element's colours: main skin, belly and marks, and the glow of its effects.
ELEMENTS = {
    "water": ("#3F8FE0", "#BFE4FF", "#5FD0FF"),
    "fire": ("#E8553A", "#FFD08A", "#FF8A2A"),
    "air": ("#6FD6B8", "#E6FFF6", "#B8FFE9"),
    "earth": ("#9A6B43", "#D9B98C", "#C89A5A"),
    "lightning": ("#F2C81F", "#FFF4B0", "#FFF06A"),
}
# Each class's mark: the colour of its gear.
CLASSES = {
    "attacker": "#D8413A",
    "tank": "#5A7FA8",
    "support": "#4CB944",
    "mage": "#8E5BD0",
    "ranger": "#E39B1E",
    "raider": "#5E6675",
}


# --- the motion of a whole monster, written into each part's curves ------------------------------------
class Part:
    def __init__(self, name, pivot, kind):
        self.name = name
        self.pivot = pivot  # (x, y, z) of its origin in the monster
        self.kind = kind  # body, head, leg_l, leg_r, arm_l, arm_r, tail, wing_l, wing_r, mark
        self.model = Model(z_up=False)


def _rot_x(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    x, y, z = p
    return (x, y * c - z * s, y * s + z * c)


def _rot_z(p, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    x, y, z = p
    return (x * c - y * s, x * s + y * c, z)


# A pose: the whole monster lifted by `lift`, pushed forward by `push`, pitched forward by `lean` degrees and
# rolled over by `roll` about its foot, and the limbs swung by their own angles (degrees about x).
def pose(lift=0.0, push=0.0, lean=0.0, roll=0.0, legs=0.0, arms=0.0, swing=0.0, head=0.0, tail=0.0, wings=0.0,
         squash=1.0):
    return dict(lift=lift, push=push, lean=lean, roll=roll, legs=legs, arms=arms, swing=swing, head=head,
                tail=tail, wings=wings, squash=squash)


def _swing(part, p):
    k = part.kind
    if k == "leg_l":
        return p["legs"]
    if k == "leg_r":
        return -p["legs"]
    if k == "arm_l":
        return p["arms"] + p["swing"]
    if k == "arm_r":
        return p["arms"] - p["swing"]
    if k == "head":
        return p["head"]
    if k == "tail":
        return p["tail"]
    return 0.0


def _flap(part, p):
    if part.kind == "wing_l":
        return p["wings"]
    if part.kind == "wing_r":
        return -p["wings"]
    return 0.0


# Each clip: its length, its wrap and its key poses (time, pose). Walk swings legs in turn; arms of
# two-legged monsters swing against them.
CLIPS = {
    "idle": (1.6, "eLoop", [(0, pose()), (0.8, pose(lift=0.04, head=-4, tail=10, wings=8, squash=1.03)),
                            (1.6, pose())]),
    "ready": (0.8, "eLoop", [(0, pose(lean=6, lift=-0.02, arms=-25, tail=15, squash=0.97)),
                             (0.4, pose(lean=8, lift=0.05, arms=-30, tail=-15, wings=20)),
                             (0.8, pose(lean=6, lift=-0.02, arms=-25, tail=15, squash=0.97))]),
    "walk": (0.6, "eLoop", [(0, pose(legs=28, swing=-20, tail=12, wings=15)),
                            (0.15, pose(lift=0.08, wings=-10)),
                            (0.3, pose(legs=-28, swing=20, tail=-12, wings=15)),
                            (0.45, pose(lift=0.08, wings=-10)),
                            (0.6, pose(legs=28, swing=-20, tail=12, wings=15))]),
    "strike": (0.7, "eOnce", [(0, pose()), (0.2, pose(lean=-14, push=-0.1, arms=-110, head=-10, tail=25)),
                              (0.32, pose(lean=22, push=0.45, arms=-60, head=12, legs=20, wings=40)),
                              (0.7, pose())]),
    "shoot": (0.7, "eOnce", [(0, pose()), (0.22, pose(lean=-12, lift=0.05, arms=-130, head=-18, wings=35)),
                             (0.34, pose(lean=10, push=0.1, arms=-80, head=14, wings=-20)),
                             (0.7, pose())]),
    "skill": (1.1, "eOnce", [(0, pose()), (0.25, pose(lift=-0.08, squash=0.85, arms=-30, wings=10)),
                             (0.55, pose(lift=0.55, lean=-8, arms=-160, head=-20, tail=30, wings=50,
                                         squash=1.1)),
                             (0.85, pose(lift=0.0, lean=14, arms=-70, head=10, squash=0.9)), (1.1, pose())]),
    "flinch": (0.45, "eOnce", [(0, pose()), (0.08, pose(lean=-18, push=-0.25, head=-20, arms=30, squash=0.9)),
                               (0.45, pose())]),
    "fall": (0.9, "eClampForever", [(0, pose()), (0.2, pose(lean=-10, lift=0.15, head=-20, arms=-40)),
                                    (0.6, pose(roll=88, lift=0.0, legs=15, arms=40, head=10)),
                                    (0.75, pose(roll=80, lift=0.05)), (0.9, pose(roll=88, lift=0.0))]),
}


def _part_pose(part, p):
    """Position and Euler angles of a part at a pose."""
    x, y, z = part.pivot
    y = y * p["squash"]
    at = _rot_x((x, y, z), p["lean"])  # pitch forward about the foot: +lean tips the head towards +z
    at = _rot_z(at, -p["roll"])  # tumble onto its side
    at = (at[0], at[1] + p["lift"], at[2] + p["push"])
    # The engine's pitch turns +y towards +z as _rot_x does, so each part turns with its pivot.
    pitch = p["lean"] + _swing(part, p)
    return at, (pitch, 0.0, -p["roll"] + _flap(part, p))


def clip_lines(parts, indent):
    out = []
    for name, (length, wrap, keys) in CLIPS.items():
        out.append(f'{indent}<Field name="m_Clips[]" m_Name="{name}" m_Wrap="{wrap}" m_Length="{_num(length)}">')
        for part in parts:
            tracks = {k: [] for k in ("localPosition.x", "localPosition.y", "localPosition.z",
                                      "localEulerAngles.x", "localEulerAngles.z")}
            for t, p in keys:
                at, euler = _part_pose(part, p)
                tracks["localPosition.x"].append((t, at[0]))
                tracks["localPosition.y"].append((t, at[1]))
                tracks["localPosition.z"].append((t, at[2]))
                tracks["localEulerAngles.x"].append((t, euler[0]))
                tracks["localEulerAngles.z"].append((t, euler[2]))
            for prop, values in tracks.items():
                if max(v for _, v in values) - min(v for _, v in values) < 1e-4:
                    continue  # a part that does not move on this axis keeps its place
                curve = "; ".join(f"{_num(t)} {_num(v)}" for t, v in values)
                out.append(f'{indent}  <Field name="m_Curves[]" m_Path="{part.name}" m_Property="{prop}" '
                           f'm_Curve="{curve}"/>')
        out.append(f"{indent}</Field>")
    return out


# Monsters are built about a unit wide and drawn this much larger, so that each fills the two cells of the
# battle grid it stands on and reads from the battle camera's distance.
MONSTER_SIZE = 2.2


class Monster:
    def __init__(self, name, element, klass, scale=1.0):
        self.name = name
        self.element = element
        self.klass = klass
        self.scale = scale
        self.skin, self.belly, self.glow = ELEMENTS[element]
        self.gear = CLASSES[klass]
        self.parts = []
        self.points = {}

    def part(self, name, pivot, kind=None):
        p = Part(name, pivot, kind or name)
        self.parts.append(p)
        return p.model

    def xml(self):
        s = round(self.scale * MONSTER_SIZE, 3)
        lines = [
            "<!-- Made by tools/art/monster_models.py: change the script, not this file. -->",
            f'<Object name="mon_{self.name}" with="Animation" m_DefaultClip="idle" scale="{_vec((s, s, s))}">',
        ]
        lines += clip_lines(self.parts, "  ")
        for part in self.parts:
            lines.append(f'  <Object name="{part.name}" position="{_vec(part.pivot)}" with="ModelMesh">')
            lines += part.model.part_lines("    ")
            lines.append("  </Object>")
        lines.append('  <Object name="foot"/>')
        # The tap target of a battle: a ball around the body, no larger than the body itself, so that a monster
        # standing just behind another can still be tapped.
        body = next((part for part in self.parts if part.name == "body"), None)
        centre = body.pivot if body else (0, 0.6, 0)
        lines.append(f'  <Object name="hit" position="{_vec(centre)}" with="SphereCollider" m_Radius="0.55"/>')
        # Where a preview's camera looks: on the upright axis, halfway up from the body to the head.
        head = next((part for part in self.parts if part.name == "head"), None)
        top = head.pivot if head else centre
        look = round((centre[1] + top[1]) / 2, 3)
        lines.append(f'  <Object name="LookAtPoint" position="{_vec((0, look, 0))}"/>')
        lines.append("</Object>")
        return "\n".join(lines) + "\n"

    def triangles(self):
        return sum(p.model.triangles() for p in self.parts)


# --- the pieces monsters are made of: positions are relative to the part's pivot ---------------------
def eyes(m, r, y, z, spread, size=0.16, angry=False, color=PUPIL):
    for sx in (-1, 1):
        m.ball(size, EYE_WHITE, sx * spread, z, y, seg=8)
        m.ball(size * 0.55, color, sx * spread, z + size * 0.35, y + 0.01, seg=6)
        m.ball(size * 0.2, WHITE, sx * spread + 0.02, z + size * 0.5, y + 0.04, seg=4)
        if angry:
            m.box(size * 1.1, 0.03, 0.04, INK, sx * spread, z + size * 0.35, y + size * 0.55)


def build(name, element, klass, body, head, legs=4, arms=False, tail=None, ears=None, horns=None, wings=None,
          extra=None, scale=1.0):
    """A chunky monster: a body ellipsoid, a big head in front and above, legs under it, and its features."""
    mon = Monster(name, element, klass, scale)
    bw, bh, bl = body  # width, height, length of the body
    hs = head  # head diameter
    leg_h = 0.28
    body_y = leg_h + bh * 0.45
    b = mon.part("body", (0, body_y, 0))
    b.ball(bw, mon.skin, 0, 0, 0, seg=10, dz=bh, dy=bl)
    b.ball(bw * 0.75, mon.belly, 0, bl * 0.28, -bh * 0.08, seg=8, dz=bh * 0.7, dy=bl * 0.5)
    # The class's gear on the body.
    if klass == "tank":
        b.box(bw * 0.8, bl * 0.6, 0.12, mon.gear, 0, 0, bh * 0.4)  # a saddle plate
        for x in (-1, 1):
            b.box(0.1, bl * 0.6, bh * 0.6, mon.gear, x * bw * 0.5, 0, -bh * 0.3)
    elif klass == "support":
        b.cyl(bw * 1.02, 0.08, mon.gear, 0, 0, bh * 0.05, seg=12)  # a sash
        b.ball(0.18, "#FF6F91", 0, bl * 0.42, 0.1, seg=6)
    elif klass == "mage":
        b.cone(bw * 1.05, bh * 0.5, mon.gear, 0, 0, -bh * 0.15, seg=8)  # a cloak
    elif klass == "ranger":
        b.box(0.16, 0.16, 0.5, WOOD, bw * 0.3, -bl * 0.3, 0)  # a quiver on the back
        b.cone(0.12, 0.16, mon.gear, bw * 0.3, -bl * 0.3, 0.5, seg=5)
    elif klass == "raider":
        b.box(bw * 0.98, bl * 0.75, 0.1, mon.gear, 0, 0, -bh * 0.05)  # a belt
    elif klass == "attacker":
        for x in (-1, 1):
            b.cone(0.14, 0.3, mon.gear, x * bw * 0.3, -bl * 0.1, bh * 0.35, seg=5)  # spikes along the back
        b.cone(0.14, 0.3, mon.gear, 0, -bl * 0.3, bh * 0.3, seg=5)
    head_at = (0, body_y + bh * 0.35 + hs * 0.3, bl * 0.35 + hs * 0.15)
    h = mon.part("head", head_at)
    h.ball(hs, mon.skin, 0, 0, 0, seg=12, dz=hs * 0.92)
    h.ball(hs * 0.5, mon.belly, 0, hs * 0.32, -hs * 0.2, seg=8, dz=hs * 0.35)  # muzzle
    h.ball(hs * 0.12, INK, 0, hs * 0.55, -hs * 0.12, seg=5)  # nose
    eyes(h, hs, hs * 0.08, hs * 0.38, hs * 0.2, size=hs * 0.26, angry=klass in ("attacker", "raider"))
    if klass == "mage":
        h.cone(hs * 0.7, hs * 0.75, mon.gear, 0, -hs * 0.05, hs * 0.35, seg=8)  # a pointed hat
        h.ball(hs * 0.16, GOLD, 0, -hs * 0.05, hs * 1.1, seg=6)
        h.cyl(hs * 1.05, 0.05, mon.gear, 0, -hs * 0.05, hs * 0.33, seg=12)
    elif klass == "raider":
        h.box(hs * 0.86, hs * 0.3, hs * 0.22, mon.gear, 0, hs * 0.28, -hs * 0.03)  # a mask over the eyes
        eyes(h, hs, hs * 0.08, hs * 0.42, hs * 0.2, size=hs * 0.2, angry=True, color="#E5533D")
    elif klass == "tank":
        h.ball(hs * 1.02, mon.gear, 0, -hs * 0.05, hs * 0.38, seg=10, dz=hs * 0.45)  # a helmet
    elif klass == "support":
        h.cyl(hs * 0.8, 0.04, GOLD, 0, 0, hs * 0.7, seg=12)  # a halo
    elif klass == "ranger":
        h.cyl(hs * 0.96, 0.08, mon.gear, 0, 0, hs * 0.26, seg=12)  # a band around the head
        h.cone(0.1, 0.4, "#E5533D", hs * 0.35, -hs * 0.2, hs * 0.3, seg=4)  # and a feather in it
    elif klass == "attacker":
        for x in (-1, 1):
            h.cone(0.06, 0.1, WHITE, x * hs * 0.12, hs * 0.5, -hs * 0.32, seg=4, down=True)  # fangs
    if ears:
        for x in (-1, 1):
            h.cone(hs * 0.3, hs * ears, mon.skin, x * hs * 0.3, -hs * 0.05, hs * 0.3, seg=5)
    if horns:
        color, length = horns
        for x in (-1, 1):
            h.cone(hs * 0.16, hs * length, color, x * hs * 0.25, hs * 0.05, hs * 0.35, seg=6)
    # Legs: two hips under the body, or four.
    places = [(-bw * 0.3, bl * 0.25), (bw * 0.3, bl * 0.25)]
    if legs == 4:
        places += [(-bw * 0.3, -bl * 0.28), (bw * 0.3, -bl * 0.28)]
    for i, (x, z) in enumerate(places):
        side = "leg_l" if (x < 0) == (i < 2) else "leg_r"
        leg = mon.part(f"leg_{i}", (x, leg_h + 0.04, z), side)
        leg.cyl(0.17, leg_h + 0.04, mon.skin, 0, 0, -leg_h - 0.04, seg=6)
        leg.ball(0.22, mon.belly, 0, 0.03, -leg_h - 0.02, seg=6, dz=0.12)
    if arms:
        for x in (-1, 1):
            arm = mon.part(f"arm_{'l' if x < 0 else 'r'}", (x * bw * 0.5, body_y + bh * 0.15, bl * 0.15))
            arm.cyl(0.14, 0.36, mon.skin, 0, 0, -0.36, seg=6)
            arm.ball(0.18, mon.belly, 0, 0, -0.36, seg=6)
            if klass == "attacker":
                for c in (-0.05, 0.05):
                    arm.cone(0.05, 0.12, WHITE, c, 0.06, -0.5, seg=4, down=True)  # claws
    if tail:
        kind, color = tail
        t = mon.part("tail", (0, body_y, -bl * 0.45))
        color = color or mon.skin
        if kind == "flame":
            t.cone(0.26, 0.5, color, 0, -0.15, 0.05, seg=6)
            t.cone(0.16, 0.34, "#FFD23F", 0, -0.15, 0.15, seg=6)
        elif kind == "fin":
            t.box(0.05, 0.5, 0.42, color, 0, -0.2, 0.0)
            t.ramp(0.04, 0.35, 0.35, color, 0, -0.35, 0.15, "-y")
        elif kind == "bolt":
            t.box(0.08, 0.28, 0.08, color, 0, -0.12, 0.05)
            t.box(0.08, 0.08, 0.3, color, 0, -0.26, 0.1)
            t.box(0.08, 0.3, 0.08, color, 0, -0.38, 0.38)
        elif kind == "leaf":
            t.ball(0.3, color, 0, -0.25, 0.2, seg=6, dz=0.08, dy=0.45)
        elif kind == "blade":
            t.cyl(0.1, 0.45, color, 0, -0.1, 0, seg=6)
            t.cone(0.18, 0.3, STEEL, 0, -0.12, 0.42, seg=4)
        else:  # a round stub or a long lizard tail
            t.cone(0.26, 0.6 if kind == "long" else 0.3, color, 0, -0.3 if kind == "long" else -0.1, 0.0, seg=6,
                   down=False)
    if wings:
        color, span = wings
        for x in (-1, 1):
            w = mon.part(f"wing_{'l' if x < 0 else 'r'}", (x * bw * 0.3, body_y + bh * 0.35, -bl * 0.05))
            w.box(span, 0.05, 0.45, color, x * span / 2, 0, 0)
            w.box(span * 0.6, 0.05, 0.3, mon.belly, x * span * 0.65, -0.03, 0.02)
    if extra:
        extra(mon, b, h, body_y, (bw, bh, bl), hs)
    return mon


def _puddlepup_extra(mon, b, h, by, body, hs):
    b.ball(0.3, mon.belly, 0, 0, body[1] * 0.42, seg=6, dz=0.15)  # a water drop crest
    h.cone(0.2, 0.3, mon.glow, 0, 0, hs * 0.48, seg=6)


def _emberkit_extra(mon, b, h, by, body, hs):
    h.cone(0.18, 0.28, "#FFD23F", 0, -hs * 0.05, hs * 0.95, seg=5)  # a flame on the hat's tip


def _gustling_extra(mon, b, h, by, body, hs):
    h.cone(0.12, 0.22, "#FFD23F", 0, hs * 0.55, -hs * 0.05, seg=4, down=False)  # a beak
    h.cone(0.16, 0.3, mon.belly, 0, -hs * 0.25, hs * 0.5, seg=4)  # a head tuft


def _mossback_extra(mon, b, h, by, body, hs):
    b.ball(body[0] * 1.05, "#6E5A45", 0, -0.05, body[1] * 0.2, seg=10, dz=body[1] * 0.9, dy=body[2] * 0.95)
    for x, z in ((-0.25, 0.1), (0.2, -0.2), (0.05, 0.3)):
        b.ball(0.28, LEAF, x, z, body[1] * 0.62, seg=6, dz=0.16)  # moss on its shell
    b.cone(0.1, 0.3, "#F08FB0", 0.05, 0.3, body[1] * 0.66, seg=5)


def _sparkit_extra(mon, b, h, by, body, hs):
    for x in (-1, 1):
        h.box(0.05, 0.05, 0.3, INK, x * hs * 0.38, -hs * 0.05, hs * 0.7)  # ear tips


def _bubblebelle_extra(mon, b, h, by, body, hs):
    for i, (x, y, z) in enumerate(((0.35, 0.55, 0.1), (-0.3, 0.7, -0.1), (0.05, 0.9, -0.3))):
        b.ball(0.16 + 0.04 * i, "#D8F3FF", x, z, y, seg=6)  # bubbles floating about it
    h.box(0.3, 0.06, 0.14, "#FF6F91", 0, 0, hs * 0.45)  # a bow


def _cragjaw_extra(mon, b, h, by, body, hs):
    for x, z in ((-0.3, -0.1), (0.3, -0.1), (0, -0.35), (0, 0.15)):
        b.cone(0.3, 0.35, STONE_DARK, x * body[0] / 0.9, z, body[1] * 0.35, seg=4)  # rock plates
    h.box(hs * 0.8, hs * 0.3, 0.12, STONE, 0, hs * 0.35, -hs * 0.35)  # a heavy jaw


def _blazehorn_extra(mon, b, h, by, body, hs):
    b.cone(0.3, 0.35, "#FFD23F", 0, -0.1, body[1] * 0.45, seg=6)  # a flame on its back
    h.ball(0.14, "#4A3A30", 0, hs * 0.4, -hs * 0.1, seg=5)


def _voltwing_extra(mon, b, h, by, body, hs):
    h.cone(0.12, 0.22, "#F5A623", 0, hs * 0.55, -hs * 0.05, seg=4)  # a beak
    for x in (-1, 1):
        h.box(0.05, 0.05, 0.28, INK, x * hs * 0.2, -hs * 0.1, hs * 0.55, spin=20 * x)


def _thornling_extra(mon, b, h, by, body, hs):
    for i in range(5):
        a = i * 72
        b.cone(0.1, 0.22, "#2F7D4F", math.sin(math.radians(a)) * 0.3, math.cos(math.radians(a)) * 0.3,
               body[1] * 0.3, seg=4)  # thorns
    h.ball(0.32, LEAF, 0, -0.05, hs * 0.5, seg=6, dz=0.12, dy=0.5)  # a leaf on its head
    h.ball(0.18, "#F08FB0", 0.1, 0.05, hs * 0.55, seg=6)


def _frostfin_extra(mon, b, h, by, body, hs):
    h.cone(0.14, 0.3, "#E8F8FF", 0, -hs * 0.05, hs * 0.95, seg=4)  # an icicle on the hat
    for x in (-1, 1):
        b.box(0.04, 0.3, 0.22, "#BFE4FF", x * body[0] * 0.5, 0, 0.05)  # side fins


def _zephyrix_extra(mon, b, h, by, body, hs):
    h.cone(0.1, 0.4, mon.belly, 0, -hs * 0.35, hs * 0.2, seg=4)  # a swept crest
    for x in (-1, 1):
        b.box(0.3, 0.04, 0.08, mon.belly, x * 0.3, -0.1, 0.1, spin=30 * x)  # wind streaks


def _pyrewyrm_extra(mon, b, h, by, body, hs):
    for z in (0.25, 0.0, -0.25):
        b.cone(0.14, 0.26, "#FFD23F", 0, z, body[1] * 0.45, seg=4)  # a burning ridge
    h.ball(0.1, "#FFD23F", 0, hs * 0.5, -hs * 0.1, seg=5)


def _galeheart_extra(mon, b, h, by, body, hs):
    b.ball(0.35, "#B8FFE9", 0, body[2] * 0.42, body[1] * 0.1, seg=10)  # the storm heart on its chest
    b.cyl(body[0] * 1.25, 0.06, GOLD, 0, 0, body[1] * 0.05, seg=14)
    h.cone(0.22, 0.45, GOLD, 0, -hs * 0.05, hs * 0.95, seg=6)  # a crown on the hat
    for x in (-1, 0, 1):
        h.cone(0.1, 0.22, GOLD, x * 0.2, -hs * 0.05, hs * 0.32 + 0.05, seg=4)


# The monsters: element, class and body plan. Bodies are (width, height, length).
MONSTERS = [
    ("puddlepup", "water", "attacker", dict(body=(0.75, 0.6, 0.9), head=0.8, ears=0.35, arms=False,
                                            tail=("fin", None), extra=_puddlepup_extra)),
    ("emberkit", "fire", "mage", dict(body=(0.6, 0.6, 0.6), head=0.82, legs=2, arms=True, ears=0.4,
                                      tail=("flame", None), extra=_emberkit_extra)),
    ("gustling", "air", "ranger", dict(body=(0.6, 0.62, 0.6), head=0.7, legs=2, wings=("#8FE3C8", 0.55),
                                       tail=("leaf", "#B8FFE9"), extra=_gustling_extra)),
    ("mossback", "earth", "tank", dict(body=(1.05, 0.75, 1.1), head=0.7, horns=("#E8E0CC", 0.2),
                                       tail=("stub", None), extra=_mossback_extra, scale=1.1)),
    ("sparkit", "lightning", "raider", dict(body=(0.6, 0.55, 0.85), head=0.72, ears=0.6, tail=("bolt", None),
                                            extra=_sparkit_extra)),
    ("bubblebelle", "water", "support", dict(body=(0.7, 0.7, 0.7), head=0.78, legs=2, arms=True,
                                             tail=("fin", "#BFE4FF"), extra=_bubblebelle_extra)),
    ("cragjaw", "earth", "attacker", dict(body=(0.85, 0.7, 0.95), head=0.78, arms=True, legs=2,
                                          tail=("long", None), extra=_cragjaw_extra, scale=1.05)),
    ("blazehorn", "fire", "tank", dict(body=(1.0, 0.8, 1.1), head=0.72, horns=("#FFF1D6", 0.5),
                                       tail=("flame", None), extra=_blazehorn_extra, scale=1.1)),
    ("voltwing", "lightning", "ranger", dict(body=(0.55, 0.6, 0.6), head=0.66, legs=2,
                                             wings=("#FFE066", 0.7), tail=("bolt", None),
                                             extra=_voltwing_extra)),
    ("thornling", "earth", "support", dict(body=(0.65, 0.6, 0.65), head=0.75, legs=2, arms=True,
                                           tail=("leaf", LEAF), extra=_thornling_extra)),
    ("frostfin", "water", "mage", dict(body=(0.6, 0.6, 0.65), head=0.78, legs=2, arms=True,
                                       tail=("fin", "#E8F8FF"), extra=_frostfin_extra)),
    ("zephyrix", "air", "raider", dict(body=(0.55, 0.5, 0.95), head=0.66, ears=0.55, tail=("blade", None),
                                       extra=_zephyrix_extra)),
    ("pyrewyrm", "fire", "attacker", dict(body=(0.7, 0.6, 1.2), head=0.74, horns=("#4A3A30", 0.35),
                                          wings=("#B8382A", 0.5), tail=("long", None),
                                          extra=_pyrewyrm_extra)),
    ("galeheart", "air", "mage", dict(body=(0.9, 0.9, 0.85), head=0.9, legs=2, arms=True,
                                      wings=("#8FE3C8", 0.8), tail=("leaf", "#B8FFE9"), extra=_galeheart_extra,
                                      scale=0.82)),  # its wings span wide: smaller, so it fits its cells
]


def put(m, shape, size, color, at, euler, segments):
    """A shape placed by Euler degrees (pitch, yaw, roll) in the model's own y-up frame."""
    m.parts.append((shape, size, color, at, euler, segments))
    m.tops.append(at[1])


# --- projectiles --------------------------------------------------------------------------------------
def ammo_xml(name, model, spin_axis="z", pulse=False):
    lines = [
        "<!-- Made by tools/art/monster_models.py: change the script, not this file. -->",
        f'<Object name="{name}" with="Animation" m_DefaultClip="fly">',
        '  <Field name="m_Clips[]" m_Name="fly" m_Wrap="eLoop" m_Length="0.4">',
    ]
    if spin_axis:
        lines.append(f'    <Field name="m_Curves[]" m_Path="body" m_Property="localEulerAngles.{spin_axis}" '
                     'm_Curve="0 0; 0.4 360"/>')
    if pulse:
        for axis in "xyz":
            lines.append(f'    <Field name="m_Curves[]" m_Path="body" m_Property="localScale.{axis}" '
                         'm_Curve="0 1; 0.2 1.2; 0.4 1"/>')
    lines.append("  </Field>")
    lines.append('  <Object name="body" with="ModelMesh">')
    lines += model.part_lines("    ")
    lines.append("  </Object>")
    lines.append("</Object>")
    return "\n".join(lines) + "\n"


def projectiles():
    out = {}
    m = Model(z_up=False)  # a fireball: a hot core in a flame, a tail of fire behind (-z)
    m.ball(0.42, "#FF8A2A", seg=10)
    m.ball(0.28, "#FFE08A", 0, 0.08, 0, seg=8)
    put(m, "eCone", (0.36, 0.6, 0.36), "#E8553A", (0, 0, -0.35), (-90, 0, 0), 8)
    out["ammo_fireball"] = ammo_xml("ammo_fireball", m, spin_axis="z", pulse=True)
    m = Model(z_up=False)  # a feather: a quill with a mint vane
    put(m, "eCylinder", (0.04, 0.7, 0.04), WHITE, (0, 0, 0), (90, 0, 0), 5)
    put(m, "eSphere", (0.22, 0.05, 0.6), "#8FE3C8", (0, 0, -0.05), (0, 0, 0), 8)
    put(m, "eSphere", (0.12, 0.06, 0.3), WHITE, (0, 0, 0.1), (0, 0, 0), 6)
    out["ammo_feather"] = ammo_xml("ammo_feather", m, spin_axis="z")
    m = Model(z_up=False)  # a bubble: a clear blue ball with a shine
    m.ball(0.45, "#9FD8FF", seg=12)
    m.ball(0.12, WHITE, 0.1, 0.12, 0.12, seg=6)
    out["ammo_bubble"] = ammo_xml("ammo_bubble", m, spin_axis=None, pulse=True)
    m = Model(z_up=False)  # a bolt: a yellow zig-zag
    for i, (x, y) in enumerate(((0.0, 0.0), (0.1, 0.0), (0.0, 0.0))):
        put(m, "eBox", (0.1, 0.1, 0.3), "#FFE066" if i != 1 else "#FFF4B0", (x, y, (i - 1) * 0.26),
               (0, 0, (1 if i % 2 else -1) * 0), None)
    put(m, "eBox", (0.25, 0.08, 0.08), "#F2C81F", (0.05, 0, -0.13), (0, 30, 0), None)
    put(m, "eBox", (0.25, 0.08, 0.08), "#F2C81F", (0.05, 0, 0.13), (0, -30, 0), None)
    put(m, "eCone", (0.18, 0.25, 0.18), "#FFE066", (0, 0, 0.48), (90, 0, 0), 5)
    out["ammo_bolt"] = ammo_xml("ammo_bolt", m, spin_axis="z")
    m = Model(z_up=False)  # a seed: a brown nut with a leaf
    put(m, "eSphere", (0.26, 0.26, 0.38), WOOD, (0, 0, 0), (0, 0, 0), 8)
    put(m, "eSphere", (0.22, 0.04, 0.12), LEAF, (0, 0.14, -0.1), (20, 0, 0), 6)
    out["ammo_seed"] = ammo_xml("ammo_seed", m, spin_axis="x")
    m = Model(z_up=False)  # an ice shard: a pale four-sided spike
    put(m, "eCone", (0.22, 0.6, 0.22), "#DDF4FF", (0, 0, 0.1), (90, 0, 0), 4)
    put(m, "eCone", (0.22, 0.25, 0.22), "#9FD8FF", (0, 0, -0.3), (-90, 0, 0), 4)
    out["ammo_iceshard"] = ammo_xml("ammo_iceshard", m, spin_axis="z")
    m = Model(z_up=False)  # a storm orb: a mint ball in a ring of wind
    m.ball(0.5, "#B8FFE9", seg=12)
    m.ball(0.3, WHITE, 0, 0, 0, seg=8)
    put(m, "eCylinder", (0.75, 0.04, 0.75), "#6FD6B8", (0, 0, 0), (20, 0, 0), 14)
    put(m, "eCylinder", (0.65, 0.04, 0.65), "#FFF06A", (0, 0, 0), (-30, 0, 40), 14)
    out["ammo_stormorb"] = ammo_xml("ammo_stormorb", m, spin_axis="y", pulse=True)
    return out


# --- walls ----------------------------------------------------------------------------------------------
def wall_xml(name, model, height):
    lines = [
        "<!-- Made by tools/art/monster_models.py: change the script, not this file. -->",
        f'<Object name="{name}" with="Animation" m_PlayAutomatically="false">',
        '  <Field name="m_Clips[]" m_Name="fall" m_Wrap="eClampForever" m_Length="0.8">',
        f'    <Field name="m_Curves[]" m_Path="body" m_Property="localPosition.y" '
        f'm_Curve="0 0; 0.1 0.1; 0.8 {_num(-height * 0.9)}"/>',
        '    <Field name="m_Curves[]" m_Path="body" m_Property="localEulerAngles.z" m_Curve="0 0; 0.8 14"/>',
        '    <Field name="m_Curves[]" m_Path="body" m_Property="localEulerAngles.x" m_Curve="0 0; 0.8 -8"/>',
        "  </Field>",
        '  <Object name="body" with="ModelMesh">',
    ]
    lines += model.part_lines("    ")
    lines.append("  </Object>")
    lines.append(f'  <Object name="hp" position="0 {_num(height + 0.4)} 0"/>')
    lines.append("</Object>")
    return "\n".join(lines) + "\n"


def stone_wall(sx, sz):
    """Courses of staggered stones filling sx by sz cells, about 1.3 high, with a cap."""
    m = Model(z_up=False)
    m.box(sx, sz, 0.12, STONE_DARK, 0, 0, 0)
    rows = 3
    for r in range(rows):
        along_x = sx >= sz
        length = sx if along_x else sz
        count = max(1, int(length / 0.9))
        step = length / count
        off = step / 2 if r % 2 else 0
        for i in range(count + (1 if r % 2 else 0)):
            a = -length / 2 + off + i * step
            lo, hi = max(-length / 2, a - step / 2 + 0.03), min(length / 2, a + step / 2 - 0.03)
            if hi - lo < 0.1:
                continue
            c = (lo + hi) / 2
            shade = STONE if (i + r) % 2 else "#C8C3B6"
            if along_x:
                m.box(hi - lo, sz * 0.8, 0.38, shade, c, 0, 0.12 + r * 0.4)
            else:
                m.box(sx * 0.8, hi - lo, 0.38, shade, 0, c, 0.12 + r * 0.4)
    m.box(sx * 0.92 if sx >= sz else sx * 0.9, sz * 0.9 if sx >= sz else sz * 0.92, 0.1, "#D8D3C6", 0, 0, 1.32)
    m.ball(0.35, LEAF, sx * 0.3, sz * 0.42, 0.15, seg=6, dz=0.25)  # a tuft of grass at its foot
    return m, 1.42


def spike_wall(sx, sz):
    m = Model(z_up=False)
    m.box(sx, sz, 0.3, WOOD, 0, 0, 0)
    m.box(sx * 0.9, 0.12, 0.16, "#6B4A30", 0, sz * 0.25, 0.3)
    m.box(sx * 0.9, 0.12, 0.16, "#6B4A30", 0, -sz * 0.25, 0.3)
    rows, cols = int(sz / 0.5), int(sx / 0.7)
    for i in range(rows):
        for j in range(cols):
            x = -sx / 2 + (j + 0.5) * sx / cols
            z = -sz / 2 + (i + 0.5) * sz / rows
            m.cone(0.22, 0.9 + 0.15 * ((i + j) % 2), STEEL, x, z, 0.3, seg=4)
            m.cone(0.1, 0.2, WHITE, x, z, 0.95 + 0.15 * ((i + j) % 2), seg=4)
    return m, 1.3


def storm_portal(sx, sz):
    m = Model(z_up=False)
    m.cyl(sx, 0.2, STONE_DARK, 0, 0, 0, seg=14)
    for x in (-1, 1):
        m.box(0.5, 0.6, 2.6, STONE, x * 1.4, 0, 0.2)
        m.cone(0.7, 0.5, "#6FD6B8", x * 1.4, 0, 2.8, seg=4)
    m.box(3.4, 0.6, 0.4, STONE, 0, 0, 2.8)
    put(m, "eCylinder", (2.2, 0.1, 2.2), "#6FD6B8", (0, 1.6, 0), (90, 0, 0), 16)
    put(m, "eCylinder", (1.6, 0.14, 1.6), "#B8FFE9", (0, 1.6, 0), (90, 0, 0), 16)
    put(m, "eCylinder", (0.8, 0.18, 0.8), WHITE, (0, 1.6, 0), (90, 0, 0), 12)
    m.ball(0.4, "#FFF06A", 0, 0, 3.4, seg=8)
    return m, 3.6


WALLS = {
    "wall_stone": (stone_wall, 2, 2),
    "wall_stone_long": (stone_wall, 2, 6),
    "wall_spikes": (spike_wall, 2, 4),
    "portal_storm": (storm_portal, 4, 4),
}


# --- battle grounds -------------------------------------------------------------------------------------
MAP = 64
# The sea round every battle ground: the battle camera, at its farthest framing over any corner of the map
# and on the widest screen, sees the ground out to its far clip some 440 m from the map's middle, so the
# sea reaches 500 m every way and its edge is never in view (tests/content/BattleModelsTest.cpp).
SEA_REACH = 1000
SEA = "#4FB8E6"


def _scatter(seed, count, keep_out):
    """Spots around the map's edge, outside the field that keep_out(x, z) protects; the same every run."""
    import random

    rng = random.Random(seed)
    spots = []
    while len(spots) < count:
        x, z = rng.uniform(-6, MAP + 6), rng.uniform(-6, MAP + 6)
        if not keep_out(x, z):
            spots.append((x, z, rng.uniform(0.8, 1.4), rng.random()))
    return spots


def _field(x, z):
    return 2 < x < MAP - 2 and 3 < z < MAP - 3


def ground(kind):
    # Returns the land (the flat boxes of ground, sand and sea) and the props standing on it apart: see
    # ground_xml.
    land, m = Model(z_up=False), Model(z_up=False)
    c = MAP / 2
    if kind == "meadow":
        land.box(SEA_REACH, SEA_REACH, 2, SEA, c, c, -2.3)
        land.box(MAP + 24, MAP + 24, 2, "#7BBF50", c, c, -2.05)
        land.box(MAP, MAP, 0.02, "#8CCB5E", c, c, -0.02)
        for i in range(8):  # mown stripes
            land.box(MAP / 8 - 0.4, MAP, 0.01, "#95D266", (i + 0.5) * MAP / 8, c, 0.0)
        for x, z, s, r in _scatter(11, 70, _field):
            if r < 0.5:
                m.cyl(0.3 * s, 0.8 * s, WOOD, x, z, 0, seg=5)
                m.ball(1.6 * s, LEAF if r < 0.25 else "#6DBB4B", x, z, 1.5 * s, seg=6)
            elif r < 0.8:
                m.ball(0.8 * s, "#5FA83F", x, z, 0.2, seg=6, dz=0.5 * s)
            else:
                m.ball(0.3, "#F08FB0" if r < 0.9 else "#FFE066", x, z, 0.15, seg=5)
    elif kind == "beach":
        land.box(SEA_REACH, SEA_REACH, 2, SEA, c, c, -2.3)
        land.box(MAP + 4, MAP + 4, 2, "#F2DDA4", c, c, -2)
        land.box(MAP + 2, 4, 0.04, "#E8CF8E", c, -1.0, -0.02)  # wet sand by the water
        for x, z, s, r in _scatter(23, 55, _field):
            if x < -1 or x > MAP + 1 or z < -1 or z > MAP + 1:
                continue
            if r < 0.4:  # palms
                m.cyl(0.25 * s, 2.4 * s, "#B98552", x, z, 0, seg=5)
                for a in range(5):
                    m.ball(1.2 * s, "#4E9F3D", x + math.cos(a * 1.26) * 0.6 * s, z + math.sin(a * 1.26) * 0.6 * s,
                           2.4 * s, seg=5, dz=0.25 * s)
            elif r < 0.7:
                m.ball(0.9 * s, "#C8C3B6", x, z, 0.1, seg=5, dz=0.5 * s)  # pebbles
            else:
                m.box(1.6 * s, 0.3, 0.3, "#8A5A3B", x, z, 0, spin=40 * r)  # driftwood
        for i in range(10):  # foam on the sea
            land.box(4, 0.5, 0.04, WHITE, 3 + i * 6.5, -3.5 - (i % 2), -0.28)
    else:  # cliffs: grey rock with grass on the top, stony ledges and crystals at the edges
        land.box(SEA_REACH, SEA_REACH, 2, SEA, c, c, -2.3)
        land.box(MAP + 24, MAP + 24, 2, "#8E8A80", c, c, -2.05)
        land.box(MAP, MAP, 0.02, "#A8C86A", c, c, -0.02)
        for i in range(16):
            land.box(3.5, 2.5, 0.02, "#B9B4A8", (i * 13.7) % MAP + 2, (i * 29.3) % (MAP - 8) + 4, 0.0, spin=i * 23)
        for x, z, s, r in _scatter(37, 60, _field):
            if r < 0.6:
                m.cone(2.5 * s, 3.5 * s, "#8E8A80" if r < 0.3 else "#A39E93", x, z, 0, seg=5)
            elif r < 0.85:
                m.box(1.6 * s, 1.4 * s, 1.0 * s, "#6B737D", x, z, 0, spin=r * 90)
            else:
                m.cone(0.5, 1.4, "#FFE066", x, z, 0, seg=4)  # a thunder crystal
    return land, m


def ground_xml(name, kind):
    # The land takes shadows but throws none: nothing lies beneath it to be shadowed, and its boxes, the sea
    # a kilometre across, would fill the whole shadow map every frame of a battle.
    land, props = ground(kind)
    lines = ["<!-- Made by tools/art/monster_models.py: change the script, not this file. -->",
             f'<Object name="{name}">',
             '  <Object name="Land" with="MeshRenderer ModelMesh" m_ShadowCasting="eOff">']
    lines += land.part_lines("    ")
    lines += ["  </Object>", '  <Object name="Props" with="ModelMesh">']
    lines += props.part_lines("    ")
    lines += ["  </Object>", "</Object>"]
    return "\n".join(lines) + "\n"


CAMERA = """<!-- Made by tools/art/monster_models.py: change the script, not this file. -->
<!-- The battle's camera: over the east side, looking west across the field at its middle. -->
<Object name="cam_battle" position="44 40 -6" rotation="48 -35 0" with="Camera" m_FieldOfView="42"
        m_NearClip="0.5" m_FarClip="250" m_BackgroundColor="#4FB8E6"/>
"""


# --- effects --------------------------------------------------------------------------------------------
def particles(name, color, end=None, rate=20, life=0.8, speed=1.5, size=0.3, grow=1.5, gravity=0.0, burst=0,
              shape="eCone", angle=25, radius=0.2, looping=True, duration=1.0, seed=1, rotation=None):
    end = end or color[:7] + "00"
    rot = f' rotation="{rotation}"' if rotation else ' rotation="-90 0 0"'
    return (f'<Object name="{name}"{rot} with="ParticleSystem" duration="{_num(duration)}" '
            f'looping="{"true" if looping else "false"}" startLifetime="{_num(life)}" '
            f'startSpeed="{_num(speed)}" startSize="{_num(size)}" endSizeFactor="{_num(grow)}" '
            f'startColor="{color}" endColor="{end}" gravity="{_num(gravity)}" emissionRate="{_num(rate)}" '
            f'burst="{burst}" shape="{shape}" shapeAngle="{_num(angle)}" shapeRadius="{_num(radius)}" '
            f'seed="{seed}"/>')


def effect_file(body):
    return "<!-- Made by tools/art/monster_models.py: change the script, not this file. -->\n" + body + "\n"


def effects():
    out = {}
    for i, (element, (skin, belly, glow)) in enumerate(ELEMENTS.items()):
        out[f"fx_hit_{element}"] = particles(f"fx_hit_{element}", glow + "FF", rate=0, burst=24, life=0.45,
                                             speed=4, size=0.25, grow=0.3, shape="eSphere", looping=False,
                                             duration=0.5, seed=10 + i)
        out[f"fx_charge_{element}"] = particles(f"fx_charge_{element}", glow + "CC", belly + "00", rate=40,
                                                life=0.6, speed=-1.2, size=0.22, grow=0.4, shape="eSphere",
                                                radius=1.0, duration=1.0, seed=20 + i)
        out[f"fx_trail_{element}"] = particles(f"fx_trail_{element}", glow + "DD", rate=50, life=0.35,
                                               speed=0.2, size=0.3, grow=0.2, shape="eSphere", radius=0.1,
                                               seed=30 + i)
        out[f"fx_aura_{element}"] = particles(f"fx_aura_{element}", glow + "99", rate=18, life=1.2, speed=0.8,
                                              size=0.35, grow=0.5, angle=10, radius=0.6, seed=40 + i)
    out["fx_burning"] = particles("fx_burning", "#FF8A2ADD", "#E8553A00", rate=25, life=0.7, speed=1.4,
                                  size=0.3, grow=0.3, angle=12, radius=0.3, seed=51)
    out["fx_poisoned"] = particles("fx_poisoned", "#9B5BD0CC", "#4CB94400", rate=12, life=1.0, speed=0.7,
                                   size=0.25, grow=1.4, angle=15, radius=0.35, seed=52)
    out["fx_heal_glow"] = particles("fx_heal_glow", "#7CFF8ADD", "#FFFFFF00", rate=22, life=1.0, speed=1.0,
                                    size=0.22, grow=0.5, angle=8, radius=0.5, seed=53)
    out["fx_haste_wind"] = particles("fx_haste_wind", "#E6FFF6BB", rate=30, life=0.4, speed=3, size=0.18,
                                     grow=2.5, angle=8, radius=0.4, seed=54, rotation="0 180 0")
    out["fx_frost_slow"] = particles("fx_frost_slow", "#DDF4FFDD", "#9FD8FF00", rate=15, life=1.2, speed=0.3,
                                     size=0.18, grow=0.6, gravity=0.05, shape="eSphere", radius=0.5, seed=55)
    out["fx_fury_flame"] = particles("fx_fury_flame", "#E5533DEE", "#FFD23F00", rate=35, life=0.6, speed=2,
                                     size=0.32, grow=0.2, angle=18, radius=0.45, seed=56)
    out["fx_stun_stars"] = particles("fx_stun_stars", "#FFE066FF", "#FFF4B000", rate=6, life=1.0, speed=0.4,
                                     size=0.22, grow=1.0, shape="eSphere", radius=0.35, seed=57)
    out["fx_dust_step"] = particles("fx_dust_step", "#D9C7A4AA", rate=0, burst=6, life=0.5, speed=0.8,
                                    size=0.2, grow=2.0, angle=70, looping=False, duration=0.5, seed=58)
    out["fx_dust_puff"] = particles("fx_dust_puff", "#D9C7A4CC", rate=0, burst=18, life=0.8, speed=1.5,
                                    size=0.35, grow=2.2, angle=80, looping=False, duration=0.8, seed=59)
    out["fx_poof"] = particles("fx_poof", "#FFFFFFEE", "#E6E6F000", rate=0, burst=30, life=0.7, speed=2.2,
                               size=0.45, grow=1.8, shape="eSphere", radius=0.3, looping=False, duration=0.8,
                               seed=60)
    out["fx_rubble"] = particles("fx_rubble", "#8E8A80FF", "#B9B4A800", rate=0, burst=28, life=1.0, speed=4,
                                 size=0.3, grow=0.6, gravity=1.0, angle=40, radius=0.8, looping=False,
                                 duration=1.0, seed=61)
    out["fx_passive_glow"] = particles("fx_passive_glow", "#F5C542BB", rate=10, life=1.0, speed=0.6,
                                       size=0.2, grow=0.5, angle=6, radius=0.5, seed=62)
    out["fx_shield_pop"] = particles("fx_shield_pop", "#9FD8FFEE", rate=0, burst=26, life=0.5, speed=3,
                                     size=0.22, grow=0.3, shape="eSphere", radius=0.8, looping=False,
                                     duration=0.5, seed=63)
    out["fx_shield_break"] = particles("fx_shield_break", "#BFE4FFFF", "#5A7FA800", rate=0, burst=32,
                                       life=0.7, speed=3.5, size=0.26, grow=0.4, gravity=0.6, shape="eSphere",
                                       radius=0.9, looping=False, duration=0.7, seed=64)
    # A fallen battle monster goes up in a grey-violet puff; what it drops glitters by its quality.
    out["fx_monster_death"] = particles("fx_monster_death", "#B9A9D6EE", "#6B5B8A00", rate=0, burst=40,
                                        life=1.1, speed=2.6, size=0.5, grow=2.0, gravity=-0.1, shape="eSphere",
                                        radius=0.6, looping=False, duration=1.2, seed=65)
    for i, (quality, color, end) in enumerate((("common", "#FFFFFFDD", "#E6E6F000"),
                                               ("Rare", "#7FC8FFEE", "#4FB8E600"),
                                               ("Epic", "#FFD23FFF", "#F5A62300"))):
        out[f"fx_spoils_{quality}"] = particles(f"fx_spoils_{quality}", color, end, rate=14 + 6 * i,
                                                life=0.9, speed=1.2, size=0.24 + 0.04 * i, grow=0.3,
                                                angle=12, radius=0.3, duration=2.5, seed=66 + i)
    # The shields: a clear bubble around the monster, and the combo shield's gold ring.
    bubble = Model(z_up=False)
    put(bubble, "eSphere", (1.8, 1.8, 1.8), "#9FD8FF55", (0, 0.9, 0), (0, 0, 0), 14)
    out["fx_shield_bubble"] = ("<Object name=\"fx_shield_bubble\" with=\"ModelMesh\">\n"
                               + "\n".join(bubble.part_lines("  ")) + "\n</Object>")
    ring = Model(z_up=False)
    put(ring, "eCylinder", (1.7, 0.08, 1.7), "#F5C542CC", (0, 0.1, 0), (0, 0, 0), 16)
    put(ring, "eCylinder", (1.3, 0.1, 1.3), "#FFF4B088", (0, 0.12, 0), (0, 0, 0), 16)
    out["fx_combo_shield"] = ("<Object name=\"fx_combo_shield\" with=\"ModelMesh\">\n"
                              + "\n".join(ring.part_lines("  ")) + "\n</Object>")
    return {name: effect_file(body) for name, body in out.items()}


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    for name, element, klass, shape in MONSTERS:
        mon = build(name, element, klass, **shape)
        write(MODELS / "Monster" / f"mon_{name}.xml", mon.xml())
        print(f"mon_{name}: {mon.triangles()} triangles")
    for name, text in projectiles().items():
        write(MODELS / "Ammo" / f"{name}.xml", text)
    for name, (make, sx, sz) in WALLS.items():
        model, height = make(sx, sz)
        write(MODELS / "Wall" / f"{name}.xml", wall_xml(name, model, height))
    for kind in ("meadow", "beach", "cliffs"):
        write(MODELS / "Scene" / f"ground_{kind}.xml", ground_xml(f"ground_{kind}", kind))
    write(MODELS / "Scene" / "cam_battle.xml", CAMERA)
    for name, text in effects().items():
        write(EFFECTS / f"{name}.xml", text)


if __name__ == "__main__":
    main()
