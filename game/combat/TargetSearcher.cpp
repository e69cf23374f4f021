/*
 * Decides once per owner cycle whether the held target is still usable and, if needed, picks
 * another from the nearest cache that GameData fills. The simple search scans only without a
 * usable target, while the smart one also scans when holding one and trades up by priority. Both
 * share a skip counter whose starting value drawPhase() varies, so that searchers can scan in
 * different cycles.
 */
#include "game/combat/TargetSearcher.h"

#include <utility>

#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/core/ProjectMath.h"
#include "game/world/ObjFactory.h"

namespace {

float distanceTo(const BaseObj& obj, float baseX, float baseY) {
  return ProjectMath::getDistance(baseX, baseY, obj.x, obj.y);
}

}  // namespace

float AttackDist2::get(const BaseObj& target) const { return target.isMovable ? distToMoveble : distToStatic; }

TargetSearcher::TargetSearcher(int32_t alliance, std::unique_ptr<AttackDist> attackDist)
    : alliance(alliance), attackDist(std::move(attackDist)), isSmart(alliance == Alliance::PLAYER) {}

TargetSearcher::TargetSearcher(int32_t alliance, float attackDist)
    : TargetSearcher(alliance, std::make_unique<AttackDistConstant>(attackDist)) {}

TargetSearcher& TargetSearcher::setSmartSearch(bool smart) {
  isSmart = smart;
  return *this;
}

void TargetSearcher::setSkipCyclesOptimisation(int32_t count) {
  skipCyclesMax = count;
  drawPhase();
}

void TargetSearcher::drawPhase() {
  ++randomizeCounter;
  // With a count of 4 and the shared counter rising to 6 the phase is 2: the next cycle makes it 3
  // and returns, the one after reaches 4 and scans.
  if (skipCyclesMax == 0)
    skippedCycles = randomizeCounter;
  else if (skipCyclesMax == -1)
    skippedCycles = 0;
  else
    skippedCycles = randomizeCounter % skipCyclesMax;
}

bool TargetSearcher::isCandidate(const BaseObj& obj) const {
  return Alliance::needAttack(alliance, obj.alliance) && !obj.isDeath && !obj.isInSmoke() &&
         (canSearchFlying || !obj.isFlying);
}

void TargetSearcher::cycle(float baseX, float baseY) {
  if (isSmart)
    cycleSmart(baseX, baseY);
  else
    cycleSimple(baseX, baseY);
}

void TargetSearcher::cycleSimple(float baseX, float baseY) {
  // Strictly nearer, as in the scan below, so a target exactly at the attack distance is released
  // here, unlike in cycleSmart.
  if (target && !target->isDeath && !target->isInSmoke() &&
      distanceTo(*target, baseX, baseY) < attackDist->get(*target))
    return;
  target.reset();

  if (skipCyclesMax > 1) {
    if (++skippedCycles < skipCyclesMax) return;
    skippedCycles = 0;
  }

  // The first match in cache order wins, not the nearest one.
  for (const std::shared_ptr<BaseObj>& candidate : Instance::GET().gameData.nearestInteractable.get()) {
    if (!isCandidate(*candidate) || !(distanceTo(*candidate, baseX, baseY) < attackDist->get(*candidate))) continue;
    target = candidate;
    if (skipCyclesMax > 1) drawPhase();
    return;
  }
}

void TargetSearcher::cycleSmart(float baseX, float baseY) {
  // A target exactly at the attack distance is kept.
  if (target &&
      (target->isDeath || target->isInSmoke() || distanceTo(*target, baseX, baseY) > attackDist->get(*target)))
    target.reset();

  // Scans run on schedule even while a valid target is held.
  if (skipCyclesMax > 1) {
    if (++skippedCycles < skipCyclesMax) return;
    skippedCycles = 0;
  }

  // Starts at the held target's own address, so the comparison after the loop tells whether
  // something better turned up. An empty target rates -1, below both 10 and 11.
  const std::shared_ptr<BaseObj>* best = &target;
  int bestPriority = getPriority(target.get());
  for (const std::shared_ptr<BaseObj>& candidate : Instance::GET().gameData.nearestInteractable.get()) {
    if (!isCandidate(*candidate) || !(distanceTo(*candidate, baseX, baseY) < attackDist->get(*candidate))) continue;
    const int priority = getPriority(candidate.get());
    // Strictly greater: on equal ratings the held target or the earlier candidate stays.
    if (priority > bestPriority) {
      best = &candidate;
      bestPriority = priority;
    }
  }
  if (best == &target) return;
  target = *best;
  if (skipCyclesMax >= 2) drawPhase();
}

int TargetSearcher::getPriority(const BaseObj* baseObj) {
  if (baseObj == nullptr) return -1;
  const std::string& kind = baseObj->type;
  if (kind == ObjFactory::TANK_09 || kind == ObjFactory::TANK_06 || kind == ObjFactory::TANK_14) return 11;
  return 10;
}
