"""Tanks, bosses, wrecks and the player's vehicle with its hulls and turrets."""

from armour import hull_parts, shade, turret
from parts import (GROUND_DECOR, UNITS, behaviour, blob, body, box_collider, disc, line, node, poly, rect,
                   ref, rgba, smoke)

TRACKS, TURRET = 10, 13  # sorting orders of a tank's lowest part and of its turret
PLAYER_TRACKS, PLAYER_TURRET = 30, 33


def tank_body(length, width):
    return body("dynamic", drag=8, angular_drag=12, mass=round(length * width / 900, 1))


# Extras on a hull: drone bays at the back, a demolition charge, a frost drone pad, a drill.

def drone_bays(length, width, count):
    ys = [0] if count == 1 else [width / 4, -width / 4]
    return [node("drone-bay-%d" % (i + 1), [disc(11, rgba("2B2B2B"), UNITS, TRACKS + 2)],
                 [node("drone", [disc(5, rgba("D0D0D0"), UNITS, TRACKS + 3)])],
                 position=(-length / 2 + 9, y)) for i, y in enumerate(ys)]


def charge(length, width):
    stripes = [node("stripe-%d" % (i + 1), [poly([(-3, -width / 2 + 6), (3, -width / 2 + 6), (-1, width / 2 - 6),
                                                   (-7, width / 2 - 6)], rgba("1C1C1C"), UNITS, TRACKS + 2)],
                    position=(x, 0)) for i, x in enumerate((-length * 0.3, -length * 0.1))]
    bomb = node("charge", [disc(width * 0.45, rgba("D2342A"), UNITS, TRACKS + 3)], position=(length * 0.15, 0))
    return stripes + [bomb]


def frost_pad(length, width):
    return [node("frost-pad", [disc(width * 0.55, rgba("2F3D46"), UNITS, TRACKS + 2)],
                 [node("frost-drone", [disc(width * 0.3, rgba("BFEAFF"), UNITS, TRACKS + 3)])])]


def drill(length, width):
    half = width * 0.32
    cone = [(0, -half), (20, -3), (22, 0), (20, 3), (0, half)]
    grooves = [node("groove-%d" % i, [line([(x, -half * (1 - x / 22)), (x + 4, half * (1 - x / 22))], 1.5,
                                           rgba("5E6469"), UNITS, TRACKS + 4)]) for i, x in enumerate((3, 9, 15), 1)]
    return [node("New Sprite", [poly(cone, rgba("A9AFB4"), UNITS, TRACKS + 3)], grooves, position=(length / 2 - 2, 0))]


EXTRAS = {"bays1": lambda l, w: drone_bays(l, w, 1), "bays2": lambda l, w: drone_bays(l, w, 2),
          "charge": charge, "frost": frost_pad, "drill": drill}

# Enemy tanks: path, behaviour, turret child (None: no turret), hull length, width and
# colour, turret (style, size, options), extras. Light gun tanks are reddish brown,
# rocket tanks olive, heavy guns grey, special weapons in their own hue.
TANKS = [
    ("tank-02", "Tank02", "tank-01-2-top", 46, 34, "9A4B2C", ("gun", 20, {"calibre": 0.7}), []),
    ("tank-02-2", "Tank02_2", "top", 48, 36, "A8622C", ("gun", 22, {}), []),
    ("tank-02-3", "Tank02", "tank-01-2-top", 42, 32, "B8734E", ("gun", 18, {"calibre": 0.5}), []),
    ("tank-03", "Tank03", "tank-03-top", 50, 38, "6B6A2E", ("rockets", 22, {}), []),
    ("tank-03-2", "Tank03_2", "top", 48, 36, "7C7A3C", ("rockets", 22, {"rows": 2}), []),
    ("tank-04", "Tank04", "tank-04-top", 50, 36, "8A3424", ("twin", 22, {}), []),
    ("tank-05", "Tank05", "top", 58, 44, "5E6466", ("heavy", 28, {}), []),
    ("tank-06", "Tank06", "top", 52, 38, "7A2E35", ("laser", 22, {"glow": "FF4D4D"}), []),
    ("tank-07", "Tank07", "top", 54, 40, "5F6B3A", ("gun", 22, {}), ["bays1"]),
    ("tank-08", "Tank08", "top", 56, 42, "56613A", ("gun", 22, {}), ["bays2"]),
    ("tank-09", "Tank09", None, 44, 34, "C9962B", None, ["charge"]),
    ("tank-10", "Tank10", "top", 56, 42, "4F5560", ("plasma", 24, {}), []),
    ("tank-11", "Tank11", "top", 52, 38, "6A7078", ("canister", 22, {"canister": "D0D0D0"}), []),
    ("tank-12", "Tank12", None, 52, 40, "6F808C", None, ["frost"]),
    ("tank-13", "Tank13", "top", 58, 44, "474C55", ("rail", 26, {}), ["bays2"]),
    ("tank-14", "Tank14", "top", 54, 40, "5C3A48", ("laser", 20, {"glow": "FF5CA8"}), ["bays2"]),
    ("tank-15", "Tank15", "top", 58, 42, "8A7A4A", ("artillery", 26, {}), []),
    ("tank-16", "Tank16", "top", 58, 42, "7E7448", ("artillery", 26, {}), ["bays1"]),
    ("tank-17", "Tank17", "top", 52, 38, "667A2A", ("canister", 22, {"canister": "9BE03C"}), []),
    ("tank-18", "Tank18", None, 54, 42, "7A4A2A", None, ["drill"]),
    ("tank-19", "Tank19", None, 56, 42, "6A3E26", None, ["drill", "bays1"]),
]


