// Arbitrary bytes split into two PNGs, decoded and built as a region of every scene kind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Log.h"
#include "engine/resources/Image.h"
#include "game/core/GameRandom.h"
#include "game/world/RegionsLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    eng::Log::setSink([](eng::Log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size < 2) return 0;
  // The first two bytes say where the object image ends and pick the scene and level.
  const size_t split = std::min<size_t>(size - 2, (static_cast<size_t>(data[0]) << 8 | data[1]));
  std::span<const uint8_t> rest(data + 2, size - 2);
  std::optional<eng::Image> obj = eng::decodePng(rest.first(split));
  std::optional<eng::Image> ground = eng::decodePng(rest.subspan(split));
  auto pixelsObj = RegionsLoader::textureToPixels(obj ? &*obj : nullptr);
  auto pixelsGround = RegionsLoader::textureToPixels(ground ? &*ground : nullptr);
  static constexpr const char* kScenes[] = {"GameScene", "MenuScene", "Levels_MenuScene", "Levels_GameScene"};
  const char* scene = kScenes[data[0] % 4];
  GameRandom rnd(data[1]), decor(data[0]);
  RegionBuildPlayer player;
  player.lvlGroundCombination = data[1] % 14;
  LvlInfo info{1 + data[1] % 60, 1 + data[0] % 5, 5};
  RegionsLoader::build(scene, pixelsObj, pixelsGround, 3, 3, info, player, rnd, &decor);
  return 0;
}
