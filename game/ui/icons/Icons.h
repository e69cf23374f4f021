// The pictures of what a player spends on and spends: one icon for each weapon and module,
// hull, upgrade and currency, drawn once from flat shapes with a dark outline, so they read
// on any panel. We ship no artwork; the same shapes serve every screen, and the currencies
// here are the heads-up display's own.
#pragma once

#include <memory>

namespace eng {
class Image;
}

namespace Icons {

enum class Currency { RESOURCES, TECHNOLOGY, ARTIFACTS, BOSSES };
enum class Upgrade { HP, SHIELD };

// Weapons and modules 1..19; nullptr for another number.
std::shared_ptr<const eng::Image> weapon(int weaponId);
// Hull types 1..4 from above, tracks and all; anything else reads as type 1.
std::shared_ptr<const eng::Image> hull(int tankType);
std::shared_ptr<const eng::Image> upgrade(Upgrade kind);
std::shared_ptr<const eng::Image> currency(Currency kind);
// An amber arrow pointing up (the hub's guide turns it).
std::shared_ptr<const eng::Image> pointer();

}  // namespace Icons
