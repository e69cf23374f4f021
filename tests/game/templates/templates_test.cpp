// The world's templates and the scene files: every kind's template loads and builds
// cleanly, carries the behaviour the kind is served by, has the physics its role needs
// and the named parts the behaviours look up; every scene file builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/resources/Template.h"
#include "game/map/MapCamUpdater.h"
#include "game/GameComponents.h"
#include "game/objects/BaseBehaviour.h"
#include "game/objects/LifeController.h"
#include "game/core/SceneInvokers.h"
#include "game/movement/PlayerMovement.h"
#include "game/presentation/CamUpdater.h"
#include "game/templates/TemplateKinds.h"
#include "game/world/ObjFactory.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using eng::GameObject;

// Registers the component types a template or scene file may name, and collects log lines that are
// not Info. Tests compare complaints_ with an empty list at the end, so a failure prints the very
// lines that were logged.
class TemplatesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    registerGameComponents();
    eng::registerPhysicsComponents();
    eng::registerRenderComponents();
    eng::ui::registerUiComponents();
    eng::registerAudioComponents();
    // Set after the engine and the registrations, so their own messages are not counted against a
    // template.
    previousSink_ = eng::Log::setSink([this](eng::Log::Level level, std::string_view line) {
      if (level != eng::Log::Level::Info) complaints_.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink's lambda writes into this fixture, so it is taken out before the engine shuts down.
    eng::Log::setSink(previousSink_);
    EngineFixture::TearDown();
  }

  // Log lines at warning level or above since the test began.
  std::vector<std::string> complaints_;

 private:
  eng::Log::Sink previousSink_;
};

// Collects every T in the object's tree, the root included. The tests use it for both sides of a
// rule: that a part exists, and that there is no second one further down.
template <class T>
std::vector<T*> all(const GameObject& root) {
  std::vector<T*> out;
  root.getComponentsInChildren<T>(out, true);
  return out;
}

// Component types a template names on its root, or anywhere in its tree.
void collectTypes(const eng::TemplateNode& node, bool deep, std::set<std::string>& out) {
  // A template built on another inherits its components, so the base's root is read as part of
  // this root, to the same depth. The set absorbs types named by both.
  if (node.base) collectTypes(node.base->root, deep, out);
  for (const auto& c : node.components) out.insert(c.type);
  if (deep)
    for (const auto& child : node.children) collectTypes(child, deep, out);
}

// Spinning parts of buildings are plain components on a child, not bound to the record.
bool isSpinningPart(std::string_view behaviour) { return behaviour == "Prop" || behaviour == "Ventil"; }

// Checks each kind twice: first the template's data, for the behaviour's type name, then the
// object built from it, for the component itself. The built objects stay in the scene, so the
// frames at the end run all of them together.
TEST_F(TemplatesTest, EveryKindBuildsWithTheBehaviourItIsServedBy) {
  for (const KindCase& c : templateKinds()) {
    SCOPED_TRACE(std::string(c.kind));
    const std::string* path = ObjFactory::templatePath(c.kind);
    // Asserted because the next line reads through the pointer; a kind without a template ends the
    // test here.
    ASSERT_NE(path, nullptr);
    auto tmpl = eng::Resources::loadTemplate(*path);
    ASSERT_TRUE(tmpl) << *path;

    // The record's behaviour sits on the root, where the record looks for it.
    const bool recordBound = !c.behaviour.empty() && !isSpinningPart(c.behaviour);
    std::set<std::string> types;
    // A behaviour bound to the record must be named on the root itself, so children are searched
    // only for the other kinds. Otherwise a turret or wheel carrying the right type would hide a
    // root without it.
    collectTypes(tmpl->root, !recordBound, types);
    if (!c.behaviour.empty()) {
      EXPECT_TRUE(types.count(std::string(c.behaviour))) << *path;
    }

    // Ten cells right and five down, at 62 units a cell. A position away from the origin shows
    // that the object was really moved there.
    GameObject* obj = ObjFactory::createGameObj(c.kind, 620.0f, -310.0f);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->transform().position(), (eng::Vec2{620.0f, -310.0f}));
    // Holds both ways: a bound kind must have a behaviour on its root, and any other kind must
    // not.
    EXPECT_EQ(obj->getComponent<BaseBehaviour>() != nullptr, recordBound) << *path;
    // Elsewhere the whole tree holds one behaviour or none, so a second one on a child fails too.
    // Kinds with a spinning part are left out, since their behaviour sits below the root.
    if (!isSpinningPart(c.behaviour)) {
      EXPECT_EQ(all<BaseBehaviour>(*obj).size(), recordBound ? 1u : 0u) << *path;
    }
  }
  // Problems may appear only once the components start and update, so the log is judged after two
  // frames and not right after building.
  frames(2);
  EXPECT_EQ(complaints_, std::vector<std::string>{});
}

