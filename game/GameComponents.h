// Registers every game behaviour with the engine's template registry, once.
#pragma once

void registerGameComponents();
