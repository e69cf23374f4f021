"""Pickups, crates, mines, areas and tips. Pickups and areas are triggers on static
bodies; the crate is pushed about. Areas are translucent so what stands in them shows."""

import math

from parts import (EFFECTS, GROUND_DECOR, SCENERY, UNITS, behaviour, blob, body, box_collider, circle_collider, disc,
                   line, node, poly, rect, rgba, ring_points, star)

PICKUP = 20  # sorting order of pickups among the scenery


def trigger(behaviour_name, renderer, radius, children=(), **settings):
    return node(components=[behaviour(behaviour_name, **settings), body("static"), renderer,
                            circle_collider(radius, trigger=True)], children=children)


def resources():
    hexagon = ring_points(12, 6, start=math.pi / 6)
    shine = ring_points(6, 6, start=math.pi / 6)
    return trigger("ResourcesObjBehaviour", poly(hexagon, rgba("FFCC00"), SCENERY, PICKUP), 16,
                   [node("shine", [poly(shine, rgba("FFF1A0"), SCENERY, PICKUP + 1)], position=(-2, 3))])


def tech():
    pins = [node("pins-%d" % i, [rect(w, h, rgba("C8D4FF"), SCENERY, PICKUP)])
            for i, (w, h) in ((1, (26, 4)), (2, (4, 26)))]
    return trigger("ResTechObjBehaviour", rect(20, 20, rgba("1F4FFF"), SCENERY, PICKUP + 1), 16,
                   pins + [node("core", [rect(9, 9, rgba("A8C4FF"), SCENERY, PICKUP + 2)])])


def artifact():
    gem = [(0, 13), (9, 0), (0, -13), (-9, 0)]
    return trigger("ResArtifactObjBehaviour", poly(gem, rgba("E040FB"), SCENERY, PICKUP + 1), 16,
                   [node("glow", [disc(34, rgba("E040FB", 0.3), SCENERY, PICKUP)]),
                    node("sparkle", [poly(star(5, 1.6, 4), rgba("FFFFFF"), SCENERY, PICKUP + 2)], position=(-3, 4))])


def aid():
    return trigger("Aid", rect(24, 24, rgba("F4F4F4"), SCENERY, PICKUP), 16,
                   [node("cross-1", [rect(16, 6, rgba("E53935"), SCENERY, PICKUP + 1)]),
                    node("cross-2", [rect(6, 16, rgba("E53935"), SCENERY, PICKUP + 1)])])


def time_slow():
    hands = [(0, 7), (0, 0), (5, -3)]
    return trigger("TimeSlow", disc(28, rgba("2EC4D6"), SCENERY, PICKUP), 16,
                   [node("face", [disc(20, rgba("F2FDFF"), SCENERY, PICKUP + 1)]),
                    node("hands", [line(hands, 2, rgba("1B3A40"), SCENERY, PICKUP + 2)])])


def crate():
    planks = [node("plank-%d" % i, [line(p, 2.5, rgba("6E4620"), SCENERY, PICKUP + 1)])
              for i, p in ((1, [(-13, -13), (13, 13)]), (2, [(-13, 13), (13, -13)]))]
    return node(components=[behaviour("ResBoxObjBehaviour"), body("dynamic", drag=8, angular_drag=8, mass=0.8),
                            rect(32, 32, rgba("B07C42"), SCENERY, PICKUP), box_collider(32, 32)],
                children=planks + [node("frame", [line(ring_points(15 * math.sqrt(2), 4, start=math.pi / 4), 3,
                                                       rgba("6E4620"), SCENERY, PICKUP + 1, loop=True)])])


def def_point():
    shield = [(-10, 10), (10, 10), (10, -1), (0, -12), (-10, -1)]
    return trigger("DefPoint", disc(58, rgba("3A4048"), GROUND_DECOR, 6), 40,
                   [node("on", [disc(46, rgba("3FE0A8", 0.75), GROUND_DECOR, 7)],
                         [node("emblem", [poly(shield, rgba("E8FFF6"), GROUND_DECOR, 8)])]),
                    node("off", [disc(46, rgba("7A8088"), GROUND_DECOR, 7, enabled=False)])])


# Mines lie flat and fade in as the player comes near. The opened gun of a gun mine is a
# single outline, so showing and hiding its one renderer shows and hides all of it.

MINE = 10