// The role fixes the physics: ground and markers have none, obstacles are static and solid, units
// and pushed things are dynamic and solid, flyers are dynamic with triggers only, and trigger
// kinds have triggers but no dynamic body.
TEST_F(TemplatesTest, BodiesAndCollidersFollowTheRoleOfTheKind) {
  using R = Role;
  for (const KindCase& c : templateKinds()) {
    SCOPED_TRACE(std::string(c.kind));
    EXPECT_EQ(ObjFactory::isMovable(c.kind), c.role == R::Unit || c.role == R::Flyer);
    EXPECT_EQ(ObjFactory::isFlying(c.kind), c.role == R::Flyer);

    GameObject* obj = ObjFactory::createGameObj(c.kind, 0.0f, 0.0f);
    ASSERT_NE(obj, nullptr);
    auto bodies = all<eng::Rigidbody2D>(*obj);
    auto colliders = all<eng::Collider2D>(*obj);
    // Two separate questions, because a tree may hold both sorts of collider or neither. With no
    // colliders both are false, so a role that requires one of them fails as it should.
    const bool anyTrigger = std::any_of(colliders.begin(), colliders.end(), [](auto* k) { return k->isTrigger(); });
    const bool anySolid = std::any_of(colliders.begin(), colliders.end(), [](auto* k) { return !k->isTrigger(); });
    switch (c.role) {
      case R::Ground:
      case R::Marker:
        EXPECT_TRUE(bodies.empty());
        EXPECT_TRUE(colliders.empty());
        break;
      case R::Obstacle:
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]->bodyType(), eng::BodyType::Static);
        EXPECT_TRUE(anySolid);
        EXPECT_FALSE(anyTrigger);
        break;
      case R::Unit:
      case R::Pushed:
      case R::Flyer:
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0]->bodyType(), eng::BodyType::Dynamic);
        // Drag of at least 5 on movement and on turning makes a body settle soon after a push
        // instead of gliding or spinning on.
        EXPECT_GE(bodies[0]->drag(), 5.0f);
        EXPECT_GE(bodies[0]->angularDrag(), 5.0f);
        EXPECT_GT(bodies[0]->mass(), 0.0f);
        // Being solid and being a trigger exclude each other here: a flyer must not have a solid
        // collider and the other two must not have a trigger.
        EXPECT_EQ(anySolid, c.role != R::Flyer);
        EXPECT_EQ(anyTrigger, c.role == R::Flyer);
        break;
      case R::Trigger:
        // A body is optional for a trigger kind, but one that is there must not be dynamic, or
        // forces and collisions could carry it away from its place.
        EXPECT_LE(bodies.size(), 1u);
        for (auto* b : bodies) EXPECT_NE(b->bodyType(), eng::BodyType::Dynamic);
        EXPECT_TRUE(anyTrigger);
        EXPECT_FALSE(anySolid);
        break;
    }
    // Each object goes before the frame below runs, so the kinds, all built at the origin, are not
    // simulated on top of one another.
    eng::destroy(obj);
  }
  frames(1);
}

// A layer's place in the drawing order. Comparing these numbers tells which of two layers is drawn
// on top.
int layerOf(std::string_view name) { return eng::sortingLayerIndex(name); }