def tank(behaviour_name, top_name, length, width, color, top, extras):
    renderer, children = hull_parts(length, width, color, TRACKS)
    for extra in extras:
        children += EXTRAS[extra](length, width)
    if top_name:
        style, size, options = top
        children.append(turret(top_name, style, size, shade(color, 1.3), TURRET, **options))
    return node(components=[behaviour(behaviour_name), tank_body(length, width), renderer,
                            box_collider(length, width)], children=children)


# The allied tank keeps body, collider and hull renderer on a hull child, which the turret follows.
ALLY = "3F6FA8"


def ally_tank():
    length, width = 50, 38
    renderer, parts = hull_parts(length, width, ALLY, TRACKS)
    hull = node("tank-t01", [tank_body(length, width), renderer, box_collider(length, width)], parts)
    return node(components=[behaviour("Tank01")],
                children=[hull, turret("tank-01-2-top", "gun", 22, shade(ALLY, 1.2), TURRET, calibre=0.8)])


# Bosses: large, dark, armoured skirts, exhaust smoke at the back.

BOSSES = [
    ("boss-01", "Boss01", 118, 84, "3B3030",
     [("top", "heavy", 36, (26, 0), 0, {}), ("top2", "heavy", 32, (-30, 0), 180, {})], []),
    ("boss-02", "Boss02", 110, 80, "2E3439", [("top", "rail", 40, (10, 0), 0, {})], ["bays2"]),
    ("boss-03", "Boss03", 116, 86, "36322A", [("top", "rockets", 40, (8, 0), 0, {"rows": 2})], ["bays2"]),
    ("boss-04", "Boss04", 128, 92, "2A2A3A", [("top", "wave", 44, (12, 0), 0, {})], []),
]


def boss(behaviour_name, length, width, color, tops, extras):
    renderer, children = hull_parts(length, width, color, TRACKS, track=16)
    skirt = rgba(shade(color, 1.35))
    children += [node("skirt-%d" % i, [rect(length * 0.7, 5, skirt, UNITS, TRACKS + 2)],
                      position=(-4, side * (width / 2 - 19))) for i, side in ((1, 1), (2, -1))]
    for extra in extras:
        children += EXTRAS[extra](length, width)
    for name, style, size, position, rotation, options in tops:
        top = turret(name, style, size, shade(color, 1.7), TURRET, position=position, **options)
        if rotation:
            top["rotation"] = rotation
        children.append(top)
    children += [smoke("smoke-%d" % i, (-length / 2, side * width / 3), rgba("3A3A3A", 0.55))
                 for i, side in ((1, 1), (2, -1))]
    return node(components=[behaviour(behaviour_name), body("dynamic", drag=10, angular_drag=20,
                                                           mass=round(length * width / 600)),
                            renderer, box_collider(length, width)], children=children)


# Wrecks: burnt hull "tank-t01" and turret "tank-01-2-top" turned by their behaviour.

