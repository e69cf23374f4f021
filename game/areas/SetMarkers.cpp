/*
 * Spawns ground marks from templates and animates them until their lifetime runs out and they
 * destroy their own object. start records the initial scale; update then changes the scale by a
 * fixed share of it per second, so the change is linear.
 */
#include "game/areas/SetMarkers.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ProjectUtils.h"
#include "game/world/ObjFactory.h"

void ArtSetEffect::create(float x, float y) { ObjFactory::loadAndInstantiate(templatePath, x, y); }
void ArtSetEffect::create2(float x, float y) { ObjFactory::loadAndInstantiate(templatePath2, x, y); }

void ArtSetEffect::start() {
  startScale = transform().localScale().x;
  fade.capture(gameObject());
}

void ArtSetEffect::update() {
  const float dt = eng::Time::deltaTime();
  lifetime -= dt;
  if (lifetime <= 0.0f) {
    eng::destroy(&gameObject());
    return;
  }
  ProjectUtils::setScale(&gameObject(), transform().localScale().x + growSpeed * startScale * dt);
  // Stays at 1 until 0.5 s remain, then falls evenly: 0.25 s left gives 0.5.
  alpha = std::min(1.0f, lifetime / lifetimeRemainsToStartFadeOut);
  fade.apply(alpha);
}

void MineSetEffect::create(float x, float y) { ObjFactory::loadAndInstantiate(templatePath, x, y); }
// The inherited create would load the base class's templatePath.
void MineSetEffect2::create(float x, float y) { ObjFactory::loadAndInstantiate(templatePath, x, y); }

void MineSetEffect::start() { startScale = transform().localScale().x; }

void MineSetEffect::update() {
  const float dt = eng::Time::deltaTime();
  lifetime -= dt;
  if (lifetime <= 0.0f) {
    eng::destroy(&gameObject());
    return;
  }
  // At 1.1 start scales per second, zero comes after about 0.91 s; the clamp keeps the scale from
  // going negative after that.
  ProjectUtils::setScale(&gameObject(), std::max(0.0f, transform().localScale().x - shrinkSpeed * startScale * dt));
}
