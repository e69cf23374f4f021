#!/usr/bin/env python3
"""Composes the open world's region grids from a few hand-placed features.

Writes content/regions/X_Y.txt and gX_Y.txt for the seventeen regions of the world and
for every region around them (an impassable rim of sea, forest or cliffs), plus the
title scene's bottom region content/regions/menu/0_0.txt. The same run always writes
the same grids; paint them afterwards with `gridtanks-world paint`.

Everything is laid out in global cells (region * 50 + cell), so roads, rivers, forests
and ground run on across region edges without seams. Run from the repository root:
    python3 tools/world/compose_world.py
"""
import math
import os
import random
import sys

SIDE = 50
WORLD = [(10, 10), (10, 11), (10, 12), (11, 11), (11, 12), (11, 13), (11, 14), (11, 15), (12, 12),
         (12, 13), (12, 14), (12, 15), (13, 12), (13, 13), (13, 14), (13, 15), (14, 13)]
WORLD_SET = set(WORLD)
RIM = sorted({(rx + dx, ry + dy) for rx, ry in WORLD for dx in (-1, 0, 1) for dy in (-1, 0, 1)} - WORLD_SET)
START = (10 * SIDE + 25, 10 * SIDE + 4)  # the open-world start point's cell

# Object keys of content/legend.txt.
TREE, STONE, WATER, BARRAGE, BARRAGE_2 = "T", "O", "~", "=", "|"
BLOCKING = set("TO~=|H[]2356789QVFKJSMA1Z4YU0'")
TOWN_BUILDINGS = "2356789QVF"

# Ground seeds: the nearest (after a noisy warp) gives a cell its ground.
BIOMES = [
    (525, 522, "g"), (545, 540, "v"), (505, 545, "g"), (525, 580, "g"), (540, 595, "v"),
    (520, 628, "v"), (505, 640, "v"), (570, 570, "v"), (590, 560, "d"), (575, 620, "g"),
    (560, 640, "v"), (625, 625, "d"), (610, 645, "d"), (645, 610, "s"), (675, 620, "s"),
    (690, 605, "s"), (575, 675, "v"), (590, 690, "g"), (625, 670, "d"), (640, 690, "v"),
    (675, 675, "s"), (690, 690, "s"), (725, 675, "k"), (710, 660, "d"), (575, 725, "w"),
    (595, 715, "v"), (625, 725, "k"), (640, 740, "d"), (675, 725, "k"), (690, 740, "d"),
    (575, 775, "w"), (625, 775, "w"), (675, 775, "w"), (660, 760, "k"),
]

# Roads: polylines in global cells, two cells wide; rivers cross them at fords.
ROADS = [
    [(525, 500), (525, 545), (530, 580), (560, 600), (580, 622)],
    [(530, 580), (560, 575), (590, 568)],
    [(580, 622), (540, 628), (512, 642)],
    [(580, 622), (625, 620), (680, 615), (690, 640)],
    [(580, 622), (578, 655), (575, 680), (576, 725), (572, 772)],
    [(575, 680), (628, 672), (680, 675), (725, 672)],
    [(628, 672), (625, 728), (625, 775)],
    [(680, 675), (675, 725), (680, 782)],
    [(576, 725), (625, 728), (675, 725)],
]
RIVERS = [  # (polyline, half width in cells)
    ([(490, 566), (520, 557), (548, 563), (575, 556), (592, 545)], 1.6),
    ([(553, 702), (585, 694), (615, 699), (640, 690)], 1.4),
    ([(640, 742), (662, 750), (700, 748), (740, 752)], 1.4),
]
LAKES = [(645, 688, 7), (693, 692, 5), (520, 612, 5), (610, 782, 5), (565, 592, 4), (728, 690, 3)]
# Squares of paved tiles around the places.
TOWNS = [(525, 512, 12, 5), (580, 622, 7, 6), (680, 675, 6, 6), (628, 672, 5, 5), (675, 725, 5, 5)]
# Hand-laid fields: (x0, y0, x1, y1, ground); every ground kind has some.
FIELDS = [
    (532, 520, 544, 528, "v"), (503, 514, 512, 524, "d"), (558, 576, 570, 588, "d"), (585, 578, 596, 590, "s"),
    (552, 553, 562, 560, "v"), (536, 588, 546, 596, "l"), (600, 630, 612, 640, "s"), (655, 640, 668, 648, "k"),
    (595, 660, 608, 668, "w"), (640, 655, 650, 662, "l"), (700, 710, 712, 720, "w"), (560, 735, 570, 745, "t"),
    (705, 640, 715, 648, "v"), (735, 660, 745, 668, "s"),
]
FORESTS = [  # (x, y, radius, density)
    (525, 628, 22, 0.55), (505, 532, 6, 0.5), (548, 540, 5, 0.45), (560, 690, 14, 0.5), (592, 738, 10, 0.45),
    (615, 645, 8, 0.3), (650, 792, 8, 0.45), (692, 742, 6, 0.4), (545, 658, 7, 0.4), (600, 600, 6, 0.4),
    (660, 705, 6, 0.35), (720, 700, 7, 0.3),
]
RIDGES = [[(608, 604), (625, 608), (640, 615)], [(710, 690), (722, 702), (735, 700)],
          [(700, 600), (712, 612)], [(630, 760), (648, 768)], [(660, 620), (668, 632)]]
