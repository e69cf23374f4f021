/*
 * A repeated offer of a taken kind is ignored, and a withdrawal must match the stored position.
 */
#include "game/ui/dialogs/ActiveCommunications.h"

void ActiveCommunications::addPossible(int kind, const XY& at) { possible.try_emplace(kind, at); }

void ActiveCommunications::removePossible(int kind, const XY& at) {
  auto it = possible.find(kind);
  if (it != possible.end() && it->second.isSame(&at)) possible.erase(it);
}
