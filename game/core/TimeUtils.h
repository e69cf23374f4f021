// Wall-clock milliseconds since 1970-01-01 UTC, for death and respawn times.
#pragma once

#include <cstdint>

class TimeUtils {
 public:
  static int64_t getMillis();
};
