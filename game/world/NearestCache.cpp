/*
 * Each fill runs prepareToFill(), add(), endFill() in that order: the first picks and empties the
 * buffer, the last publishes it.
 */
#include "game/world/NearestCache.h"

void NearestCache::prepareToFill() {
  if (lastIsFirst) {
    tmpObjList = &nearestObjTmp2;
    lastIsFirst = false;
  } else {
    tmpObjList = &nearestObjTmp1;
    lastIsFirst = true;
  }
  tmpObjList->clear();
}

void NearestCache::clear() {
  cache->clear();
  nearestObjTmp1.clear();
  nearestObjTmp2.clear();
  if (tmpObjList) tmpObjList->clear();
}
