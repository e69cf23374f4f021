// Shipped files damaged after installation: a level pattern that cannot be read is passed
// over for another; a hub image without the level entrance, a scene file that does not
// build and a door or entrance template that does not load each tell the player, in a message dialog, that the game
// needs reinstalling, and log the paths.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/objects/BaseObj.h"
#include "game/ui/dialogs/InfoDialogController2.h"
#include "game/ui/texts/Texts.h"
#include "game/world/Chunk.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionsLoader.h"
#include "scenarios/SceneRun.h"

namespace {

namespace fs = std::filesystem;

// Each test runs on a private copy of the assets, so files can be broken without touching the
// originals. SetUp points the resource loader at the copy, damage() overwrites a file in it, a
// scene is then loaded, and shown() and logged() tell what the player and the log were told.
class DamagedContent : public SceneRun {
 protected:
  void SetUp() override {
    SceneRun::SetUp();
    original = eng::Resources::assetsDir();
    fs::copy(original, copy, fs::copy_options::recursive);
    eng::Resources::setAssetsDir(copy.string());
    // Drops anything cached from the original directory; a cached file would hide the damage done
    // to its copy.
    eng::Resources::clearCache();
    // Info lines are left out so that logged() cannot be satisfied by an ordinary message naming
    // the same path. The lock pairs with the one in logged().
    eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      std::lock_guard lock(mutex);
      if (level != eng::Log::Level::Info) lines.emplace_back(line);
    });
  }
  void TearDown() override {
    SceneRun::TearDown();
    // The assets directory is a process-wide setting, so it has to go back, with the cache emptied
    // again, or later tests would read from this copy.
    eng::Resources::setAssetsDir(original);
    eng::Resources::clearCache();
  }

  void damage(const std::string& path) const {
    // Writing to a wrong path would just create a new file and damage nothing, so the file must
    // exist first. A failed ASSERT leaves only this function, not the calling test.
    ASSERT_TRUE(fs::exists(copy / path)) << path;
    ASSERT_TRUE(eng::Files::writeFile((copy / path).string(), "not what it was"));
  }

  static std::vector<InfoDialogController2*> shown() {
    eng::Scene* scene = eng::SceneManager::activeScene();
    return scene ? scene->findComponents<InfoDialogController2>() : std::vector<InfoDialogController2*>{};
  }
  bool logged(const std::string& part) {
    std::lock_guard lock(mutex);
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  static bool regionHas(std::string_view kind) {
    const Player& p = Instance::GET().player;
    auto region = Instance::GET().gameData.getRegionForPosition(p.x, p.y);
    if (!region) return false;
    for (auto& column : region->chunks)
      for (auto& chunk : column)
        for (const auto& obj : chunk.objects())
          if (obj->type == kind) return true;
    return false;
  }

  std::string original;
  // Base members are constructed first, so dir is ready when this initializer uses it.
  fs::path copy = dir.path() / "assets";
  std::mutex mutex;
  std::vector<std::string> lines;
};

TEST_F(DamagedContent, ADamagedLevelPatternIsPassedOverForAnother) {
  // Takes the pattern number from the game's own generator, so that the damaged file is the one
  // the stage would pick by itself.
  const int pattern = RegionsLoader::generateLvlPatternNum(LvlInfo{1, 1, 5});
  damage("regions/levels_game/patterns/" + std::to_string(pattern) + ".png");
  Instance::GET().player.loadIfNeeded();
  eng::SceneManager::loadScene("Levels_GameScene");
  frames(3);
  EXPECT_TRUE(regionHas(ObjFactory::LVL_EXIT));
  EXPECT_GT(Instance::GET().player.enemiesOnLlvRemains, 0);
  EXPECT_TRUE(logged("regions/levels_game/patterns/" + std::to_string(pattern))) << "the damaged file is not named";
  EXPECT_TRUE(shown().empty());
}

TEST_F(DamagedContent, AHubWithoutItsEntranceOrASceneThatDoesNotBuildTellsThePlayer) {
  struct Case {
    const char* file;
    const char* scene;
    const char* loggedPath;
  };
  // The last field is matched as part of a log line, so a path without its extension also matches
  // a line that gives the full file name.
  const Case cases[] = {
      {"regions/levels_menu/3_3.png", "Levels_MenuScene", "regions/levels_menu/3_3"},
      {"scenes/Levels_MenuScene.json", "Levels_MenuScene", "scenes/Levels_MenuScene.json"},
      {"prefabs/lvls-entrance.json", "Levels_MenuScene", "prefabs/lvls-entrance"},
      {"prefabs/lvl-exit.json", "Levels_GameScene", "prefabs/lvl-exit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case starts from whole files, or the damage of the case before would still be there.
    // The old copy goes first because fs::copy without an overwrite option reports an error on
    // files that already exist.
    fs::remove_all(copy);
    fs::copy(original, copy, fs::copy_options::recursive);
    eng::Resources::clearCache();
    Instance::resetForTests();
    lines.clear();
    damage(c.file);
    eng::SceneManager::loadScene(c.scene);
    frames(3);
    const std::vector<InfoDialogController2*> dialogs = shown();
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_TRUE(dialogs[0]->textView && dialogs[0]->cancelBtn);
    EXPECT_EQ(dialogs[0]->textView->text, "The game's files are damaged. Please reinstall the game.");
    // Nothing to decide: one button, and a tap outside closes it too.
    EXPECT_FALSE(dialogs[0]->cancelBtn->gameObject().activeSelf());
    EXPECT_TRUE(dialogs[0]->canCloseByBgClick);
    EXPECT_TRUE(logged(c.loggedPath));
  }
}

}  // namespace
