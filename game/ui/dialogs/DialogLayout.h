// Opening a dialog layout and reaching its parts, shared by the message dialogs.
// Layout paths: "bg" the dim full-screen background, "panel" the box with the text and
// the buttons ("panel/text", "panel/buttons/ok", ...).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Template.h"
#include "engine/ui/LayoutGroup.h"

namespace DialogLayout {

// The dialog's controller on a new copy of the layout in the active scene; nullptr (and no
// object left behind) when there is no scene, the layout does not load or lacks T.
template <class T>
T* open(std::string_view path) {
  eng::Scene* scene = eng::SceneManager::activeScene();
  if (!scene) return nullptr;
  eng::GameObject* root = eng::instantiate(path, *scene);
  if (!root) return nullptr;
  T* controller = root->getComponent<T>();
  if (!controller) {
    eng::Log::warning(std::string(path) + ": the layout has no dialog controller");
    eng::destroy(root);
  }
  return controller;
}

template <class T>
T* find(const eng::GameObject& root, std::string_view path) {
  eng::GameObject* child = root.findChild(path);
  return child ? child->getComponent<T>() : nullptr;
}

// Lays the panel out now, so the dialog has its final size in its first frame.
inline void rebuild(const eng::GameObject& root) {
  if (auto* layout = find<eng::ui::VerticalLayoutGroup>(root, "panel")) layout->rebuild();
}

}  // namespace DialogLayout