SCATTER = {"g": (0.03, 0.004), "v": (0.04, 0.003), "d": (0.012, 0.02), "s": (0.004, 0.012), "w": (0.02, 0.015),
           "k": (0.008, 0.03), "t": (0, 0), "l": (0, 0)}  # ground: (tree, stone) chance

# Enemies grow with the distance from the start, counted in regions.
TANKS = [",", ",E", "EN", "EN-", "N-_", "-_<>", "_<>{", "<>{}\\", "{}\\\""]
TOWERS = ["", "1", "14", "14Y", "4YU", "YU0", "U0'", "0'YU", "0'YU"]

# Per region: places (key, x, y) in region cells, enemy camps, and the distance.
REGIONS = {
    (10, 10): dict(d=0, places=[("S", 21, 7), ("M", 28, 7), ("B", 14, 6), ("B", 36, 6), ("B", 25, 15),
                                ("A", 16, 12), ("&", 22, 12)], camps=[(40, 42)]),
    (10, 11): dict(d=1, places=[("B", 36, 30)], camps=[(12, 32)], art=[(8, 40)]),
    (10, 12): dict(d=2, places=[], camps=[(34, 42)], art=[(10, 40)]),
    (11, 11): dict(d=2, places=[("B", 20, 30), ("B", 30, 30)], camps=[(38, 38)], art=[(46, 46)]),
    (11, 12): dict(d=3, places=[("S", 27, 27), ("M", 35, 26), ("B", 24, 20), ("B", 37, 19), ("Z", 24, 28),
                                ("&", 33, 21)], camps=[(10, 44), (44, 8)], art=[(45, 45)]),
    (12, 12): dict(d=4, places=[("B", 20, 24)], camps=[(30, 40), (40, 8)], art=[(44, 44)]),
    (11, 13): dict(d=4, places=[("B", 32, 10)], camps=[(14, 40), (36, 36)], art=[(6, 22), (46, 40)]),
    (13, 12): dict(d=5, places=[("G", 30, 36)], camps=[(30, 36), (12, 10)], art=[(30, 39)]),
    (12, 13): dict(d=5, places=[("S", 28, 22), ("B", 22, 18), ("B", 34, 18), ("A", 24, 25)],
                   camps=[(40, 40), (10, 8)], art=[(8, 44)]),
    (11, 14): dict(d=5, places=[("B", 32, 30)], camps=[(12, 12), (38, 40)], art=[(10, 42)]),
    (13, 13): dict(d=6, places=[("S", 30, 20), ("M", 26, 30), ("B", 36, 24), ("Z", 34, 18), ("&", 24, 22)],
                   camps=[(10, 42), (42, 44)], art=[(44, 46)]),
    (12, 14): dict(d=6, places=[("B", 30, 36)], camps=[(12, 14), (40, 12)], art=[(6, 46), (44, 40)]),
    (14, 13): dict(d=7, places=[("L", 30, 30)], camps=[(30, 30), (12, 44)], art=[(33, 30), (44, 8)]),
    (11, 15): dict(d=6, places=[("I", 24, 36)], camps=[(24, 36), (40, 16)], art=[(24, 40)]),
    (13, 14): dict(d=7, places=[("S", 22, 24), ("M", 30, 20), ("B", 18, 20), ("A", 24, 18)],
                   camps=[(40, 40), (10, 42)], art=[(44, 44)]),
    (12, 15): dict(d=7, places=[("B", 20, 24)], camps=[(36, 36), (12, 10)], art=[(8, 44)]),
    (13, 15): dict(d=8, places=[("W", 28, 38)], camps=[(28, 38), (10, 20), (42, 14)], art=[(28, 42)]),
}
ARTIFACTS = "bcefhijmnpqrux" + "yz()$"


