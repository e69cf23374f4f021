// Registers the levels mode's behaviours, dialogs and status display with the template
// registry, and the click actions their layouts name.
#pragma once

void registerLevelsComponents();
