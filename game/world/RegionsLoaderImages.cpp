// Region images through the engine's resource loader.
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "game/world/RegionsLoader.h"

namespace {

// A scene without images and a file that fails to load end the same way, as a null result, so
// callers need a single test.
std::shared_ptr<RegionPixels> loadSync(const std::optional<std::string>& path) {
  if (!path) return nullptr;
  std::shared_ptr<const eng::Image> image = eng::Resources::loadImage(*path);
  // The local shared pointer keeps the image alive while textureToPixels() works on the raw
  // pointer.
  return RegionsLoader::textureToPixels(image.get());
}

// Hands back a null request when there is no path, so test the pointer before polling it.
RegionImageRequest loadAsync(const std::optional<std::string>& path) {
  if (!path) return nullptr;
  return eng::Resources::loadImageAsync(*path);
}

}  // namespace

std::shared_ptr<RegionPixels> RegionsLoader::loadSyncObj(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                                         int patternNum) {
  return loadSync(getFilePathObj(scene, regionGlobalX, regionGlobalY, patternNum));
}

std::shared_ptr<RegionPixels> RegionsLoader::loadSyncGround(std::string_view scene, int regionGlobalX,
                                                            int regionGlobalY, int patternNum) {
  return loadSync(getFilePathGround(scene, regionGlobalX, regionGlobalY, patternNum));
}

RegionImageRequest RegionsLoader::loadAsyncObj(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                               int patternNum) {
  return loadAsync(getFilePathObj(scene, regionGlobalX, regionGlobalY, patternNum));
}

RegionImageRequest RegionsLoader::loadAsyncGround(std::string_view scene, int regionGlobalX, int regionGlobalY,
                                                  int patternNum) {
  return loadAsync(getFilePathGround(scene, regionGlobalX, regionGlobalY, patternNum));
}

std::shared_ptr<RegionPixels> RegionsLoader::textureToPixels(const eng::Image* tex) {
  // The null test has to come first, since empty() is called through the same pointer. This is
  // also where a failed load from loadSync() turns into a null result.
  if (!tex || tex->empty()) return nullptr;
  // Width and height travel with the pixels, because the flat array alone does not tell where a
  // row ends.
  return std::make_shared<RegionPixels>(tex->getPixels(), tex->width(), tex->height());
}
