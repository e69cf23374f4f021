// Scenes built from their files through the scene manager, and bad files starting empty.
#include "engine/core/SceneManager.h"
#include "engine/resources/SceneFiles.h"
#include "resources_fixture.h"

namespace {

using restest::awakeNotes;

class SceneFilesTest : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    // Lets SceneManager build scenes from files; the tests below rely on it when they call
    // loadScene.
    eng::installSceneLoader();
    write("prefabs/tank.json", R"({"name": "tank", "children": [{"name": "turret", "children": [
      {"name": "barrel", "components": [{"type": "Recorder", "value": 2}]}]}]})");
  }
  void TearDown() override {
    // Removes the loader, so tests that run later in this process don't inherit it.
    eng::SceneManager::setLoader({});
    ResourcesFixture::TearDown();
  }
};

// Puts a Recorder on the camera and on the barrel inside the tank prefab, so each awake notes how
// many objects the scene held at that moment.
TEST_F(SceneFilesTest, SceneBuildsItsObjectsBeforeAnyAwakes) {
  write("scenes/Level.json", R"({"objects": [
    {"name": "camera", "position": [5, 6], "components": [{"type": "Recorder", "value": 1}]},
    {"template": "prefabs/tank", "position": [100, 0]},
    {"template": "prefabs/tank", "name": "tank2"}]})");
  eng::SceneManager::loadScene("Level");
  // The scene is looked at only after a frame has run, not straight after loadScene.
  frame();
  ASSERT_EQ(scene().name(), "Level");
  EXPECT_EQ(scene().roots().size(), 3u);
  eng::GameObject* tank = scene().find("tank");  // scene objects keep their names
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->transform().position(), (eng::Vec2{100, 0}));
  EXPECT_NE(scene().find("tank2"), nullptr);
  EXPECT_EQ(scene().find("camera")->transform().position(), (eng::Vec2{5, 6}));
  // Three awakes: the camera and one barrel in each of the two tanks.
  ASSERT_EQ(awakeNotes.size(), 3u);
  // Seven objects are the camera plus two tanks of three (tank, turret, barrel). Had objects woken
  // while the scene was being built, the first note would show fewer.
  for (const auto& note : awakeNotes) EXPECT_EQ(note.sceneObjects, 7u) << note.object;
  EXPECT_TRUE(lines().empty());
}

struct BadScene {
  const char* name;
  const char* text;  // nullptr: no file
  const char* expect;
};

// Each row holds a file's text and a piece of the message it must cause. Faults inside a node are
// named by their place, so the second object's scale is objects[1].scale.
const BadScene kBadScenes[] = {
    {"not JSON", "{\"objects\": [", "parse error"},
    {"objects not a list", R"({"objects": {}})", "objects: expected an array"},
    {"unknown top key", R"({"objects": [], "extra": 1})", "extra: unknown key"},
    {"bad node", R"({"objects": [{"name": "ok"}, {"scale": "big"}]})", "objects[1].scale"},
    {"missing template", R"({"objects": [{"template": "prefabs/gone"}]})", "template \"prefabs/gone\" did not load"},
    {"no file", nullptr, "file not found"},
};

TEST_F(SceneFilesTest, BadSceneFileStartsAnEmptySceneWithOneLineNamingIt) {
  for (const BadScene& bad : kBadScenes) {
    SCOPED_TRACE(bad.name);
    std::string scenePath = assets() + "/scenes/Broken.json";
    // Clears the file left by the case before, which the "no file" case would otherwise read.
    // Removing a file that isn't there is no error.
    std::filesystem::remove(scenePath);
    if (bad.text) write("scenes/Broken.json", bad.text);
    clearLog();
    // Every case reuses this name, so the test passes only if the file is read afresh on each
    // load.
    eng::SceneManager::loadScene("Broken");
    frame();
    EXPECT_EQ(scene().name(), "Broken");
    // All or nothing: in the "bad node" case the valid first object "ok" is not kept either.
    EXPECT_EQ(scene().objectCount(), 0u);
    // Counts lines that hold the path, not all lines, so a further line about a nested template
    // would not fail the case.
    EXPECT_EQ(linesContaining(scenePath), 1u);
    EXPECT_EQ(linesContaining(bad.expect), 1u);
  }
}

// The file exists, and scenes/../secret would even resolve to a place inside the assets folder.
// The name is refused for its ".." segment alone, before anything is built.
TEST_F(SceneFilesTest, SceneNameCannotLeaveTheAssetsFolder) {
  write("secret.json", R"({"objects": [{"name": "leaked"}]})");
  eng::SceneManager::loadScene("../secret");
  frame();
  EXPECT_EQ(scene().objectCount(), 0u);
  EXPECT_EQ(linesContaining("\"scenes/../secret\" rejected"), 1u);
}

}  // namespace
