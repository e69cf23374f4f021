// Maps the type names used in templates to factories. Each module registers its own
// components through one explicit call (static initialisers get dropped from static
// libraries).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/resources/Props.h"

namespace eng {

class ComponentRegistry {
 public:
  // Makes a configured component; the instantiator attaches it, and awake runs
  // once the whole template tree exists.
  using Factory = std::function<std::unique_ptr<Component>(const Props& props)>;

  static void add(std::string typeName, Factory factory);
  // nullptr when the type is unknown.
  static const Factory* find(std::string_view typeName);
  static bool contains(std::string_view typeName) { return find(typeName) != nullptr; }

  // Registers T with a configure step: void(T&, const Props&).
  template <class T, class Configure>
  static void add(std::string typeName, Configure configure) {
    add(std::move(typeName), Factory([configure](const Props& props) -> std::unique_ptr<Component> {
          auto c = std::make_unique<T>();
          configure(*c, props);
          return c;
        }));
  }
};

}  // namespace eng
