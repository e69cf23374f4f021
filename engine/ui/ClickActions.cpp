/*
 * Keeps click handlers in one name-keyed table, built on first use.
 */
#include "engine/ui/ClickActions.h"

#include <map>

namespace eng::ui {
namespace {

// Main thread only, like every click.
std::map<std::string, ClickAction, std::less<>>& table() {
  static std::map<std::string, ClickAction, std::less<>> actions;
  return actions;
}

}  // namespace

void addClickAction(std::string name, ClickAction action) { table()[std::move(name)] = std::move(action); }

// The pointer survives adding other names, as map entries do not move; re-adding this name
// replaces the handler behind it.
const ClickAction* findClickAction(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace eng::ui
