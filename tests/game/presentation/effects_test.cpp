// Effects: every kind's template loads and its copy goes after its own lifetime; crater
// explosions lay exactly one crater at 0.1 s; fades follow the remaining time; scales
// land on the named children; tracks are laid by distance, after long stops, and fade.
#include "game/presentation/Effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameComponents.h"
#include "game/core/Instance.h"
#include "game/core/Settings.h"
#include "game/presentation/Tracks.h"
#include "support/EngineFixture.h"

namespace {

// Spawns effects and track marks into an empty scene, steps it at 60 frames a second and reads the
// outcome back from the scene: names, scales, alphas and particle counts. Effects are looked up by
// the name of their template, through count() and find(). TracksTest builds on the same fixture
// and drives its controllers by hand, calling cycle() after a frame has run. Expected frame
// numbers are lifetimes divided by kDt, often with a frame or two of slack. Settings and caches
// are global, so SetUp resets them.
constexpr float kDt = 1.0f / 60.0f;

class EffectsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::registerRenderComponents();
    eng::registerAudioComponents();
    registerGameComponents();
    Settings::reset();
    Instance::resetForTests();
    // Templates parsed by other tests without these components registered load afresh.
    eng::Resources::clearCache();
    TimedEffect::resetCachesForTests();
    Track::resetCacheForTests();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Instance::resetForTests();
  }

  // Matches root objects by the last part of the template path plus "(Clone)". An object being
  // destroyed may still sit among the roots; leaving it out makes the count drop as soon as the
  // effect ends. find() has no such filter, so it is used while the effect is still alive.
  size_t count(EffectKind kind) {
    const std::string name = std::string(leafName(TimedEffect::templatePath(kind))) + "(Clone)";
    size_t n = 0;
    for (eng::GameObject* r : scene().roots())
      if (r->name == name && !r->isDestroying()) ++n;
    return n;
  }
  eng::GameObject* find(EffectKind kind) {
    return scene().find(std::string(leafName(TimedEffect::templatePath(kind))) + "(Clone)");
  }
  static const char* leafName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
  }
  // Frames until the game time passes t seconds from now.
  void runFor(float seconds) { frames(static_cast<int>(std::ceil(seconds / kDt - 1e-3f))); }
};

// Each kind gets a fresh scene and is checked just before and just after its lifetime. For 1 s,
// one frame and then runFor(58/60 s) make 59 frames with the copy still there; three more make 62,
// past the 60th.
TEST_F(EffectsTest, EveryKindLivesItsLifetimeAtItsPlace) {
  struct Case {
    EffectKind kind;
    float lifetime;
  };
  const std::vector<Case> cases = {
      {EffectKind::EXPLOSION_02, 1.0f},
      {EffectKind::EXPLOSION_03, 1.0f},
      {EffectKind::EXPLOSION_03_2, 1.0f},
      {EffectKind::EXPLOSION_03_2_FROST, 1.0f},
      {EffectKind::EXPLOSION_03_LASER, 0.75f},
      {EffectKind::EXPLOSION_04, 1.0f},
      {EffectKind::EXPLOSION_04_2, 1.0f},
      {EffectKind::EXPLOSION_04_3, 1.0f},
      {EffectKind::EXPLOSION_04_3_PLASMA, 1.0f},
      {EffectKind::EXPLOSION_04_LAVA, 1.0f},
      {EffectKind::EXPLOSION_BOX_TRASH, 1.0f},
      {EffectKind::WAVE_EXPLOSION, 1.0f},
      {EffectKind::SHOOT_EFFECT_01, 0.8f},
      {EffectKind::SHOOT_EFFECT_02, 1.0f},
      {EffectKind::SHOOT_EFFECT_SPARKS, 1.2f},
      {EffectKind::SHOOT_EFFECT_WAVE, 1.0f},
      {EffectKind::CRATER_01, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TimedEffect::templatePath(c.kind));
    eng::SceneManager::loadEmpty("test");
    ASSERT_NE(TimedEffect::spawn(c.kind, 300.0f, -40.0f, 30.0f), nullptr);
    frame();
    eng::GameObject* copy = find(c.kind);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), (eng::Vec2{300.0f, -40.0f}));
    EXPECT_FLOAT_EQ(copy->transform().rotation(), 30.0f);
    std::vector<eng::Renderer*> renderers;
    copy->getComponentsInChildren(renderers);
    EXPECT_FALSE(renderers.empty());  // something to see
    runFor(c.lifetime - 2 * kDt);
    EXPECT_EQ(count(c.kind), 1u);
    frames(3);
    EXPECT_EQ(count(c.kind), 0u);
  }
}

