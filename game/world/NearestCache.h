// The interactable records of the active chunk window. Fills alternate between two
// buffers, so a list taken before a fill stays intact through that fill.
#pragma once

#include <memory>
#include <vector>

class BaseObj;

class NearestCache {
 public:
  using List = std::vector<std::shared_ptr<BaseObj>>;

  NearestCache() = default;
  NearestCache(const NearestCache&) = delete;
  NearestCache& operator=(const NearestCache&) = delete;

  void prepareToFill();
  void add(const std::shared_ptr<BaseObj>& obj) { tmpObjList->push_back(obj); }
  void endFill() { cache = tmpObjList; }
  void clear();

  const List& get() const { return *cache; }

  List* cache = &empty;
  List nearestObjTmp1;
  List nearestObjTmp2;
  List* tmpObjList = nullptr;
  bool lastIsFirst = false;

 private:
  List empty;
};
