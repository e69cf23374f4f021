/*
 * Keeps one process-wide, mutex-guarded table from type name to factory; adding a name again
 * replaces its factory.
 */
#include "engine/resources/ComponentRegistry.h"

#include <map>
#include <mutex>

namespace eng {
namespace {

struct Table {
  std::mutex mutex;
  std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

void ComponentRegistry::add(std::string typeName, Factory factory) {
  std::lock_guard lock(table().mutex);
  table().factories[std::move(typeName)] = std::move(factory);
}

const ComponentRegistry::Factory* ComponentRegistry::find(std::string_view typeName) {
  std::lock_guard lock(table().mutex);
  auto it = table().factories.find(typeName);
  // Map entries do not move when others are inserted, so the pointer stays valid after the lock is
  // released.
  return it == table().factories.end() ? nullptr : &it->second;
}

}  // namespace eng
