"""The quest marker and radar in the world, and the map scene's tiles and markers.
Map units: one region is 48.4375 wide, one cell about 0.97."""

from parts import CELL, EFFECTS, OVERLAY, disc, line, node, poly, rect, rgba, ring_points, star

QUEST = rgba("FFD633")
MAP_REGION = 48.4375


def quest_target():
    """Four arrows around the target, pointing at it; QuestTarget moves them in and out."""
    half = CELL * 0.55
    arrow = [(-9, 10), (9, 10), (0, -4)]  # points down, at the centre when above it

    def turned(points, quarter):
        out = []
        for x, y in points:
            for _ in range(quarter):
                x, y = -y, x
            out.append((x, y))
        return out

    # arrow1 left of the target, arrow2 right, arrow3 below, arrow4 above.
    places = [("arrow1", (-half, 0), 3), ("arrow2", (half, 0), 1), ("arrow3", (0, -half), 2), ("arrow4", (0, half), 0)]
    children = [node(name, [poly(turned(arrow, q), QUEST, OVERLAY, 5)], position=pos) for name, pos, q in places]
    ring = node("ring", [line(ring_points(CELL * 0.3, 24), 2, rgba("FFD633", 0.7), EFFECTS, 2, loop=True)])
    return node(components=[{"type": "QuestTarget"}], children=[ring] + children)


def quest_radar():
    """A dish on a mast with a sweeping beam; the whole object turns."""
    beam = node("beam", [poly([(0, 0), (CELL * 1.6, -CELL * 0.35), (CELL * 1.6, CELL * 0.35)],
                              rgba("5CFF7A", 0.35), EFFECTS, 1)])
    return node(components=[{"type": "QuestRadar"}],
                children=[node("base", [disc(CELL * 0.5, rgba("3A4A3A"), EFFECTS, 2)]),
                          node("dish", [rect(CELL * 0.16, CELL * 0.6, rgba("C8D8C8"), EFFECTS, 3)],
                               position=(CELL * 0.12, 0)),
                          beam])


def map_cell():
    """The region's picture with its explored-area mask on top."""
    tile = {"type": "SpriteRenderer", "shape": "sprite", "size": [MAP_REGION, MAP_REGION], "pivot": [0, 0],
            "smooth": False, "sortingLayer": "Ground", "sortingOrder": 0}
    shadow = dict(tile, sortingOrder=1)
    return node(components=[tile], children=[node("shadow", [shadow])])


def marker(core_color, glow_color, size, shape="disc"):
    if shape == "star":
        core = poly(star(size * 0.6, size * 0.26), core_color, OVERLAY, 11)
    elif shape == "diamond":
        s = size * 0.5
        core = poly([(0, s), (s, 0), (0, -s), (-s, 0)], core_color, OVERLAY, 11)
    else:
        core = disc(size, core_color, OVERLAY, 11)
    return node(components=[{"type": "MapMarker"}],
                children=[node("glow", [disc(size * 2.2, glow_color, OVERLAY, 10)]), node("core", [core])])


MARKERS = {
    "map-player-point": marker(rgba("FFFFFF"), rgba("4FC3F7"), 2.2, "diamond"),
    "map-quest-target": marker(QUEST, rgba("FFD633"), 2.0, "star"),
    "map-station": marker(rgba("FFF176"), rgba("FFEB3B"), 1.6),
    "map-build-point": marker(rgba("B0BEC5"), rgba("90A4AE"), 1.2),
    "map-builded": marker(rgba("81D4FA"), rgba("29B6F6"), 1.6),
    "map-boss": marker(rgba("EF5350"), rgba("E53935"), 2.0, "star"),
    "map-artifact-new": marker(rgba("CE93D8"), rgba("AB47BC"), 1.4, "diamond"),
    "map-artifact-taken": marker(rgba("9E9E9E"), rgba("757575"), 1.2, "diamond"),
}


def templates():
    out = {"prefabs/quest-target": quest_target(), "prefabs/quest-radar-1": quest_radar(),
           "prefabs/map/map-cell": map_cell()}
    for name, template in MARKERS.items():
        out["prefabs/map/" + name] = template
    return out
