// Templates: the one JSON format for world objects, effects and dialog layouts, parsed
// once into an immutable tree and instantiated from that tree as often as needed.
//
// A template file "<assets>/<path>.json" holds one object node:
//
//   {
//     "name": "tank",            object name; the root defaults to the file's name,
//                                other nodes to "GameObject"
//     "active": true,            default true; inactive subtrees wake when activated
//     "position": [0, 0],        local, in world points
//     "rotation": 0,             local z rotation, degrees counter-clockwise
//     "scale": [1, 1],
//     "components": [            attached in this order
//       {"type": "SpriteRenderer", "enabled": true, "color": "FF0000FF", "size": [62, 62]}
//     ],
//     "children": [ node, … ]
//   }
//
// A component entry is its registered "type", an optional "enabled" flag, and settings
// that the type's factory reads through Props (numbers, bools, strings, [x, y], colours
// as "RRGGBBAA" or [r, g, b, a], nested objects and arrays).
//
// A node may stand for another template: {"template": "prefabs/turret", "position": …}.
// It starts from that template's root (name, active flag, pose, components, children);
// keys the node gives replace the root's values, and its own components and children
// come after the root's.
//
// Faults that reject the whole template, so nothing is ever half built: malformed JSON,
// a key of the wrong type, an unknown node key, nodes nested deeper than
// kMaxTemplateDepth, a referenced template that does not load, and references that
// lead back to themselves. A component of an unregistered type is skipped (logged once
// per type); its object stays.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"

namespace eng {

class GameObject;
class Scene;
class Transform;
struct Template;

inline constexpr int kMaxTemplateDepth = 64;

struct TemplateComponent {
  std::string type;
  bool enabled = true;
  ComponentRegistry::Factory factory;
  std::shared_ptr<const Props> props;
};

struct TemplateNode {
  std::string name;
  bool active = true;
  Vec2 position{};
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
  // Set on a node that stands for another template: that root's components and
  // children are built before this node's own.
  std::shared_ptr<const Template> base;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

struct Template {
  std::string path;  // resource path, or the name given to parseTemplate
  TemplateNode root;
};

// Parses and validates template text that is not a file (tests, fuzzing); references
// to other templates load through the resource cache. Nothing, and one log line, on a fault.
std::shared_ptr<const Template> parseTemplate(std::string_view text, std::string_view nameForLogs);

// Builds the tree inside one Scene::AwakeBatch, so every awake sees the whole tree with
// its settings. The root is named "<root name>(Clone)" and takes the root's local pose
// under `parent`, or the world pose given.
GameObject* instantiate(const Template& source, Scene& scene, Transform* parent = nullptr);
GameObject* instantiate(const Template& source, Scene& scene, Vec2 position, float rotation,
                        Transform* parent = nullptr);
// nullptr for a null template.
GameObject* instantiate(const std::shared_ptr<const Template>& source, Scene& scene, Transform* parent = nullptr);
GameObject* instantiate(const std::shared_ptr<const Template>& source, Scene& scene, Vec2 position, float rotation,
                        Transform* parent = nullptr);
// Loads through the resource cache; nullptr when the template does not load.
GameObject* instantiate(std::string_view path, Scene& scene, Transform* parent = nullptr);
GameObject* instantiate(std::string_view path, Scene& scene, Vec2 position, float rotation,
                        Transform* parent = nullptr);

// Builds one node as a scene file places it: its own name, no "(Clone)", its local pose
// under `parent`. Opens its own AwakeBatch, which nests inside a caller's.
GameObject* buildNode(const TemplateNode& node, Scene& scene, Transform* parent);

}  // namespace eng
