// Edition switches. Tests flip them and call reset(), so both editions run in one process.
#pragma once

struct BuildConfig {
  static inline bool IS_FULL_RELEASE = true;
  static inline bool IS_LEVELS = true;

  static void reset() {
    IS_FULL_RELEASE = true;
    IS_LEVELS = true;
  }
};
