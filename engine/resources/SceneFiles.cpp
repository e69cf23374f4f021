/*
 * Reads a scene file, parses it into nodes and builds them in the given scene. Parsing finishes
 * before the first object is created, so a fault leaves the scene as it was.
 */
#include "engine/resources/SceneFiles.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateJson.h"

namespace eng {

bool loadSceneFile(Scene& scene, const std::string& name) {
  std::string fault;
  std::vector<TemplateNode> objects;
  std::optional<std::string> file = Resources::filePath("scenes/" + name, ".json");
  if (!file) return false;  // logged by filePath
  std::optional<std::string> text = Files::readFile(*file);
  if (!text) {
    fault = "file not found: " + *file;
  } else {
    auto resolve = [](const std::string& path, std::string& why) {
      auto loaded = Resources::loadTemplate(path);
      if (!loaded) why = "template \"" + path + "\" did not load";
      return loaded;
    };
    // The check below goes by fault alone, and this prefix makes it non-empty for any failed
    // parse.
    if (!templates::parseScene(*text, name, resolve, objects, fault)) fault = *file + ": " + fault;
  }
  if (!fault.empty()) {
    Log::error("Scene \"" + name + "\" not built: " + fault);
    return false;
  }
  // Lives until the function returns, so the batches opened by buildNode nest inside it.
  Scene::AwakeBatch batch(scene);
  for (const TemplateNode& node : objects) buildNode(node, scene, nullptr);
  return true;
}

void installSceneLoader() { SceneManager::setLoader(loadSceneFile); }

}  // namespace eng
