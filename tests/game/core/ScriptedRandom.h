// A generator whose integer draws come from a script, for tests that pin down which
// draw decides what. Past the script it keeps answering `fallback`.
#pragma once

#include <algorithm>
#include <deque>

#include "game/core/GameRandom.h"

class ScriptedRandom : public GameRandom {
 public:
  explicit ScriptedRandom(int fallback = 0, std::initializer_list<int> script = {})
      : GameRandom(ScriptedDraws{}), script(script), fallback(fallback) {}

  int scriptedRange(int min, int max) override {
    ++draws;
    int v = fallback;
    if (!script.empty()) {
      v = script.front();
      script.pop_front();
    }
    return max <= min ? min : std::clamp(v, min, max - 1);
  }

  void push(int v) { script.push_back(v); }

  std::deque<int> script;
  int fallback;
  int draws = 0;
};
