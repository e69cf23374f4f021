"""Drones, the airship and aircraft: silhouettes on the air layer. Flying bodies take
part in contacts but are not stopped by the ground, so their colliders are triggers."""

from parts import AIR, behaviour, body, circle_collider, disc, node, poly, rect, rgba, ring_points

ENEMY_DRONE, FRIENDLY = "8A3A34", "3A8A6A"


def flyer(behaviour_name, renderer, radius, children):
    return node(components=[behaviour(behaviour_name), body("dynamic", drag=5, angular_drag=10, mass=0.6), renderer,
                            circle_collider(radius, trigger=True)], children=children)


def quad(size):
    """An X of two arms, one outline."""
    a, t = size / 2, size * 0.12
    return [(a, a - t * 2), (t, 0), (a, -a + t * 2), (a - t * 2, -a), (0, -t), (-a + t * 2, -a), (-a, -a + t * 2),
            (-t, 0), (-a, a - t * 2), (-a + t * 2, a), (0, t), (a - t * 2, a)]


def drone(behaviour_name, size, color, core):
    c = size / 2 - size * 0.1
    rotors = [node("rotor-%d" % (i + 1), [disc(size * 0.42, rgba("E8E8E8", 0.35), AIR, 1)], position=p)
              for i, p in enumerate([(c, c), (-c, c), (-c, -c), (c, -c)])]
    return flyer(behaviour_name, poly(quad(size), rgba(color), AIR, 0), size * 0.4,
                 rotors + [node("core", [disc(size * 0.38, rgba(core), AIR, 2)])])


def airship():
    hull = ring_points(64, count=28, squash=0.42)
    fins = [node("fin-%d" % i, [poly([(0, 0), (-16, side * 22), (-22, side * 22), (-12, 0)], rgba("6A4E4E"), AIR, 0)],
                 position=(-44, side * 10)) for i, side in ((1, 1), (2, -1))]
    return flyer("Airship01", poly(hull, rgba("9A7C7C"), AIR, 1), 40,
                 fins + [node("gondola", [rect(34, 12, rgba("4A3838"), AIR, 2)]),
                         node("stripe", [rect(8, 44, rgba("B04040"), AIR, 2)], position=(26, 0))])


def airplane(behaviour_name, color, stripe):
    body_outline = [(30, 0), (22, 4), (4, 5), (2, 28), (-6, 28), (-10, 5), (-22, 4), (-26, 13), (-31, 13), (-29, 0),
                    (-31, -13), (-26, -13), (-22, -4), (-10, -5), (-6, -28), (2, -28), (4, -5), (22, -4)]
    return flyer(behaviour_name, poly(body_outline, rgba(color), AIR, 0), 22,
                 [node("cockpit", [disc(7, rgba("CFE8FF"), AIR, 1)], position=(18, 0)),
                  node("roundel-1", [disc(8, rgba(stripe), AIR, 1)], position=(-3, 18)),
                  node("roundel-2", [disc(8, rgba(stripe), AIR, 1)], position=(-3, -18))])


def bomber():
    """The air strike's fly-over: no body, it only crosses the screen."""
    wing = [(14, 0), (6, 46), (-6, 46), (-4, 0), (-6, -46), (6, -46)]
    hull = [(44, 0), (36, 6), (-30, 6), (-40, 18), (-46, 18), (-42, 0), (-46, -18), (-40, -18), (-30, -6), (36, -6)]
    engines = [node("engine-%d" % (i + 1), [disc(9, rgba("3A4450"), AIR, 2)], position=(4, y))
               for i, y in enumerate((24, -24))]
    return node(components=[behaviour("AirplaneAirforce"), poly(hull, rgba("5E6E7E"), AIR, 3)],
                children=[node("wing", [poly(wing, rgba("4E5C6A"), AIR, 1)])] + engines +
                [node("cockpit", [disc(8, rgba("CFE8FF"), AIR, 4)], position=(30, 0))])


def bird():
    """A gull seen from above: wide wings, the sprite turns with its heading."""
    wings = [(6, 0), (2, 14), (-4, 20), (-3, 10), (-6, 0), (-3, -10), (-4, -20), (2, -14)]
    return node(components=[behaviour("Bird01"), poly(wings, rgba("F2F2EE"), AIR, 5)],
                children=[node("head", [disc(5, rgba("D8D8D2"), AIR, 6)], position=(6, 0))])


def templates():
    return {
        "prefabs/drone-01": drone("Drone01", 34, ENEMY_DRONE, "D94A3A"),
        "prefabs/drone-02": drone("Drone02", 42, "5A2E2A", "F0A030"),
        "prefabs/drone-placed-01": drone("DronePlaced01", 32, FRIENDLY, "7FF0C0"),
        "prefabs/drone-placed-demo": drone("DronePlacedDemo", 32, FRIENDLY, "FF7A1A"),
        "prefabs/airship-01": airship(),
        "prefabs/airplane-01": airplane("Airplane01", "5C7FA8", "2E5BD0"),
        "prefabs/airplane-02": airplane("Airplane02", "6E4A44", "C0302A"),
        "prefabs/airplane-airforce": bomber(),
        "prefabs/bird-01": bird(),
    }
