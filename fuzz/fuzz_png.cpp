// Arbitrary bytes into the PNG decoder; whatever decodes must encode and decode again.
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/resources/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::setSink([](eng::Log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;

  std::optional<eng::Image> image = eng::decodePng({data, size});
  if (!image) return 0;
  std::vector<uint8_t> png = eng::encodePng(*image);
  if (png.empty()) std::abort();
  std::optional<eng::Image> again = eng::decodePng(png);
  if (!again || again->pixels32() != image->pixels32()) std::abort();
  return 0;
}
