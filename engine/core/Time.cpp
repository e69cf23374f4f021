/*
 * Keeps one clock record in a function-local static, which the static accessors read and write.
 * beginFrame takes the real frame length, derives the clamped and scaled one, and banks it in an
 * accumulator. takeFixedSteps then converts the bank into whole steps, so it has to run after
 * beginFrame. Around a fixed step, beginFixedStep and endFixedStep switch what deltaTime and time
 * report.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

struct State {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float time = 0.0f;
  float unscaledTime = 0.0f;
  float fixedTime = 0.0f;
  int frameCount = 0;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double accumulator = 0.0;
  bool inFixedStep = false;
};

State& s() {
  static State state;
  return state;
}

// Steps owed in one frame are capped so a long stall cannot spiral.
constexpr int kMaxStepsPerFrame = 32;

}  // namespace

float Time::deltaTime() { return s().inFixedStep ? s().fixedDeltaTime : s().deltaTime; }
float Time::unscaledDeltaTime() { return s().unscaledDeltaTime; }
float Time::time() { return s().inFixedStep ? s().fixedTime : s().time; }
float Time::unscaledTime() { return s().unscaledTime; }
float Time::fixedTime() { return s().fixedTime; }
int Time::frameCount() { return s().frameCount; }
float Time::timeScale() { return s().timeScale; }
// NaN or infinity falls back to 1, because a bad scale would stay in the accumulated times for
// good.
void Time::setTimeScale(float scale) { s().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f; }
float Time::fixedDeltaTime() { return s().fixedDeltaTime; }
void Time::setFixedDeltaTime(float step) { s().fixedDeltaTime = std::isfinite(step) ? std::max(0.0f, step) : 0.0f; }
float Time::maximumDeltaTime() { return s().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float seconds) { s().maximumDeltaTime = std::max(0.0f, seconds); }
bool Time::inFixedStep() { return s().inFixedStep; }
void Time::beginFixedStep() {
  s().fixedTime += s().fixedDeltaTime;
  s().inFixedStep = true;
}
void Time::endFixedStep() { s().inFixedStep = false; }

void Time::beginFrame(float realDeltaSeconds) {
  State& st = s();
  float real = std::isfinite(realDeltaSeconds) ? std::max(0.0f, realDeltaSeconds) : 0.0f;
  st.unscaledDeltaTime = real;
  st.unscaledTime += real;
  // The clamp comes before the scale: a 0.5 s frame at scale 2 gives 1/3 * 2, about 0.67 s.
  st.deltaTime = std::min(real, st.maximumDeltaTime) * st.timeScale;
  st.time += st.deltaTime;
  ++st.frameCount;
  st.accumulator += st.deltaTime;
}

int Time::takeFixedSteps() {
  State& st = s();
  if (st.fixedDeltaTime <= 0.0f || st.timeScale <= 0.0f) return 0;
  int steps = 0;
  // Tolerance keeps 0.02 s frames from dropping a step to rounding.
  while (st.accumulator + 1e-6 >= st.fixedDeltaTime && steps < kMaxStepsPerFrame) {
    // A 0.05 s bank with 0.02 s steps yields 2 steps and carries 0.01 s into the next frame.
    st.accumulator -= st.fixedDeltaTime;
    ++steps;
  }
  // Reaching the cap drops the remaining backlog.
  if (steps == kMaxStepsPerFrame) st.accumulator = 0.0;
  return steps;
}

void Time::reset() { s() = State{}; }

}  // namespace eng
