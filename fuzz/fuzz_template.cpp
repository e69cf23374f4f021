// Arbitrary bytes as template text: parsing, validation, every Props read, and building
// the tree into a scratch scene must neither crash nor leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace {

// Reads every kind of setting, nested objects included, as a component factory would.
void readAll(const eng::Props& p, int depth) {
  (void)p.has("k");
  (void)p.getBool("b", false);
  (void)p.getInt("i", 0);
  (void)p.getFloat("f", 0.0f);
  (void)p.getString("s", "");
  (void)p.getVec2("v", {});
  (void)p.getColor("c", {});
  (void)p.getPoints("p");
  (void)p.getFloats("fs");
  (void)p.getStrings("ss");
  if (depth >= 8) return;
  readAll(*p.child("o"), depth + 1);
  for (const auto& item : p.children("l")) readAll(*item, depth + 1);
}

class Probe : public eng::Component {
 public:
  void awake() override { (void)gameObject().findChild("a/b"); }
};

bool setUp() {
  eng::Log::setSink([](eng::Log::Level, std::string_view) {});
  eng::ComponentRegistry::add("Probe", [](const eng::Props& p) -> std::unique_ptr<eng::Component> {
    readAll(p, 0);
    return std::make_unique<Probe>();
  });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = setUp();
  (void)ready;
  // Each input stands alone: no template or miss cached by an earlier one.
  eng::Resources::clearCache();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = eng::parseTemplate(text, "fuzz/input");
  if (!parsed) return 0;
  eng::Scene scene("fuzz");
  eng::GameObject* root = eng::instantiate(parsed, scene);
  eng::instantiate(parsed, scene, {1, 2}, 30, &root->transform());
  scene.runStarts();
  scene.runUpdate();
  return 0;
}
