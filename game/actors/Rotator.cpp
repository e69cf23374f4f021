/*
 * Turns an object by its speed times the frame time, so degrees per second do not depend on the
 * frame rate.
 */
#include "game/actors/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/ProjectMath.h"

namespace {

constexpr float kPropDegreesPerSecond = 90.0f;

void turn(eng::Transform& t, float degrees) { t.setRotation(ProjectMath::normalize(t.rotation() + degrees)); }

}  // namespace

void Prop::update() { turn(transform(), kPropDegreesPerSecond * eng::Time::deltaTime()); }

void Ventil::update() { turn(transform(), kPropDegreesPerSecond * eng::Time::deltaTime()); }

// The minus sign makes a positive speed turn clockwise.
void Ventil02::update() { turn(transform(), -speed * eng::Time::deltaTime()); }

void Rotator::update() { turn(transform(), speed * eng::Time::deltaTime()); }