TEST_F(TemplatesTest, EveryOutlineDrawsAndEveryPartIsOnItsLayer) {
  for (const KindCase& c : templateKinds()) {
    SCOPED_TRACE(std::string(c.kind));
    GameObject* obj = ObjFactory::createGameObj(c.kind, 0.0f, 0.0f);
    ASSERT_NE(obj, nullptr);
    auto renderers = all<eng::Renderer>(*obj);
    // Exactly one kind may be invisible. The comparison fails if any other kind loses its
    // renderers, and also if this one gains some.
    EXPECT_EQ(renderers.empty(), c.kind == ObjFactory::BIRD_01);  // the nest only launches birds
    // Two decor kinds share the Unit role without being vehicles, so the rule about vehicle layers
    // leaves them out.
    const bool vehicle = c.role == Role::Unit && c.kind != ObjFactory::DECOR_STONE && c.kind != ObjFactory::DECOR_WOOD;
    for (auto* r : renderers) {
      SCOPED_TRACE(r->gameObject().name);
      int layer = layerOf(r->sortingLayer());
      // Each of these reads as "if the kind is of this sort, then the layer must fit". For other
      // sorts the first half is already true and nothing is asked of the layer.
      EXPECT_TRUE(c.role != Role::Ground || layer <= layerOf("GroundDecor"));
      EXPECT_TRUE(c.role != Role::Flyer || r->sortingLayer() == "Air");
      EXPECT_TRUE(!vehicle || layer >= layerOf("Objects"));
    }
    for (auto* s : all<eng::SpriteRenderer>(*obj)) {
      if (s->shape != eng::SpriteShape::Polygon) continue;
      // An outline of n points without holes splits into n - 2 triangles of three indices each:
      // five points need 9. A smaller count means part of the outline was not filled.
      EXPECT_EQ(s->triangles().size(), 3 * (s->points().size() - 2)) << s->gameObject().name;
    }
    // A line needs two points before there is anything to draw.
    for (auto* l : all<eng::LineRenderer>(*obj)) EXPECT_GE(l->positionCount(), 2) << l->gameObject().name;
    eng::destroy(obj);
  }
  frames(1);
  EXPECT_EQ(complaints_, std::vector<std::string>{});
}

enum class Part { Sprite, Line, Particles, Body };

// Looks only at the object's own components, not at its children, so a part has to sit on the very
// child that carries the name.
bool hasPart(const GameObject& obj, Part part) {
  switch (part) {
    case Part::Sprite: return obj.getComponent<eng::SpriteRenderer>() != nullptr;
    case Part::Line: return obj.getComponent<eng::LineRenderer>() != nullptr;
    case Part::Particles: return obj.getComponent<eng::ParticleSystem>() != nullptr;
    case Part::Body: return obj.getComponent<eng::Rigidbody2D>() != nullptr;
  }
  return false;
}

// The path owns its text because some paths are put together at run time. The child names are all
// literals, so a plain pointer stays valid.
struct NamedPart {
  std::string path;
  const char* child;
  Part part;
};

