/*
 * Turns parsed template nodes into game objects. buildNode creates an object with its pose and
 * active flag, then addContent attaches components and calls buildNode for each child. The
 * instantiate overloads end in buildRoot, which adds the clone suffix and an optional world pose.
 */
#include "engine/resources/Template.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

// The base's root does not become an object of its own: its components and children go onto this
// one. If that root has a base too, the recursion adds the innermost content first. Name, pose and
// active flag are taken from the referring node alone.
void addContent(const TemplateNode& node, GameObject& object) {
  // A referenced template's root comes first; the referring node only adds to it.
  if (node.base) addContent(node.base->root, object);
  for (const TemplateComponent& c : node.components) {
    std::unique_ptr<Component> made = c.factory(*c.props);
    // A factory may return null; that component is left out and the rest still attach.
    if (!made) continue;
    Component* attached = object.addComponent(std::move(made));
    // Before awake, so a disabled component never sees onEnable.
    if (!c.enabled) attached->setEnabled(false);
  }
  for (const TemplateNode& child : node.children) buildNode(child, object.scene(), &object.transform());
}

GameObject* buildRoot(const Template& source, Scene& scene, Transform* parent, const Vec2* position, float rotation) {
  // Stays open until the name and pose below are set, so awake already sees them.
  Scene::AwakeBatch batch(scene);
  GameObject* root = buildNode(source.root, scene, parent);
  root->name += "(Clone)";
  // A null position keeps the template's local pose, and rotation is then ignored.
  if (position) {
    root->transform().setPosition(*position);
    root->transform().setRotation(rotation);
  }
  return root;
}

}  // namespace

GameObject* buildNode(const TemplateNode& node, Scene& scene, Transform* parent) {
  Scene::AwakeBatch batch(scene);
  GameObject* object = scene.createObject(node.name, parent);
  Transform& t = object->transform();
  t.setLocalPosition(node.position);
  t.setLocalRotation(node.rotation);
  t.setLocalScale(node.scale);
  object->setActive(node.active);
  addContent(node, *object);
  return object;
}

GameObject* instantiate(const Template& source, Scene& scene, Transform* parent) {
  return buildRoot(source, scene, parent, nullptr, 0.0f);
}

GameObject* instantiate(const Template& source, Scene& scene, Vec2 position, float rotation, Transform* parent) {
  return buildRoot(source, scene, parent, &position, rotation);
}

GameObject* instantiate(const std::shared_ptr<const Template>& source, Scene& scene, Transform* parent) {
  return source ? instantiate(*source, scene, parent) : nullptr;
}

GameObject* instantiate(const std::shared_ptr<const Template>& source, Scene& scene, Vec2 position, float rotation,
                        Transform* parent) {
  return source ? instantiate(*source, scene, position, rotation, parent) : nullptr;
}

GameObject* instantiate(std::string_view path, Scene& scene, Transform* parent) {
  return instantiate(Resources::loadTemplate(path), scene, parent);
}

GameObject* instantiate(std::string_view path, Scene& scene, Vec2 position, float rotation, Transform* parent) {
  return instantiate(Resources::loadTemplate(path), scene, position, rotation, parent);
}

}  // namespace eng
