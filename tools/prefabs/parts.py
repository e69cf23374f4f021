"""Building blocks of the templates: object nodes, renderers, bodies and colliders,
and a few outlines. Distances are world points; one cell is 62."""

import math

CELL = 62

# Sorting layers, back to front (the engine's kSortingLayers).
GROUND = "Ground"
GROUND_DECOR = "GroundDecor"
SCENERY = "Default"
UNITS = "Objects"
EFFECTS = "Effects"
AIR = "Air"
OVERLAY = "Overlay"


def rgba(hex6, alpha=1.0):
    return hex6.upper() + "%02X" % round(alpha * 255)


def node(name=None, components=(), children=(), position=None, rotation=None, scale=None):
    n = {}
    if name:
        n["name"] = name
    if position and tuple(position) != (0, 0):
        n["position"] = list(position)
    if rotation:
        n["rotation"] = rotation
    if scale:
        n["scale"] = list(scale)
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def ref(template, name):
    """A child that stands for another template, under its own name."""
    return {"template": template, "name": name}


def _renderer(kind, color, layer, order, enabled):
    c = {"type": kind}
    if not enabled:
        c["enabled"] = False
    c["color"] = color
    c["sortingLayer"] = layer
    c["sortingOrder"] = order
    return c


def rect(w, h, color, layer, order, enabled=True):
    c = _renderer("SpriteRenderer", color, layer, order, enabled)
    c["size"] = [w, h]
    return c


def disc(diameter, color, layer, order, enabled=True):
    c = _renderer("SpriteRenderer", color, layer, order, enabled)
    c["shape"] = "circle"
    c["size"] = [diameter, diameter]
    return c


def poly(points, color, layer, order, enabled=True):
    c = _renderer("SpriteRenderer", color, layer, order, enabled)
    c["shape"] = "polygon"
    c["points"] = [[round(x, 1), round(y, 1)] for x, y in points]
    return c


def line(points, width, color, layer, order, loop=False):
    c = _renderer("LineRenderer", color, layer, order, True)
    c["points"] = [[round(x, 3), round(y, 3)] for x, y in points]
    c["width"] = width
    if loop:
        c["loop"] = True
    return c


def body(kind, drag=None, angular_drag=None, mass=None):
    c = {"type": "Rigidbody2D", "bodyType": kind}
    if drag is not None:
        c["drag"] = drag
    if angular_drag is not None:
        c["angularDrag"] = angular_drag
    if mass is not None:
        c["mass"] = mass
    return c


def box_collider(w, h, trigger=False):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if trigger:
        c["isTrigger"] = True
    return c


def circle_collider(radius, trigger=False):
    c = {"type": "CircleCollider2D", "radius": radius}
    if trigger:
        c["isTrigger"] = True
    return c


def polygon_collider(points):
    return {"type": "PolygonCollider2D", "points": [[round(x, 1), round(y, 1)] for x, y in points]}


def behaviour(name, **settings):
    c = {"type": name}
    c.update(settings)
    return c


def smoke(name, position, color, layer=EFFECTS, order=0, rate=6, size=(10, 26)):
    return node(name, [{
        "type": "ParticleSystem", "rate": rate, "lifetime": 1.2, "startSpeed": 18,
        "speedVariation": 0.5, "spread": 50, "startRotation": 180, "startSize": size[0],
        "endSize": size[1], "startColor": color, "endColor": color[:6] + "00",
        "sortingLayer": layer, "sortingOrder": order}], position=position)


# Outlines.

def ring_points(radius, count=24, squash=1.0, start=0.0):
    return [(radius * math.cos(start + 2 * math.pi * i / count),
             radius * squash * math.sin(start + 2 * math.pi * i / count)) for i in range(count)]


def blob(radius, count=14, wobble=0.18, phase=0.0, squash=1.0):
    """A soft irregular outline, the same every run."""
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        r = radius * (1 + wobble * math.sin(3 * a + phase) * math.cos(2 * a - phase * 0.7))
        pts.append((r * math.cos(a), r * squash * math.sin(a)))
    return pts


def star(outer, inner, tips=5, start=math.pi / 2):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = start + math.pi * i / tips
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def octagon(size):
    h, c = size / 2, size * 0.3
    return [(h, -c), (h, c), (c, h), (-c, h), (-h, c), (-h, -c), (-c, -h), (c, -h)]

