// The phone kills the game at any moment: children play real scenes and are killed at
// random times, and whatever they had earned must be in the store, the world save must be
// whole, and the next start must leave no temp file behind. A few trials of each kind run
// here; tools/kill-trials runs many (GT_KILL_TRIALS).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "game/save/SaveSerializer.h"
#include "game/ui/trade/MarketDialogController.h"
#include "scenarios/SceneRun.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int trials() {
  const char* env = std::getenv("GT_KILL_TRIALS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 4;
}

class KillTrials : public SceneRun {
 protected:
  // Frames at about the speed of a phone, so a kill lands at a moment of play, not of a
  // loop that races through the scene.
  [[noreturn]] static void playForever(int pauseEvery) {
    for (int f = 1;; ++f) {
      eng::Engine::runFrame(kFrame);
      if (pauseEvery > 0 && f % pauseEvery == 0) Instance::GET().gameData.onLevelsGameScenePause();
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
  }

  // Forks `play` and kills it after a random delay below `maxMs`.
  template <class Play>
  void killDuring(int maxMs, Play play) {
    // No writer thread may be copied into the child.
    eng::BackgroundWriter::shutdownShared();
    eng::KeyValueStore::resetGlobal(prefs());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) play();
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng) % (maxMs * 1000)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";
    eng::KeyValueStore::resetGlobal(prefs());
  }

  // A restart: the store read back, the data folder swept of interrupted writes.
  void restart() {
    Instance::resetForTests();
    Instance::GET().gameData.initIfNot();
    for (const std::string& name : eng::Files::listDir(dir.path().string()))
      ASSERT_EQ(name.find(".tmp-"), std::string::npos) << name << " survived a start";
  }

  std::string prefs() const { return dir.file("prefs.sqlite"); }

  std::mt19937 rng{20261225};
  std::uniform_int_distribution<long> delay{0, 1L << 30};
};

// A level just finished: the child leaves it for the hub and is killed in the hub's first
// second. Once the hub has started, the level's gains are stored.
TEST_F(KillTrials, TheHubsFirstSecondAfterALevel) {
  int beforeHub = 0, stored = 0;
  for (int t = 0; t < trials(); ++t) {
    Player& p = Instance::GET().player;
    p.loadIfNeeded();
    p.resources = 46;
    p.technology = 5;
    p.maxFinishedLvl = 2;
    p.save();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    killDuring(1000, [&] {
      p.requestedLvl = 3;
      p.lvlSuccessFinished = true;
      p.onLvlResources = 49;
      p.onLvlTechnology = 13;
      eng::SceneManager::loadScene("Levels_MenuScene");
      eng::Engine::runFrame(kFrame);
      // The hub has started: from here on the gains must be in the store.
      (void)!write(ready[1], "s", 1);
      playForever(0);
    });
    close(ready[1]);
    char mark = 0;
    const bool started = read(ready[0], &mark, 1) == 1;
    close(ready[0]);
    restart();
    const Player& back = Instance::GET().player;
    Instance::GET().player.loadIfNeeded();
    if (started) {
      ASSERT_EQ(back.resources, 95) << "trial " << t;
      ASSERT_EQ(back.technology, 18) << "trial " << t;
      ASSERT_EQ(back.maxFinishedLvl, 3) << "trial " << t;
      ++stored;
    } else {
      ASSERT_TRUE(back.resources == 46 || back.resources == 95) << back.resources;
      ++beforeHub;
    }
  }
  std::cout << "hub after a level: " << stored << " kills after the hub started, all stored; " << beforeHub
            << " before it\n";
}

// A busy stage paused over and over: every kill leaves a whole world save (or the one
// before it) and a record that reads without healing.
TEST_F(KillTrials, AStagePausedAgainAndAgain) {
  int whole = 0, none = 0;
  for (int t = 0; t < trials(); ++t) {
    killDuring(1500, [] {
      Player& p = Instance::GET().player;
      p.loadIfNeeded();
      p.requestedLvl = 1 + static_cast<int>(getpid() % 20);
      eng::SceneManager::loadScene("Levels_GameScene");
      playForever(7);
    });
    const auto text = eng::Files::readFile(dir.file("lvls_world_save.json"));
    if (text) {
      ASSERT_TRUE(SaveSerializer::fromJson(*text).has_value()) << "trial " << t << " left a broken world save";
      ++whole;
    } else {
      ++none;
    }
    restart();
    Instance::GET().player.loadIfNeeded();
    ASSERT_TRUE(Instance::GET().player.isLoaded);
  }
  std::cout << "paused stage: " << whole << " whole world saves, " << none << " kills before the first\n";
}

// Trading at the market in the hub, one exchange a frame: the stored currencies are always
// those of one whole exchange, never a half.
TEST_F(KillTrials, ExchangesAtTheMarket) {
  for (int t = 0; t < trials(); ++t) {
    Player& p = Instance::GET().player;
    p.loadIfNeeded();
    p.resources = 100000;
    p.technology = 0;
    p.save();
    killDuring(600, [&] {
      eng::SceneManager::loadScene("Levels_MenuScene");
      eng::Engine::runFrame(kFrame);
      MarketDialogController* market = MarketDialogController::show();
      for (;;) {
        eng::Engine::runFrame(kFrame);
        if (market) market->onResToTech();
      }
    });
    restart();
    const Player& back = Instance::GET().player;
    Instance::GET().player.loadIfNeeded();
    const int exchanges = (100000 - back.resources) / 10;
    ASSERT_EQ(back.resources, 100000 - 10 * exchanges) << "trial " << t;
    ASSERT_EQ(back.technology, 4 * exchanges) << "trial " << t;
  }
}

}  // namespace
