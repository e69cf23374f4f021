// Registers the behaviours of the drones, the drill and the placed drones.
#pragma once

void registerDroneComponents();
