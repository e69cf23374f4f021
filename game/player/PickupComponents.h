// Registers the pickups, crates, stations and markets under the names their templates use.
#pragma once

void registerPickupComponents();