def gun_outline(radius, length, thick):
    arc = [(radius * math.cos(a), radius * math.sin(a)) for a in
           (math.radians(d) for d in range(30, 331, 30))]
    return [(radius * 0.9, -thick / 2), (radius + length, -thick / 2), (radius + length, thick / 2),
            (radius * 0.9, thick / 2)] + arc[1:-1]


def mine(behaviour_name, color, children, opened=None):
    kids = list(children)
    if opened:
        name, outline, opened_color = opened
        kids.append(node(name, [poly(outline, rgba(opened_color), UNITS, 14, enabled=False)]))
    return trigger(behaviour_name, disc(20, rgba(color), GROUND_DECOR, MINE), 10, kids)


def land_mine():
    return mine("MapMine", "3C3A34", [node("fuse", [disc(6, rgba("E53935"), GROUND_DECOR, MINE + 1)]),
                                     node("rim", [line(ring_points(8, 12), 1.5, rgba("6A665C"), GROUND_DECOR, MINE + 1,
                                                       loop=True)])])


def smoke_mine():
    rim = line(ring_points(7, 12), 2, rgba("F0F0F0"), GROUND_DECOR, MINE + 1, loop=True)
    return mine("MapMineSmoke", "55585C", [node("rim", [rim])])


def hatch(color):
    return [node("hatch", [rect(14, 14, rgba(color), GROUND_DECOR, MINE + 1)]),
            node("seam", [line([(-7, 0), (7, 0)], 1.5, rgba("1E1E1E"), GROUND_DECOR, MINE + 2)])]


def gun_mine(behaviour_name, color, hatch_color, gun_color):
    return mine(behaviour_name, color, hatch(hatch_color),
                ("map-mine-gun-opened", gun_outline(9, 14, 5), gun_color))


def rocket_mine():
    pod = [(-9, -7), (8, -7), (14, 0), (8, 7), (-9, 7)]
    dots = [node("dot-%d" % (i + 1), [disc(4, rgba("B0A890"), GROUND_DECOR, MINE + 1)], position=p)
            for i, p in enumerate([(4, 4), (-4, 4), (-4, -4), (4, -4)])]
    return mine("MapMineRocket", "4E4A3A", dots, ("map-mine-rocket-opened", pod, "7A7050"))


def air_strike():
    red = rgba("E53935", 0.85)
    ring = line(ring_points(14, 20), 2, red, GROUND_DECOR, MINE, loop=True)
    return node(components=[behaviour("MapMineAirStrike"), ring],
                children=[node("cross-%d" % i, [line(p, 2, red, GROUND_DECOR, MINE)])
                          for i, p in ((1, [(-20, 0), (20, 0)]), (2, [(0, -20), (0, 20)]))])


# Areas: a soft outline of the reach, a denser heart.

def cloud(behaviour_name, color, radius, layer, alpha):
    outline = blob(radius, count=18, wobble=0.08, phase=0.4)
    heart = blob(radius * 0.6, count=14, wobble=0.15, phase=1.9)
    return trigger(behaviour_name, poly(outline, rgba(color, alpha), layer, 0), radius,
                   [node("heart", [poly(heart, rgba(color, alpha * 0.8), layer, 1)],
                         position=(radius * 0.1, -radius * 0.05))])


def lava(radius, small):
    spots = [(0.16, 0.3, 0.4, 0.3), (0.12, 1.2, -0.45, -0.2), (0.1, 2.4, 0.1, -0.55)]
    crust = [node("crust-%d" % (i + 1), [poly(blob(radius * s, count=8, wobble=0.3, phase=p), rgba("5A1A0A", 0.8),
                                              GROUND_DECOR, 3)], position=(radius * x, radius * y))
             for i, (s, p, x, y) in enumerate(spots)]
    settings = {"isSmall": True} if small else {}
    return trigger("LavaPoint", poly(blob(radius, count=16, wobble=0.14, phase=0.8), rgba("D9481A"), GROUND_DECOR, 1),
                   radius, [node("glow", [poly(blob(radius * 0.65, count=12, wobble=0.2, phase=2.5), rgba("FFA22E"),
                                              GROUND_DECOR, 2)])] + crust, **settings)


def slow_area():
    blue = "3D7BFF"
    return trigger("SlowArea", disc(130, rgba(blue, 0.2), GROUND_DECOR, 1), 65,
                   [node("core", [disc(92, rgba(blue, 0.22), GROUND_DECOR, 2)]),
                    node("rim", [line(ring_points(64, 32), 2, rgba(blue, 0.6), GROUND_DECOR, 3, loop=True)])])


