/*
 * Places the two doors and offers their prompts from the player's distance. In start both take the
 * shared references before using them and fix their position once, so a door moved later would
 * still measure from its old place. The entrance also owns a text bubble, held through a handle
 * from start to onDestroy.
 */
#include "game/levels/LvlDoors.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/Settings.h"
#include "game/player/Player.h"
#include "game/ui/dialogs/ActiveCommunications.h"
#include "game/ui/dialogs/Bubble2.h"
#include "game/ui/texts/Texts.h"
#include "game/ui/texts/TextsManager.h"
#include "game/world/Cell.h"

namespace {

constexpr float kCell = static_cast<float>(Cell::POINTS_IN_CELL);

XY positionOf(const eng::Component& c) {
  const eng::Vec2 p = c.transform().position();
  return XY::create(p.x, p.y);
}

}  // namespace

LvlsEntrance::LvlsEntrance() : LvlPromptBehaviour(ActiveCommunications::LVLS_ENTRANCE) {}

void LvlsEntrance::start() {
  takeShared();
  // Run before Texts::level is read for the label below.
  TextsManager::init();
  xy = positionOf(*this);
  if (!Settings::textsOnBuildings) return;
  // With level 4 as the highest finished, the label shows 5.
  const std::string text = Texts::level + " " + std::to_string(player->maxFinishedLvl + 1);
  // The label is optional: if no bubble is created, the handle stays empty and the entrance still
  // works.
  if (Bubble2* bubble = Bubble2::create(xy.x, xy.y + LABEL_CELLS_UP * kCell, eng::Color::white(), text, LABEL_SCALE,
                                        Bubble2::FOREVER, 0.0f, 1.0f))
    label = &bubble->gameObject();
}

void LvlsEntrance::update() { offerPrompt(distanceToPlayer() < NEAR_CELLS * kCell); }

void LvlsEntrance::onDestroy() {
  // The bubble is created to last forever and is a separate object, so it has to be removed along
  // with the entrance.
  if (eng::GameObject* l = label.get()) eng::destroy(l);
  LvlPromptBehaviour::onDestroy();
}

LvlExit::LvlExit() : LvlPromptBehaviour(ActiveCommunications::LVL_EXIT) {}

void LvlExit::start() {
  takeShared();
  xy = positionOf(*this);
}

void LvlExit::update() { offerPrompt(distanceToPlayer() < NEAR_CELLS * kCell); }
