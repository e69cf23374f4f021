/*
 * Both pickers return a copy of an entry and check for an empty list first, which also keeps the
 * modulo from dividing by zero.
 */
#include "game/core/StringPickers.h"

#include "game/core/GameRandom.h"

std::string RandomGet::get() {
  if (list.empty()) return {};
  return list[static_cast<size_t>(rnd.range(0, static_cast<int>(list.size())))];
}

std::string SequentialGet::get() {
  if (list.empty()) return {};
  // Starting from -1, a list of three gives indexes 0, 1, 2, then 0 again.
  counter = (counter + 1) % static_cast<int>(list.size());
  return list[static_cast<size_t>(counter)];
}
