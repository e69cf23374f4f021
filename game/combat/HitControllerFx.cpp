#include "game/combat/HitControllerFx.h"

#include "game/ui/Bubble.h"
#include "game/ui/Bubble2.h"

namespace {

HitControllerFx defaultFx;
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
void HitControllerFx::destroySound01(float, float) {}
void HitControllerFx::explosion04(float, float, float) {}
void HitControllerFx::explosion04_3(float, float, float) {}

HitControllerFx& HitControllerFx::get() { return *current; }

void HitControllerFx::set(HitControllerFx* fx) { current = fx != nullptr ? fx : &defaultFx; }
