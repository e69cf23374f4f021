// Drives the player's vehicle through a level stage the way a player holding the arrow
// keys would: along a grid path around the obstacles to the nearest live enemy (then to a
// pickup, then to the exit door), writing only the raw "Horizontal"/"Vertical" axes. It
// never fires or damages anything: the vehicle's weapons aim and shoot by themselves.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <queue>
#include <vector>

#include "engine/core/Input.h"
#include "game/objects/BaseObj.h"
#include "game/core/Instance.h"
#include "game/movement/RoughCollisionCheck.h"
#include "game/world/Cell.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

class LevelsLoopPilot {
 public:
  static constexpr float CELL = static_cast<float>(Cell::POINTS_IN_CELL);
  static constexpr int N = Region::CELLS_IN_REGION;

  using Filter = std::function<bool(const BaseObj&)>;

  static bool isLiveEnemy(const BaseObj& o) { return !o.isDeath && ObjFactory::isEnemy(o.type); }
  static bool isResources(const BaseObj& o) { return !o.isDeath && o.type == ObjFactory::RESOURCES; }
  static bool isExit(const BaseObj& o) { return o.type == ObjFactory::LVL_EXIT; }

  static void release() {
    eng::Input::setAxis("Horizontal", 0.0f);
    eng::Input::setAxis("Vertical", 0.0f);
  }

  // The records of the player's region that pass the filter.
  static std::vector<std::shared_ptr<BaseObj>> find(const Filter& filter) {
    std::vector<std::shared_ptr<BaseObj>> out;
    const Player& p = Instance::GET().player;
    auto region = Instance::GET().gameData.getRegionForPosition(p.x, p.y);
    if (!region) return out;
    for (auto& column : region->chunks)
      for (auto& chunk : column)
        for (const auto& obj : chunk.objects())
          if (filter(*obj)) out.push_back(obj);
    return out;
  }

  // One frame of driving to the nearest filtered record (the shortest drive, re-chosen
  // twice a second); the hull stops once within holdDist points and a short, so
  // unobstructed, drive away. False when no such record can be reached.
  bool step(const Filter& filter, float holdDist) {
    ++frame_;
    refreshBlocked();
    if (!target_ || !filter(*target_) || frame_ - pickedAt_ >= 30) pick(filter);
    if (!target_) {
      release();
      return false;
    }
    drive(*target_, holdDist);
    return true;
  }

  const std::shared_ptr<BaseObj>& target() const { return target_; }

 private:
  static constexpr float FAR = std::numeric_limits<float>::max();

  void pick(const Filter& filter) {
    pickedAt_ = frame_;
    target_.reset();
    const Player& p = Instance::GET().player;
    std::vector<float> costs;
    flood(localCell(p.x, p.y), costs);
    float best = FAR;
    for (const auto& obj : find(filter)) {
      const float c = reachCost(costs, localCell(obj->x, obj->y));
      if (c >= best) continue;
      best = c;
      target_ = obj;
    }
  }

  // A tower or the door stands on a blocked point: reached from its free neighbours.
  float reachCost(const std::vector<float>& costs, int cell) const {
    if (!blocked_[cell]) return costs[cell];
    float best = FAR;
    const int x = cell % N;
    const int y = cell / N;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (!isBlocked(x + dx, y + dy)) best = std::min(best, costs[(y + dy) * N + x + dx] + 1.0f);
    return best;
  }

  void drive(const BaseObj& target, float holdDist) {
    const Player& p = Instance::GET().player;
    const int goal = localCell(target.x, target.y);
    if (goal != fieldGoal_ || frame_ - fieldAt_ >= 30) {
      flood(goal, field_);
      fieldGoal_ = goal;
      fieldAt_ = frame_;
    }
    const int at = localCell(p.x, p.y);
    const float dist = std::hypot(target.x - p.x, target.y - p.y);
    if (dist < holdDist && field_[at] <= 5.0f) {
      release();
      stuckSince_ = frame_;
      lastX_ = p.x;
      lastY_ = p.y;
      return;
    }
    if (unstickUntil_ > frame_) {
      steer(unstickDir_);
      return;
    }
    // Stuck against something: back off sideways for a moment.
    if (frame_ - stuckSince_ > 45) {
      const bool moved = std::hypot(p.x - lastX_, p.y - lastY_) > 0.3f * CELL;
      stuckSince_ = frame_;
      lastX_ = p.x;
      lastY_ = p.y;
      if (!moved) {
        unstickDir_ = std::atan2(target.y - p.y, target.x - p.x) + ((++unsticks_ % 2) ? 2.4f : -2.4f);
        unstickUntil_ = frame_ + 25;
        steer(unstickDir_);
        return;
      }
    }
    // Downhill on the drive-cost field: the neighbour nearest to the goal.
    float tx = target.x;
    float ty = target.y;
    if (at != goal) {
      int best = -1;
      float bestCost = field_[at];
      forNeighbours(at, [&](int next, float) {
        if (field_[next] < bestCost) {
          bestCost = field_[next];
          best = next;
        }
      });
      if (best >= 0 && best != goal) {
        tx = worldOf(best % N, originX_);
        ty = worldOf(best / N, originY_);
      }
    }
    steer(std::atan2(ty - p.y, tx - p.x));
  }