// After six frames the crater is still absent, after eight it must lie at the blast's position. At
// 68 frames the blast has outlived its 1 s while the 6 s crater remains, and a count of exactly
// one shows that the blast's end did not lay a second.
TEST_F(EffectsTest, CraterExplosionsLayOneCraterAtATenthOfASecond) {
  for (EffectKind kind : {EffectKind::EXPLOSION_04, EffectKind::EXPLOSION_04_2, EffectKind::EXPLOSION_04_3_PLASMA,
                          EffectKind::EXPLOSION_04_LAVA}) {
    SCOPED_TRACE(TimedEffect::templatePath(kind));
    eng::SceneManager::loadEmpty("test");
    TimedEffect::spawn(kind, 10.0f, 20.0f);
    frames(6);  // 0.1 s
    EXPECT_EQ(count(EffectKind::CRATER_01), 0u);
    frames(2);
    ASSERT_EQ(count(EffectKind::CRATER_01), 1u);
    EXPECT_EQ(find(EffectKind::CRATER_01)->transform().position(), (eng::Vec2{10.0f, 20.0f}));
    frames(60);
    EXPECT_EQ(count(kind), 0u);
    EXPECT_EQ(count(EffectKind::CRATER_01), 1u);
  }
  // Effects that are not crater explosions leave nothing behind.
  eng::SceneManager::loadEmpty("test");
  Explosion03::create(0.0f, 0.0f);
  ExplosionBoxTrash::create(0.0f, 0.0f);
  frames(70);
  EXPECT_EQ(count(EffectKind::CRATER_01), 0u);
}

// The scene is replaced at 0.05 s, before the crater is due. Twenty more frames reach 0.38 s, so a
// crater still pending from the old scene would have appeared by then.
TEST_F(EffectsTest, ASceneChangeBeforeATenthLeavesNoCrater) {
  Explosion04::create(0.0f, 0.0f);
  frames(3);
  eng::SceneManager::loadEmpty("next");
  frames(20);
  EXPECT_EQ(count(EffectKind::CRATER_01), 0u);
}

TEST_F(EffectsTest, ScalesLandOnTheNamedChildren) {
  Explosion04::create(0.0f, 0.0f, 11.0f);
  Explosion04_3::create(500.0f, 0.0f, 18.0f);
  ExplosionBoxTrash::create(900.0f, 0.0f);
  ExplosionBoxTrash::create(1300.0f, 0.0f, 2.0f);
  frame();
  EXPECT_EQ(find(EffectKind::EXPLOSION_04)->findChild("explosion-4-fire")->transform().localScale(),
            (eng::Vec2{11.0f, 11.0f}));
  eng::GameObject* big = find(EffectKind::EXPLOSION_04_3);
  EXPECT_EQ(big->findChild("explosion-4-fire")->transform().localScale(), (eng::Vec2{18.0f, 18.0f}));
  EXPECT_EQ(big->findChild("trash")->transform().localScale(), (eng::Vec2{18.0f, 18.0f}));
  std::vector<eng::Vec2> boxFires;
  for (eng::GameObject* r : scene().roots())
    if (r->name == "explosion-box-trash(Clone)")
      boxFires.push_back(r->findChild("explosion-3-fire")->transform().localScale());
  // The boxes share a name and are told apart by creation order: index 0 has the default scale,
  // index 1 was created with 2.
  ASSERT_EQ(boxFires.size(), 2u);
  EXPECT_EQ(boxFires[1], boxFires[0] * 2.0f);  // a multiplier, not a value

  // The flames of a scaled explosion are bigger: emitters take their object's scale.
  auto firstFlame = [](eng::GameObject* o) {
    return o->findChild("explosion-4-fire")->getComponent<eng::ParticleSystem>();
  };
  EXPECT_GT(firstFlame(big)->startSize, firstFlame(find(EffectKind::EXPLOSION_04))->startSize);
  EXPECT_GT(firstFlame(big)->particleCount(), 0);

  // The big explosion's crater has scale 400; the others keep the crater's own.
  frames(7);
  std::vector<float> craterScales;
  for (eng::GameObject* r : scene().roots())
    if (r->name == "crater01(Clone)") craterScales.push_back(r->transform().localScale().x);
  // Comparing whole vectors checks number and order at once: 100 from Explosion04, 400 from
  // Explosion04_3, nothing from the two boxes.
  EXPECT_EQ(craterScales, (std::vector<float>{100.0f, 400.0f}));
}

