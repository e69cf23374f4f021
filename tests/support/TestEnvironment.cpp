// Every test process runs without a display or a sound card unless told otherwise.
#include <stdlib.h>

namespace {

const bool kHeadlessDefaults = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
