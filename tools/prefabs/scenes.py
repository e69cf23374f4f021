"""The scene files: a camera that follows the scene's point of view, the scene's invoker,
its per-scene controllers and, where the player drives, the heads-up display."""

from parts import node

BACKGROUND = "1E2328FF"

# Scene → invoker (the map scene has none), whether records live and regenerate in it,
# and whether the player drives there (counters, information panel, steering circle).
SCENES = [
    ("MenuScene", "MenuSceneDataInvoker", False, False),
    ("GameScene", "GameSceneDataInvoker", True, True),
    ("MapScene", None, False, False),
    ("Levels_MenuScene", "LevelsMenuSceneDataInvoker", False, True),
    ("Levels_GameScene", "LevelsGameSceneDataInvoker", True, True),
]

HUD = "prefabs/Canvas HUD"


def camera():
    return node("Main Camera", [{"type": "Camera", "orthographicSize": 500, "background": BACKGROUND},
                                {"type": "CamUpdater"}])


def scene(invoker, life, hud):
    objects = [camera()]
    if invoker:
        objects.append(node("SceneInvoker", [{"type": invoker}]))
    if life:
        objects.append(node("LifeController", [{"type": "LifeController"}]))
    if hud:
        objects.append({"template": HUD, "name": "Canvas HUD"})
    return {"objects": objects}


def scenes():
    return {"scenes/" + name: scene(invoker, life, hud) for name, invoker, life, hud in SCENES}
