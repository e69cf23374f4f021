"""The scene files: a camera that follows the scene's point of view, the scene's invoker
and its per-scene controllers."""

from parts import node

BACKGROUND = "1E2328FF"

# Scene → invoker (the map scene has none), whether records live and regenerate in it,
# and whether the player drives there (and so gets the central prompt button).
SCENES = [
    ("MenuScene", "MenuSceneDataInvoker", False, False),
    ("GameScene", "GameSceneDataInvoker", True, True),
    ("MapScene", None, False, False),
    ("Levels_MenuScene", "LevelsMenuSceneDataInvoker", False, True),
    ("Levels_GameScene", "LevelsGameSceneDataInvoker", True, True),
]


def camera():
    return node("Main Camera", [{"type": "Camera", "orthographicSize": 500, "background": BACKGROUND},
                                {"type": "CamUpdater"}])


def scene(invoker, life, driven):
    objects = [camera()]
    if invoker:
        objects.append(node("SceneInvoker", [{"type": invoker}]))
    if life:
        objects.append(node("LifeController", [{"type": "LifeController"}]))
    if driven:
        objects.append({"template": "prefabs/Canvas Central Dialog"})
    return {"objects": objects}


def scenes():
    return {"scenes/" + name: scene(invoker, life, driven) for name, invoker, life, driven in SCENES}
