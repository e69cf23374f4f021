/*
 * Shows player counts in text labels. The base class polls currentValue every frame and rewrites
 * the label on a change; the subclasses choose the number and whether it is marked as a level's
 * gain.
 */
#include "game/ui/hud/CounterPrinters.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Instance.h"

namespace {

bool inLevel() { return Instance::GET().gameData.isLvlsGameScene(); }
const Player& player() { return Instance::GET().player; }

}  // namespace

void CounterPrinter::awake() { text = gameObject().getComponent<eng::ui::Text>(); }

void CounterPrinter::update() {
  const int value = currentValue();
  if (value == prevAssigned) return;
  // Stored even when there is no label, so a label that turns up later stays as it is until the
  // next change.
  prevAssigned = value;
  eng::ui::Text* label = text.get();
  if (!label) return;
  label->text = (isLevelGain() ? "+ " : "") + std::to_string(value);
}

int ResPrinter::currentValue() const { return inLevel() ? player().onLvlResources : player().resources; }
bool ResPrinter::isLevelGain() const { return inLevel(); }

int TechPrinter::currentValue() const { return inLevel() ? player().onLvlTechnology : player().technology; }
bool TechPrinter::isLevelGain() const { return inLevel(); }

int ArtifactsPrinter::currentValue() const { return static_cast<int>(player().artifacts.size()); }

int BossesCntPrinter::currentValue() const { return static_cast<int>(player().defeatedBosses.size()); }
