/*
 * Creates the process-wide instance on the first GET and keeps it until a reset.
 */
#include "game/core/Instance.h"

#include <optional>

#include "engine/platform/LaunchOptions.h"
#include "game/core/Settings.h"
#include "game/services/AdsSimulation.h"
#include "game/ui/texts/Texts.h"
#include "game/ui/texts/TextsManager.h"

namespace {

// Lives outside the instance, so a seed set once survives resetForTests.
std::optional<uint32_t>& seedSetting() {
  static std::optional<uint32_t> seed;
  return seed;
}

}  // namespace

Instance::Instance() = default;
Instance::Instance(uint32_t seed) : random(seed) {}

std::unique_ptr<Instance>& Instance::slot() {
  static std::unique_ptr<Instance> instance;
  return instance;
}

Instance& Instance::GET() {
  auto& s = slot();
  if (!s) {
    // A seed from setSeed wins over the launch option. Presence is tested, not value, so 0 counts
    // as a seed.
    std::optional<uint32_t> seed = seedSetting() ? seedSetting() : eng::LaunchOptions::seed();
    s.reset(seed ? new Instance(*seed) : new Instance());
  }
  return *s;
}

void Instance::resetForTests() { slot().reset(); }

void Instance::setSeed(uint32_t seed) { seedSetting() = seed; }

// Texts are chosen here, at the first scene start, before any scene object reads one.
void Instance::init() {
  Settings::initIfNot();
  TextsManager::init();
  // Must follow TextsManager::init, which chooses the text read here.
  AdsSimulation::videoTitle = Texts::advertisement;
}
