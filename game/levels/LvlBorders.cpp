/*
 * Removes a border once the player holds enough artifacts and offers its prompt nearby until then.
 * start takes the shared references, settles the position and checks at once, so a border already
 * paid for goes without waiting for update. After that update repeats the check on a timer and the
 * prompt test on a frame count.
 */
#include "game/levels/LvlBorders.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/objects/BaseObj.h"
#include "game/player/Player.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/texts/Texts.h"
#include "game/world/Cell.h"

static_assert(LvlBorder02::CNT_TO_DESTROY == Texts::BORDER_02_ARTIFACTS, "the border's text names its count");

LvlBorder::LvlBorder(int promptId, int cntToDestroy) : LvlPromptBehaviour(promptId), cntToDestroy(cntToDestroy) {}

void LvlBorder::start() {
  takeShared();
  if (baseObj) {
    xy = XY::create(baseObj->x, baseObj->y);
  } else {
    const eng::Vec2 p = transform().position();
    xy = XY::create(p.x, p.y);
  }
  destroyIfEnoughArtifacts();
}

void LvlBorder::update() {
  sinceCheck += eng::Time::deltaTime();
  if (sinceCheck >= CHECK_PERIOD) {
    sinceCheck = 0.0f;
    // The border is on its way out and must not offer its prompt again.
    if (destroyIfEnoughArtifacts()) return;
  }
  if (eng::Time::frameCount() % PROMPT_FRAMES != 0) return;
  const float reach = NEAR_CELLS * static_cast<float>(Cell::POINTS_IN_CELL);
  // Both axes are compared separately, so the reach is a square of 2.5 cells to each side, edges
  // included.
  offerPrompt(std::fabs(player->x - xy.x) <= reach && std::fabs(player->y - xy.y) <= reach);
}

bool LvlBorder::destroyIfEnoughArtifacts() {
  // Keeps a border that is already going from being destroyed a second time.
  if (gameObject().isDestroying()) return true;
  // Reaching the count is enough: with 3 needed, 2 artifacts keep the border and 3 remove it.
  if (static_cast<int>(player->artifacts.size()) < cntToDestroy) return false;
  if (baseObj)
    baseObj->destroy();
  else
    eng::destroy(&gameObject());
  return true;
}

LvlBorder01::LvlBorder01() : LvlBorder(ActiveCommunications::LVL_BORDER_1, CNT_TO_DESTROY) {}
LvlBorder02::LvlBorder02() : LvlBorder(ActiveCommunications::LVL_BORDER_2, CNT_TO_DESTROY) {}
