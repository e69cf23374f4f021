// What the command line tells the game beyond the engine's own settings: the random
// seed and the development switches. Set once by the program before the first scene.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace eng::LaunchOptions {

// --seed: the game seeds its shared random generator from it; nothing means "from the clock".
std::optional<uint32_t> seed();
void setSeed(std::optional<uint32_t> seed);

// --debug: switch names ("god", "ghost", "nowar", "fps") the game's settings read at start.
bool debugSwitch(std::string_view name);
const std::set<std::string, std::less<>>& debugSwitches();
void setDebugSwitches(std::set<std::string, std::less<>> switches);

void reset();

}  // namespace eng::LaunchOptions
