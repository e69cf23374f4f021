// Template trees: building, naming, awake order, nesting, and the faults that reject them.
#include "engine/resources/Template.h"

#include <string>

#include "engine/core/Scene.h"
#include "resources_fixture.h"

namespace {

using restest::awakeNotes;
using restest::enableNotes;
using restest::Marker;
using restest::Recorder;

// Five objects: tank, hull, turret, barrel and the inactive lights. Recorders sit on tank, barrel
// and lights, and the object and awake counts in the tests below depend on this layout.
const char* kTank = R"({
  "name": "tank",
  "position": [10, 20],
  "rotation": 45,
  "components": [{"type": "Recorder", "value": 7, "label": "root"}],
  "children": [
    {"name": "hull", "scale": [2, 3], "components": [{"type": "Marker"}]},
    {"name": "turret", "position": [0, 5], "children": [
      {"name": "barrel", "components": [{"type": "Recorder", "value": 3, "label": "barrel"}]}
    ]},
    {"name": "lights", "active": false, "components": [{"type": "Recorder", "value": 9, "label": "lights"}]}
  ]
})";

class TemplateTest : public restest::ResourcesFixture {};

// Builds kTank by path and compares the result with the text, node by node. Only the root gets the
// "(Clone)" suffix; children keep their names, so findChild can reach them by path.
TEST_F(TemplateTest, BuildsTreeWithComponentsPosesAndCloneName) {
  write("prefabs/tank.json", kTank);
  eng::GameObject* root = eng::instantiate("prefabs/tank", scene());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "tank(Clone)");
  EXPECT_EQ(root->transform().localPosition(), (eng::Vec2{10, 20}));
  EXPECT_FLOAT_EQ(root->transform().localRotation(), 45);
  // Must stop on failure, because child(0) is read next. Children keep the order of the file, so
  // the first is the hull.
  ASSERT_EQ(root->transform().childCount(), 3u);
  EXPECT_EQ(root->transform().child(0)->gameObject().name, "hull");
  EXPECT_EQ(root->findChild("hull")->transform().localScale(), (eng::Vec2{2, 3}));
  EXPECT_NE(root->findChild("hull")->getComponent<Marker>(), nullptr);
  eng::GameObject* barrel = root->findChild("turret/barrel");
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->getComponent<Recorder>()->value, 3);
  EXPECT_FALSE(root->findChild("lights")->activeSelf());
  EXPECT_TRUE(lines().empty());

  // The second copy is independent and comes from the cached tree.
  eng::GameObject* again = eng::instantiate("prefabs/tank", scene());
  EXPECT_NE(again, root);
  // Two copies of five objects each; inactive ones count too.
  EXPECT_EQ(scene().objectCount(), 10u);
}

// Recorder notes in awake what it can see, so these notes prove the order of work: all objects
// first, then the configured fields, then awake.
TEST_F(TemplateTest, AwakeRunsAfterTheWholeTreeExistsWithConfiguredFields) {
  write("prefabs/tank.json", kTank);
  eng::instantiate("prefabs/tank", scene());
  // The inactive "lights" wait; the others wake parents first, every one seeing the full tree.
  ASSERT_EQ(awakeNotes.size(), 2u);
  EXPECT_EQ(awakeNotes[0].object, "tank(Clone)");
  EXPECT_EQ(awakeNotes[0].value, 7);
  // Hull, turret and lights; the inactive child is already attached when the root wakes.
  EXPECT_EQ(awakeNotes[0].childCount, 3u);
  // The barrel is a grandchild, so finding it from the root's awake shows that deeper levels exist
  // as well.
  EXPECT_TRUE(awakeNotes[0].sawTurretBarrel);
  EXPECT_EQ(awakeNotes[1].object, "barrel");
  EXPECT_EQ(awakeNotes[1].value, 3);
}

