// The mark that floats over a strengthened enemy while it lives.
#pragma once

#include "engine/core/Handle.h"

class BaseObj;
class PrefabCache;

class StrongIndicator {
 public:
  static PrefabCache& prefab();

  void onObjectCycle(const BaseObj* baseObj);
  void onObjBehaviourDestroy();

  eng::ObjRef indicatorObj;
};
