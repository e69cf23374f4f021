"""Obstacles and places: stones, trees, barriers, water, level borders, buildings,
stations, markets, build points and level doors. Obstacles stand on static bodies."""

from armour import shade
from parts import (GROUND, GROUND_DECOR, SCENERY, behaviour, blob, body, box_collider, circle_collider, disc, line,
                   node, octagon, poly, polygon_collider, rect, rgba, ring_points, smoke, star)


def obstacle(renderer, collider, children=(), behaviour_name=None):
    components = ([behaviour(behaviour_name)] if behaviour_name else []) + [body("static"), renderer, collider]
    return node(components=components, children=children)


def stone():
    return obstacle(poly(blob(27, count=10, wobble=0.12, phase=0.9), rgba("808080"), SCENERY, 0),
                    polygon_collider(octagon(50)),
                    [node("light", [poly(blob(15, count=8, wobble=0.15, phase=2.0), rgba("A2A2A0"), SCENERY, 1)],
                          position=(-5, 6)),
                     node("crack", [line([(4, -14), (8, -4), (15, 0)], 1.5, rgba("505050"), SCENERY, 2)])])


def tree(canopy, collider_radius):
    return obstacle(disc(canopy, rgba("2D7A31"), SCENERY, 10), circle_collider(collider_radius),
                    [node("leaves", [disc(canopy * 0.72, rgba("3B9441"), SCENERY, 11)],
                          position=(-canopy * 0.07, canopy * 0.07)),
                     node("light", [disc(canopy * 0.3, rgba("5DB25E"), SCENERY, 12)],
                          position=(-canopy * 0.15, canopy * 0.18))])


def hazard_stripes(side, order):
    half = side / 2 - 4
    return [node("stripe-%d" % i, [poly([(x - 4, -half), (x + 4, -half), (x + 12, half), (x + 4, half)],
                                         rgba("1E1E1E"), SCENERY, order)]) for i, x in enumerate((-20, -4, 12), 1)]


def barrage():
    return obstacle(rect(58, 58, rgba("D8B030"), SCENERY, 0), box_collider(60, 60), hazard_stripes(58, 1))


def hedgehog():
    beams = [node("beam-%d" % i, [rect(62, 9, rgba("4A4A4E"), SCENERY, 1)], rotation=r)
             for i, r in ((1, 45), (2, -45))]
    return obstacle(rect(40, 40, rgba("8C8A84", 0.6), SCENERY, 0), box_collider(56, 56),
                    beams + [node("hub", [disc(12, rgba("2E2E30"), SCENERY, 2)])])


def big_block():
    rivets = [node("rivet-%d" % (i + 1), [disc(6, rgba("4C4A46"), SCENERY, 2)], position=p)
              for i, p in enumerate([(20, 20), (-20, 20), (-20, -20), (20, -20)])]
    return obstacle(rect(62, 62, rgba("6E6C66"), SCENERY, 0), box_collider(62, 62),
                    [node("top", [rect(48, 48, rgba("85827B"), SCENERY, 1)])] + rivets)


def water():
    ripples = [node("ripple-%d" % i, [line(blob(r, count=12, wobble=0.1, phase=p), 2, rgba("FFFFFF", 0.25), GROUND, 7,
                                           loop=True)], position=pos)
               for i, (r, p, pos) in enumerate([(30, 0.5, (-18, 14)), (18, 1.7, (24, -20))], 1)]
    return obstacle(rect(124, 124, rgba("3B7FC2"), GROUND, 6), box_collider(124, 124),
                    [node("deep", [poly(blob(46, count=16, wobble=0.12, phase=1.1), rgba("2F6AA8"), GROUND, 6)])]
                    + ripples)


def level_border(behaviour_name, color):
    bars = [node("bar-%d" % i, [rect(56, 3, rgba("FFFFFF", 0.75), SCENERY, 1)], position=(0, y))
            for i, y in enumerate((-18, 0, 18), 1)]
    return obstacle(rect(62, 62, rgba(color, 0.6), SCENERY, 0), box_collider(62, 62),
                    bars + [node("lock", [poly(star(10, 5, 4), rgba("FFFFFF"), SCENERY, 2)])], behaviour_name)


# Decorative buildings: grey blocks told apart by their roofs.

def roof(name, w, h, color, position=(0, 0), order=1):
    return node(name, [rect(w, h, rgba(color), SCENERY, order)], position=position)


def gable(w, h, color):
    return [roof("roof-left", w, h / 2, shade(color, 1.15), (0, h / 4)),
            roof("roof-right", w, h / 2, shade(color, 0.85), (0, -h / 4)),
            node("ridge", [line([(-w / 2, 0), (w / 2, 0)], 2, rgba(shade(color, 0.6)), SCENERY, 2)])]


def block(color, children, size=(58, 58)):
    return obstacle(rect(size[0], size[1], rgba(color), SCENERY, 0), box_collider(*size), children)