// Separates two switches. An inactive object puts off both awake and onEnable until it is
// activated, while a disabled component on an active object wakes at once and is only denied
// onEnable.
TEST_F(TemplateTest, InactiveNodeWakesWhenActivatedAndDisabledComponentGetsNoEnable) {
  write("prefabs/lamp.json", R"({"components": [
      {"type": "Recorder", "label": "on"},
      {"type": "Recorder", "label": "off", "enabled": false}],
    "children": [{"name": "bulb", "active": false, "components": [{"type": "Recorder", "label": "bulb"}]}]})");
  eng::GameObject* lamp = eng::instantiate("prefabs/lamp", scene());
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->name, "lamp(Clone)");  // the root is named after its file by default
  EXPECT_EQ(awakeNotes.size(), 2u);      // the disabled one still wakes
  // Notes are the object's name, a colon and the label; "off" leaves none because its component is
  // disabled.
  EXPECT_EQ(enableNotes, (std::vector<std::string>{"lamp(Clone):on"}));
  EXPECT_FALSE(lamp->getComponents<Recorder>()[1]->enabled());

  // Activating the object runs both calls it had missed, so the third awake and the "bulb:bulb"
  // enable note appear without a frame in between.
  lamp->findChild("bulb")->setActive(true);
  EXPECT_EQ(awakeNotes.size(), 3u);
  EXPECT_EQ(enableNotes.back(), "bulb:bulb");
}

// Uses the overload that takes a world position, a rotation and a parent. The given pose replaces
// the root's own from the file, (10, 20) and 45 degrees.
TEST_F(TemplateTest, WorldPoseIsInPlaceBeforeAwake) {
  write("prefabs/tank.json", kTank);
  eng::GameObject* base = scene().createObject("base");
  // Moves the parent away from the origin so that local and world positions differ. To stand at
  // (100, 50) in the world, the root needs the local position (-900, 50).
  base->transform().setPosition({1000, 0});
  eng::GameObject* root = eng::instantiate("prefabs/tank", scene(), {100, 50}, 90, &base->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->transform().parent(), &base->transform());
  // Compared with a tolerance, since the world position goes through the parent's transform and
  // may pick up float rounding.
  EXPECT_NEAR(root->transform().position().x, 100, 1e-3);
  EXPECT_NEAR(root->transform().rotation(), 90, 1e-4);
  ASSERT_FALSE(awakeNotes.empty());
  // Taken from the note made in awake, so a pose that was set only after awake would fail here
  // although the checks above pass.
  EXPECT_NEAR(awakeNotes[0].worldPosition.x, 100, 1e-3);
  EXPECT_NEAR(awakeNotes[0].worldPosition.y, 50, 1e-3);
}

// A node with a "template" key starts as a copy of that template's root. Keys it gives itself,
// such as position, name or active, replace the copied ones, while its components and children are
// added after those of the template.
TEST_F(TemplateTest, NestedTemplateStartsFromItsRootAndTakesOverrides) {
  write("prefabs/turret.json", R"({"name": "turret", "position": [1, 1], "rotation": 30,
    "components": [{"type": "Recorder", "value": 1}],
    "children": [{"name": "barrel"}]})");
  write("prefabs/tank.json", R"({"name": "tank", "children": [
    {"template": "prefabs/turret", "position": [0, 8], "components": [{"type": "Marker"}],
     "children": [{"name": "flag"}]},
    {"template": "prefabs/turret", "name": "spare", "active": false}]})");
  eng::GameObject* tank = eng::instantiate("prefabs/tank", scene());
  ASSERT_NE(tank, nullptr);
  eng::GameObject* turret = tank->findChild("turret");
  ASSERT_NE(turret, nullptr);
  // The node's own [0, 8] replaces the [1, 1] of turret.json; the two are not added together.
  EXPECT_EQ(turret->transform().localPosition(), (eng::Vec2{0, 8}));
  EXPECT_FLOAT_EQ(turret->transform().localRotation(), 30);  // not overridden
  // One Recorder from turret.json and one Marker from the node. The count must hold before the two
  // indexed reads below.
  ASSERT_EQ(turret->components().size(), 2u);
  EXPECT_NE(dynamic_cast<Recorder*>(turret->components()[0].get()), nullptr);  // the base's come first
  EXPECT_NE(dynamic_cast<Marker*>(turret->components()[1].get()), nullptr);
  EXPECT_NE(turret->findChild("barrel"), nullptr);
  EXPECT_NE(turret->findChild("flag"), nullptr);
  eng::GameObject* spare = tank->findChild("spare");
  ASSERT_NE(spare, nullptr);
  EXPECT_FALSE(spare->activeSelf());
  // The second use gives no position and so keeps [1, 1], which also shows that the first node's
  // override did not change the shared template.
  EXPECT_EQ(spare->transform().localPosition(), (eng::Vec2{1, 1}));

  // Both files are parsed once: later edits do not reach the cache.
  write("prefabs/turret.json", "broken");
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/tank"), eng::Resources::loadTemplate("prefabs/tank"));
  // Loading the tank had already cached the turret, so the broken text now on disk is not read.
  EXPECT_NE(eng::Resources::loadTemplate("prefabs/turret"), nullptr);
}

