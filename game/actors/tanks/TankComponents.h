// Registers the tank and wreck behaviours with the template registry.
#pragma once

void registerTankComponents();
