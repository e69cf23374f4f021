// Registers the projectile behaviours under their template type names.
#pragma once

void registerWeaponComponents();
