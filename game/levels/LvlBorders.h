// The artifact borders of the open world: each blocks the way until the player holds
// enough artifacts, and meanwhile offers a prompt that tells how many are needed. The
// record stays; only the engine object goes while the condition holds.
#pragma once

#include "game/levels/LvlPromptBehaviour.h"

class LvlBorder : public LvlPromptBehaviour {
 public:
  static constexpr float NEAR_CELLS = 2.5f;
  static constexpr float CHECK_PERIOD = 0.25f;
  static constexpr int PROMPT_FRAMES = 4;

  LvlBorder(int promptId, int cntToDestroy);

  const int cntToDestroy;
  float sinceCheck = 0.0f;

  void start() override;
  void update() override;

 private:
  // True when the border went.
  bool destroyIfEnoughArtifacts();
};

class LvlBorder01 : public LvlBorder {
 public:
  static constexpr int CNT_TO_DESTROY = 3;
  LvlBorder01();
};

class LvlBorder02 : public LvlBorder {
 public:
  static constexpr int CNT_TO_DESTROY = 8;
  LvlBorder02();
};