BURNT = "4B4540"


def wreck(behaviour_name, puddle):
    length, width = 50, 38
    renderer, parts = hull_parts(length, width, BURNT, TRACKS)
    children = [node("scorch", [poly(blob(30, phase=0.6, squash=0.8), rgba("1A1612", 0.55), GROUND_DECOR, 3)])]
    if puddle:
        children.append(node("puddle", [poly(blob(24, count=12, wobble=0.3, phase=2.2), rgba("101418", 0.85),
                                              GROUND_DECOR, 4)], position=(10, -6)))
    children += [node("tank-t01", [renderer, box_collider(length, width)], parts),
                 turret("tank-01-2-top", "gun", 22, shade(BURNT, 0.85), TURRET)]
    return node(components=[behaviour(behaviour_name), body("static")], children=children)


# The player's vehicle: green, drawn above the other units. Hull by tank type, turret by top weapon.

PLAYER_GREEN = "4C9A52"
PLAYER_TOP = "6CC373"

PLAYER_HULLS = {
    1: (54, 40, PLAYER_GREEN, 9, []),
    2: (60, 46, "3F8748", 11, ["plates"]),
    3: (50, 36, "5DB562", 8, ["wedge"]),
    4: (56, 44, "3F9C86", 10, ["emitter"]),
}


def hull_extra(kind, length, width, color):
    if kind == "plates":
        return [node("plate-%d" % i, [rect(length * 0.6, 4, rgba(shade(color, 1.3)), UNITS, PLAYER_TRACKS + 2)],
                     position=(-2, side * (width / 2 - 13))) for i, side in ((1, 1), (2, -1))]
    if kind == "wedge":
        nose = [(0, -width / 2 + 10), (10, -5), (10, 5), (0, width / 2 - 10)]
        return [node("nose", [poly(nose, rgba(shade(color, 1.2)), UNITS, PLAYER_TRACKS + 1)],
                     position=(length / 2 - 2, 0))]
    return [node("shield-emitter", [disc(14, rgba("7FF0FF", 0.9), UNITS, PLAYER_TRACKS + 2)],
                 position=(-length / 2 + 11, 0))]


def player_hull(length, width, color, track, extras):
    renderer, children = hull_parts(length, width, color, PLAYER_TRACKS, track=track)
    for extra in extras:
        children += hull_extra(extra, length, width, color)
    return node(components=[body("dynamic", drag=8, angular_drag=20, mass=2.5), renderer,
                            box_collider(length, width), behaviour("PlayerMovement")], children=children)


PLAYER_TOPS = {
    "player-top-50": ("gun", 24, {}),
    "player-top-rocket-1": ("rockets", 24, {}),
    "player-top-rocket-2": ("rockets", 26, {"rows": 2}),
    "player-top-150": ("heavy", 28, {}),
    "player-top-laser": ("laser", 22, {}),
    "player-top-wave": ("wave", 24, {}),
    "player-top-r": ("rail", 24, {}),
    "player-top-plasma": ("plasma", 24, {}),
}


def player_vehicle():
    return node(components=[behaviour("PlayerVehicle")],
                children=[ref("prefabs/player-bottom/player-bottom-1", "tank-player-01"),
                          ref("prefabs/player-top/player-top-50", "tank-player-top-40")])


def templates():
    out = {"prefabs/" + path: tank(b, top, l, w, c, t, e) for path, b, top, l, w, c, t, e in TANKS}
    out["prefabs/tank-01"] = ally_tank()
    out.update({"prefabs/" + path: boss(b, l, w, c, tops, e) for path, b, l, w, c, tops, e in BOSSES})
    out["prefabs/tank-01-broken"] = wreck("Tank01Broken", puddle=False)
    out["prefabs/tank-01-broken-2"] = wreck("Tank01Broken2", puddle=True)
    for number, hull in PLAYER_HULLS.items():
        out["prefabs/player-bottom/player-bottom-%d" % number] = player_hull(*hull)
    for name, (style, size, options) in PLAYER_TOPS.items():
        top = turret(None, style, size, PLAYER_TOP, PLAYER_TURRET, **options)
        out["prefabs/player-top/" + name] = top
    out["prefabs/player-vehicle"] = player_vehicle()
    return out
