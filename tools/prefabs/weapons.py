"""What weapons put beside their carrier: the drawn weapon drones, which exist only
while their weapon confirms them every frame, and the drill on a rammer's nose."""

from parts import AIR, CELL, EFFECTS, UNITS, behaviour, body, box_collider, disc, node, poly, rgba

from aircraft import quad


def weapon_drone(size, color, core):
    """No body: the weapon places the drawing at its offset from the carrier."""
    c = size / 2 - size * 0.1
    rotors = [node("rotor-%d" % (i + 1), [disc(size * 0.42, rgba("E8E8E8", 0.35), AIR, 11)], position=p)
              for i, p in enumerate([(c, c), (-c, c), (-c, -c), (c, -c)])]
    return node(components=[behaviour("DestroyIfDetachedChecker"), poly(quad(size), rgba(color), AIR, 10)],
                children=rotors + [node("core", [disc(size * 0.38, rgba(core), AIR, 12)])])


def drill():
    """A kinematic trigger: it cuts through what it overlaps and pushes nothing."""
    length, width = 0.4 * CELL, 0.45 * CELL
    cone = [(-length / 2, -width / 2), (length / 2, -2), (length / 2 + 2, 0), (length / 2, 2), (-length / 2, width / 2)]
    sparks = {"type": "ParticleSystem", "playOnAwake": False, "rate": 30, "lifetime": 0.35, "startSpeed": 70,
              "speedVariation": 0.5, "spread": 120, "startSize": 4, "endSize": 1, "startColor": "FFD27AFF",
              "endColor": "FF8A2A00", "sortingLayer": EFFECTS, "sortingOrder": 2}
    return node(components=[behaviour("WeaponDrillBehaviour"), body("kinematic"),
                            box_collider(length, width, trigger=True)],
                children=[node("New Sprite", [poly(cone, rgba("A9AFB4"), UNITS, 14)]),
                          node("Particle System", [sparks], position=(length / 2, 0))])


def templates():
    return {
        "prefabs/weapon-drone-01": weapon_drone(20, "4A4E52", "E0C040"),
        "prefabs/weapon-drone-02": weapon_drone(20, "3E4A5A", "FF4A4A"),
        "prefabs/weapon-drone-03": weapon_drone(22, "3E5A66", "8AE0FF"),
        "prefabs/weapon-drill": drill(),
    }
