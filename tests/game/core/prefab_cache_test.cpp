// The lazily loaded template of effects and sounds: loaded once, and a template that is
// missing now is looked for again on the next call.
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/resources/resources_fixture.h"
#include "game/core/PrefabCache.h"

namespace {

class PrefabCacheTest : public restest::ResourcesFixture {};

TEST_F(PrefabCacheTest, LoadsOnceAndTriesAMissingTemplateAgain) {
  PrefabCache cache("prefabs/fx/flash");
  EXPECT_EQ(cache.get(), nullptr);
  EXPECT_EQ(cache.prefab, nullptr);
  EXPECT_EQ(cache.get(), nullptr);

  write("prefabs/fx/flash.json", R"({"name": "flash"})");
  auto loaded = cache.get();
  ASSERT_NE(loaded, nullptr) << "the next call tries again";
  EXPECT_EQ(loaded->root.name, "flash");
  EXPECT_EQ(cache.prefab, loaded);

  write("prefabs/fx/flash.json", R"({"name": "changed"})");
  EXPECT_EQ(cache.get(), loaded) << "a loaded template is kept";
}

}  // namespace