  static void steer(float radians) {
    eng::Input::setAxis("Horizontal", std::cos(radians));
    eng::Input::setAxis("Vertical", std::sin(radians));
  }
  static float worldOf(int local, int origin) { return static_cast<float>((origin + local) * Cell::POINTS_IN_CELL); }

  // Local index (y * N + x) of the grid point nearest to the position, clamped to the region.
  int localCell(float x, float y) const {
    const int cx = Cell::getIndexForPosition(x + CELL * 0.5f) - originX_;
    const int cy = Cell::getIndexForPosition(y + CELL * 0.5f) - originY_;
    return std::max(0, std::min(N - 1, cy)) * N + std::max(0, std::min(N - 1, cx));
  }

  // Grid points of the player's region that hold an obstacle, refreshed twice a second
  // (dead towers stop blocking), and the dearer points along them where the hull scrapes.
  void refreshBlocked() {
    const Player& p = Instance::GET().player;
    auto region = Instance::GET().gameData.getRegionForPosition(p.x, p.y);
    if (!region) return;
    const int ox = region->globalIndexX * N;
    const int oy = region->globalIndexY * N;
    if (ox == originX_ && oy == originY_ && blockedAt_ >= 0 && frame_ - blockedAt_ < 30) return;
    originX_ = ox;
    originY_ = oy;
    blockedAt_ = frame_;
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x)
        blocked_[y * N + x] = RoughCollisionCheck::hasCollisionSimple(worldOf(x, ox), worldOf(y, oy));
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) near = near || isBlocked(x + dx, y + dy);
        scrape_[y * N + x] = near ? 1.5f : 0.0f;
      }
  }

  bool isBlocked(int x, int y) const { return x < 0 || y < 0 || x >= N || y >= N || blocked_[y * N + x]; }

  // Straight and diagonal steps to free points, no corner cutting.
  template <class Visit>
  void forNeighbours(int at, Visit visit) const {
    const int x = at % N;
    const int y = at / N;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((!dx && !dy) || isBlocked(x + dx, y + dy)) continue;
        if (dx && dy && (isBlocked(x + dx, y) || isBlocked(x, y + dy))) continue;
        const int next = (y + dy) * N + x + dx;
        visit(next, (dx && dy ? 1.414f : 1.0f) + scrape_[next]);
      }
  }

  // Drive cost between `from` and every grid point (steps are symmetric). A blocked
  // `from` (a tower, the door) is left but never entered.
  void flood(int from, std::vector<float>& cost) const {
    cost.assign(N * N, FAR);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[from] = 0.0f;
    open.push({0.0f, from});
    while (!open.empty()) {
      const auto [c, at] = open.top();
      open.pop();
      if (c > cost[at]) continue;
      forNeighbours(at, [&](int next, float stepCost) {
        if (c + stepCost < cost[next]) {
          cost[next] = c + stepCost;
          open.push({cost[next], next});
        }
      });
    }
  }

  std::shared_ptr<BaseObj> target_;
  long pickedAt_ = 0;
  std::vector<float> field_;
  int fieldGoal_ = -1;
  long fieldAt_ = 0;
  std::array<float, N * N> scrape_{};
  std::array<bool, N * N> blocked_{};
  int originX_ = 0;
  int originY_ = 0;
  long frame_ = 0;
  long blockedAt_ = -1;
  long stuckSince_ = 0;
  long unstickUntil_ = 0;
  int unsticks_ = 0;
  float unstickDir_ = 0.0f;
  float lastX_ = 0.0f;
  float lastY_ = 0.0f;
};
