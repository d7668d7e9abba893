#!/usr/bin/env python3
"""Writes the levels mode's scenes and data: every level of the level list, the result scene, the
menu and loading scenes, the level groups, LevelsData with every level's settings, and the level
item and car templates.

    tools/scenegen/level_scenes.py OUT_ASSETS_DIR     (default: assets next to tools/)

A level is laid out along its depth: the player starts near the camera, the cars wait at the far
wall, and the level's mechanics stand between them. Sizes, colours and positions vary per level
from its name, so no two levels look alike, and the output is the same on every run.
"""
import sys

import level_items as it
from level_list import EXTRA_LEVELS, GROUP_KEYS, LEVELS, SPECIAL_LEVELS
from scenekit import Objects, Output, assets_root, box_collider, mesh, ref, rnd

PALETTES = {  # floor, wall
    "Warehouse": ("#F1E6D2", "#8E9BB5"), "Airport": ("#E3EAF2", "#7A8CA8"), "FanBlue": ("#DCE9F7", "#4F74A8"),
    "DoorsGreen": ("#DDEFD9", "#5C8F62"), "PlatformsOrange": ("#F7E4CF", "#B5733C"),
    "WhiteTeleport": ("#F4F5F8", "#9A8FC0"), "PinkRecolor": ("#F7DDEA", "#B0658E"), "Grass": ("#BFE0A6", "#6C9A52"),
}
BOX_TYPES = {  # what the theme's piles hold
    "Warehouse": ["RedApple", "Blue", "Default", "Pink"], "Airport": ["BaggageBlue", "BaggageYellow", "BaggagePink"],
    "FanBlue": ["Blue", "BlueChar", "Default"], "DoorsGreen": ["YellowChar", "Blue", "Pink"],
    "PlatformsOrange": ["YellowCar", "Default", "Blue"], "WhiteTeleport": ["Pink", "PinkChar", "Blue"],
    "PinkRecolor": ["Blue", "Pink", "Default"], "Grass": ["Default", "Wheel", "RedApple"],
}
ROOM_BOXES = {"supermarket": "BoxMilk", "cafe": "CafeFastfood", "office": "CharacterChair"}
CAR_TEMPLATES = ["Blue", "RedApple", "Pink", "YellowChar", "BaggageBlue", "BaggageYellow", "Default", "Wheel"]
RESULT_CAR_TYPES = ["Default", "Blue", "Pink", "YellowChar", "BlueChar", "PinkChar", "YellowCar", "Wheel", "RedApple",
                    "BaggageBlue", "BaggageYellow", "BaggagePink", "BoxMilk", "CafeFastfood", "CharacterChair",
                    "BoxBlueJetPack"]


def shade(color, k):
    """The colour made lighter (k > 0) or darker (k < 0) by k in [-1, 1]."""
    rgb = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    rgb = [round(c + (255 - c) * k) if k > 0 else round(c * (1 + k)) for c in rgb]
    return "#" + "".join(f"{max(0, min(255, c)):02X}" for c in rgb)


def camera(s, parent=None, pos=(0, 17, -13.5)):
    return s.add("Game Camera", parent, tag="MainCamera", pos=pos, rot=[52, 0, 0],
                 comps=[{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 120,
                         "backgroundColor": "#9AD3EE"}])


def sun(s, shadows=True):
    light = {"type": "Light", "color": "#FFF6E8", "intensity": 1.0}
    if shadows:
        light.update({"shadows": "Soft", "shadowStrength": 0.5, "ambient": "#8F98B4"})
    return s.add("Sun", rot=[50, -35, 0], comps=[light])


def room(s, root, width, depth, floor, wall, collide=True):
    half_w, half_d = width / 2, depth / 2
    floor_comps = [mesh("plane", floor, shadows=False)]
    if collide:
        floor_comps += [box_collider([10, 1, 10], [0, -0.5, 0]), {"type": "NavMeshSurface"}]
    s.add("Floor", root, layer="Ground" if collide else None, pos=[0, 0, 0], scale=[width / 10, 1, depth / 10],
          comps=floor_comps)
    walls = [("Back Wall", [0, 1, half_d - 0.25], [width, 2, 0.5]),
             ("Left Wall", [-half_w - 0.25, 1, 0], [0.5, 2, depth]),
             ("Right Wall", [half_w + 0.25, 1, 0], [0.5, 2, depth])]
    for name, pos, size in walls:
        s.add(name, root, pos=pos, scale=size, comps=[mesh("cube", wall)] + ([box_collider()] if collide else []))
    if collide:
        s.add("Front Edge", root, pos=[0, 1, -half_d - 0.25], scale=[width, 2, 0.5], comps=[box_collider()])


class Level:
    """The level being laid out: its objects, size and what the mechanics asked for."""

    def __init__(self, group, name, item, mode, level_type, theme, mechanics):
        self.group, self.name, self.item, self.mode = group, name, item, mode
        self.level_type, self.theme = level_type, theme
        self.tags = mechanics.split()
        self.s = Objects()
        self.types = BOX_TYPES[theme]
        for tag in self.tags:
            if tag.startswith("room:"):
                self.types = [ROOM_BOXES[tag[5:]]] + self.types
        if "jetpack" in name.lower():
            self.types = ["BoxBlueJetPack"] + self.types
        self.width, self.depth = 12, 17
        self.failable = False
        self.breakable = False
        self.setup = None  # the scenario setup component, on the root

    def has(self, prefix):
        return any(t == prefix or t.startswith(prefix + ":") for t in self.tags)

    def arg(self, prefix):
        return next((t.split(":", 1)[1] for t in self.tags if t.startswith(prefix + ":")), "")

    def r(self, k, lo, hi):
        return rnd(self.name, k, lo, hi)

    def tint(self, k, lo, hi):
        """Like r, but not rounded: for colours."""
        return lo + (hi - lo) * rnd(self.name, k, 0, 1000) / 1000

    @property
    def start_z(self):
        return -self.depth / 2 + 2.5

    @property
    def back_z(self):
        return self.depth / 2 - 3


def size_for(lv):
    wide = {"wide", "long", "race", "loop", "maze", "secret", "corridor", "doors3", "doors4", "three", "3d", "spiral",
            "bonus", "triple", "cars", "platform2", "fans3"}
    if any(t in wide for t in lv.tags) or lv.has("climb") or lv.has("room"):
        lv.width = 14 + 2 * int(lv.r(1, 0, 1))
        lv.depth = 22 + 2 * int(lv.r(2, 0, 4))
    if "long" in lv.tags or "race" in lv.tags or "oneway" in lv.tags:
        lv.depth = 34
    if "tutorial" in lv.tags:
        lv.width, lv.depth = 12, 17


