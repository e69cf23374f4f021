/*
 * Holds the seed and the switch set in one function-local static that the accessors reach through
 * s(); there is no lock, so a setter must not run while another thread reads.
 */
#include "engine/platform/LaunchOptions.h"

namespace eng::LaunchOptions {
namespace {

struct State {
  std::optional<uint32_t> seed;
  std::set<std::string, std::less<>> debug;
};

State& s() {
  static State state;
  return state;
}

}  // namespace

std::optional<uint32_t> seed() { return s().seed; }
void setSeed(std::optional<uint32_t> seed) { s().seed = seed; }

bool debugSwitch(std::string_view name) { return s().debug.count(name) != 0; }
const std::set<std::string, std::less<>>& debugSwitches() { return s().debug; }
void setDebugSwitches(std::set<std::string, std::less<>> switches) { s().debug = std::move(switches); }

void reset() { s() = State{}; }

}  // namespace eng::LaunchOptions
