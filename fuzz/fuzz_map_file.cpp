// Arbitrary bytes as an explored-map file: a mask comes out only for a 50 x 50 image, and
// whatever comes out saves to bytes that read back to the same mask.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/map/OpenedMapController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::setSink([](eng::Log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto region = OpenedMapController::decode(11, 12, bytes);
  if (!region) return 0;
  if (region->pixels.width != 50 || region->pixels.height != 50 || region->pixels.pixels.size() != 2500) std::abort();
  const std::vector<uint8_t> png = OpenedMapController::encode(*region);
  if (png.empty()) std::abort();
  auto again = OpenedMapController::decode(11, 12, std::string(png.begin(), png.end()));
  if (!again || again->pixels.pixels != region->pixels.pixels) std::abort();
  return 0;
}