def hash01(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, scale, seed):
    """Smooth value noise in 0..1."""
    fx, fy = x / scale, y / scale
    ix, iy = math.floor(fx), math.floor(fy)
    tx, ty = fx - ix, fy - iy
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = hash01(ix, iy, seed) + (hash01(ix + 1, iy, seed) - hash01(ix, iy, seed)) * tx
    b = hash01(ix, iy + 1, seed) + (hash01(ix + 1, iy + 1, seed) - hash01(ix, iy + 1, seed)) * tx
    return a + (b - a) * ty


def seg_dist(px, py, line):
    best = 1e9
    for (ax, ay), (bx, by) in zip(line, line[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
        best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
    return best


def region_of(gx, gy):
    return gx // SIDE, gy // SIDE


def world_dist(gx, gy):
    """Chebyshev distance in cells to the nearest cell of the world (0 inside)."""
    best = 1 << 30
    for rx, ry in WORLD:
        dx = max(0, rx * SIDE - gx, gx - (rx * SIDE + SIDE - 1))
        dy = max(0, ry * SIDE - gy, gy - (ry * SIDE + SIDE - 1))
        best = min(best, max(dx, dy))
    return best


def rim_kind(rx, ry):
    if ry <= 11 or rx <= 10:
        return "sea"
    return "cliff" if ry >= 16 or rx >= 15 else "forest"


class World:
    def __init__(self):
        self.regions = WORLD + RIM
        self.cells = [(rx * SIDE + x, ry * SIDE + y) for rx, ry in self.regions for x in range(SIDE)
                      for y in range(SIDE)]
        self.ground, self.obj = {}, {}
        self.road, self.town, self.water = set(), set(), set()
        self.reserved = {(START[0] + dx, START[1] + dy) for dx in range(-5, 6) for dy in range(-4, 5)}
        self.dist = {c: world_dist(*c) for c in self.cells}

    def biome(self, gx, gy):
        wx = gx + (noise(gx, gy, 9, 1) - 0.5) * 18
        wy = gy + (noise(gx, gy, 9, 2) - 0.5) * 18
        return min(BIOMES, key=lambda b: (wx - b[0]) ** 2 + (wy - b[1]) ** 2)[2]

    def lay_ground(self):
        for gx, gy in self.cells:
            if self.dist[(gx, gy)] > 0:
                continue
            if min(seg_dist(gx, gy, r) for r in ROADS) < 1.1:
                self.road.add((gx, gy))
            if any(abs(gx - x) <= hw and abs(gy - y) <= hh for x, y, hw, hh in TOWNS):
                self.town.add((gx, gy))
        for gx, gy in self.cells:
            if self.dist[(gx, gy)] > 0:
                if rim_kind(*region_of(gx, gy)) == "sea":
                    self.water.add((gx // 2, gy // 2))
                continue
            if any(seg_dist(gx + 0.5, gy + 0.5, line) < hw for line, hw in RIVERS) or any(
                    math.hypot(gx - x, gy - y) < r + (noise(gx, gy, 4, 3) - 0.5) * 3 for x, y, r in LAKES):
                self.water.add((gx // 2, gy // 2))
        # Fords and places stay dry: a chunk with any road, town or start cell is no water.
        for gx, gy in self.road | self.town | self.reserved:
            self.water.discard((gx // 2, gy // 2))
        for gx, gy in self.cells:
            kind = self.biome(gx, gy)
            for x0, y0, x1, y1, k in FIELDS:
                if x0 <= gx <= x1 and y0 <= gy <= y1:
                    kind = k
            near_water = any(((gx + dx) // 2, (gy + dy) // 2) in self.water for dx in (-2, 0, 2) for dy in (-2, 0, 2))
            if near_water and kind in "gvd" and (gx // 2, gy // 2) not in self.water:
                kind = "s"
            if (gx, gy) in self.road:
                kind = "l" if kind in "dk" else "d"
            if (gx, gy) in self.town:
                kind = "t"
            self.ground[(gx, gy)] = kind
            if (gx // 2, gy // 2) in self.water:
                self.obj[(gx, gy)] = WATER

    def free(self, c, clear=0):
        """Dry open ground with nothing within `clear` cells, away from roads and the start."""
        for dx in range(-clear, clear + 1):
            for dy in range(-clear, clear + 1):
                n = (c[0] + dx, c[1] + dy)
                if n not in self.ground or n in self.obj or n in self.reserved or self.dist[n] > 0:
                    return False
        return c not in self.road

    def lay_obstacles(self, rnd):
        for gx, gy in self.cells:
            c = (gx, gy)
            d = self.dist[c]
            if d > 0:  # the rim: solid to twelve cells out, nobody gets further
                kind = rim_kind(*region_of(gx, gy))
                if kind != "sea" and d <= 12:
                    self.obj[c] = TREE if kind == "forest" else STONE
                continue
            if c in self.obj or c in self.road or c in self.town or c in self.reserved:
                continue
            if any(math.hypot(gx - x, gy - y) < r and rnd.random() < p for x, y, r, p in FORESTS):
                self.obj[c] = TREE
                continue
            if any(seg_dist(gx, gy, ridge) < 0.8 for ridge in RIDGES) and rnd.random() < 0.8:
                self.obj[c] = STONE
                continue
            tree, stone = SCATTER[self.ground[c]]
            r = rnd.random()
            if r < tree:
                self.obj[c] = TREE
            elif r < tree + stone:
                self.obj[c] = STONE

    def put(self, c, key, clear):
        """A hand-placed thing at the nearest dry cell; clears trees and stones around it."""
        spots = sorted(((dx * dx + dy * dy, dx, dy) for dx in range(-4, 5) for dy in range(-4, 5)))
        c = next((c[0] + dx, c[1] + dy) for _, dx, dy in spots
                 if self.obj.get((c[0] + dx, c[1] + dy), TREE) in (TREE, STONE) and (c[0] + dx, c[1] + dy) not in self.road)
        for dx in range(-clear, clear + 1):
            for dy in range(-clear, clear + 1):
                n = (c[0] + dx, c[1] + dy)
                if self.obj.get(n) in (TREE, STONE):
                    del self.obj[n]
        self.obj[c] = key

    def scatter(self, rnd, key, count, x0, y0, x1, y1, clear=1, on_road=False):
        placed, tries = 0, 0
        while placed < count and tries < 4000:
            tries += 1
            c = (rnd.randint(x0, x1), rnd.randint(y0, y1))
            if math.hypot(c[0] - START[0], c[1] - START[1]) < 8:
                continue
            if self.free(c, clear) or (on_road and c in self.road and c not in self.obj and c not in self.reserved):
                self.obj[c] = key
                placed += 1

    def lay_region(self, r, plan, arts):
        rnd = random.Random(r[0] * 100 + r[1])
        ox, oy = r[0] * SIDE, r[1] * SIDE
        d = plan["d"]
        whole = (ox + 1, oy + 1, ox + SIDE - 2, oy + SIDE - 2)
        for key, x, y in plan["places"]:
            self.put((ox + x, oy + y), key, 2 if key in "GILW" else 1)
        for x, y in plan.get("art", []):
            self.put((ox + x, oy + y), arts.pop(0), 1)
        for cx, cy in plan["camps"]:
            cx, cy = ox + cx, oy + cy
            towers = TOWERS[d]
            for i in range(d // 2 + (1 if towers else 0)):
                a = i * 2.4 + r[0]
                self.scatter(rnd, towers[i % len(towers)], 1, int(cx + 4 * math.cos(a)) - 1,
                             int(cy + 4 * math.sin(a)) - 1, int(cx + 4 * math.cos(a)) + 1, int(cy + 4 * math.sin(a)) + 1)
            if d >= 2:  # a broken wall with a gap, and the wreck of someone who tried
                for i in range(-3, 4):
                    if i != 0 and self.free((cx + i, cy - 6)):
                        self.obj[(cx + i, cy - 6)] = BARRAGE if d < 5 else BARRAGE_2
                self.scatter(rnd, "KJ"[d % 2], 1, cx - 8, cy - 10, cx + 8, cy - 7)
            pool = TANKS[d]
            for i in range(1 + d // 2):
                self.scatter(rnd, pool[rnd.randrange(len(pool))], 1, cx - 6, cy - 6, cx + 6, cy + 6)
        pool = TANKS[d]
        for i in range(d + (1 if d else 0)):
            self.scatter(rnd, pool[rnd.randrange(len(pool))], 1, *whole)
        self.scatter(rnd, "`", max(0, d - 3), *whole)
        self.scatter(rnd, "R", 5 + d // 2, *whole)
        self.scatter(rnd, "C", 2 + d // 2, *whole)
        self.scatter(rnd, "?", 3, *whole)
        self.scatter(rnd, "+", 1 + d // 3, *whole)
        self.scatter(rnd, "*", d, *whole, clear=0, on_road=True)
        self.scatter(rnd, ":", 1 if d else 0, *whole, clear=0, on_road=True)
        self.scatter(rnd, "!", d // 3, *whole)
        self.scatter(rnd, ";", max(0, d - 5), *whole)
        self.scatter(rnd, "@", 1 if d % 3 == 1 else 0, *whole)
        self.scatter(rnd, "%", 1 if d % 4 == 2 else 0, *whole)
        self.scatter(rnd, "^", 1, ox + 6, oy + 6, ox + SIDE - 7, oy + SIDE - 7)
        self.scatter(rnd, "o", 2, *whole, clear=0)
        self.scatter(rnd, "/", 2, *whole, clear=0)
        self.scatter(rnd, "KJ"[d % 2], 1, *whole)
        for c in sorted(self.town):
            if region_of(*c) == r and self.free(c, 1) and rnd.random() < 0.05:
                self.obj[c] = TOWN_BUILDINGS[rnd.randrange(len(TOWN_BUILDINGS))]

    def check_reach(self):
        """Everything that matters can be reached on the ground; nothing leaves the world."""
        def passable(c):
            return c in self.ground and self.obj.get(c, ".") not in BLOCKING

        def reach(diagonal):
            seen, todo = {START}, [START]
            steps = [(1, 0), (-1, 0), (0, 1), (0, -1)] + ([(1, 1), (1, -1), (-1, 1), (-1, -1)] if diagonal else [])
            while todo:
                x, y = todo.pop()
                for dx, dy in steps:
                    n = (x + dx, y + dy)
                    if n not in seen and passable(n):
                        seen.add(n)
                        todo.append(n)
            return seen

        faults = ["reaches %s outside the world" % (c,) for c in reach(True) if self.dist[c] > 0][:5]
        strict = reach(False)
        for c, key in self.obj.items():
            if key in "SMGILW" + ARTIFACTS + "B":
                if not any((c[0] + dx, c[1] + dy) in strict for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    faults.append("%s at region %s cell %s out of reach" % (
                        key, region_of(*c), (c[0] % SIDE, c[1] % SIDE)))
        return faults


def write_grid(path, cell_char):
    rows = ["".join(cell_char(x, y) for x in range(SIDE)) for y in reversed(range(SIDE))]
    with open(path, "w") as f:
        f.write("\n".join(rows) + "\n")


def compose_menu_bottom(out):
    """Region (0, 0) under the title scene's loop: the bottom row of (0, 1) runs on down."""
    top = "ggggvvvvvdddggggvvvvgggggggggsssssssssssggggvvvvgg"

    def ground(x, y):
        shift = int(round(2 * math.sin(y / 7.0)))
        return top[max(0, min(SIDE - 1, x - shift * (49 - y) // 49))]

    def obj(x, y):
        if 32 <= x <= 37:
            return WATER
        r = hash01(x, y, 11)
        if x < 24 and noise(x, y, 6, 12) > 0.6 and r < 0.5:
            return TREE
        return STONE if r > 0.985 else "."

    write_grid(os.path.join(out, "menu", "0_0.txt"), obj)
    write_grid(os.path.join(out, "menu", "g0_0.txt"), ground)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "content", "regions")
    world = World()
    world.lay_ground()
    world.lay_obstacles(random.Random(2024))
    arts = list(ARTIFACTS)
    for r in WORLD:
        world.lay_region(r, REGIONS[r], arts)
    assert not arts, "artifacts left over: " + "".join(arts)
    faults = world.check_reach()
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        return 1
    for rx, ry in world.regions:
        write_grid(os.path.join(out, "%d_%d.txt" % (rx, ry)),
                   lambda x, y: world.obj.get((rx * SIDE + x, ry * SIDE + y), "."))
        write_grid(os.path.join(out, "g%d_%d.txt" % (rx, ry)),
                   lambda x, y: world.ground[(rx * SIDE + x, ry * SIDE + y)])
    compose_menu_bottom(out)
    print("%d world regions, %d rim regions, menu 0_0" % (len(WORLD), len(RIM)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