// Behaviours find these children by name, so renaming one in a template breaks nothing until the
// game runs. Each row names a template, a child and the component needed on it; loops below add
// the rows that follow a pattern.
TEST_F(TemplatesTest, BehavioursFindTheNamedPartsTheyLookUp) {
  const NamedPart parts[] = {
      {"prefabs/tank-01", "tank-t01", Part::Body},
      {"prefabs/tank-01", "tank-01-2-top", Part::Sprite},
      {"prefabs/tank-02", "tank-01-2-top", Part::Sprite},
      {"prefabs/tank-02-3", "tank-01-2-top", Part::Sprite},
      {"prefabs/tank-03", "tank-03-top", Part::Sprite},
      {"prefabs/tank-04", "tank-04-top", Part::Sprite},
      {"prefabs/tank-18", "New Sprite", Part::Sprite},
      {"prefabs/tank-19", "New Sprite", Part::Sprite},
      {"prefabs/tank-01-broken", "tank-t01", Part::Sprite},
      {"prefabs/tank-01-broken", "tank-01-2-top", Part::Sprite},
      {"prefabs/tank-01-broken-2", "tank-t01", Part::Sprite},
      {"prefabs/tank-01-broken-2", "tank-01-2-top", Part::Sprite},
      {"prefabs/tank-01-broken-2", "puddle", Part::Sprite},
      {"prefabs/boss-01", "top2", Part::Sprite},
      {"prefabs/station", "windmill", Part::Sprite},
      {"prefabs/def-point", "on", Part::Sprite},
      {"prefabs/def-point", "off", Part::Sprite},
      {"prefabs/map-mine-gun", "map-mine-gun-opened", Part::Sprite},
      {"prefabs/map-mine-gun-player", "map-mine-gun-opened", Part::Sprite},
      {"prefabs/map-mine-rocket", "map-mine-rocket-opened", Part::Sprite},
      {"prefabs/player-vehicle", "tank-player-01", Part::Body},
      {"prefabs/player-vehicle", "tank-player-top-40", Part::Sprite},
      {"prefabs/life-indicator", "hp-line", Part::Line},
      {"prefabs/life-indicator", "shield-line", Part::Line},
  };
  // Copied into a vector so that the rows for turrets and bosses can be added.
  std::vector<NamedPart> cases(std::begin(parts), std::end(parts));
  for (const char* turreted :
       {"tank-02-2", "tank-03-2", "tank-05",    "tank-06",    "tank-07",      "tank-08",       "tank-10",
        "tank-11",   "tank-13",   "tank-14",    "tank-15",    "tank-16",      "tank-17",       "tower-150",
        "tower-2",   "tower-50",  "tower-50-2", "tower-50-3", "tower-rocket", "tower-station", "tower-station-2"})
    cases.push_back({std::string("prefabs/") + turreted, "top", Part::Sprite});
  // The first boss also has a "top2" row in the table above, so both of its turrets are checked.
  for (const char* boss : {"prefabs/boss-01", "prefabs/boss-02", "prefabs/boss-03", "prefabs/boss-04"}) {
    cases.push_back({boss, "top", Part::Sprite});
    cases.push_back({boss, "smoke-1", Part::Particles});
    cases.push_back({boss, "smoke-2", Part::Particles});
  }

  for (const NamedPart& c : cases) {
    SCOPED_TRACE(c.path + " / " + c.child);
    GameObject* obj = ObjFactory::loadAndInstantiate(c.path, 0.0f, 0.0f);
    ASSERT_NE(obj, nullptr);
    GameObject* child = obj->findChild(c.child);
    // Asserted, as the next line dereferences the child. The trace names the template and the
    // child that was not found.
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(hasPart(*child, c.part));
    eng::destroy(obj);
  }
  frames(1);
}

// A turret is drawn above the hull body and tracks it stands on.
TEST_F(TemplatesTest, TurretsDrawAboveTheirHulls) {
  struct Turreted {
    const char* path;
    const char* top;
  };
  // Samples of the different builds: a tank and a tower with the common "top", a tank whose turret
  // has a name of its own, and a boss's second turret.
  for (auto [path, topName] : {Turreted{"prefabs/tank-05", "top"}, Turreted{"prefabs/tank-02", "tank-01-2-top"},
                               Turreted{"prefabs/boss-01", "top2"}, Turreted{"prefabs/tower-rocket", "top"}}) {
    SCOPED_TRACE(path);
    GameObject* obj = ObjFactory::loadAndInstantiate(path, 0.0f, 0.0f);
    ASSERT_NE(obj, nullptr);
    auto* turret = obj->findChild(topName)->getComponent<eng::SpriteRenderer>();
    ASSERT_NE(turret, nullptr);
    auto* hull = obj->getComponent<eng::SpriteRenderer>();
    // The order within a layer decides only between sprites of the same layer, so this is needed
    // for the comparison below to mean anything.
    EXPECT_EQ(turret->sortingLayerIndex(), hull->sortingLayerIndex());
    EXPECT_GT(turret->sortingOrder(), hull->sortingOrder());
    // No template has to contain all four parts; the ones it lacks are skipped.
    for (const char* part : {"track-left", "track-right", "front", "post-1"})
      if (GameObject* p = obj->findChild(part)) {
        EXPECT_GT(turret->sortingOrder(), p->getComponent<eng::SpriteRenderer>()->sortingOrder()) << part;
      }
  }
}

