"""Ground tiles, their edges and shadows, and the small decor lying on them."""

import math

from parts import GROUND, GROUND_DECOR, blob, disc, line, node, poly, rect, rgba, star

HALF = 31.5  # half a cell, a little over so neighbouring tiles leave no seam

# Ground → (template stem, colour). Tiles are slabs with joints between them.
GROUNDS = [
    ("grass-01", "6CAB4C"),
    ("grass-02", "4A8B3D"),
    ("dirt", "8A6741"),
    ("sand", "D9C489"),
    ("dark", "2D2520"),
    ("snow", "ECF0F3"),
    ("tiles", "A3A39E"),
]
TILE_JOINT = "7E7E79"
SLAB = 55

# Grounds that draw their edge over a lower neighbour (no edge set for grass-01).
ADJOIN_GROUNDS = ["grass-02", "sand", "dirt", "dark", "snow", "tiles"]

SHADOW = rgba("000000", 0.16)


def slabs(centres, color):
    return [node("slab", [rect(SLAB, SLAB, rgba(color), GROUND, 1)], position=c) for c in centres]


def ground_tile(stem, color, big):
    side = 2 * HALF + (62 if big else 0)
    if stem != "tiles":
        return node(components=[rect(side, side, rgba(color), GROUND, 0)])
    centres = [(-31, -31), (31, -31), (-31, 31), (31, 31)] if big else [(0, 0)]
    return node(components=[rect(side, side, rgba(TILE_JOINT), GROUND, 0)], children=slabs(centres, color))


def inner_edge(t):
    """Depth of an edge strip at a point 0..1 along the edge; the same at both ends, so
    strips of neighbouring cells join."""
    return 11.5 + 4 * math.sin(3 * math.pi * t)


def along(count=10):
    return [i / count for i in range(count + 1)]


def left_strip():
    inner = [(-HALF + inner_edge(t), -HALF + 2 * HALF * t) for t in along()]
    return [(-HALF, -HALF)] + inner + [(-HALF, HALF)]


def bottom_right_corner():
    # The left strip turned by 180 (right edge) and by 90 (bottom edge), joined.
    right = [(HALF - inner_edge(1 - t), HALF - 2 * HALF * t) for t in along() if t <= 0.75]
    bottom = [(HALF - 2 * HALF * t, -HALF + inner_edge(t)) for t in along() if t >= 0.25]
    return [(-HALF, -HALF), (HALF, -HALF), (HALF, HALF)] + right + bottom


def small_corner():
    r = 13
    arc = [(HALF - r * math.sin(a), -HALF + r * math.cos(a)) for a in
           (i * math.pi / 12 for i in range(7))]
    return [(HALF, -HALF)] + arc


ADJOIN_SHAPES = {
    "adj-left": left_strip,
    "adj-bot-right": bottom_right_corner,
    "adj-bot-right-s": small_corner,
}


def adjoin_tile(color, shape):
    return node(components=[poly(shape(), rgba(color), GROUND, 2)])


# Shadows darken the cell edges where the ground ends; two layers make it deeper at the rim.

def edge_band(depth, sides):
    left = [(-HALF, -HALF), (-HALF + depth, -HALF), (-HALF + depth, HALF), (-HALF, HALF)]
    if sides == "left":
        return left
    if sides == "left-top":
        return [(-HALF, -HALF), (-HALF + depth, -HALF), (-HALF + depth, HALF - depth),
                (HALF, HALF - depth), (HALF, HALF), (-HALF, HALF)]
    return [(-HALF, HALF - depth), (-HALF + depth, HALF - depth), (-HALF + depth, HALF), (-HALF, HALF)]


def shadow(sides):
    wide, narrow = (12, 5) if sides != "small" else (10, 4)
    return node(components=[poly(edge_band(wide, sides), SHADOW, GROUND, 4)],
                children=[node("rim", [poly(edge_band(narrow, sides), SHADOW, GROUND, 5)])])


SHADOWS = {
    "cell-shadow-left": "left",
    "cell-shadow-left-top": "left-top",
    "cell-shadow-left-top-small": "small",
}


# Ground decor: numbers 4–7 and 11–13 also lie on paving, so they are stains, cracks and
# pebbles; the others are plants. All are faint enough to sit on any ground.

def bits(parts):
    """Named small shapes: (shape, size, colour, position)."""
    out = []
    for i, (shape, size, color, pos) in enumerate(parts):
        comp = disc(size, color, GROUND_DECOR, i) if shape == "disc" else poly(shape, color, GROUND_DECOR, i)
        out.append(node("bit-%d" % (i + 1), [comp], position=pos))
    return out


