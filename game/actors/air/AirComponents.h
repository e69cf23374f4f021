// Registers the behaviours of the bosses, the air units and the birds.
#pragma once

void registerAirComponents();
