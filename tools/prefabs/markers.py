"""The HP/shield bar and the mark of a strengthened enemy, drawn above everything in the world."""

from parts import CELL, OVERLAY, line, node, poly, rgba, ring_points, star

# The bar logic sets the lines' end points in 0..0.4; the bar is scaled so that full
# length reads as two thirds of a cell.
BAR_LENGTH = 0.4
BAR_SCALE = round(CELL * 0.66 / BAR_LENGTH, 1)


def bar_line(name, end, width, color, order):
    return node(name, [line([(0, 0), (end, 0)], width, color, OVERLAY, order)])


def life_indicator():
    frame = node("frame", [line([(-0.015, 0), (BAR_LENGTH + 0.015, 0)], 8, rgba("101010", 0.7), OVERLAY, 0)])
    return node(scale=(BAR_SCALE, BAR_SCALE),
                children=[frame, bar_line("shield-line", BAR_LENGTH, 5, rgba("3D8BFF"), 1),
                          bar_line("hp-line", BAR_LENGTH, 5, rgba("E53935"), 2)])


def strong_indicator():
    gold = "FFC107"
    return node(children=[node("ring", [line(ring_points(36, 32), 2, rgba(gold, 0.6), OVERLAY, 3, loop=True)]),
                          node("star", [poly(star(9, 4), rgba(gold), OVERLAY, 4)], position=(24, 26))])


def templates():
    return {"prefabs/life-indicator": life_indicator(), "prefabs/strong-indicator": strong_indicator()}
