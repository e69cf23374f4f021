"""Hulls and turrets shared by tanks, bosses, towers and the player's vehicle.

A vehicle faces +x. A hull is a coloured body between two darker tracks; a turret is a
round or boxy top with its barrels (or launch tubes) as children, drawn above the hull."""

from parts import UNITS, disc, node, octagon, poly, rect, rgba


def shade(hex6, factor):
    channels = [int(hex6[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join("%02X" % max(0, min(255, round(c * factor))) for c in channels)


def hull_parts(length, width, color, order, track=9, layer=UNITS):
    """Renderer of the hull body and its children: tracks and a lighter front plate."""
    body_w = width - 2 * track + 2
    renderer = rect(length - 4, body_w, rgba(color), layer, order + 1)
    children = [node("front", [rect(6, body_w - 6, rgba(shade(color, 1.25)), layer, order + 2)],
                     position=(length / 2 - 8, 0))]
    dark = rgba(shade(color, 0.45))
    for name, side in (("track-left", 1), ("track-right", -1)):
        children.append(node(name, [rect(length, track, dark, layer, order)], position=(0, side * (width - track) / 2)))
    return renderer, children


def barrel(length, thick, color, order, y=0.0, muzzle=False, layer=UNITS, name="barrel"):
    children = []
    if muzzle:
        children.append(node("muzzle", [rect(6, thick + 3, rgba(color), layer, order)], position=(length / 2 - 3, 0)))
    return node(name, [rect(length, thick, rgba(color), layer, order)], children, position=(length / 2, y))


def tip(diameter, color, x, order, layer=UNITS):
    return node("tip", [disc(diameter, rgba(color), layer, order)], position=(x, 0))


# Turret styles: what sits on the top and what sticks out of it.

def top_gun(size, color, barrel_color, order, layer, calibre=1.0):
    return (disc(size, rgba(color), layer, order + 1),
            [barrel(size * 0.5 + 6 + 22 * calibre, 4 + 2 * calibre, barrel_color, order, layer=layer)])


def top_heavy(size, color, barrel_color, order, layer):
    return (poly(octagon(size), rgba(color), layer, order + 1),
            [barrel(size * 0.6 + 28, 8, barrel_color, order, muzzle=True, layer=layer)])


def top_twin(size, color, barrel_color, order, layer):
    gap = size * 0.2
    return (disc(size, rgba(color), layer, order + 1),
            [barrel(size * 0.5 + 24, 4, barrel_color, order, y=gap, layer=layer, name="barrel-1"),
             barrel(size * 0.5 + 24, 4, barrel_color, order, y=-gap, layer=layer, name="barrel-2")])


def top_rockets(size, color, barrel_color, order, layer, rows=1):
    tube_color = shade(color, 0.7)
    tubes = []
    for r in range(rows):
        for side in (1, -1):
            y = side * size * (0.18 if rows == 1 else 0.14 + 0.16 * r)
            tubes.append(node("tube-%d" % (len(tubes) + 1), [rect(size * 0.95, size * 0.22, rgba(tube_color), layer,
                                                                 order + 2)],
                              [node("warhead", [disc(size * 0.2, rgba("E0D6C0"), layer, order + 3)],
                                    position=(size * 0.46, 0))],
                              position=(size * 0.25, y)))
    return rect(size, size * 0.9, rgba(color), layer, order + 1), tubes


def top_laser(size, color, barrel_color, order, layer, glow="5CF2FF"):
    length = size * 0.5 + 26
    return (disc(size, rgba(color), layer, order + 1),
            [barrel(length, 3, barrel_color, order, layer=layer),
             tip(7, glow, length, order + 2, layer),
             node("lens", [disc(size * 0.4, rgba(glow, 0.8), layer, order + 2)])])


def top_plasma(size, color, barrel_color, order, layer):
    length = size * 0.5 + 18
    return (disc(size, rgba(color), layer, order + 1),
            [barrel(length, 7, barrel_color, order, layer=layer),
             tip(10, "B45CFF", length, order + 2, layer)])


def top_rail(size, color, barrel_color, order, layer):
    rails = [barrel(size * 0.6 + 30, 3, barrel_color, order, y=side * size * 0.15, layer=layer,
                    name="rail-%d" % i) for i, side in enumerate((1, -1), 1)]
    coil = node("coil", [rect(size * 0.5, size * 0.5, rgba("59C7FF", 0.9), layer, order + 2)])
    return rect(size, size * 0.8, rgba(color), layer, order + 1), rails + [coil]


def top_wave(size, color, barrel_color, order, layer):
    r = size * 0.5
    dish = [(r * 0.6, -r * 0.5), (r * 1.5, -r * 1.05), (r * 1.75, 0), (r * 1.5, r * 1.05), (r * 0.6, r * 0.5)]
    return (disc(size, rgba(color), layer, order + 1),
            [node("emitter", [poly(dish, rgba(barrel_color), layer, order)]),
             tip(size * 0.35, "FFB347", r * 1.3, order + 2, layer)])


def top_artillery(size, color, barrel_color, order, layer):
    return (poly(octagon(size), rgba(color), layer, order + 1),
            [barrel(size * 0.7 + 36, 7, barrel_color, order, muzzle=True, layer=layer)])


def top_canister(size, color, barrel_color, order, layer, canister="9A9A9A"):
    renderer, parts = top_gun(size, color, barrel_color, order, layer, calibre=0.6)
    parts.append(node("canister", [disc(size * 0.42, rgba(canister), layer, order + 2)],
                      position=(-size * 0.25, size * 0.28)))
    return renderer, parts


STYLES = {
    "gun": top_gun, "heavy": top_heavy, "twin": top_twin, "rockets": top_rockets, "laser": top_laser,
    "plasma": top_plasma, "rail": top_rail, "wave": top_wave, "artillery": top_artillery,
    "canister": top_canister,
}


def rim(renderer, color):
    """The turret's outline: its own shape, a little larger and dark, just beneath it."""
    out = dict(renderer, color=rgba(shade(color, 0.45)), sortingOrder=renderer["sortingOrder"] - 1)
    if "points" in out:
        out["points"] = [[round(x * 1.15, 1), round(y * 1.15, 1)] for x, y in out["points"]]
    else:
        out["size"] = [v + 3 for v in out["size"]]
    return node("rim", [out])


def turret(name, style, size, color, order, layer=UNITS, position=None, **options):
    renderer, parts = STYLES[style](size, color, shade(color, 0.55), order, layer, **options)
    return node(name, [renderer], [rim(renderer, color)] + parts, position=position)
