#pragma once

// The quests' behaviours and the quest button's click action.
void registerQuestComponents();