def tuft(height, lean=0.0):
    return [(-6, 0), (-4 + lean, height), (-1, 2), (1 + lean, height * 1.2), (3, 2), (6 + lean, height * 0.9),
            (6, 0)]


GRASS_DARK = rgba("2F5E25", 0.75)
GRASS_LIGHT = rgba("9BCB6A", 0.7)
PEBBLE = rgba("6E6A64", 0.8)
PEBBLE_LIGHT = rgba("B5B0A7", 0.8)
CRACK = rgba("1E1A16", 0.45)


def decor(number):
    table = {
        1: bits([(tuft(10), 0, GRASS_DARK, (-8, -6)), (tuft(8, 2), 0, GRASS_DARK, (9, 4))]),
        2: bits([("disc", 7, rgba("F4E04D", 0.9), (-9, 5)), ("disc", 6, rgba("FFFFFF", 0.9), (6, 10)),
                 ("disc", 7, rgba("F29BC1", 0.9), (10, -8)), ("disc", 3, rgba("7A5A12"), (-9, 5))]),
        3: bits([("disc", 18, rgba("2E6B2A", 0.85), (-4, 0)), ("disc", 13, rgba("3D8536", 0.85), (6, 4)),
                 ("disc", 6, rgba("5AA550", 0.8), (3, 5))]),
        4: bits([("disc", 7, PEBBLE, (-10, -4)), ("disc", 5, PEBBLE_LIGHT, (4, 8)), ("disc", 4, PEBBLE, (9, -9))]),
        5: [node("crack", [line([(-18, -10), (-6, -4), (0, -7), (9, 3), (17, 6)], 1.6, CRACK, GROUND_DECOR, 0)])],
        6: bits([(blob(13, phase=1.3, squash=0.7), 0, rgba("000000", 0.13), (2, -3))]),
        7: bits([(blob(11, phase=2.1, squash=0.8), 0, rgba("FFFFFF", 0.14), (-4, 5))]),
        8: bits([("disc", 7, rgba("D9453A", 0.9), (-6, -7)), ("disc", 6, rgba("D9453A", 0.9), (8, 2)),
                 ("disc", 6, rgba("E8863A", 0.9), (-3, 10)), (tuft(6), 0, GRASS_DARK, (2, -12))]),
        9: bits([(tuft(9, -2), 0, GRASS_LIGHT, (-10, 8)), (tuft(11, 1), 0, GRASS_DARK, (4, -2)),
                 (tuft(7), 0, GRASS_LIGHT, (12, -12))]),
        10: bits([(star(12, 4, 6), 0, rgba("3F7A33", 0.8), (0, 0)),
                  ("disc", 5, rgba("2B5A22", 0.8), (0, 0))]),
        11: bits([(blob(7, count=7, wobble=0.25, phase=0.4), 0, rgba("7D7973"), (3, -2)),
                  (blob(4, count=6, wobble=0.2, phase=1.1), 0, PEBBLE_LIGHT, (-9, 7))]),
        12: [node("crack-1", [line([(-16, 12), (-8, 6), (-9, -2), (-2, -9)], 1.4, CRACK, GROUND_DECOR, 0)]),
             node("crack-2", [line([(4, 14), (10, 7), (18, 5)], 1.4, CRACK, GROUND_DECOR, 0)])],
        13: bits([("disc", 3, PEBBLE, (x, y)) for x, y in [(-14, 3), (-6, -9), (2, 6), (9, -3), (15, 10), (-3, 14)]]),
    }
    return node(children=table[number])


def templates():
    out = {}
    for stem, color in GROUNDS:
        out["prefabs/ground/" + stem] = ground_tile(stem, color, big=False)
        out["prefabs/ground/%s-2x2" % stem] = ground_tile(stem, color, big=True)
    colors = dict(GROUNDS)
    for stem in ADJOIN_GROUNDS:
        for suffix, shape in ADJOIN_SHAPES.items():
            out["prefabs/ground/%s-%s" % (stem, suffix)] = adjoin_tile(colors[stem], shape)
    for stem, sides in SHADOWS.items():
        out["prefabs/ground/" + stem] = shadow(sides)
    for number in range(1, 14):
        out["prefabs/ground-decor/ground-decor-%d" % number] = decor(number)
    return out