def vents(color):
    corners = [(14, 14), (-14, 14), (-14, -14), (14, -14)]
    return [roof("vent-%d" % (i + 1), 10, 10, color, p, 2) for i, p in enumerate(corners)]


def propeller():
    blades = [node("blade-%d" % i, [rect(44, 6, rgba("D0D4D8"), SCENERY, 3)], rotation=r) for i, r in ((1, 0), (2, 90))]
    return node("propeller", [behaviour("Prop")], blades + [node("hub", [disc(9, rgba("40444A"), SCENERY, 4)])])


def fan():
    blades = [node("blade-%d" % i, [poly([(0, 0), (14, -4), (14, 5)], rgba("B8BEC4"), SCENERY, 3)], rotation=r)
              for i, r in ((1, 0), (2, 120), (3, 240))]
    return node("ventil", [behaviour("Ventil"), disc(34, rgba("2C3036"), SCENERY, 2)],
                blades + [node("hub", [disc(7, rgba("70767C"), SCENERY, 4)])])


def l_shape():
    return [(-29, -29), (29, -29), (29, 5), (-2, 5), (-2, 29), (-29, 29)]


BUILDINGS = {
    "building-02": lambda: block("8D9095", [roof("roof", 44, 44, "A3A6AB"),
                                            node("vent", [disc(10, rgba("5C6066"), SCENERY, 2)], position=(12, -12))]),
    "building-03": lambda: obstacle(poly(l_shape(), rgba("7E8288"), SCENERY, 0), box_collider(58, 58),
                                    [node("ridge", [line([(-16, 22), (-16, -8), (22, -8)], 3, rgba("5E6268"),
                                                         SCENERY, 1)])]),
    "building-05": lambda: block("9A8F84", gable(60, 44, "9A8F84"), (60, 44)),
    "building-06": lambda: block("6F747A", vents("4E5258")),
    "building-07": lambda: block("5E6268", [roof("skylight", 30, 18, "8FC3E8"),
                                            roof("frame", 34, 3, "40444A", (0, 10), 2)]),
    "building-08": lambda: block("8A6E5A", gable(60, 50, "8A6E5A"), (60, 50)),
    "building-09": lambda: obstacle(disc(56, rgba("9EA3A8"), SCENERY, 0), circle_collider(28),
                                    [node("top", [disc(38, rgba("B8BDC2"), SCENERY, 1)]),
                                     node("cap", [disc(10, rgba("6E7378"), SCENERY, 2)])]),
    "building-prop": lambda: block("7A7F86", [roof("roof", 46, 46, "8A9097"), propeller()]),
    "building-vent": lambda: block("6C7178", [roof("roof", 46, 46, "7B8087"), fan()]),
    "building-chimney": lambda: block("7D6A5E", [roof("roof", 44, 44, "8E7A6C"),
                                                 node("chimney", [disc(18, rgba("3A302A"), SCENERY, 2)],
                                                      [smoke("smoke", (0, 0), rgba("6A6A6A", 0.5), rate=4,
                                                             size=(8, 24))], position=(15, 15))]),
}


# Places the player visits.

def windmill():
    blades = [node("blade-%d" % i, [rect(30, 5, rgba("EEF0F0"), SCENERY, 4)], position=(0, 0), rotation=r)
              for i, r in ((1, 0), (2, 60), (3, 120))]
    return node("windmill", [disc(9, rgba("3A3F44"), SCENERY, 5)], blades, position=(24, 24))


def station():
    return obstacle(rect(80, 80, rgba("6E7A70"), SCENERY, 0), box_collider(72, 72),
                    [roof("building", 48, 34, "4F8A5C", (-10, -12)), roof("door", 14, 6, "2E4A34", (-10, 8), 2),
                     node("pad", [line(ring_points(13, 16), 2, rgba("F2D64B"), SCENERY, 2, loop=True)],
                          position=(22, -22)),
                     windmill()], "Station")


def market():
    stripes = [roof("awning-%d" % i, 10, 24, "D94A3A" if i % 2 else "F2EEE4", (-25 + 10 * i, 18), 2) for i in range(6)]
    return obstacle(rect(74, 74, rgba("8A7A5A"), SCENERY, 0), box_collider(66, 66),
                    [roof("roof", 60, 40, "A8946A", (0, -8))] + stripes
                    + [node("crate", [rect(12, 12, rgba("B07A3A"), SCENERY, 3)], position=(-20, -20))], "Market")


def passive_target():
    rings = [node("ring-%d" % i, [disc(d, rgba(c), SCENERY, i)]) for i, (d, c) in
             enumerate([(36, "F2EEE4"), (24, "D33A2E"), (10, "F2EEE4")], 1)]
    return obstacle(disc(48, rgba("D33A2E"), SCENERY, 0), circle_collider(24), rings, "PassiveTarget")


