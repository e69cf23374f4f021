/*
 * Maps index and generation pairs to live objects through one static table. Constructing an Object
 * takes a slot and destroying it gives the slot back, while resolve compares generations to tell
 * the current occupant from earlier ones.
 */
#include "engine/core/Handle.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<uint32_t> freeList;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

namespace handles {

uint32_t acquire(Object* object, uint32_t& generation) {
  Table& t = table();
  uint32_t index;
  if (!t.freeList.empty()) {
    index = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = object;
  generation = t.slots[index].generation;
  return index;
}

void release(uint32_t index) {
  Table& t = table();
  if (index == 0 || index >= t.slots.size()) return;
  Slot& slot = t.slots[index];
  slot.object = nullptr;
  // Outdates the handles already given out before the slot is reused: after a release, slot 5 goes
  // from generation 1 to 2, so resolve(5, 1) returns null even with a new object there.
  ++slot.generation;
  t.freeList.push_back(index);
}

Object* resolve(uint32_t index, uint32_t generation) {
  const Table& t = table();
  if (index == 0 || index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

}  // namespace handles

Object::Object() { handleIndex_ = handles::acquire(this, handleGeneration_); }
Object::~Object() { handles::release(handleIndex_); }

}  // namespace eng