// Covers a template that names itself and a pair that name each other. In b.json the reference
// sits one level further down, inside a child with no template, so the search for cycles can't
// stop at direct children.
TEST_F(TemplateTest, CyclesRejectEveryTemplateInThemWhicheverLoadsFirst) {
  write("prefabs/self.json", R"({"children": [{"template": "prefabs/self"}]})");
  write("prefabs/a.json", R"({"children": [{"template": "prefabs/b"}]})");
  write("prefabs/b.json", R"({"children": [{"children": [{"template": "prefabs/a"}]}]})");
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/self"), nullptr);
  // Entering the pair at b decides the order in the message below: b, then a, then b again.
  EXPECT_EQ(eng::instantiate("prefabs/b", scene()), nullptr);
  // Already rejected as part of loading b, so this only returns the remembered failure.
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/a"), nullptr);
  EXPECT_EQ(scene().objectCount(), 0u);
  EXPECT_EQ(linesContaining("template cycle prefabs/self -> prefabs/self"), 1u);
  EXPECT_EQ(linesContaining("template cycle prefabs/b -> prefabs/a -> prefabs/b"), 1u);
  EXPECT_EQ(linesContaining("\"prefabs/b\" not loaded"), 1u);
  EXPECT_EQ(lines().size(), 3u);  // self, a, b: once each

  // Forgets the failures so the same pair can be entered from a this time; both must fail again,
  // with one line each.
  eng::Resources::clearCache();
  clearLog();
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/a"), nullptr);
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/b"), nullptr);
  EXPECT_EQ(lines().size(), 2u);
}

// One row of the table below. With a null file nothing is written and only the path is loaded;
// otherwise text goes into file first.
struct Fault {
  const char* name;
  const char* file;  // nullptr: no file
  const char* text;
  const char* path;  // what is loaded
  const char* expect;
};

// Several rows reuse prefabs/bad, each with other text. Among the less obvious ones, 1e39 is a
// finite double but above the largest float, about 3.4e38, so it counts as non-finite. The last
// five rows break the rules for paths themselves.
const Fault kFaults[] = {
    {"missing file", nullptr, "", "prefabs/none", "file not found"},
    {"not JSON", "prefabs/bad.json", "{\"name\": ", "prefabs/bad", "parse error"},
    {"not an object", "prefabs/bad.json", "[1, 2]", "prefabs/bad", "expected an object node"},
    {"wrong type", "prefabs/bad.json", R"({"children": [{"position": [1]}]})", "prefabs/bad",
     "children[0].position: expected [x, y]"},
    {"non-finite number", "prefabs/bad.json", R"({"rotation": 1e39})", "prefabs/bad", "rotation"},
    {"unknown key", "prefabs/bad.json", R"({"postion": [1, 2]})", "prefabs/bad", "postion: unknown key"},
    {"component without type", "prefabs/bad.json", R"({"components": [{"value": 1}]})", "prefabs/bad",
     "components[0]: expected a \"type\""},
    {"missing nested", "prefabs/bad.json", R"({"children": [{"template": "prefabs/gone"}]})", "prefabs/bad",
     "template \"prefabs/gone\" did not load"},
    {"escape by ..", nullptr, "", "prefabs/../../etc/passwd", "inside the assets folder"},
    {"absolute", nullptr, "", "/etc/passwd", "inside the assets folder"},
    {"empty segment", nullptr, "", "prefabs//tank", "inside the assets folder"},
    {"dot segment", nullptr, "", "./prefabs/tank", "inside the assets folder"},
    {"empty", nullptr, "", "", "inside the assets folder"},
};