TEST_F(EffectsTest, FadesFollowTheRemainingTime) {
  struct Case {
    EffectKind kind;
    float lifetime;
  };
  for (const Case& c : {Case{EffectKind::CRATER_01, 6.0f}, Case{EffectKind::EXPLOSION_03_LASER, 0.75f}}) {
    SCOPED_TRACE(TimedEffect::templatePath(c.kind));
    eng::SceneManager::loadEmpty("test");
    eng::GameObject* copy = TimedEffect::spawn(c.kind, 0.0f, 0.0f);
    ASSERT_NE(copy, nullptr);
    eng::SpriteRenderer* sprite = copy->getComponent<eng::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // Read before the first frame, because the fade changes the sprite's alpha from then on and
    // the template's own alpha need not be 1.
    const float fullAlpha = sprite->color().a;
    frame();
    frame();  // two frame times gone
    EXPECT_NEAR(sprite->alpha(), fullAlpha * (c.lifetime - 2 * kDt) / c.lifetime, 1e-4f);
    // Whole frames only: 0.75 s gives 22.5, cut to 22, so the expected factor is 0.383 / 0.75 =
    // 0.511 and not a half. The formula below uses half * kDt and so allows for the cut.
    const int half = static_cast<int>(c.lifetime / 2.0f / kDt);
    frames(half - 2);
    EXPECT_NEAR(sprite->alpha(), fullAlpha * (c.lifetime - half * kDt) / c.lifetime, 1e-3f);
  }
}

// The setting is changed before each blast is created. One comparison covers both passes: smoke
// and trash must have particles at 1 and none at 0, while the fire burns in both.
TEST_F(EffectsTest, LowParticleDetailKeepsOnlyTheFire) {
  for (float setting : {1.0f, 0.0f}) {
    SCOPED_TRACE(setting);
    eng::SceneManager::loadEmpty("test");
    Settings::secondaryParticles = setting;
    Explosion04_3::create(0.0f, 0.0f, 13.0f);
    frame();
    eng::GameObject* blast = find(EffectKind::EXPLOSION_04_3);
    auto particles = [&](const char* part) {
      return blast->findChild(part)->getComponent<eng::ParticleSystem>()->particleCount();
    };
    EXPECT_GT(particles("explosion-4-fire"), 0);
    EXPECT_EQ(particles("smoke") > 0, setting == 1.0f);
    EXPECT_EQ(particles("trash") > 0, setting == 1.0f);
  }
}

class TracksTest : public EffectsTest {
 protected:
  size_t tracks() { return scene().findComponents<Track>().size(); }
};

// The first track takes the default scale of 70, the second is given 98. The pointers in all are
// last used at 1 s, while both tracks still exist; after that only the count is read.
TEST_F(TracksTest, TrackFadesAndGoesAtSevenPercent) {
  Track::create(100.0f, 50.0f, 90.0f, 2.0f);
  Track::create(0.0f, 0.0f, 0.0f, 2.0f, 98.0f);
  frame();
  std::vector<Track*> all = scene().findComponents<Track>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_FLOAT_EQ(all[0]->transform().rotation(), 90.0f);
  EXPECT_EQ(all[0]->transform().localScale(), (eng::Vec2{70.0f, 70.0f}));
  EXPECT_EQ(all[1]->transform().localScale(), (eng::Vec2{98.0f, 98.0f}));
  frames(59);  // 1 s
  EXPECT_NEAR(all[0]->alpha, 0.5f, 1e-3f);
  // 93 % of 2 s is 1.86 s: alive after 111 frames (1.85 s), gone after 112.
  frames(51);
  EXPECT_EQ(tracks(), 2u);
  frame();
  EXPECT_EQ(tracks(), 0u);
}

TEST_F(TracksTest, ControllerLaysTracksByDistanceOnEvenFrames) {
  eng::GameObject* hull = scene().createObject("hull");
  TracksController tc;
  tc.transform = hull;
  tc.lifetimeMax = 6.0f;
  // Off: nothing at all.
  TracksController off;
  // Unlike tc, this controller keeps its default lifetimeMax, which is enough to keep it off. Four
  // frames include even ones, so the frame rule alone cannot explain the missing tracks.
  off.transform = hull;
  hull->transform().setPosition({1000.0f, 0.0f});
  for (int i = 0; i < 4; ++i) {
    frame();
    off.cycle();
  }
  EXPECT_EQ(tracks(), 0u);

  hull->transform().setPosition({0.0f, 0.0f});
  tc.lastCreatedX = 0.0f;
  int laid = 0;
  // 10 points a frame: one track roughly every 52 points (0.83 cell), on even frames only.
  for (int i = 1; i <= 30; ++i) {
    hull->transform().setPosition({10.0f * static_cast<float>(i), 0.0f});
    frame();
    const float before = tc.lastCreatedX;
    tc.cycle();
    if (tc.lastCreatedX != before) {
      ++laid;
      EXPECT_EQ(eng::Time::frameCount() % 2, 0);
    }
  }
  frame();
  // The 31 frames since the first step are about half a second of a 6 s lifetime, so no track has
  // faded out and the scene must hold as many as were laid.
  EXPECT_EQ(static_cast<int>(tracks()), laid);
  // 300 points at about 51.5 each make 5.8 tracks, but waiting for an even frame can stretch a gap
  // to 60 points, which makes 5.
  EXPECT_GE(laid, 5);
  EXPECT_LE(laid, 6);
}

