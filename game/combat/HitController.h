// The one place where damage is applied to a record and where a kill turns into its
// consequences: explosion, boss rewards, experience, the death stamp, the return to
// the birth point, the player's penalty and the levels enemy count. No state of its
// own: everything acts on the record and on the player profile of the Instance.
#pragma once

#include <cstdint>

class BaseObj;

class HitController {
 public:
  // Damage from a smoke-covered target is dropped unless ignoreSmoke; hits on a dead
  // record are dropped. Safe to call again from inside a kill (demolition hooks do).
  static void hit(float damageSrc, BaseObj& target, int32_t damageOwner, bool ignoreSmoke = false);

  // Dead now: also for objects that die without damage (fired mines, taken pickups).
  static void makeDeath(BaseObj& target);
  static void moveToOrigin(BaseObj& target);
  // A dead record marked removeOnDeath leaves its chunk and loses its engine object.
  static void removeOnDeathIfNeeded(BaseObj& target);

  // The steps of a hit and of a kill.
  static void showBubbleIfNeeded(float damage, const BaseObj& target);
  static void createExplosion(const BaseObj& target);
  static void rewardIfNeeded(const BaseObj& target);
  static void addExpIfPlayer(int32_t damageOwner, const BaseObj& target);
  static int calcExpReward(const BaseObj& target);
  static void applyPenaltyIfPlayer(const BaseObj& target);
  static void logLvl(int lvl);
  static bool isLvlsGameScene();
};
