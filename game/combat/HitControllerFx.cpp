/*
 * Passes each floating text, explosion and destroy sound of a hit on to the class that shows or
 * plays it, through one sink pointer shared by the whole program. Callers fetch the sink with
 * get() for each use, and set() stores only an address, so an installed sink must outlive its use.
 */
#include "game/combat/HitControllerFx.h"

#include "game/presentation/Effects.h"
#include "game/presentation/Sounds.h"
#include "game/ui/dialogs/Bubble.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/texts/Texts.h"

namespace {

HitControllerFx defaultFx;
// Not null at any time: set() turns nullptr into the default, so get() can dereference without a
// check.
HitControllerFx* current = &defaultFx;

}  // namespace

void HitControllerFx::bubble(float x, float y, eng::Color color, const std::string& text) {
  Bubble::create(x, y, color, text);
}
void HitControllerFx::bubble2(float x, float y, eng::Color color, const std::string& text, float scale) {
  Bubble2::create(x, y, color, text, scale);
}
void HitControllerFx::bubble2(float x, float y, eng::Color color, const std::string& text, float scale,
                              float lifetimeMax, float speedY, float shadowScale) {
  Bubble2::create(x, y, color, text, scale, lifetimeMax, speedY, shadowScale);
}
void HitControllerFx::destroySound01(float x, float y) { DestroySound01::createIfNeeded(x, y); }
void HitControllerFx::explosion04(float x, float y, float scale) { Explosion04::create(x, y, scale); }
void HitControllerFx::explosion04_3(float x, float y, float scale) { Explosion04_3::create(x, y, scale); }

std::string HitControllerFx::newLvlText() { return Texts::newLvl; }

HitControllerFx& HitControllerFx::get() { return *current; }

void HitControllerFx::set(HitControllerFx* fx) { current = fx != nullptr ? fx : &defaultFx; }