TEST_F(TemplateTest, EachFaultGivesNothingAndOneLineNamingPathAndFault) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.name);
    // Needed because rows share prefabs/bad: without it, the failure remembered from the row
    // before would answer instead of the new text.
    eng::Resources::clearCache();
    clearLog();
    if (f.file) write(f.file, f.text);
    EXPECT_EQ(eng::Resources::loadTemplate(f.path), nullptr);
    // The second of three tries on the same path; together they may log the fault only once.
    EXPECT_EQ(eng::instantiate(f.path, scene()), nullptr);
    EXPECT_EQ(eng::Resources::loadTemplate(f.path), nullptr);
    // Counts only lines with the expected text, because a missing nested template may also log a
    // line of its own. On failure the last line is printed, if there is one.
    ASSERT_EQ(linesContaining(f.expect), 1u) << (lines().empty() ? "" : lines().back());
    EXPECT_EQ(linesContaining("\"" + std::string(f.path) + "\""), 1u);
    // When a file was written, the message must also give its full path on disk, not just the
    // resource path.
    if (f.file) {
      EXPECT_EQ(linesContaining(assets() + "/" + f.file), 1u);
    }
  }
  EXPECT_EQ(scene().objectCount(), 0u);
}

// A root with `nodes` - 1 generations of single children below it.
std::string nestedChain(int nodes) {
  // Opens nodes - 1 levels, puts an empty object in the middle and closes them again: for 3 this
  // gives {"children": [{"children": [{}]}]}. For 1 or less the result is just {}.
  std::string text;
  for (int i = 1; i < nodes; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 1; i < nodes; ++i) text += "]}";
  return text;
}

// Tests both sides of the limit: a chain of exactly kMaxTemplateDepth nodes parses, and one node
// more is refused.
TEST_F(TemplateTest, NestingIsCappedAtMaxDepth) {
  EXPECT_NE(eng::parseTemplate(nestedChain(eng::kMaxTemplateDepth), "deep"), nullptr);
  EXPECT_EQ(eng::parseTemplate(nestedChain(eng::kMaxTemplateDepth + 1), "deep"), nullptr);
  EXPECT_EQ(lines().size(), 1u);
  // The message is matched with the number 64 written out, so changing kMaxTemplateDepth means
  // changing this text too.
  EXPECT_EQ(linesContaining("nested deeper than 64"), 1u);
}

// An unknown type costs only that component: the rest of each prefab is still built. Both files
// name the same type, so the single line shows that logging goes by type, not by file.
TEST_F(TemplateTest, UnknownComponentTypeIsSkippedAndLoggedOncePerType) {
  write("prefabs/one.json", R"({"components": [{"type": "NoSuchThing"}, {"type": "Marker"}]})");
  write("prefabs/two.json", R"({"components": [{"type": "NoSuchThing"}], "children": [{"name": "c"}]})");
  eng::GameObject* one = eng::instantiate("prefabs/one", scene());
  eng::GameObject* two = eng::instantiate("prefabs/two", scene());
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  // Just the Marker; the skipped entry leaves no empty slot behind.
  EXPECT_EQ(one->components().size(), 1u);
  EXPECT_NE(one->getComponent<Marker>(), nullptr);
  EXPECT_TRUE(two->components().empty());
  EXPECT_NE(two->findChild("c"), nullptr);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_NE(lines()[0].find("\"NoSuchThing\""), std::string::npos);
  // The line names the template in which the type was met first.
  EXPECT_NE(lines()[0].find("prefabs/one"), std::string::npos);
}

// Parses from text alone, with no file behind it; the given path serves to name the root, so
// "fx/boom" gives "boom".
TEST_F(TemplateTest, ParseTemplateNamesRootAfterLastSegmentAndNullInstantiatesNothing) {
  auto parsed = eng::parseTemplate(R"({"components": [{"type": "Recorder", "value": 5}]})", "fx/boom");
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(eng::instantiate(parsed, scene())->name, "boom(Clone)");
  EXPECT_EQ(awakeNotes.at(0).value, 5);
  // The typed null pointer picks the overload that takes a template, not the one that takes a
  // path.
  EXPECT_EQ(eng::instantiate(std::shared_ptr<const eng::Template>(), scene()), nullptr);
  // Only "boom" is there; the null template added nothing.
  EXPECT_EQ(scene().objectCount(), 1u);
}

}  // namespace
