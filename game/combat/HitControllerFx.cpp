#include "game/combat/HitControllerFx.h"

namespace {

HitControllerFx defaultFx;
HitControllerFx* current = &defaultFx;

}  // namespace

void HitControllerFx::bubble(float, float, eng::Color, const std::string&) {}
void HitControllerFx::bubble2(float, float, eng::Color, const std::string&, float) {}
void HitControllerFx::bubble2(float, float, eng::Color, const std::string&, float, float, float, float) {}
void HitControllerFx::destroySound01(float, float) {}
void HitControllerFx::explosion04(float, float, float) {}
void HitControllerFx::explosion04_3(float, float, float) {}

HitControllerFx& HitControllerFx::get() { return *current; }

void HitControllerFx::set(HitControllerFx* fx) { current = fx != nullptr ? fx : &defaultFx; }
