// Keeps or replaces the current target of one weapon or chasing enemy: a hostile,
// living record outside smoke within attack distance, taken from the nearest cache
// only. Scans may be spread over cycles with a phase that differs between searchers.
#pragma once

#include <cstdint>
#include <memory>

class BaseObj;

// The attack distance in world points, possibly depending on the candidate.
class AttackDist {
 public:
  virtual ~AttackDist() = default;
  virtual float get(const BaseObj& target) const = 0;
};

class AttackDistConstant : public AttackDist {
 public:
  explicit AttackDistConstant(float dist) : dist(dist) {}
  float get(const BaseObj&) const override { return dist; }

  float dist;
};

// Moving targets and static ones are reached at different distances.
class AttackDist2 : public AttackDist {
 public:
  AttackDist2(float distToMoveble, float distToStatic) : distToMoveble(distToMoveble), distToStatic(distToStatic) {}
  float get(const BaseObj& target) const override;

  float distToMoveble;
  float distToStatic;
};

class TargetSearcher {
 public:
  // Bumped by every phase draw of every searcher, so consecutive searchers differ.
  static inline int32_t randomizeCounter = 0;
  static void resetForTests() { randomizeCounter = 0; }

  TargetSearcher(int32_t alliance, std::unique_ptr<AttackDist> attackDist);
  TargetSearcher(int32_t alliance, float attackDist);

  TargetSearcher& setSmartSearch(bool isSmart);
  // Scan once in count cycles (0 or 1: every cycle); draws this searcher's phase.
  void setSkipCyclesOptimisation(int32_t count);
  const std::shared_ptr<BaseObj>& getTarget() const { return target; }

  // Once per owner cycle, with the owner's position.
  void cycle(float baseX, float baseY);
  void cycleSimple(float baseX, float baseY);
  // Keeps scanning while holding a target and switches to a higher priority.
  void cycleSmart(float baseX, float baseY);
  // -1 for no record.
  static int getPriority(const BaseObj* baseObj);

  bool canSearchFlying = true;
  int32_t alliance;
  std::unique_ptr<AttackDist> attackDist;
  std::shared_ptr<BaseObj> target;
  int32_t skipCyclesMax = 0;
  int32_t skippedCycles = 0;
  bool isSmart;

 private:
  void drawPhase();
  bool isCandidate(const BaseObj& obj) const;
};
