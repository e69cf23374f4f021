/*
 * Checks when and in what order the engine calls component hooks during frames, scene loads, pause
 * and quit. Probe components append "tag:event" lines to one global journal, and the tests compare
 * it with the expected list after running frames through the fixture. Where only later events
 * matter, a first frame gets awake and start out of the way and the journal is cleared. Other
 * tests cover handles to destroyed objects, lookup, parented transforms and the clock.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Lives outside the scene, so the lines written by a component's destroy hook can still be read
// once the component is gone.
std::vector<std::string> journal;

class Probe : public eng::Component {
 public:
  explicit Probe(std::string tag, int order = 0) : tag_(std::move(tag)), order_(order) {}
  int executionOrder() const override { return order_; }
  void awake() override { journal.push_back(tag_ + ":awake"); }
  void onEnable() override { journal.push_back(tag_ + ":enable"); }
  // Records the value seen at this moment, which shows whether fields set after addComponent
  // arrived in time.
  void start() override { journal.push_back(tag_ + ":start:" + std::to_string(value)); }
  // Counted, not journaled: how many steps a frame runs depends on the clock, and extra lines
  // would break the exact journal comparisons.
  void fixedUpdate() override { ++fixedCount; }
  void update() override { journal.push_back(tag_ + ":update"); }
  void lateUpdate() override { journal.push_back(tag_ + ":late"); }
  void onDisable() override { journal.push_back(tag_ + ":disable"); }
  void onDestroy() override { journal.push_back(tag_ + ":destroy"); }
  void onApplicationPause(bool paused) override { journal.push_back(tag_ + (paused ? ":pause" : ":resume")); }

  int value = 0;
  int fixedCount = 0;

 private:
  std::string tag_;
  int order_;
};

// Spawns a child object from its update, the way weapons fire projectiles.
class Spawner : public eng::Component {
 public:
  void update() override {
    // Without this guard a new shot would appear every frame and add its own lines to the journal.
    if (spawned) return;
    spawned = true;
    auto* go = scene().createObject("shot");
    auto* p = go->addComponent<Probe>("shot");
    p->value = 42;  // set after creation: start must see it
  }
  bool spawned = false;
};

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Drops whatever an earlier test left behind, including lines written while its scene was torn
    // down.
    journal.clear();
  }
};

TEST_F(LifecycleTest, StartRunsAfterCreatorSetFieldsAndBeforeFirstUpdate) {
  auto* go = scene().createObject("a");
  auto* p = go->addComponent<Probe>("a");
  p->value = 7;
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "a:start:7", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameWithItsFields) {
  scene().createObject("gun")->addComponent<Spawner>();
  frame();
  // Awake and enable run right inside addComponent. Start, update and even the late update of the
  // current frame are held back until the next one.
  EXPECT_EQ(journal, (std::vector<std::string>{"shot:awake", "shot:enable"}));
  journal.clear();
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"shot:start:42", "shot:update", "shot:late"}));
}

TEST_F(LifecycleTest, ExecutionOrderHoldsWithinEachPhase) {
  scene().createObject("late")->addComponent<Probe>("cam", 100);
  scene().createObject("early")->addComponent<Probe>("first", -10);
  scene().createObject("mid")->addComponent<Probe>("mid", 0);
  frame();
  journal.clear();
  frame();
  // All updates come before the first late update, and each phase runs from low order to high:
  // -10, 0, 100. The objects were created in another order, so creation order cannot give this
  // result.
  EXPECT_EQ(journal, (std::vector<std::string>{"first:update", "mid:update", "cam:update", "first:late", "mid:late",
                                               "cam:late"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
  auto* parent = scene().createObject("parent");
  auto* child = scene().createObject("child", &parent->transform());
  parent->addComponent<Probe>("p");
  child->addComponent<Probe>("c");
  eng::ObjRef parentRef = parent;
  eng::Ref<Probe> childProbe = child->getComponent<Probe>();
  frame();
  journal.clear();

  eng::destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  EXPECT_TRUE(childProbe);
  frame();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childProbe);
  // Both hooks of the parent's component run before those of the child, and destroying the parent
  // is enough to take the child along.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:disable", "p:destroy", "c:disable", "c:destroy"}));
  EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, HandleOfReusedSlotStaysEmpty) {
  auto* a = scene().createObject("a");
  eng::ObjRef ref = a;
  eng::destroy(a);
  frame();
  auto* b = scene().createObject("b");  // likely takes the freed slot
  // If b did get the old slot, the handle must still not resolve to b. If it got another slot, the
  // check holds anyway.
  EXPECT_FALSE(ref);
  EXPECT_EQ(eng::ObjRef(b).get(), b);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndSkipUpdates) {
  auto* go = scene().createObject("a");
  // Must come before addComponent, since on an active object awake would run at once.
  go->setActive(false);
  go->addComponent<Probe>("a");
  frame();
  EXPECT_TRUE(journal.empty());
  go->setActive(true);
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "a:start:0", "a:update", "a:late"}));
  journal.clear();
  go->setActive(false);
  frame();
  // Deactivating gives a disable and no destroy, and the frame after it adds no update lines.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:disable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdated) {
  auto* p = scene().createObject("a")->addComponent<Probe>("a");
  frame();
  journal.clear();
  p->setEnabled(false);
  frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a:disable"}));
}

TEST_F(LifecycleTest, ComponentLookupFindsBaseTypesChildrenAndPaths) {
  auto* root = scene().createObject("tank");
  auto* top = scene().createObject("top", &root->transform());
  auto* barrel = scene().createObject("barrel", &top->transform());
  barrel->addComponent<Probe>("b");
  EXPECT_EQ(root->findChild("top/barrel"), barrel);
  EXPECT_EQ(root->findChild("top/missing"), nullptr);
  // No component was added to root or top, so the search by base type goes down two levels and
  // finds the Probe on barrel.
  EXPECT_EQ(root->getComponentInChildren<eng::Component>(), barrel->getComponent<Probe>());
  EXPECT_EQ(barrel->getComponentInParent<Probe>(), barrel->getComponent<Probe>());
  EXPECT_EQ(eng::findObject("barrel"), barrel);
  // Barrel's own active flag is not touched; an inactive parent is enough to hide it from the
  // search.
  top->setActive(false);
  EXPECT_EQ(eng::findObject("barrel"), nullptr);  // only active objects are found
}

TEST_F(LifecycleTest, WorldTransformFollowsParent) {
  auto* root = scene().createObject("root");
  auto* child = scene().createObject("child", &root->transform());
  child->transform().setLocalPosition({10, 0});
  root->transform().setPosition({100, 50});
  root->transform().setRotation(90);
  eng::Vec2 p = child->transform().position();
  // Turning the local offset (10, 0) by 90 degrees gives (0, 10), and adding the root's (100, 50)
  // gives (100, 60).
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 60, 1e-3);
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-4);
  child->transform().setParent(nullptr);  // keeps its world pose
  EXPECT_NEAR(child->transform().position().y, 60, 1e-3);
  EXPECT_NEAR(child->transform().rotation(), 90, 1e-4);
}

TEST_F(LifecycleTest, SceneSwitchRunsOldDestroyHooksBeforeNewScene) {
  scene().createObject("old")->addComponent<Probe>("old");
  frame();
  journal.clear();
  bool sawOld = false;
  eng::SceneManager::setLoader([&](eng::Scene& s, const std::string& name) {
    // Looks at the journal while the loader is running, so it proves the old scene's destroy hooks
    // were already done before anything new was created.
    sawOld = std::find(journal.begin(), journal.end(), "old:destroy") != journal.end();
    s.createObject(name)->addComponent<Probe>(name);
    return true;
  });
  struct Switcher : eng::Component {
    void update() override { eng::SceneManager::loadScene("next"); }
  };
  scene().createObject("switch")->addComponent<Switcher>();
  frame();  // load happens at the end of this frame
  EXPECT_TRUE(sawOld);
  EXPECT_EQ(eng::SceneManager::activeScene()->name(), "next");
  // The load was asked for in update, yet old:late still runs. The new probe has only awake and
  // enable here, as its start waits for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"old:update", "old:late", "old:disable", "old:destroy", "next:awake",
                                               "next:enable"}));
  // The loader holds a reference to the local sawOld, so it has to be removed before this test
  // returns.
  eng::SceneManager::setLoader({});
}

TEST_F(LifecycleTest, QuitAndPauseReachComponents) {
  scene().createObject("a")->addComponent<Probe>("a");
  frame();
  journal.clear();
  eng::Engine::setApplicationPaused(true);
  eng::Engine::setApplicationPaused(true);  // a repeated report is not delivered twice
  eng::Engine::setApplicationPaused(false);
  eng::Engine::quit();
  // Here quit is called outside a frame, so disable and destroy are already in the journal without
  // running another one.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:pause", "a:resume", "a:disable", "a:destroy"}));
  EXPECT_TRUE(eng::Engine::quitRequested());
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
  auto* p = scene().createObject("a")->addComponent<Probe>("a");
  frames(50);  // 50/60 s at 0.02 → 41 steps
  EXPECT_EQ(p->fixedCount, 41);
  // At scale zero the scaled clock stands still and no fixed steps fall due, while the unscaled
  // delta keeps running.
  eng::Time::setTimeScale(0.0f);
  frames(30);
  EXPECT_EQ(p->fixedCount, 41);
  EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.0f);
  EXPECT_GT(eng::Time::unscaledDeltaTime(), 0.0f);
  eng::Time::setTimeScale(1.0f);
  // A step of zero could never use up the elapsed time, so the frames must finish without running
  // any steps.
  eng::Time::setFixedDeltaTime(0.0f);
  frames(10);
  EXPECT_EQ(p->fixedCount, 41);
}

TEST_F(LifecycleTest, DeltaTimeIsClampedAfterAStall) {
  frame(5.0f);
  // The 5 second stall is cut to the maximum for game time, but the unscaled delta reports it in
  // full.
  EXPECT_LE(eng::Time::deltaTime(), eng::Time::maximumDeltaTime());
  EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), 5.0f);
  EXPECT_EQ(eng::Time::frameCount(), 1);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, QuitFromInsideAHookWaitsForTheFrameToEnd) {
  struct Quitter : eng::Component {
    void update() override { eng::Engine::quit(); }
  };
  scene().createObject("q")->addComponent<Quitter>();
  scene().createObject("a")->addComponent<Probe>("a", 10);  // updates after the quitter
  frame();
  frame();
  EXPECT_EQ(eng::SceneManager::activeScene(), nullptr);
  // Quit was called earlier in the same frame, and the probe with the higher order still gets its
  // update. Its destroy line comes last, after the frame's own hooks.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "a:update"), journal.end());
  EXPECT_EQ(journal.back(), "a:destroy");
}

}  // namespace
