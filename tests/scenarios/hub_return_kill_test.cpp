// A finished level is stored as the hub takes it in: a child returns to the hub with a
// level's gains and is killed on the hub's first frame; the stored record has them.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scenarios/SceneRun.h"

namespace {

class HubReturnKill : public SceneRun {};

TEST_F(HubReturnKill, TheGainsOfAFinishedLevelAreStoredOnTheHubsFirstFrame) {
  Player& p = Instance::GET().player;
  p.loadIfNeeded();
  p.resources = 46;
  p.technology = 5;
  p.maxFinishedLvl = 2;
  p.save();

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    p.requestedLvl = 3;
    p.lvlSuccessFinished = true;
    p.onLvlResources = 49;
    p.onLvlTechnology = 13;
    eng::SceneManager::loadScene("Levels_MenuScene");
    frames(1);
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  eng::KeyValueStore::resetGlobal(dir.file("prefs.sqlite"));
  eng::KeyValueStore& stored = eng::KeyValueStore::global();
  EXPECT_EQ(stored.getInt("lvls_resources"), 95);
  EXPECT_EQ(stored.getInt("lvls_technology"), 18);
  EXPECT_EQ(stored.getInt("lvls_mfinl"), 3);
}

}  // namespace