def base(lv):
    """Camera, light, root, room, the character's and the item's places."""
    s = lv.s
    floor, wall = PALETTES[lv.theme]
    floor = shade(floor, lv.tint(3, -0.12, 0.12))
    wall = shade(wall, lv.tint(4, -0.2, 0.2))
    s.objects.clear()
    s.next_id = 1
    # A portrait screen shows less than a room's width, so every level's camera follows the player.
    behind = -8
    cam = s.add("Game Camera", 4, tag="MainCamera", pos=[0, 17, behind], rot=[52, 0, 0],
                comps=[{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 120,
                        "backgroundColor": "#9AD3EE"}], obj_id=1)
    s.add("Sun", rot=[50, -35 + lv.r(5, -20, 20), 0], obj_id=2,
          comps=[{"type": "Light", "color": "#FFF6E8", "intensity": 1.0, "shadows": "Soft", "shadowStrength": 0.5,
                  "ambient": "#8F98B4"}])
    root = s.add(lv.name, obj_id=3)
    lv.root = root
    s.add("Camera Rig", root, pos=[0, 0, lv.start_z], obj_id=4, comps=[{"type": "CameraController"}])
    s.next_id = 10
    room(s, root, lv.width, lv.depth, floor, wall)
    lv.wall = wall
    lv.floor = floor
    s.next_id = 20
    start_x = lv.r(6, -2, 2) if "tutorial" not in lv.tags else 0
    s.add("Character Root", root, pos=[start_x, 0, lv.start_z], obj_id=20)
    s.add("Item Root", root, pos=[start_x + 1.5, 0, lv.start_z + 2.5], obj_id=21)
    s.next_id = 30
    controller = {"type": "LevelController", "gameCamera": ref(cam, "Camera"), "characterItemRoot": ref(21),
                  "characterRoot": ref(20)}
    s.find(root)["components"] = [controller]
    lv.controller = controller
    # Themed pillars along the side walls.
    for k in range(2 + int(lv.r(7, 0, 2))):
        side = -1 if k % 2 else 1
        z = -lv.depth / 2 + 3 + (k + 1) * (lv.depth - 6) / 4
        it.themed_prop(lv.s, root, [side * (lv.width / 2 - 0.6), 0.75, z], [0.8, 1.5, 0.8], name="Pillar")


FLOOR_PATTERNS = ["tiles", "lanes", "bands", "frame", "rug", "dots"]


