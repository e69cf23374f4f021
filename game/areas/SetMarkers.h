// Short-lived marks on the ground: where an artillery shell is about to fall (grows and
// fades out) and where a mine layer has just laid a mine (shrinks away).
#pragma once

#include "engine/core/Component.h"
#include "game/presentation/Effects.h"

class ArtSetEffect : public eng::Component {
 public:
  static constexpr const char* templatePath = "prefabs/art-set";
  static constexpr const char* templatePath2 = "prefabs/art-set-2";
  static constexpr float growSpeed = 0.8f;

  // The player's side's mark, and the enemies'.
  static void create(float x, float y);
  static void create2(float x, float y);

  float lifetime = 1.0f;
  float lifetimeRemainsToStartFadeOut = 0.5f;
  float alpha = 1.0f;

  void start() override;
  void update() override;

 private:
  float startScale = 1.0f;
  RendererFade fade;
};

class MineSetEffect : public eng::Component {
 public:
  static constexpr const char* templatePath = "prefabs/mine-set";
  static constexpr float shrinkSpeed = 1.1f;

  static void create(float x, float y);

  float lifetime = 1.0f;

  void start() override;
  void update() override;

 private:
  float startScale = 1.0f;
};

class MineSetEffect2 : public MineSetEffect {
 public:
  static constexpr const char* templatePath = "prefabs/mine-set-2";

  static void create(float x, float y);
};
