// The level entrance of the hub and the exit of a level: each offers its prompt while the
// player stands close (the exact distance, every frame); the central prompt button then
// opens the level chooser or the exit dialog.
#pragma once

#include "engine/core/Handle.h"
#include "game/levels/LvlPromptBehaviour.h"

namespace eng {
class GameObject;
}

class LvlsEntrance : public LvlPromptBehaviour {
 public:
  static constexpr float NEAR_CELLS = 1.2f;
  static constexpr float LABEL_CELLS_UP = 0.9f;
  static constexpr float LABEL_SCALE = 0.8f;

  LvlsEntrance();

  // The next level's number over the entrance, while it stands.
  eng::Ref<eng::GameObject> label;

  void start() override;
  void update() override;
  void onDestroy() override;
};

class LvlExit : public LvlPromptBehaviour {
 public:
  static constexpr float NEAR_CELLS = 1.5f;

  LvlExit();

  void start() override;
  void update() override;
};
