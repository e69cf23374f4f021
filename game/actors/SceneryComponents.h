// Registers the pushable scenery and the spinning building parts with the template registry.
#pragma once

void registerSceneryComponents();
