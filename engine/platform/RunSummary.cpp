/*
 * Turns a run's figures into one line of JSON by joining strings, with small formatters for each
 * kind of value and orNull() choosing between a formatter and null. The game's hook lives in a
 * static behind setHook() and hook(); toJson() does not call it, so it has to run beforehand to
 * contribute.
 */
#include "engine/platform/RunSummary.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

// Empty until setHook() is called, and calling an empty std::function throws, so test it first.
RunSummary::Hook& storedHook() {
  static RunSummary::Hook hook;
  return hook;
}

// Shortest text that reads back as the same float; JSON has no NaN or infinity.
std::string number(float v) {
  if (!std::isfinite(v)) return "null";
  std::array<char, 32> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
  return std::string(buf.data(), end);
}

std::string text(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      std::array<char, 8> esc{};
      std::snprintf(esc.data(), esc.size(), "\\u%04x", c);
      out += esc.data();
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

template <class T, class F>
std::string orNull(const std::optional<T>& v, F format) {
  return v ? format(*v) : "null";
}

std::string integer(int v) { return std::to_string(v); }

std::string player(const RunSummary::Player& p) {
  return "{\"x\":" + number(p.x) + ",\"y\":" + number(p.y) + ",\"angle\":" + number(p.angle) +
         ",\"hp\":" + number(p.hp) + ",\"hpMax\":" + number(p.hpMax) + ",\"shield\":" + number(p.shield) +
         ",\"shieldMax\":" + number(p.shieldMax) + "}";
}

}  // namespace

std::string RunSummary::toJson() const {
  // Inside this method plain player is the member, so the formatter needs eng::.
  return "{\"scene\":" + orNull(scene, text) + ",\"frames\":" + integer(frames) +
         ",\"player\":" + orNull(this->player, eng::player) + ",\"resources\":" + orNull(resources, integer) +
         ",\"technology\":" + orNull(technology, integer) + ",\"level\":" + orNull(level, integer) +
         ",\"exp\":" + orNull(exp, number) + ",\"enemiesRemaining\":" + orNull(enemiesRemaining, integer) +
         ",\"liveObjects\":" + orNull(liveObjects, integer) + ",\"activeChunks\":" + orNull(activeChunks, integer) +
         "}";
}

void RunSummary::setHook(Hook hook) { storedHook() = std::move(hook); }
const RunSummary::Hook& RunSummary::hook() { return storedHook(); }

}  // namespace eng
