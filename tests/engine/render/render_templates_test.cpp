// World-drawing components built from template settings.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "support/EngineFixture.h"

namespace {

class RenderTemplatesTest : public EngineFixture {
 protected:
  // The render types must be registered before a test builds a template, because the JSON refers
  // to them by name. The base SetUp runs first.
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderComponents();
  }
  eng::GameObject* build(const char* json) {
    auto t = eng::parseTemplate(json, "test/render");
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a pointer.
    EXPECT_TRUE(t);
    return eng::instantiate(t, scene());
  }
};

TEST_F(RenderTemplatesTest, SettingsReachTheComponents) {
  // One object carries all five components, and the settings are written in several forms:
  // numbers, flags, hex colours, names that stand for enum values, and arrays for points and
  // offsets.
  eng::GameObject* o = build(R"({"components": [
    {"type": "Camera", "orthographicSize": 250, "background": "102030FF"},
    {"type": "SpriteRenderer", "shape": "polygon", "points": [[0, 0], [10, 0], [0, 10]], "color": "FF000080",
     "sortingLayer": "Objects", "sortingOrder": 3, "flipX": true, "pivot": [0, 1]},
    {"type": "LineRenderer", "points": [[0, 0], [0.4, 0]], "width": 3, "worldSpace": true, "loop": true},
    {"type": "ParticleSystem", "rate": 5, "burst": 7, "looping": false, "endColor": [1, 1, 0, 0],
     "particleShape": "square", "unscaledTime": true},
    {"type": "TextMesh", "text": "Level 3", "fontSize": 30, "alignment": "LowerRight", "shadow": true,
     "shadowOffset": [2, -3]}
  ]})");
  ASSERT_TRUE(o);
  auto* cam = o->getComponent<eng::Camera>();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 250);
  // Colours are hex pairs in the order red, green, blue, alpha. In "102030FF" green is 20, which
  // is 32 of 255, or about 0.125.
  EXPECT_NEAR(cam->backgroundColor.g, 32 / 255.0f, 1e-4f);
  auto* s = o->getComponent<eng::SpriteRenderer>();
  EXPECT_EQ(s->shape, eng::SpriteShape::Polygon);
  // A polygon of three points is a single triangle, so there are three entries.
  EXPECT_EQ(s->triangles().size(), 3u);
  // The last pair of "FF000080" is 80, which is 128 of 255, or about 0.502.
  EXPECT_NEAR(s->alpha(), 128 / 255.0f, 1e-4f);
  // The layer is given by name but kept as an index, so the expected number is looked up the same
  // way and the test does not depend on the order of the layers.
  EXPECT_EQ(s->sortingLayerIndex(), eng::sortingLayerIndex("Objects"));
  EXPECT_EQ(s->sortingOrder(), 3);
  EXPECT_TRUE(s->flipX);
  EXPECT_EQ(s->pivot, (eng::Vec2{0, 1}));
  auto* l = o->getComponent<eng::LineRenderer>();
  EXPECT_EQ(l->positionCount(), 2);
  // A fractional coordinate shows that points are not rounded to whole units.
  EXPECT_FLOAT_EQ(l->getPosition(1).x, 0.4f);
  EXPECT_TRUE(l->worldSpace && l->loop);
  auto* p = o->getComponent<eng::ParticleSystem>();
  // The burst of 7 is there without any frame having run, so the template's settings must have
  // been applied before the system started playing.
  EXPECT_EQ(p->particleCount(), 7);  // played on awake with its burst
  EXPECT_FALSE(p->looping);
  EXPECT_EQ(p->particleShape, eng::ParticleShape::Square);
  EXPECT_TRUE(p->unscaledTime);
  auto* t = o->getComponent<eng::TextMesh>();
  EXPECT_EQ(t->text, "Level 3");
  EXPECT_EQ(t->fontSize, 30);
  EXPECT_EQ(t->alignment, eng::TextAnchor::LowerRight);
  EXPECT_EQ(t->shadowOffset, (eng::Vec2{2, -3}));
}

TEST_F(RenderTemplatesTest, UnknownLayerFallsBackToDefault) {
  eng::GameObject* o = build(R"({"components": [{"type": "SpriteRenderer", "sortingLayer": "Nowhere"}]})");
  // A misspelt layer still gives a usable component: the sprite is built and takes the index of
  // "Default".
  EXPECT_EQ(o->getComponent<eng::SpriteRenderer>()->sortingLayerIndex(), eng::sortingLayerIndex("Default"));
}

}  // namespace