def slow_area_square():
    blue = "5C8FFF"
    edge = [(-43, -43), (43, -43), (43, 43), (-43, 43)]
    return node(components=[behaviour("SlowArea2"), body("static"), rect(87, 87, rgba(blue, 0.25), GROUND_DECOR, 1),
                            box_collider(87, 87, trigger=True)],
                children=[node("rim", [line(edge, 2, rgba(blue, 0.65), GROUND_DECOR, 3, loop=True)])])


# Effects worn by a record: they follow it and turn.

def def_effect():
    green = "3FE0A8"
    return node(components=[behaviour("DefPointEffect")],
                children=[node("first", [line(ring_points(34, 6), 2.5, rgba(green, 0.85), EFFECTS, 5, loop=True)]),
                          node("second", [line(ring_points(40, 5), 2, rgba(green, 0.6), EFFECTS, 5, loop=True)])])


def time_effect():
    return node(components=[behaviour("TimeEffect"),
                            line(ring_points(38, 8), 2, rgba("2EC4D6", 0.7), EFFECTS, 5, loop=True)])


# Short-lived marks on the ground: where a shell is about to fall, where a mine was laid.

def art_set(color):
    return node(components=[behaviour("ArtSetEffect"), line(ring_points(22, 24), 2.5, rgba(color, 0.9), GROUND_DECOR,
                                                            20, loop=True)],
                children=[node("cross-%d" % i, [line(p, 2, rgba(color, 0.9), GROUND_DECOR, 20)])
                          for i, p in ((1, [(-30, 0), (-12, 0)]), (2, [(12, 0), (30, 0)]),
                                       (3, [(0, -30), (0, -12)]), (4, [(0, 12), (0, 30)]))])


def mine_set(behaviour_name, color):
    return node(components=[behaviour(behaviour_name), line(ring_points(18, 16), 2, rgba(color, 0.8), GROUND_DECOR,
                                                            20, loop=True)])


def tip(behaviour_name):
    return node(components=[behaviour(behaviour_name), disc(20, rgba("2D6CDF"), SCENERY, 1)],
                children=[node("stem", [rect(3, 8, rgba("FFFFFF"), SCENERY, 2)], position=(0, -2)),
                          node("dot", [disc(3.5, rgba("FFFFFF"), SCENERY, 2)], position=(0, 5))])


def templates():
    out = {
        "prefabs/res-res": resources(),
        "prefabs/res-tech": tech(),
        "prefabs/res-artifact": artifact(),
        "prefabs/aid": aid(),
        "prefabs/time-slow": time_slow(),
        "prefabs/res-box": crate(),
        "prefabs/def-point": def_point(),
        "prefabs/map-mine": land_mine(),
        "prefabs/map-mine-smoke": smoke_mine(),
        "prefabs/map-mine-gun": gun_mine("MapMineGun", "4C4A3E", "625E4E", "6A5A40"),
        "prefabs/map-mine-gun-player": gun_mine("MapMineGunPlayer", "3E5C44", "4E7A56", "5CA86A"),
        "prefabs/map-mine-rocket": rocket_mine(),
        "prefabs/map-mine-air-strike": air_strike(),
        "prefabs/toxic-cloud": cloud("ToxicCloud", "8BC34A", 80, EFFECTS, 0.4),
        "prefabs/toxic-cloud-periodic": cloud("ToxicCloudPeriodic", "C0D43A", 80, EFFECTS, 0.4),
        "prefabs/toxic-screen-temp": cloud("ToxicScreenTemp", "9CCC3C", 80, EFFECTS, 0.45),
        "prefabs/smoke-screen": cloud("SmokeScreen", "B4B4B4", 76, EFFECTS, 0.6),
        "prefabs/smoke-screen-temp": cloud("SmokeScreenTemp", "C4C4C4", 76, EFFECTS, 0.6),
        "prefabs/lava-point": lava(58, small=False),
        "prefabs/lava-point-2": lava(40, small=True),
        "prefabs/slow-area": slow_area(),
        "prefabs/slow-area-2": slow_area_square(),
        "prefabs/def-effect": def_effect(),
        "prefabs/time-effect": time_effect(),
        "prefabs/art-set": art_set("3FE06A"),
        "prefabs/art-set-2": art_set("E53935"),
        "prefabs/mine-set": mine_set("MineSetEffect", "FFD54F"),
        "prefabs/mine-set-2": mine_set("MineSetEffect2", "FF8A65"),
    }
    out.update({"prefabs/tips/tip-%02d" % n: tip("Tip%02d" % n) for n in range(1, 6)})
    return out
