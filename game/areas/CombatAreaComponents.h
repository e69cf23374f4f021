// Registers the map mines, the aid kit and the area effects under their template type names.
#pragma once

void registerCombatAreaComponents();
