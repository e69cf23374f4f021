// Showing and hiding a whole world object: every renderer of its tree, so dead
// objects leave none of their parts on screen.
#pragma once

namespace eng {
class GameObject;
}

void setRenderersVisible(eng::GameObject& object, bool visible);
