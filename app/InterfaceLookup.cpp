/*
 * Walks the active scene's object trees from its roots, parent before children, and turns the
 * first match into its screen rectangle.
 */
#include "app/InterfaceLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace {

const eng::ui::RectTransform* visit(const eng::GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy() || o.isDestroying()) return nullptr;
  // A namesake without a RectTransform under a canvas does not end the search: its children and
  // later siblings are still tried.
  if (o.name == name)
    if (auto* rt = o.getComponent<eng::ui::RectTransform>(); rt && rt->canvas()) return rt;
  for (const eng::Transform* c : o.transform().children())
    if (auto* found = visit(c->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

std::optional<eng::Rect> findInterfaceElement(std::string_view name) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return std::nullopt;
  for (const eng::GameObject* root : scene->roots())
    if (auto* rt = visit(*root, name)) return rt->screenRect();
  return std::nullopt;
}
