"""Towers and the bunker: a square base with a turret "top" (the bunker has none)."""

from armour import shade, turret
from parts import UNITS, behaviour, body, box_collider, disc, node, octagon, poly, rect, rgba

BASE, TOP = 10, 13
SIDE = 52

# path, behaviour, base colour, turret (style, size, options). Enemy bases are brown
# and olive; the station towers that guard the player's stations are steel blue.
TOWERS = [
    ("tower-150", "Tower150", "5A4A3A", ("heavy", 30, {})),
    ("tower-2", "Tower2", "4A4550", ("rail", 28, {})),
    ("tower-50", "Tower50", "6A4A30", ("gun", 24, {})),
    ("tower-50-2", "Tower50_2", "6A4030", ("twin", 24, {})),
    ("tower-50-3", "Tower50_3", "704838", ("gun", 26, {"calibre": 1.2})),
    ("tower-rocket", "TowerRocket", "5C5C34", ("rockets", 26, {"rows": 2})),
    ("tower-station", "TowerStation", "3E6E9E", ("gun", 24, {})),
    ("tower-station-2", "TowerStation2", "356090", ("twin", 26, {})),
]


def base_parts(color):
    post = rgba(shade(color, 0.6))
    c = SIDE / 2 - 5
    posts = [node("post-%d" % (i + 1), [rect(10, 10, post, UNITS, BASE + 1)], position=p)
             for i, p in enumerate([(c, c), (-c, c), (-c, -c), (c, -c)])]
    return posts + [node("ring", [disc(SIDE * 0.7, rgba(shade(color, 0.8)), UNITS, BASE + 1)])]


def tower(behaviour_name, color, top):
    style, size, options = top
    return node(components=[behaviour(behaviour_name), body("static"), rect(SIDE, SIDE, rgba(color), UNITS, BASE),
                            box_collider(SIDE, SIDE)],
                children=base_parts(color) + [turret("top", style, size, shade(color, 1.3), TOP, **options)])


def bunker():
    color = "6E6A5E"
    return node(components=[behaviour("TowerBunker1"), body("static"), poly(octagon(56), rgba(color), UNITS, BASE),
                            box_collider(SIDE, SIDE)],
                children=[node("roof", [poly(octagon(40), rgba(shade(color, 1.2)), UNITS, BASE + 1)]),
                          node("slit", [rect(5, 26, rgba("1A1A1A"), UNITS, BASE + 2)], position=(22, 0))])


def templates():
    out = {"prefabs/" + path: tower(b, c, t) for path, b, c, t in TOWERS}
    out["prefabs/tower-bunker-1"] = bunker()
    return out
