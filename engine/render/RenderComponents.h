// Registers the world-drawing components under their type names ("Camera",
// "SpriteRenderer", "LineRenderer", "ParticleSystem", "TextMesh") so templates can carry
// them; each header lists its settings.
#pragma once

namespace eng {

void registerRenderComponents();

}  // namespace eng
