/*
 * Registers the quest behaviours, which read no properties from their templates, and links the
 * click action named in the text below to opening the quest dialog.
 */
#include "game/quests/QuestComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ClickActions.h"
#include "game/quests/QuestGuidance.h"
#include "game/quests/QuestRadar.h"

namespace {
void none(eng::Component&, const eng::Props&) {}
}  // namespace

void registerQuestComponents() {
  eng::ComponentRegistry::add<QuestRadar>("QuestRadar", none);
  eng::ComponentRegistry::add<QuestArrowController>("QuestArrowController", none);
  eng::ComponentRegistry::add<QuestTarget>("QuestTarget", none);
  eng::ui::addClickAction("OpenQuestDialog.open", [](eng::GameObject&) { OpenQuestDialog::open(); });
}
