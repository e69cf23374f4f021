// Registers the heads-up display, the tips, the screen tint and the death dialog with the template registry, wires the
// information panel's click, and tells steering which screen areas the interface covers.
#pragma once

void registerHudComponents();
// Steering asks the prompt button and the information panel where they are; called by
// registerHudComponents, again by tests after they reset the steering hooks.
void installHudScreenAreas();
