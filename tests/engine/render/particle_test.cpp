// The particle emitter: bursts, rate, lifetime, stopping, and which clock it follows.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::ParticleSystem;

class ParticleTest : public EngineFixture {
 protected:
  // setup is a plain function pointer, so the lambdas passed in cannot capture anything.
  ParticleSystem* emitter(void (*setup)(ParticleSystem&)) {
    auto* o = scene().createObject("fx");
    o->setActive(false);  // settings go in before awake plays it
    auto* p = o->addComponent<ParticleSystem>();
    setup(*p);
    o->setActive(true);
    return p;
  }
};

TEST_F(ParticleTest, OneShotBurstLivesItsLifetimeThenDies) {
  auto* p = emitter([](ParticleSystem& s) {
    s.looping = false;
    s.duration = 0.5f;
    s.rate = 0;
    s.burst = 12;
    s.lifetime = 1.0f;
    s.startSize = 10;
    s.endSize = 0;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {1, 0, 0, 0};
  });
  EXPECT_EQ(p->particleCount(), 12);
  p->simulate(0.5f);
  EXPECT_EQ(p->particleCount(), 12);
  // At age 0.5 of a lifetime of 1, size is halfway from 10 to 0 and alpha halfway from 1 to 0. The
  // duration of 0.5 is also over, so emission has ended while the particles keep the system alive.
  EXPECT_NEAR(p->sizeAt(p->particles()[0]), 5, 1e-3f);
  EXPECT_NEAR(p->colorAt(p->particles()[0]).a, 0.5f, 1e-3f);
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isAlive());
  // Brings the age to 1.1, past the lifetime, so all 12 go together.
  p->simulate(0.6f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleTest, RateEmitsOverTimeAndStopEndsIt) {
  auto* p = emitter([](ParticleSystem& s) {
    s.rate = 20;
    s.lifetime = 10;
    s.maxParticles = 30;
  });
  // Ten steps of 0.05 s at 20 per second give one particle a step.
  for (int i = 0; i < 10; ++i) p->simulate(0.05f);
  EXPECT_EQ(p->particleCount(), 10);
  // Two seconds would add 40 to the 10 present. With a lifetime of 10 s none has died, so
  // maxParticles is what holds the count at 30.
  p->simulate(2.0f);  // across loop cycles, up to the cap
  EXPECT_EQ(p->particleCount(), 30);
  p->stop();
  p->clear();
  // An emitter still running would add 20 particles in this second.
  p->simulate(1.0f);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isAlive());
  p->play();
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, FollowsScaledTimeUnlessToldOtherwise) {
  auto* scaled = emitter([](ParticleSystem& s) { s.rate = 10; });
  auto* unscaled = emitter([](ParticleSystem& s) {
    s.rate = 10;
    s.unscaledTime = true;
  });
  eng::Time::setTimeScale(0.0f);
  // 30 frames of 1/30 s make one second, so 10 particles are due at rate 10. The check accepts 9,
  // as the summed float steps may fall just short of the last one.
  frames(30, 1.0f / 30.0f);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_GE(unscaled->particleCount(), 9);
}

TEST_F(ParticleTest, ParticlesFlyOutWithinTheSpread) {
  auto* p = emitter([](ParticleSystem& s) {
    s.rate = 0;
    s.spread = 20;
    s.startSpeed = 100;
  });
  p->transform().setRotation(90);  // emits upwards
  p->emit(50);
  p->simulate(1.0f);
  for (const eng::Particle& q : p->particles()) {
    // Half of the 20 degree spread is about 0.1745 radians, just under the 0.18 allowed. After one
    // second at speed 100, a particle is then at least 98 up and less than 17.9 to either side.
    EXPECT_GT(q.position.y, 90);
    EXPECT_LT(std::abs(q.position.x), 100 * std::sin(0.18f));
  }
}

}  // namespace
