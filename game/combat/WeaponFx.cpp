/*
 * Default weapon sink whose sounds, effects and smoke calls do nothing until set() installs
 * another object; nullptr brings the silent one back.
 */
#include "game/combat/WeaponFx.h"

namespace {

WeaponFx defaultFx;
WeaponFx* current = &defaultFx;

}  // namespace

void WeaponFx::sound(Sound, float, float, float) {}
void WeaponFx::effect(Effect, float, float, float, float) {}
void WeaponFx::placeSmoke(float, float) {}
void WeaponFx::placeToxicScreen(float, float) {}
void WeaponFx::artSetEffect(float, float, bool) {}

WeaponFx& WeaponFx::get() { return *current; }

void WeaponFx::set(WeaponFx* fx) { current = fx != nullptr ? fx : &defaultFx; }
