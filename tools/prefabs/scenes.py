"""The scene files: a camera that follows the scene's point of view, the scene's invoker
and its per-scene controllers."""

from parts import node

BACKGROUND = "1E2328FF"

# Scene → invoker (the map scene has none) and whether records live and regenerate in it.
SCENES = [
    ("MenuScene", "MenuSceneDataInvoker", False),
    ("GameScene", "GameSceneDataInvoker", True),
    ("MapScene", None, False),
    ("Levels_MenuScene", "LevelsMenuSceneDataInvoker", False),
    ("Levels_GameScene", "LevelsGameSceneDataInvoker", True),
]


def camera():
    return node("Main Camera", [{"type": "Camera", "orthographicSize": 500, "background": BACKGROUND},
                                {"type": "CamUpdater"}])


def scene(invoker, life):
    objects = [camera()]
    if invoker:
        objects.append(node("SceneInvoker", [{"type": invoker}]))
    if life:
        objects.append(node("LifeController", [{"type": "LifeController"}]))
    return {"objects": objects}


def scenes():
    return {"scenes/" + name: scene(invoker, life) for name, invoker, life in SCENES}
