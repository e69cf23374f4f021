/*
 * Searches a chunk's object list and, on first demand, merges the plain trees into it as full
 * records at the places they were laid.
 */
#include "game/world/Chunk.h"

#include <algorithm>

#include "game/objects/BaseObj.h"
#include "game/world/ObjFactory.h"

void Chunk::addIfNotContains(const std::shared_ptr<BaseObj>& obj) {
  ObjectList& list = objects();
  if (std::find(list.begin(), list.end(), obj) == list.end()) list.push_back(obj);
}

const BaseObj* Chunk::findType(std::string_view type) const {
  // Plain trees can only match the two tree types, so other searches read objects_ directly and
  // leave them unmade.
  const ObjectList& list = type == ObjFactory::TREE || type == ObjFactory::TREE_2 ? objects() : objects_;
  for (const auto& obj : list)
    if (obj->type == type) return obj.get();
  return nullptr;
}

// Merges by position: with objects A and B and a tree whose at is 1, the result is A, tree, B.
// This needs plainTrees_ in ascending at, which appending gives.
void Chunk::makeTreeRecords() const {
  static const ObjFactory::Profile& tree = ObjFactory::profileOf(ObjFactory::TREE);
  static const ObjFactory::Profile& join = ObjFactory::profileOf(ObjFactory::TREE_2);
  // The same allocator keeps the rebuilt list in the memory chosen for the chunk.
  ObjectList all(objects_.get_allocator());
  all.reserve(objects_.size() + plainTrees_.size());
  auto next = objects_.begin();
  for (const PlainTree& plain : plainTrees_) {
    while (all.size() < plain.at) all.push_back(std::move(*next++));
    // As the build makes them: trees never move, so they get no random rotation.
    std::shared_ptr<BaseObj> record = plain.join ? ObjFactory::create(join, ObjFactory::TREE_2, plain.x, plain.y)
                                                 : ObjFactory::create(tree, ObjFactory::TREE, plain.x, plain.y);
    record->originRotation = plain.originRotation;
    record->justUpdateChunkIndex();
    all.push_back(std::move(record));
  }
  while (next != objects_.end()) all.push_back(std::move(*next++));
  objects_ = std::move(all);
  // An empty list is what stops objects() from merging again.
  plainTrees_.clear();
}
