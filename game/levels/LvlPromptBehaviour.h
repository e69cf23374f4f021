// Base of the level doors and borders: a record-bound object that offers one prompt kind
// while the player is near it. The first object of a kind to offer keeps the prompt; an
// object only ever withdraws its own offer, also when it is destroyed.
#pragma once

#include "game/objects/BaseBehaviour.h"
#include "game/world/XY.h"

class ActiveCommunications;
class Player;

class LvlPromptBehaviour : public BaseBehaviour {
 public:
  explicit LvlPromptBehaviour(int promptId);

  const int promptId;
  XY xy;
  Player* player = nullptr;
  ActiveCommunications* communications = nullptr;

  void onDestroy() override;

 protected:
  // Takes the player and the prompt set; call first in start().
  void takeShared();
  void offerPrompt(bool playerNear);
  float distanceToPlayer() const;
};
