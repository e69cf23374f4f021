// What a hit shows and plays: floating texts, death explosions and the destroy sound.
// The default sink hands each to its class; tests install a sink that records the calls.
#pragma once

#include <string>

#include "engine/core/Math.h"

class HitControllerFx {
 public:
  virtual ~HitControllerFx() = default;

  // Bubble: rises and fades over its fixed lifetime.
  virtual void bubble(float x, float y, eng::Color color, const std::string& text);
  // Bubble2 with its default lifetime, rise and shadow.
  virtual void bubble2(float x, float y, eng::Color color, const std::string& text, float scale);
  virtual void bubble2(float x, float y, eng::Color color, const std::string& text, float scale, float lifetimeMax,
                       float speedY, float shadowScale);
  virtual void destroySound01(float x, float y);
  virtual void explosion04(float x, float y, float scale);
  virtual void explosion04_3(float x, float y, float scale);

  // The level-up bubble's text in the chosen language.
  static std::string newLvlText();

  // The sink in use.
  static HitControllerFx& get();
  // nullptr puts the default back.
  static void set(HitControllerFx* fx);
};