// The vehicle swaps its hull and turret for these by tank type and top weapon.
TEST_F(TemplatesTest, PlayerHullsCarryTheBodyAndTurretsCarryNone) {
  // The number is part of the template's name, so each of the four tank types needs a hull file
  // with this exact ending.
  for (int type = 1; type <= 4; ++type) {
    std::string path = "prefabs/player-bottom/player-bottom-" + std::to_string(type);
    SCOPED_TRACE(path);
    GameObject* hull = ObjFactory::loadAndInstantiate(path, 0.0f, 0.0f);
    ASSERT_NE(hull, nullptr);
    auto* rb = hull->getComponent<eng::Rigidbody2D>();
    // Asserted because the body's settings are read right after.
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), eng::BodyType::Dynamic);
    EXPECT_GT(rb->drag(), 0.0f);
    EXPECT_NE(hull->getComponent<eng::Collider2D>(), nullptr);
    EXPECT_NE(hull->getComponent<eng::SpriteRenderer>(), nullptr);
    // Movement comes with the hull, together with the body it drives, so swapping the hull
    // replaces both at once.
    EXPECT_NE(hull->getComponent<PlayerMovement>(), nullptr);
    eng::destroy(hull);
  }
  for (const char* top : {"50", "rocket-1", "rocket-2", "150", "laser", "wave", "r", "plasma"}) {
    std::string path = std::string("prefabs/player-top/player-top-") + top;
    SCOPED_TRACE(path);
    GameObject* turret = ObjFactory::loadAndInstantiate(path, 0.0f, 0.0f);
    ASSERT_NE(turret, nullptr);
    EXPECT_NE(turret->getComponent<eng::SpriteRenderer>(), nullptr);
    // Searched through the whole turret, not just its root. A collider would change the vehicle's
    // outline with every weapon, and a body would be simulated apart from the hull.
    EXPECT_TRUE(all<eng::Collider2D>(*turret).empty());
    EXPECT_TRUE(all<eng::Rigidbody2D>(*turret).empty());
    eng::destroy(turret);
  }
  frames(1);
  EXPECT_EQ(complaints_, std::vector<std::string>{});
}

// The bar's logic sets the lines' ends within 0..0.4; that full length reads as about
// two thirds of a cell, above every unit.
TEST_F(TemplatesTest, LifeBarSpansTwoThirdsOfACellAboveTheUnits) {
  // Placed away from the origin, so that local points and world points cannot be mistaken for each
  // other below.
  GameObject* bar = ObjFactory::loadAndInstantiate("prefabs/life-indicator", 100.0f, 200.0f);
  ASSERT_NE(bar, nullptr);
  for (const char* name : {"hp-line", "shield-line"}) {
    SCOPED_TRACE(name);
    auto* line = bar->findChild(name)->getComponent<eng::LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    // The ends are given in the bar's own space; in world space the line would stay behind when
    // the bar moves with its unit.
    EXPECT_FALSE(line->worldSpace);
    EXPECT_EQ(line->getPosition(0), (eng::Vec2{0.0f, 0.0f}));
    // Only x is changed, as the bar's logic would do at full length; the template's own y is kept.
    line->setPosition(1, {0.4f, line->getPosition(1).y});
    std::vector<eng::Vec2> world;
    line->worldPoints(world);
    ASSERT_EQ(world.size(), 2u);
    EXPECT_NEAR(world[0].x, 100.0f, 0.01f);
    // 0.66 of a 62-unit cell is 40.92 units. For a local length of 0.4 that asks for a scale of
    // about 102, and the tolerance of one unit accepts roughly 99.8 to 104.8.
    EXPECT_NEAR(world[1].x - world[0].x, 62.0f * 0.66f, 1.0f);
    EXPECT_EQ(line->sortingLayer(), "Overlay");
  }
  // Both lines start at the same x, so the order decides which stays visible where they overlap:
  // health is drawn over the shield.
  EXPECT_GT(bar->findChild("hp-line")->getComponent<eng::LineRenderer>()->sortingOrder(),
            bar->findChild("shield-line")->getComponent<eng::LineRenderer>()->sortingOrder());
  GameObject* mark = ObjFactory::loadAndInstantiate("prefabs/strong-indicator", 0.0f, 0.0f);
  ASSERT_NE(mark, nullptr);
  // The mark has no named parts to check; it only has to contain something that draws.
  EXPECT_FALSE(all<eng::Renderer>(*mark).empty());
  frames(1);
  EXPECT_EQ(complaints_, std::vector<std::string>{});
}

