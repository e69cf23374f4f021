#pragma once

// The map scene's behaviours and the map's buttons.
void registerMapComponents();