def floor_pattern(lv, floor):
    """Paint on the floor, its kind and colour chosen by the level's name: how a level is told apart
    at a glance."""
    s, w, d = lv.s, lv.width, lv.depth
    kind = FLOOR_PATTERNS[int(rnd(lv.name, 300, 0, 1000)) % len(FLOOR_PATTERNS)]
    paint = shade(floor, lv.tint(301, 0.25, 0.5) if lv.tint(302, 0, 1) < 0.5 else lv.tint(303, -0.3, -0.15))
    paint_root = s.add("Floor Paint", lv.root, pos=[0, 0.005, 0])

    def patch(x, z, sx, sz, shape="plane"):
        scale = [sx / 10, 1, sz / 10] if shape == "plane" else [sx, 0.005, sz]
        s.add("Paint", paint_root, pos=[x, 0, z], scale=scale, comps=[mesh(shape, paint, shadows=False)])

    if kind == "tiles":
        step = 2 + int(lv.r(304, 0, 1))
        for i in range(int(w // step)):
            for j in range(int(d // step)):
                if (i + j) % 2 == 0:
                    patch(-w / 2 + (i + 0.5) * step, -d / 2 + (j + 0.5) * step, step, step)
    elif kind == "lanes":
        n = 2 + int(lv.r(305, 0, 2))
        for k in range(n):
            patch(-w / 2 + (k + 0.5) * w / n, 0, 0.35, d)
    elif kind == "bands":
        gap = 2.5 + lv.r(306, 0, 1.5)
        for k in range(int(d // gap)):
            patch(0, -d / 2 + (k + 0.5) * gap, w, 0.6)
    elif kind == "frame":
        inset = 1 + lv.r(307, 0, 1)
        for z in (-d / 2 + inset, d / 2 - inset):
            patch(0, z, w - 2 * inset, 0.4)
        for x in (-w / 2 + inset, w / 2 - inset):
            patch(x, 0, 0.4, d - 2 * inset)
    elif kind == "rug":
        patch(lv.r(308, -1.5, 1.5), lv.r(309, -2, 2), w * 0.55, d * 0.5)
    else:
        step = 2.5
        for i in range(int(w // step)):
            for j in range(int(d // step)):
                patch(-w / 2 + (i + 0.5) * step, -d / 2 + (j + 0.5) * step, 0.6, 0.6, shape="cylinder")


def wall_across(lv, z, gap_x=None, gap=3.0, name="Divider"):
    """A wall from side to side, with an opening of `gap` at gap_x when given."""
    w = lv.width
    if gap_x is None:
        it.block(lv.s, lv.root, name, [0, 1, z], [w, 2, 0.4], lv.wall)
        return
    left = gap_x - gap / 2 + w / 2
    right = w / 2 - (gap_x + gap / 2)
    if left > 0.05:
        it.block(lv.s, lv.root, name, [-w / 2 + left / 2, 1, z], [left, 2, 0.4], lv.wall)
    if right > 0.05:
        it.block(lv.s, lv.root, name, [w / 2 - right / 2, 1, z], [right, 2, 0.4], lv.wall)


def piles_for(lv, box_type, count, positions, run=None):
    ids = []
    per = [count // len(positions) + (1 if k < count % len(positions) else 0) for k in range(len(positions))]
    for pos, n in zip(positions, per):
        if n:
            ids.append(it.pile(lv.s, lv.root, pos, [(box_type, n)], run=run))
    return ids


def deck(lv, x, z, width, depth, height, name="Deck", layer=None):
    it.block(lv.s, lv.root, name, [x, height / 2, z], [width, height, depth], shade(lv.wall, 0.35), layer=layer)
    return height


def stairs(lv, x, z0, base, top, direction=1, width=2.5, along="z", layer=None):
    """Steps from `base` up to `top` height, starting at z0 (or x0) and climbing in `direction`.
    Returns where the last step ends."""
    steps = max(1, round((top - base) / 0.25))
    for k in range(steps):
        h = base + (top - base) * (k + 1) / steps
        c = z0 + direction * (k * 0.55 + 0.275)
        pos, size = ([x, h / 2, c], [width, h, 0.55]) if along == "z" else ([c, h / 2, x], [0.55, h, width])
        it.block(lv.s, lv.root, "Step", pos, size, shade(lv.wall, 0.2 + 0.02 * k), layer=layer)
    return z0 + direction * steps * 0.55


def run_up(height):
    return max(1, round(height / 0.25)) * 0.55


def ramp(lv, x, z0, height, length=5.0, width=2.5, layer=None):
    import math
    angle = math.degrees(math.atan2(height, length))
    slope = math.hypot(height, length)
    it.block(lv.s, lv.root, "Ramp", [x, height / 2 - 0.1, z0 + length / 2], [width, 0.2, slope],
             shade(lv.wall, 0.3), rot=[-angle, 0, 0], layer=layer)
    return length


# The step the character climbs (its controller's step offset, 0.3) with the margin of the surface's
# height cells: 0.25 stairs are walked, a 0.75 deck is not.
CLIMB = 0.4


def walk_on_climbs(lv):
    """The floor's navigation surface takes the level's stairs, ramps and decks (laid on "Ground")
    as walkable, with no higher step than the character climbs."""
    surface = next(c for c in lv.s.find(10)["components"] if c["type"] == "NavMeshSurface")
    surface["agentClimb"] = CLIMB


# Each layout places the level's piles and cars. They return the cars as [(type, count)].

def layout_carry(lv):
    s, t = lv.s, lv.types
    need = 6 if "tutorial" in lv.tags else 8
    a = t[0]
    zc = lv.back_z
    cx = lv.r(8, -2.5, 2.5)
    cars = [(a, need)]
    pile_z = lv.start_z + 3 + lv.r(9, 0, 2)
    pile_x = lv.r(10, -3.5, 3.5)
    mid_lo, mid_hi = lv.start_z + 4, zc - 3

    if lv.has("shape"):
        shape = lv.arg("shape")
        cz = (lv.start_z + zc) / 2
        pattern = {
            "pyramid": [(-1.2, 0, 1), (0, 0, 3), (1.2, 0, 1), (-0.6, 1.1, 1), (0.6, 1.1, 1), (0, -1.1, 1)],
            "pyramid2": [(-2, 0, 1), (-1, 0, 2), (0, 0, 3), (1, 0, 2), (2, 0, 1)],
            "star": [(0, 0, 2), (0, 1.6, 1), (1.5, 0.5, 1), (0.9, -1.3, 1), (-0.9, -1.3, 1), (-1.5, 0.5, 1), (0, 3, 1)],
            "layers": [(x, z, 1 + r) for r, z in enumerate((-1.2, 0, 1.2)) for x in (-1.6, 1.6)],
            "stairs": [(-2.4 + 1.2 * k, 0, k + 1) for k in range(4)],
            "maze": [(-3, -2, 2), (3, 1, 2), (0, 3, 2), (-2, 2.5, 1), (2.5, -2.5, 1)],
            "ornament": [(-2, 0, 2), (2, 0, 2), (0, 1.5, 2), (0, -1.5, 2)],
            "belts": [(-3, -1, 2), (-3, 1, 2), (3, -1, 2), (3, 1, 2)],
        }[shape]
        need = sum(n for _, _, n in pattern)
        cars = [(a, need)]
        for x, z, n in pattern:
            it.pile(s, lv.root, [x, 0, cz + z - (2 if shape in ("maze", "stairs") else 0)], [(a, n)])
        lv.breakable = True
    elif lv.has("room"):
        kind = lv.arg("room")
        need = 8
        cars = [(a, need)]
        rows = 3 if kind == "supermarket" else 2
        for k in range(rows):
            z = mid_lo + (k + 0.5) * (mid_hi - mid_lo) / rows
            if kind == "supermarket":
                for side in (-1, 1):
                    it.themed_prop(s, lv.root, [side * 3, 0.7, z], [3.5, 1.4, 0.8], name="Shelf")
            elif kind == "cafe":
                for x in (-3.5, 0, 3.5):
                    it.themed_prop(s, lv.root, [x, 0.4, z], [1.2, 0.8, 1.2], shape="cylinder", name="Table")
            else:
                for x in (-3, 3):
                    it.themed_prop(s, lv.root, [x, 0.4, z], [2.2, 0.8, 1.1], name="Desk")
                    it.themed_prop(s, lv.root, [x, 0.3, z - 1.1], [0.6, 0.6, 0.6], name="Chair")
        piles_for(lv, a, need, [[-1.2, 0, mid_lo + 1], [1.2, 0, (mid_lo + mid_hi) / 2 + 1], [0, 0, mid_hi - 0.5]])
        for k in range(4):
            it.breaking_crate(s, lv.root, [lv.r(20 + k, -5, 5), 0, lv.r(30 + k, mid_lo, mid_hi)])
    elif "look-alike" in lv.tags:
        color = it.CAR_COLORS.get(a, "#D64545")
        for k in range(10 if "wide" in lv.tags else 7):
            x, z = lv.r(40 + k, -4.5, 4.5), lv.r(60 + k, mid_lo - 1, mid_hi)
            s.add("Look-alike Box", lv.root, pos=[x, 0.35, z], scale=0.7, comps=[mesh("cube", color), box_collider()])
        piles_for(lv, a, need, [[pile_x, 0, lv.r(80, mid_lo, mid_hi)], [-pile_x, 0, lv.r(81, mid_lo, mid_hi)]])
    elif "plain" in lv.tags and "tutorial" in lv.tags:
        it.pile(s, lv.root, [0, 0, lv.start_z + 3], [(a, need)])
        cx = 0
    elif "tutorial" in lv.tags and ("trav" in lv.tags or "platform" in lv.tags):
        # The pile stands in line with the walkway or the lift, so the way to the car crosses it.
        cx = 0 if "platform" in lv.tags else cx
        it.pile(s, lv.root, [cx, 0, lv.start_z + 2.5], [(a, need)])
    else:
        positions = [[pile_x, 0, pile_z]]
        if "wide" in lv.tags:
            positions += [[-pile_x, 0, (pile_z + zc) / 2], [pile_x / 2, 0, zc - 4]]
            for k in range(5):
                it.themed_prop(s, lv.root, [lv.r(90 + k, -5, 5), 0.5, lv.r(95 + k, mid_lo, mid_hi)], [1, 1, 1],
                               name="Crate Stack")
        piles_for(lv, a, need, positions)
    return cars, cx


def layout_trav(lv, cars, cx):
    s = lv.s
    zc = lv.back_z
    z0, z1 = lv.start_z + 4.5, zc - 3.5
    length = max(2.0, z1 - z0 - 1)
    if "trav2" in lv.tags:
        for k, x in enumerate((-2.5, 2.5)):
            it.travolator(s, lv.root, [x, 0.05, (z0 + z1) / 2], 0, length / 2 + k, speed=1 + 0.5 * k)
    elif "loop" in lv.tags:
        it.block(s, lv.root, "Island", [0, 0.75, (z0 + z1) / 2], [4, 1.5, length - 2], shade(lv.wall, 0.25))
        it.travolator(s, lv.root, [-4, 0.05, (z0 + z1) / 2], 0, length - 1)
        it.travolator(s, lv.root, [4, 0.05, (z0 + z1) / 2], 180, length - 1)
        it.travolator(s, lv.root, [0, 0.05, z1 + 0.5], 90, 5)
    elif "oneway" in lv.tags:
        for x in (-2, 2):
            it.block(s, lv.root, "Corridor Wall", [x, 1, (z0 + z1) / 2], [0.4, 2, length], lv.wall)
        it.travolator(s, lv.root, [0, 0.05, (z0 + z1) / 2], 0, length - 1, speed=1.5)
        lv.failable = True
    elif "trap" in lv.tags:
        it.travolator(s, lv.root, [-2.5, 0.05, (z0 + z1) / 2], 180, length - 1, speed=1.5)
        it.travolator(s, lv.root, [2.5, 0.05, (z0 + z1) / 2], 0, length - 1)
        it.block(s, lv.root, "Median", [0, 0.5, (z0 + z1) / 2], [0.5, 1, length - 2], lv.wall)
        lv.failable = True
    elif "gap" in lv.tags:
        # Water across the room, fenced by rails too high to step over; the walkway is the one way
        # across, railed on both sides where it runs over the water.
        gz = (z0 + z1) / 2
        s.add("Water", lv.root, pos=[0, 0.01, gz], scale=[lv.width / 10, 1, 0.3],
              comps=[mesh("plane", "#4DA3D9", shadows=False)])
        w, opening, rail = lv.width, 1.3, 0.6
        side_w = w / 2 - opening / 2
        for side in (-1, 1):
            at = gz + side * 1.6
            for x in (-1, 1):
                it.block(s, lv.root, "Water Edge", [x * (w / 2 - side_w / 2), rail / 2, at], [side_w, rail, 0.2],
                         "#3D7BB0")
            it.block(s, lv.root, "Walkway Rail", [side * (opening / 2 + 0.05), rail / 2, gz], [0.1, rail, 3.4],
                     "#3D7BB0")
        it.travolator(s, lv.root, [0, 0.05, gz], 0, 4, speed=2)
        lv.failable = True
    elif lv.arg("shape") == "belts":
        # Baggage belts run from between the piles toward the car.
        cz = (lv.start_z + zc) / 2
        for x in (-1.5, 1.5):
            it.travolator(s, lv.root, [x, 0.05, cz + 0.5], 0, 3)
    else:
        n = 1 if "tutorial" in lv.tags else 2
        for k in range(n):
            x = cx if n == 1 else lv.r(110 + k, -3, 3)
            z = z0 + (k + 0.5) * (z1 - z0) / n
            # In a maze the walkways run up to the gaps: their belts are the way through.
            it.travolator(s, lv.root, [x, 0.05, z], 0 if k % 2 == 0 else lv.r(115, -30, 30),
                          min(4, (z1 - z0) / n - 1), walkable="maze" in lv.tags)


def layout_fan(lv, cars, cx):
    s = lv.s
    z0, z1 = lv.start_z + 5, lv.back_z - 3.5
    count = 3 if "fans3" in lv.tags else 2 if ("opposite" in lv.tags or "cars" in lv.tags) else 1
    for k in range(count):
        z = z0 + (k + 0.5) * (z1 - z0) / count
        side = 1 if k % 2 == 0 else -1
        if "opposite" in lv.tags:
            side = 1 if k == 0 else -1
            z = (z0 + z1) / 2 + (k - 0.5) * 1.5
        it.fan(s, lv.root, [side * (lv.width / 2 - 0.6), 0, z], -90 * side, force=400 + 100 * k, reach=lv.width - 1.5)
    if "corridor" in lv.tags:
        it.fan(s, lv.root, [0, 0, lv.back_z - 1], 180, force=300, reach=6)
    lv.failable = "tutorial" not in lv.tags


def layout_door(lv, cars, cx):
    s = lv.s
    zc = lv.back_z
    n = 4 if "doors4" in lv.tags else 3 if "doors3" in lv.tags else 2 if ("doors2" in lv.tags or "levers2" in lv.tags) else 1
    first, last = lv.start_z + 5, zc - 3
    for k in range(n):
        z = first + k * (last - first) / max(1, n - 1) if n > 1 else (first + last) / 2
        gx = lv.r(120 + k, -lv.width / 2 + 2.5, lv.width / 2 - 2.5) if "corridor" not in lv.tags else 0
        wall_across(lv, z, gx, 3.0)
        d = it.door(s, lv.root, [gx, 0, z])
        # The door's opener stands before it; hidden ones sit in a corner behind props.
        bz = z - 2.5
        bx = gx + lv.r(130 + k, -2, 2)
        if "hidden" in lv.tags and k == n - 1:
            bx = -(lv.width / 2 - 1.2) if gx > 0 else lv.width / 2 - 1.2
            bz = z - 1.2
            # Between two walls the screen is cut short and stands against the far one, so the way
            # round it to the button stays a person's width wide.
            room_depth = z - (first + (k - 1) * (last - first) / (n - 1) if k else lv.start_z - 2.5) - 0.4
            depth = min(2.2, room_depth - 1.7)
            sz = bz if depth == 2.2 else z - 0.2 - depth / 2
            it.themed_prop(s, lv.root, [bx + (1.6 if bx < 0 else -1.6), 0.6, sz], [0.6, 1.2, depth], name="Screen")
        if "high" in lv.tags and k == n - 1:
            # The raised button's deck and ramp stand along the side wall that has no pile by it.
            piles = [o["transform"]["position"] for o in s.objects if o["name"] == "Pile"]
            left = -(lv.width / 2 - 2)
            blocked = any(abs(p[0] - left) < 2.5 and z - 8.5 < p[2] < z + 0.5 for p in piles)
            bx = -left if blocked else left
            walk_on_climbs(lv)
            deck(lv, bx, z - 2, 2.5, 2, 1.0, name="Button Deck", layer="Ground")
            ramp(lv, bx, z - 8, 1.0, length=5, width=2, layer="Ground")
            it.button(s, lv.root, [bx, 1.0, z - 2], [(d, "DoorItem", "On")], kind="Once")
        elif "wall" in lv.tags:
            it.switcher(s, lv.root, [lv.width / 2 - 0.8, 0, bz], [(d, "DoorItem", "On")], rot=-90)
        elif "levers2" in lv.tags or "lever" in lv.tags:
            it.switcher(s, lv.root, [bx, 0, bz], [(d, "DoorItem", "On")])
        else:
            kind = "Once" if ("tutorial" in lv.tags or "inpiles" in lv.tags) else "OnOff"
            it.button(s, lv.root, [bx, 0, bz], [(d, "DoorItem", "On")], kind=kind)
    if "corridor" in lv.tags:
        for x in (-2.2, 2.2):
            it.block(s, lv.root, "Corridor Wall", [x, 1, (first + last) / 2], [0.4, 2, last - first - 1], lv.wall)
    if "secret" in lv.tags:
        it.block(s, lv.root, "Secret Room Wall", [-lv.width / 2 + 3, 1, lv.start_z + 1], [0.4, 2, 4], lv.wall)
    if "room" in lv.tags:
        # The room behind the door: its side wall runs from the divider beside the doorway, not through it.
        gx = lv.r(120, -lv.width / 2 + 2.5, lv.width / 2 - 2.5)
        side = 1 if gx < 0 else -1
        it.block(s, lv.root, "Room Wall", [gx + side * 2.5, 1, (first + last) / 2 + 1.5], [0.4, 2, 3], lv.wall)
    if "hole" in lv.tags:
        for k in range(6):
            it.block(s, lv.root, "Hole Rim", [lv.r(140 + k, -4, 4), 0.15, lv.r(150 + k, first - 2, first - 1)],
                     [1.2, 0.3, 1.2], shade(lv.wall, -0.3))


def entry_x(lv, x, z):
    """Where a teleport pad at depth z goes: at x, or moved aside when it would stand on the way from
    the start to a pile, so the player takes a pad on purpose."""
    start = (lv.s.find(20)["transform"]["position"][0], lv.start_z)
    piles = [o["transform"]["position"] for o in lv.s.objects if o["name"] == "Pile"]

    def clear(px):
        for p in piles:
            if abs(p[2] - z) < 1.5 and abs(p[0] - px) < 2.2:
                return False
            if min(start[1], p[2]) - 1 < z < max(start[1], p[2]) + 1:
                t = (z - start[1]) / (p[2] - start[1]) if p[2] != start[1] else 0
                if abs(start[0] + t * (p[0] - start[0]) - px) < 2.0:
                    return False
        return True

    candidates = [x] + sorted((c for c in (-4, -3, -2, -1, 0, 1, 2, 3, 4) if c != x), key=lambda c: abs(c - x))
    return next((c for c in candidates if clear(c)), x)


def layout_teleport(lv, cars, cx):
    s = lv.s
    z = (lv.start_z + lv.back_z) / 2 + lv.r(160, -1, 1)
    wall_across(lv, z, name="Glass Wall")
    ex = lv.r(161, -3, 3)
    exit_in = it.teleport(s, lv.root, [ex, 0, z + 2], color="#5DD39E")
    it.teleport(s, lv.root, [entry_x(lv, lv.r(162, -3, 3), z - 2.5), 0, z - 2.5], exit_in)
    exit_back = it.teleport(s, lv.root, [-3.5 if ex > 0 else 3.5, 0, z - 4.5], rot=180, color="#5DD39E")
    it.teleport(s, lv.root, [3.5 if ex > 0 else -3.5, 0, z + 2.5], exit_back, color="#F7B32B")
    if "trav" in lv.tags:
        it.travolator(s, lv.root, [ex, 0.05, z + 5], 0, 3, speed=1.5)
    lv.failable = "tutorial" not in lv.tags


def layout_platform(lv, cars, cx):
    """The cars stand on raised decks that elevators reach."""
    s = lv.s
    n = 2 if ("platform2" in lv.tags or "cars" in lv.tags) else 1
    height = 1.5 if "tutorial" in lv.tags else 2.0
    lv.deck_height = height
    lv.car_xs = []
    for k in range(n):
        x = (k - (n - 1) / 2) * 6
        deck(lv, x, lv.back_z, 4, 5, height)
        it.elevator(s, lv.root, [x, 0.1, lv.back_z - 4], rise=height - 0.05, size=2.5)
        lv.car_xs.append(x)
    if "trav" in lv.tags:
        it.travolator(s, lv.root, [0, 0.05, lv.start_z + 5], 0, 3)
    lv.failable = "tutorial" not in lv.tags


def layout_climb(lv, cars, cx):
    s = lv.s
    kind = lv.arg("climb")
    height = 1.5
    lv.deck_height = height
    front = lv.back_z - 2.5
    g = "Ground"  # stairs, ramps and decks are walked on
    walk_on_climbs(lv)
    if kind == "ramp":
        deck(lv, cx, lv.back_z, 5, 5, height, layer=g)
        ramp(lv, cx, front - 5.5, height, length=5.5, width=3, layer=g)
    elif kind == "spiral":
        height = lv.deck_height = 2.0
        it.block(s, lv.root, "Pillar", [1.5, 1.5, -1], [2.5, 3, 2.5], shade(lv.wall, 0.1))
        end = stairs(lv, -3, -4.5, 0, 1.0, along="x", width=2.2, layer=g)
        deck(lv, end + 1.1, -3, 2.2, 2.2, 1.0, name="Landing", layer=g)
        top = stairs(lv, end + 1.1, -1.9, 1.0, 2.0, width=2.2, layer=g)
        deck(lv, end + 1.1, (top + front) / 2, 2.2, front - top, 2.0, name="Walkway", layer=g)
        deck(lv, cx, lv.back_z, 5, 5, height, layer=g)
    elif kind == "three":
        # A car on each of three decks, each higher than the last; the second and third kinds of box
        # wait in piles of their own near the start, each as many as its car takes.
        lv.car_xs, lv.car_heights = [], []
        for k in range(3):
            x = (k - 1) * 4.5
            h = 0.75 * (k + 1)
            deck(lv, x, lv.back_z, 3.5, 5, h, name="Deck", layer=g)
            stairs(lv, x, front - run_up(h), 0, h, width=2.5, layer=g)
            lv.car_xs.append(x)
            lv.car_heights.append(h)
        a, b, c = lv.types[:3]
        cars[:] = [(a, cars[0][1]), (b, 4), (c, 4)]
        it.pile(s, lv.root, [0.5, 0, lv.start_z + 5], [(b, 4)])
        it.pile(s, lv.root, [3.5, 0, lv.start_z + 3], [(c, 4)])
    elif kind == "3d":
        deck(lv, 0, 0, 6, 3, height, name="Bridge", layer=g)
        stairs(lv, 0, -1.5 - run_up(height), 0, height, width=2.5, layer=g)
        stairs(lv, 0, 1.5 + run_up(height), 0, height, direction=-1, width=2.5, layer=g)
        deck(lv, cx, lv.back_z, 5, 5, height, layer=g)
        stairs(lv, cx, front - run_up(height), 0, height, width=3, layer=g)
    else:
        deck(lv, cx, lv.back_z, 5, 5, height, layer=g)
        stairs(lv, cx, front - run_up(height), 0, height, width=3, layer=g)
    lv.failable = True


def layout_maze(lv, cars, cx):
    s = lv.s
    rows = 3 if lv.depth > 17 else 2
    first, last = lv.start_z + 4, lv.back_z - 3
    for k in range(rows):
        z = first + k * (last - first) / max(1, rows - 1)
        gx = lv.r(170 + k, -lv.width / 2 + 2, lv.width / 2 - 2)
        wall_across(lv, z, gx, 2.5, name="Maze Wall")
        if k < rows - 1:
            it.block(s, lv.root, "Maze Spur", [lv.r(175 + k, -3, 3), 1, z + (last - first) / rows / 2],
                     [0.4, 2, 2.5], lv.wall)


def layout_recolor(lv, cars, cx):
    """The piles hold the wrong colour; the repainter turns them into the car's."""
    s = lv.s
    source, wanted = lv.types[0], lv.types[1]
    need = cars[0][1]
    cars[0] = (wanted, need)
    # The carry layout already placed piles of the first type; the repainter paints them.
    outs = [it.output_pile(s, lv.root, [2.5, 0, 0.5])]
    if "recolor2" in lv.tags:
        outs.append(it.output_pile(s, lv.root, [-2.5, 0, 2.5]))
        it.block(s, lv.root, "Partition", [0, 1, -1.5], [5, 2, 0.4], lv.wall)
    it.repainter(s, lv.root, [0, 0, -0.5 if "recolor2" not in lv.tags else 1], wanted, outs)


def layout_utilizer(lv, cars, cx):
    s = lv.s
    trash = "BaggageTrash" if lv.theme == "Airport" else "BoxTrash"
    for k in range(1 if "tutorial" in lv.tags else 2 if "two" in lv.tags or "sorting" in lv.tags else 1):
        it.pile(s, lv.root, [lv.r(180 + k, -4, 4), 0, lv.start_z + 3.5 + 2 * k], [(trash, 3)])
    it.utilizer(s, lv.root, [-lv.width / 2 + 1.5, 0, 0])
    if "two" in lv.tags:
        it.utilizer(s, lv.root, [lv.width / 2 - 1.5, 0, 2], name="Utilizer 2")
    if "sorting" in lv.tags:
        cars.append((lv.types[1], 4))
        it.pile(s, lv.root, [lv.r(185, -3, 3), 0, 0], [(lv.types[1], 4)])


def layout_run(lv, cars, cx):
    s = lv.s
    a = "Wheel" if "wheels" in lv.tags else cars[0][0]
    cars[0] = (a, 8)
    if "wheels" in lv.tags:
        # Every wheel is stolen from a running pile: the carry layout's still piles of another kind,
        # which no car takes, go.
        still = {o["id"] for o in s.objects if o["name"] == "Pile"}
        s.objects = [o for o in s.objects if o["id"] not in still and o.get("parent") not in still]
    for k in range(4):
        it.pile(s, lv.root, [lv.r(190 + k, -4, 4), 0, lv.r(195 + k, -2, 4)], [(a, 2)], name="Running Pile", run=4)
    lv.failable = True


def layout_blocked(lv, cars, cx):
    """Piles caged behind a door that a switcher opens."""
    s = lv.s
    a = cars[0][0]
    cz = (lv.start_z + lv.back_z) / 2
    x = -lv.width / 2 + 2.5
    it.block(s, lv.root, "Cage", [x, 1, cz + 2], [4.5, 2, 0.3], "#9AA3B5")
    it.block(s, lv.root, "Cage", [x + 2.25, 1, cz], [0.3, 2, 4.3], "#9AA3B5")
    d = it.door(s, lv.root, [x, 0, cz - 2], width=4.5)
    it.pile(s, lv.root, [x, 0, cz], [(a, 4)], name="Caged Pile")
    it.switcher(s, lv.root, [lv.width / 2 - 2, 0, lv.start_z + 2], [(d, "DoorItem", "On")])
    cars[0] = (a, cars[0][1] + 4)


def layout_puddle(lv):
    for k in range(5):
        it.puddle(lv.s, lv.root, [lv.r(200 + k, -4, 4), 0, lv.r(205 + k, lv.start_z + 3, lv.back_z - 3)],
                  size=2 + lv.r(210 + k, 0, 1), color="#E8F4FA")
    lv.failable = True


def add_cars(lv, cars, cx):
    s = lv.s
    height = getattr(lv, "deck_height", 0) if (lv.has("platform") or lv.has("climb")) else 0
    if "cars" in lv.tags and len(cars) == 1:
        cars.append((lv.types[1], 6))
        it.pile(s, lv.root, [-lv.r(220, 1, 4), 0, lv.start_z + 4], [(lv.types[1], 6)])
    n = len(cars)
    for k, (t, count) in enumerate(cars):
        x = cx if n == 1 else (k - (n - 1) / 2) * 6
        if len(getattr(lv, "car_xs", [])) == n:  # the cars stand on their decks
            x = lv.car_xs[k]
        h = lv.car_heights[k] if len(getattr(lv, "car_heights", [])) == n else height
        it.car(s, lv.root, [x, h, lv.back_z], t, count)
    return cars


def checkpoints(lv):
    if not lv.failable:
        return
    for k, z in enumerate((lv.start_z + 3.5, (lv.start_z + lv.back_z) / 2 + 2)):
        it.checkpoint(lv.s, lv.root, [lv.r(230 + k, -2, 2), 0, z])
    lv.s.add_component(lv.root, {"type": "CheckPointsHandler"})


def fence(lv):
    """The progress strip over carry levels."""
    s = lv.s
    canvas = s.add("Level Canvas", comps=[{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 1},
                                          {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                           "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}])
    s.add("LevelsFence", canvas, template="Ui/Levels/LevelsFence")


def timed_setup(lv, cars, cx):
    """Timed levels: each filled car is replaced; the piles of the next car's type light up."""
    s = lv.s
    types = [t for t in lv.types if t in CAR_TEMPLATES][:3]
    while len(types) < 3:
        types.append(CAR_TEMPLATES[len(types)])
    if "triple" in lv.tags:
        types = ["Blue", "RedApple", "Default"]
    if "delivery" in lv.tags:
        types = ["Blue", "RedApple", "Blue"]
    first, second, third = types
    counts = [4, 5, 6] if "bonus" not in lv.tags else [3, 4, 4]
    storage = s.add("Cars", lv.root, comps=[{"type": "ResultTemplatesStorage", "finalCars": [
        {"type": t, "car": f"Prefabs/Levels/Scenario/Car{t}"} for t in sorted(set(types))]}])
    # The first car asks for the first type; the car after stage k asks for the type of stage k+1,
    # and the last type repeats at the turn back to stage 1, whose piles are not switched again.
    sequence = [{"boxType": second, "boxesCount": counts[1]}, {"boxType": third, "boxesCount": counts[2]},
                {"boxType": third, "boxesCount": counts[0]}]
    stage_piles = []
    for k, t in enumerate(types):
        side = -1 if k % 2 else 1
        positions = [[side * lv.r(240 + k, 2.5, 4.5), 0, lv.r(245 + k, lv.start_z + 2, lv.back_z - 5)]]
        if "bonus" in lv.tags:
            positions.append([-side * lv.r(250 + k, 1, 4), 0, lv.r(255 + k, lv.start_z + 3, lv.back_z - 4)])
        ids = [it.pile(s, lv.root, p, [(t, 16)]) for p in positions]
        stage_piles.append(ids)
    street = s.add("Street", lv.root)
    x = cx if "race" not in lv.tags else 0
    it.car(s, street, [x, 0, lv.back_z], first, counts[0])
    timer = 30 if "bonus" in lv.tags else 60 if ("race" in lv.tags or "maze" in lv.tags) else 45
    lv.setup = {"type": "TimingLevelScenarioSetup", "levelTimer": timer, "isRandomCarsSequence": False,
                "usePredefinedCars": False, "carsSequence": sequence,
                "pilesStateInfo": [{"stageNumber": k + 1, "pilesToEnable": [ref(p, "RespawnableBoxesPile") for p in ids]}
                                   for k, ids in enumerate(stage_piles)],
                "delayBetweenCars": 1.5, "carsStorage": ref(storage, "ResultTemplatesStorage")}
    if "race" in lv.tags:
        for k in range(4):
            it.block(s, lv.root, "Cone", [(-1) ** k * 2.5, 0.4, lv.start_z + 5 + 5 * k], [0.6, 0.8, 0.6], "#F28F3B")
    if "space" in lv.tags:
        for k in range(6):
            s.add("Star", lv.root, pos=[lv.r(260 + k, -6, 6), 0.05, lv.r(266 + k, -8, 8)], scale=[0.3, 0.02, 0.3],
                  comps=[mesh("cylinder", "#FFF3A0", shadows=False)])
    if lv.level_type == "Bonus":
        for k in range(3):
            it.breaking_crate(s, lv.root, [lv.r(270 + k, -4, 4), 0, lv.r(275 + k, -2, 4)])


def basketball(lv):
    """The thrower stands still near the camera and throws into the truck."""
    s = lv.s
    truck_x = 0 if "throw" == lv.mechanics_key else lv.r(280, -3, 3)
    truck_z = 4 + lv.r(281, -1, 2)
    height = 1.5 if "bridge" in lv.tags else 0
    s.add("Character Root", lv.root, pos=[0, 0, -4], obj_id=20)
    piles = [it.pile(s, lv.root, [x, 0, -5], [("Blue" if lv.theme != "Grass" else "Default", 6)]) for x in (-2, 2)]
    del piles
    pointer = s.add("Direction Pointer", lv.root, pos=[0, 1.5, -3.5], rot=[-40, 0, 0])
    throws = s.add("Throws", lv.root)
    start = s.add("Start Point", lv.root, pos=[0, 1.5, -3.5])
    if height:
        it.block(s, lv.root, "Bridge", [truck_x, height / 2, truck_z], [4, height, 9], "#9A8770")
        for side in (-1, 1):
            it.block(s, lv.root, "Bridge Rail", [truck_x + side * 2, height + 0.3, truck_z], [0.15, 0.6, 9], "#6B5B45")
    truck = s.add("Truck", lv.root, pos=[truck_x, height, truck_z])
    vol = s.add("Loading Volume", truck, layer="BasketballTarget", pos=[0, 1, 0],
                comps=[box_collider([2.2, 1.4, 2.2], trigger=True)])
    del vol
    color = "#FFFFFF" if lv.theme == "Grass" else "#F25C54"
    side = "#E0E0E0" if lv.theme == "Grass" else "#C94A43"
    target = s.next_id + 6
    s.add("Truck Floor", truck, pos=[0, 0.15, 0], comps=[box_collider([2.6, 0.3, 2.6]), mesh("cube", color)])
    walls = []
    for name, pos, size in (("Wall Front", [0, 0.8, -1.25], [2.6, 1, 0.1]), ("Wall Back", [0, 0.8, 1.25], [2.6, 1, 0.1]),
                            ("Wall Left", [-1.25, 0.8, 0], [0.1, 1, 2.6]), ("Wall Right", [1.25, 0.8, 0], [0.1, 1, 2.6])):
        walls.append(s.add(name, truck, pos=pos, comps=[box_collider(size), mesh("cube", side)]))
    car_root = s.add("Car Root", truck)
    assert s.next_id == target
    vfx_root = target + 1
    boxes = target + 2
    drop = target + 3
    s.add("Target", car_root, obj_id=target, comps=[{
        "type": "BoxesTarget", "holderType": "Car", "typeLimiter": "Blue" if lv.theme != "Grass" else "Default",
        "requiredBoxesCount": 3 if "throw" == lv.mechanics_key else 4, "canAddFromTypes": [], "canGiveToTypes": [],
        "boxesFlightRoot": ref(boxes), "car": ref(truck), "dropZoneRoot": ref(drop),
        "basketballWalls": [ref(w) for w in walls], "movementTime": 2.5, "movementDistance": 15}])
    s.next_id = target + 1
    s.add("Fill Vfx Root", truck, pos=[0, 1.5, 0])
    s.add("Boxes", truck)
    s.add("DropZone", target)
    bx = 4.5 if truck_x <= 0 else -4.5
    s.add("Bouncer", lv.root, layer="BouncingWall", pos=[bx, 1, 2], rot=[0, -30 if bx > 0 else 30, 0],
          comps=[box_collider([0.3, 2, 3]), mesh("cube", "#F3A712"),
                 {"type": "BouncingWall", "itemDrag": 0.85, "bounceTime": 0.25}])
    if lv.theme == "Grass":
        for x in (-3, 3):
            s.add("Goal Post", lv.root, pos=[x, 1, truck_z + 2], scale=[0.2, 2, 0.2], comps=[mesh("cylinder", "#FFFFFF")])
        s.add("Pitch Line", lv.root, pos=[0, 0.01, 0], scale=[1.1, 1, 0.01], comps=[mesh("plane", "#FFFFFF", shadows=False)])
    # A throw onto the bridge must clear the raised truck's front wall and still come down inside it.
    lv.setup = {"type": "BasketballLevelSetup", "newBoxDelay": 0.5, "dotTemplate": "Prefabs/Levels/Scenario/AimDot",
                "force": 9 + (2 if height else 0), "trajectoryAngleBorders": [-25, 25], "trajectoryRotationSpeed": 40,
                "directionPointer": ref(pointer), "pathRoot": ref(throws), "startPoint": ref(start),
                "distanceBetweenPoints": 0.3, "mask": 9217, "maxDistanceFromChar": 14, "boxMass": 1,
                "boxBounceValue": 0.5, "maxBoxWaitTime": 1.5,
                "vfxRoots": [{"target": ref(target, "BoxesTarget"), "root": ref(vfx_root)}],
                "vfx": "Prefabs/Levels/Scenario/FillVfx"}


def build(entry):
    lv = Level(*entry)
    lv.mechanics_key = entry[6]
    size_for(lv)
    base(lv)
    s = lv.s
    if lv.mode == "Basketball":
        s.objects = [o for o in s.objects if o["id"] != 20]
        basketball(lv)
    elif lv.mode == "TimeLimit":
        timed_setup(lv, [], 0)
        if lv.has("puddle"):
            layout_puddle(lv)
        if lv.has("maze"):
            layout_maze(lv, [], 0)
        if lv.has("trav"):
            layout_trav(lv, [], 0)
    else:
        cars, cx = layout_carry(lv)
        for tag, fn in (("trav", layout_trav), ("fan", layout_fan), ("door", layout_door), ("teleport", layout_teleport),
                        ("platform", layout_platform), ("climb", layout_climb), ("maze", layout_maze),
                        ("recolor", layout_recolor), ("utilizer", layout_utilizer), ("run", layout_run),
                        ("blocked", layout_blocked)):
            if lv.has(tag):
                fn(lv, cars, cx)
        if lv.has("gap") and not lv.has("trav"):
            layout_trav_free_gap(lv)
        add_cars(lv, cars, cx)
        fence(lv)
    if "tutorial" in lv.tags:
        lv.failable = False
    checkpoints(lv)
    floor_pattern(lv, lv.floor)
    look_of_its_own(lv)
    if lv.setup:
        lv.controller["setup"] = ref(lv.root, lv.setup["type"])
        s.add_component(lv.root, lv.setup)
    return lv


# Levels of one kind share a room plan; each gets a rug colour and a border of its own, in list order.
LOOK_COLOURS = ["#F6C945", "#7ED6A5", "#B69CF2", "#F28B82", "#2E3A66", "#F59E4C", "#5DB7DE"]


def look_kind(entry):
    """The room plan a level shares with others of its kind: bonus and racing, fan, door, or timed."""
    _, _, _, mode, level_type, theme, mechanics = entry
    tags = mechanics.split()
    if level_type == "Bonus" or "race" in tags:
        return "bonus"
    if "fan" in tags:
        return "fan"
    if theme == "DoorsGreen":
        return "door"
    if mode == "TimeLimit" and theme == "Warehouse":
        return "timed"
    return None


def look_of_its_own(lv):
    kind = look_kind((lv.group, lv.name, lv.item, lv.mode, lv.level_type, lv.theme, lv.mechanics_key))
    if not kind:
        return
    alike = [e[1] for e in LEVELS + EXTRA_LEVELS if look_kind(e) == kind]
    k = alike.index(lv.name) if lv.name in alike else 0
    colour = LOOK_COLOURS[k % len(LOOK_COLOURS)]
    s, w, d = lv.s, lv.width, lv.depth
    rug = s.add("Theme Rug", lv.root, pos=[0, 0.004, 0])
    shapes = ["plane", "cylinder"]
    shape = shapes[k % 2]
    size = [w * 0.7 / 10, 1, d * 0.6 / 10] if shape == "plane" else [min(w, d) * 0.6, 0.004, min(w, d) * 0.6]
    s.add("Rug", rug, scale=size, comps=[mesh(shape, colour, shadows=False)])
    # A border of posts along the side walls, spaced by the level's place in its kind.
    step = 2 + k % 3
    for z in range(int(-d / 2 + 2), int(d / 2 - 2), step):
        for side in (-1, 1):
            s.add("Border Post", rug, pos=[side * (w / 2 - 0.35), 0.25, z], scale=[0.3, 0.5, 0.3],
                  comps=[mesh("cylinder" if k % 2 else "cube", shade(colour, -0.25), shadows=False)])


def layout_trav_free_gap(lv):
    """A water channel across the room, crossed by the level's own mechanic (pads or a lift)."""
    s = lv.s
    gz = (lv.start_z + lv.back_z) / 2 + 1.5
    s.add("Water", lv.root, pos=[0, 0.01, gz], scale=[lv.width / 10, 1, 0.25], comps=[mesh("plane", "#4DA3D9", shadows=False)])


def settings_of(entry):
    _, name, item, mode, level_type, theme, _ = entry
    return {"levelType": level_type, "themeType": theme, "modeType": mode, "itemInfo": {"itemName": item}}


def result_scene():
    s = Objects()
    camera(s)
    sun(s, shadows=False)
    root = s.add("ResultScene", comps=[
        {"type": "ResultSceneHandler", "carSpawnPoint": ref(30), "movementPoint": ref(31),
         "handler": ref(3, "ResultTemplatesStorage")},
        {"type": "ResultTemplatesStorage", "finalCars": [{"type": t, "car": "Prefabs/Levels/Scenario/ResultTruck"}
                                                         for t in RESULT_CAR_TYPES]}])
    s.next_id = 10
    room(s, root, 12, 17, "#F1E9DC", "#7D8BA6", collide=False)
    s.next_id = 30
    s.add("Truck Spawn", root, pos=[0, 0, 0])
    s.add("Truck Destination", root, pos=[0, 0, 14])
    env = s.add("Celebration", root, comps=[{"type": "ResultLevelEnv", "defaultEffect": ref(33), "bonusEffect": ref(34)}])
    s.add("Confetti", env, active=False, pos=[0, 3, 4], comps=[{"type": "ParticleSystem"}])
    s.add("Golden Confetti", env, active=False, pos=[0, 3, 4], comps=[{"type": "ParticleSystem"}])
    return s


def main_menu():
    s = Objects()
    s.add("Game Camera", tag="MainCamera", pos=[0, 4, -7], rot=[20, 0, 0],
          comps=[{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.3, "farClipPlane": 100,
                  "backgroundColor": "#9AD3EE"}])
    sun(s, shadows=False)
    s.add("Floor", layer="Ground", scale=[1.5, 1, 1.5],
          comps=[mesh("plane", "#C9D3E0"), {"type": "MeshCollider", "mesh": "plane"}])
    lobby = s.add("Lobby", comps=[{"type": "Lobby"}])
    s.add("Character", lobby, template="Prefabs/Characters/Character", rot=[0, 180, 0])
    return s


def loading():
    s = Objects()
    s.add("UiManager", template="Ui/UiManager")
    s.add("GameStarter", comps=[{"type": "GameStarter"}])
    return s


HANGARS = ["LevelHangar", "LevelHarbor"]


def main():
    out = Output(assets_root(sys.argv))
    everything = LEVELS + EXTRA_LEVELS + SPECIAL_LEVELS
    for entry in everything:
        out.write(f"scenes/{entry[1]}.json", {"objects": build(entry).s.objects})
    out.write("scenes/ResultScene.json", {"objects": result_scene().objects})
    out.write("scenes/MainMenu.json", {"objects": main_menu().objects})
    out.write("scenes/Loading.json", {"objects": loading().objects})
    it.write_templates(out)

    groups = {key: [e[1] for e in LEVELS + EXTRA_LEVELS if e[0] == key] for key in GROUP_KEYS}
    for key, levels in groups.items():
        out.write(f"data/LevelsGroup_{key}.json", {"type": "LevelsGroupSettings", "levels": levels})
    out.write("data/LevelsGroup_Special.json", {"type": "LevelsGroupSettings", "levels": [e[1] for e in SPECIAL_LEVELS]})
    names = [f"LevelsGroup_{k}" for k in GROUP_KEYS]
    hangar = {"levelType": "Hangar", "themeType": "Warehouse", "modeType": "None",
              "itemInfo": {"itemName": "None"}}
    out.write("data/LevelsData.json", {
        "type": "LevelsData",
        "groupsList": names,
        "resultScenesList": ["ResultScene"],
        "resultByLevelList": [],
        "scenariosInfo": [{"modeType": "None", "startDelay": 0.0, "endDelay": 0.0}] +
                         [{"modeType": m, "startDelay": 0.5, "endDelay": 1.0}
                          for m in ("FixedTargetsAmount", "TimeLimit", "Basketball")],
        "fullLevelsList": [e[1] for e in everything],
        "resultSceneShowDelay": 0.5,
        "resultSceneCompleteDelay": 3.0,
        "cameraMovingSoftness": 0.75,
        "cameraTargetFollowSoftness": 0.75,
        "settingsByLevelName": [{"levelName": e[1], "settings": settings_of(e)} for e in everything] +
                               [{"levelName": h, "settings": hangar} for h in HANGARS],
        "allGroups": names,
        "spacialLevelGroup": "LevelsGroup_Special",
    })


if __name__ == "__main__":
    main()
