"""The scene files: a camera that follows the scene's point of view, the scene's invoker,
its per-scene controllers, the music and, where the player drives, the heads-up display."""

from parts import node

BACKGROUND = "1E2328FF"


class Scene:
    def __init__(self, name, invoker=None, life=False, driven=False, music=None, extra=()):
        self.name = name
        self.invoker = invoker      # the map scene has none
        self.life = life            # records live and regenerate here
        self.driven = driven        # the player drives: HUD, prompt button, screen tint
        self.music = music          # the music list to play (0 menus, 1 battles)
        self.extra = list(extra)


LEVEL_FLOW = node("LevelFlow", [{"type": "LvlStartSlowdown"}, {"type": "LvlsGamePlayerResp"}])
LEVEL_STATUS = {"template": "prefabs/Canvas Lvl Status", "name": "Canvas Lvl Status"}
CLOUDS = node("MenuClouds", [{"type": "MenuCloudsController"}])
MENU = {"template": "prefabs/Canvas Menu", "name": "Canvas Menu"}
QUEST_HUD = {"template": "prefabs/Canvas Quest HUD", "name": "Canvas Quest HUD"}
MAP = [node("MapController", [{"type": "MapController"}]), {"template": "prefabs/Canvas Map", "name": "Canvas Map"}]
HUB_BUTTONS = {"template": "prefabs/Canvas Hub Buttons", "name": "Canvas Hub Buttons"}

SCENES = [
    Scene("MenuScene", "MenuSceneDataInvoker", music=0, extra=[CLOUDS, MENU]),
    Scene("GameScene", "GameSceneDataInvoker", life=True, driven=True, music=1, extra=[QUEST_HUD]),
    Scene("MapScene", extra=MAP),
    Scene("Levels_MenuScene", "LevelsMenuSceneDataInvoker", driven=True, music=0, extra=[HUB_BUTTONS]),
    Scene("Levels_GameScene", "LevelsGameSceneDataInvoker", life=True, driven=True, music=1,
          extra=[LEVEL_FLOW, LEVEL_STATUS]),
]

DRIVEN_CANVASES = [
    ("prefabs/Canvas HUD", "Canvas HUD"),
    ("prefabs/Canvas Central Dialog", "Canvas Central Dialog"),
    ("prefabs/Canvas Screen Tint", "Canvas Screen Tint"),
    ("prefabs/Canvas Debug Tools", "Canvas Debug Tools"),
]


def camera(s):
    # The map has its own camera that pans over map units.
    if s.name == "MapScene":
        return node("Main Camera", [{"type": "Camera", "orthographicSize": 55, "background": "000000FF"},
                                    {"type": "MapCamUpdater"}])
    return node("Main Camera", [{"type": "Camera", "orthographicSize": 500, "background": BACKGROUND},
                                {"type": "CamUpdater"}])


def music(kind):
    return node("Music", [{"type": "AudioSource", "playOnAwake": False}, {"type": "MusicController", "scene": kind}])


def scene(s):
    objects = [camera(s)]
    if s.invoker:
        objects.append(node("SceneInvoker", [{"type": s.invoker}]))
    if s.life:
        objects.append(node("LifeController", [{"type": "LifeController"}]))
    if s.music is not None:
        objects.append(music(s.music))
    if s.driven:
        objects += [{"template": path, "name": name} for path, name in DRIVEN_CANVASES]
    objects += s.extra
    return {"objects": objects}


def scenes():
    return {"scenes/" + s.name: scene(s) for s in SCENES}
