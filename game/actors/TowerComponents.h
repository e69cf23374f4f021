// Registers the towers, the bunker and the training target with the template registry.
#pragma once

void registerTowerComponents();