// One controller serves both passes, so each pass puts the hull back on the last laid position and
// clears the stay state. With no distance covered, only the length of the stop can bring on a
// track.
TEST_F(TracksTest, LongStopLaysAFreshTrackOnTheFirstMove) {
  eng::GameObject* hull = scene().createObject("hull");
  TracksController tc;
  tc.transform = hull;
  tc.lifetimeMax = 1.0f;
  for (float stay : {0.5f, 0.8f}) {  // below and above 70 % of the lifetime
    SCOPED_TRACE(stay);
    const eng::Vec2 at{tc.lastCreatedX, tc.lastCreatedY};
    hull->transform().setPosition(at);
    tc.prevXForStayCheck = at.x;
    tc.prevYForStayCheck = at.y;
    tc.stayTime = 0.0f;
    // The added pass makes up for truncation: about 31 frames for 0.5 s and 49 for 0.8 s, on
    // either side of the 0.7 s limit at 42 frames.
    for (int i = 0; i < static_cast<int>(stay / kDt) + 1; ++i) {
      frame();
      tc.cycle();
    }
    hull->transform().setPosition(at + eng::Vec2{3.0f, 0.0f});  // far less than distToCreate
    frame();
    const float before = tc.lastCreatedX;
    tc.cycle();
    EXPECT_EQ(tc.lastCreatedX != before, stay > 0.7f);
    EXPECT_EQ(tc.stayTime, 0.0f);
  }
}

// The multiplier stretches spacing and marks alike: 51.46 * 1.4 is about 72 points, and the
// default mark scale 70 * 1.4 is 98.
TEST_F(TracksTest, BossScaleWidensSpacingAndMarks) {
  TracksController tc;
  tc.recalcToScaleMult(1.4f);
  EXPECT_FLOAT_EQ(tc.distToCreate, 0.83f * 62.0f * 1.4f);
  eng::GameObject* hull = scene().createObject("hull");
  tc.transform = hull;
  tc.lifetimeMax = 5.0f;
  hull->transform().setPosition({500.0f, 0.0f});
  while (eng::Time::frameCount() % 2 != 0 || eng::Time::frameCount() == 0) frame();
  tc.cycle();
  frame();
  ASSERT_EQ(tracks(), 1u);
  EXPECT_NEAR(scene().findComponents<Track>()[0]->transform().localScale().x, 98.0f, 1e-3f);
}

// The belt's local x is the hull's travel within the current link, divided by 100; y stays as it
// was. At 5 points x is 0.05. At 15 the travel has passed one link of 12.4, which is taken off,
// leaving 2.6 in localMovePrev and x at 0.026.
TEST_F(TracksTest, BeltCreepsOneLinkAtATime) {
  eng::GameObject* hull = scene().createObject("hull");
  eng::GameObject* belt = scene().createObject("belt", &hull->transform());
  belt->transform().setLocalPosition({0.0f, 0.25f});
  TrackActive01* t = hull->addComponent<TrackActive01>();
  t->trackObj = belt;
  frame();
  EXPECT_FLOAT_EQ(t->oneTrack, 62.0f / 5.0f);
  hull->transform().setPosition({5.0f, 0.0f});
  frame();
  EXPECT_NEAR(belt->transform().localPosition().x, 5.0f / 100.0f, 1e-5f);
  EXPECT_FLOAT_EQ(belt->transform().localPosition().y, 0.25f);
  hull->transform().setPosition({15.0f, 0.0f});  // 15 points: one link (12.4) and 2.6 over
  frame();
  EXPECT_NEAR(t->localMovePrev, 15.0f - 12.4f, 1e-4f);
  EXPECT_NEAR(belt->transform().localPosition().x, (15.0f - 12.4f) / 100.0f, 1e-5f);
}

}  // namespace