// What a scene file must contain besides its camera. The invoker is a predicate because the scenes
// need different types and one of them needs none.
struct SceneCase {
  const char* name;
  std::function<bool(const eng::Scene&)> hasInvoker;
  bool lifeController;
};

// Makes a check that a scene has exactly one T. Two would fail as well as none, so a controller
// entered twice in a scene file is noticed.
template <class T>
std::function<bool(const eng::Scene&)> holds() {
  return [](const eng::Scene& s) { return s.findComponents<T>().size() == 1; };
}

// Builds each scene file into an empty scene, checks the camera and controllers, and unloads it
// again. No frame runs in between, so this covers building and not starting.
TEST_F(TemplatesTest, EverySceneFileBuildsItsCameraAndControllers) {
  TempDir data;  // the controllers save what they hold when their scene goes
  eng::Files::setDataDir(data.path().string());
  const SceneCase scenes[] = {
      {"MenuScene", holds<MenuSceneDataInvoker>(), false},
      {"GameScene", holds<GameSceneDataInvoker>(), true},
      {"MapScene", [](const eng::Scene& s) { return s.findComponents<SceneInvoker>().empty(); }, false},
      {"Levels_MenuScene", holds<LevelsMenuSceneDataInvoker>(), false},
      {"Levels_GameScene", holds<LevelsGameSceneDataInvoker>(), true},
  };
  for (const SceneCase& c : scenes) {
    SCOPED_TRACE(c.name);
    // The file is loaded into this new active scene. The reference is good only until unloadActive
    // at the end of the round.
    eng::Scene& s = eng::SceneManager::loadEmpty(c.name);
    ASSERT_TRUE(eng::loadSceneFile(s, c.name));
    GameObject* cam = s.find("Main Camera");
    ASSERT_NE(cam, nullptr);
    // Asserted, since the size is read through this component just below.
    ASSERT_NE(cam->getComponent<eng::Camera>(), nullptr);
    // The map's camera pans over map units, 55 of them above and below the centre.
    const bool map = std::string(c.name) == "MapScene";
    EXPECT_EQ(cam->getComponent<eng::Camera>()->orthographicSize, map ? 55.0f : 500.0f);
    if (map)
      EXPECT_NE(cam->getComponent<MapCamUpdater>(), nullptr);
    else
      EXPECT_NE(cam->getComponent<CamUpdater>(), nullptr);
    EXPECT_TRUE(c.hasInvoker(s));
    // The two game scenes hold exactly one life controller, and the menus and the map hold none.
    EXPECT_EQ(s.findComponents<LifeController>().size(), c.lifeController ? 1u : 0u);
    // Checked before unloading, so only complaints from building the scene count.
    EXPECT_EQ(complaints_, std::vector<std::string>{});
    eng::SceneManager::unloadActive();
    complaints_.clear();  // a scene that never started has nothing to save
  }
  // Changed while the temporary folder still exists, so the engine is not left pointing at a
  // folder that is gone once the test returns.
  eng::Files::setDataDir("");
}

}  // namespace