def build_point():
    corners = [node("corner-%d" % (i + 1), [line([(0, 12), (0, 0), (12, 0)], 3, rgba("F2D64B", 0.85), GROUND_DECOR, 5)],
                    position=p, rotation=r) for i, (p, r) in
               enumerate([((-26, -26), 0), ((26, -26), 90), ((26, 26), 180), ((-26, 26), 270)])]
    plus = [node("plus-%d" % i, [rect(w, h, rgba("F2D64B", 0.85), GROUND_DECOR, 5)])
            for i, (w, h) in ((1, (14, 3)), (2, (3, 14)))]
    return node(components=[behaviour("BuildPoint"), rect(54, 54, rgba("000000", 0.15), GROUND_DECOR, 4)],
                children=corners + plus)


def emblem(kind):
    if kind == "regen":
        return [roof("plus-1", 22, 6, "5CE0FF", order=2), roof("plus-2", 6, 22, "5CE0FF", order=2)]
    if kind == "hp":
        return [roof("plate", 30, 30, "F2F2F2", order=2), roof("cross-1", 22, 7, "E53935", order=3),
                roof("cross-2", 7, 22, "E53935", order=3)]
    if kind == "shield":
        outline = [(-12, 12), (12, 12), (12, -2), (0, -14), (-12, -2)]
        return [node("shield", [poly(outline, rgba("5CA8FF"), SCENERY, 2)])]
    return [node("mark", [poly(star(15, 6), rgba("FF9A2E"), SCENERY, 2)])]


PLAYER_BUILDINGS = {1: "regen", 2: "hp", 3: "shield", 4: "damage"}


def player_building(kind):
    return obstacle(rect(58, 58, rgba("5B6F8A"), SCENERY, 0), box_collider(58, 58),
                    [roof("roof", 46, 46, "6E84A2")] + emblem(kind), "BuildedBuilding")


def door(behaviour_name, color, glow, arrow_rotation):
    arrow = [(-8, -10), (4, 0), (-8, 10), (-8, 5), (-2, 0), (-8, -5)]
    return node(components=[behaviour(behaviour_name), disc(56, rgba(color), GROUND_DECOR, 4)],
                children=[node("ring", [line(ring_points(24, 24), 3, rgba(glow), GROUND_DECOR, 5, loop=True)]),
                          node("arrow", [poly(arrow, rgba(glow), GROUND_DECOR, 6)], rotation=arrow_rotation)])


# Pushable scenery: light dynamic bodies that collisions shove about.

def pushable(behaviour_name, renderer, collider, children):
    return node(components=[behaviour(behaviour_name), body("dynamic", drag=6, angular_drag=6, mass=0.5), renderer,
                            collider], children=children)


def loose_stone():
    return pushable("DecorStone", poly(blob(11, count=9, wobble=0.15, phase=1.4), rgba("8A8784"), SCENERY, 5),
                    circle_collider(10), [node("light", [disc(8, rgba("A9A6A2"), SCENERY, 6)], position=(-2, 3))])


def log():
    rings = [node("end-%d" % i, [disc(11, rgba("C49A66"), SCENERY, 6)], position=(x, 0))
             for i, x in ((1, 21), (2, -21))]
    return pushable("DecorWood", rect(42, 11, rgba("7A5230"), SCENERY, 5), box_collider(46, 11),
                    rings + [node("bark", [line([(-14, 1), (12, 1)], 1.5, rgba("5A3A20"), SCENERY, 6)])])


def bird_nest():
    """Unseen: it only launches birds across the player's view."""
    return node(components=[behaviour("BirdPusher01")])


def templates():
    out = {
        "prefabs/bird-pusher-01": bird_nest(),
        "prefabs/decor-stone": loose_stone(),
        "prefabs/decor-wood": log(),
        "prefabs/stone-01": stone(),
        "prefabs/tree-02": tree(56, 22),
        "prefabs/tree-02-2": tree(40, 15),
        "prefabs/barrage": barrage(),
        "prefabs/barrage-2": hedgehog(),
        "prefabs/barrage-big": big_block(),
        "prefabs/water-2x2": water(),
        "prefabs/lvl-border-01": level_border("LvlBorder01", "8E44FF"),
        "prefabs/lvl-border-02": level_border("LvlBorder02", "FF8C2E"),
        "prefabs/station": station(),
        "prefabs/market": market(),
        "prefabs/passive-target": passive_target(),
        "prefabs/player-buildings/build-point": build_point(),
        "prefabs/lvls-entrance": door("LvlsEntrance", "1E2E5A", "5CD6FF", 90),
        "prefabs/lvl-exit": door("LvlExit", "1E4A2A", "6CFF8A", 0),
    }
    out.update({"prefabs/buildings-decor/" + name: make() for name, make in BUILDINGS.items()})
    for number, kind in PLAYER_BUILDINGS.items():
        out["prefabs/player-buildings/player-building-%d" % number] = player_building(kind)
    return out
