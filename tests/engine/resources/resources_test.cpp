// Loading by resource path: the assets folder, async requests, images and sounds.
#include <stdlib.h>

#include "engine/resources/Image.h"
#include "engine/resources/Template.h"
#include "resources_fixture.h"

namespace {

using restest::pollUntilDone;

class ResourcesTest : public restest::ResourcesFixture {
 protected:
  // Encodes a real PNG below the scratch folder, creating its parent folders first, since the base
  // class's write only takes text.
  void writePng(const std::string& relative, const eng::Image& image) {
    std::string path = assets() + "/" + relative;
    ASSERT_TRUE(eng::Files::makeDirs(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(eng::savePngFile(path, image));
  }
};

TEST_F(ResourcesTest, AssetsFolderComesFromSetterThenEnvironmentThenBuild) {
  EXPECT_EQ(eng::Resources::assetsDir(), assets());
  // The path is the folder, a slash, the resource path and the extension; the "-01" in the name
  // passes through unchanged.
  EXPECT_EQ(eng::Resources::filePath("prefabs/tank-01", ".json"), assets() + "/prefabs/tank-01.json");

  const char* saved = getenv("GT_ASSETS_DIR");
  // Copied at once, because the setenv and unsetenv calls below may invalidate the pointer from
  // getenv.
  std::string restore = saved ? saved : "";
  eng::Resources::setAssetsDir("");
  setenv("GT_ASSETS_DIR", "/from/env", 1);
  EXPECT_EQ(eng::Resources::assetsDir(), "/from/env");
  unsetenv("GT_ASSETS_DIR");
  EXPECT_TRUE(eng::Resources::assetsDir().ends_with("/assets")) << eng::Resources::assetsDir();  // the build's own
  // Puts the variable back for later tests in this process; if it was not set before, it stays
  // unset.
  if (saved) setenv("GT_ASSETS_DIR", restore.c_str(), 1);
}

// Both folders hold the same resource path with different names inside, so a template kept from
// the first folder would show up as "old".
TEST_F(ResourcesTest, ChangingTheAssetsFolderDropsWhatCameFromTheOldOne) {
  write("prefabs/x.json", R"({"name": "old"})");
  ASSERT_EQ(eng::Resources::loadTemplate("prefabs/x")->root.name, "old");
  // Lies inside the scratch folder, so TearDown removes it along with the rest.
  std::string other = assets() + "/other";
  eng::Files::makeDirs(other + "/prefabs");
  eng::Files::writeFile(other + "/prefabs/x.json", R"({"name": "new"})");
  eng::Resources::setAssetsDir(other);
  // Checked for null before the next line dereferences the result of the same load.
  ASSERT_NE(eng::Resources::loadTemplate("prefabs/x"), nullptr);
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/x")->root.name, "new");
  eng::Resources::setAssetsDir(assets());
}

TEST_F(ResourcesTest, AsyncTemplateLoadsFinishAndShareTheCache) {
  write("prefabs/turret.json", R"({"name": "turret"})");
  write("prefabs/tank.json", R"({"children": [{"template": "prefabs/turret"}]})");
  auto request = eng::Resources::loadTemplateAsync("prefabs/tank");
  auto missing = eng::Resources::loadTemplateAsync("prefabs/none");
  // Waiting for both requests also makes the log reads below sound: the sink appends to a plain
  // vector, which must not be read while a load runs.
  ASSERT_TRUE(pollUntilDone(*request));
  ASSERT_TRUE(pollUntilDone(*missing));
  ASSERT_NE(request->result(), nullptr);
  // Compares pointers, not contents: the plain load must hand back the very object the request
  // produced.
  EXPECT_EQ(request->result(), eng::Resources::loadTemplate("prefabs/tank"));
  EXPECT_EQ(missing->result(), nullptr);
  EXPECT_EQ(linesContaining("\"prefabs/none\" not loaded: file not found"), 1u);

  // Known paths, hits and misses alike, finish at once.
  EXPECT_TRUE(eng::Resources::loadTemplateAsync("prefabs/tank")->isDone());
  EXPECT_TRUE(eng::Resources::loadTemplateAsync("prefabs/none")->isDone());
  // Still the one line from the first miss; asking again for "prefabs/none" adds nothing.
  EXPECT_EQ(lines().size(), 1u);

  // The main thread builds from the finished request.
  EXPECT_EQ(eng::instantiate(request->result(), scene())->name, "tank(Clone)");
}

// Walks one path through miss, repeated miss and hit. The file appears only after the miss is
// stored, so a plain load goes on returning null until a retrying load finds the file and replaces
// the entry.
TEST_F(ResourcesTest, AMissIsRememberedUnlessTheCallerAsksToRetry) {
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/late"), nullptr);
  EXPECT_EQ(eng::Resources::loadTemplateRetryingMiss("prefabs/late"), nullptr);
  EXPECT_EQ(linesContaining("\"prefabs/late\" not loaded"), 1u) << "a repeated miss logs once";

  write("prefabs/late.json", R"({"name": "late"})");
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/late"), nullptr) << "the plain load keeps the miss";
  auto loaded = eng::Resources::loadTemplateRetryingMiss("prefabs/late");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->root.name, "late");
  EXPECT_EQ(eng::Resources::loadTemplate("prefabs/late"), loaded) << "the hit replaces the remembered miss";
  // Counts the whole test: the first miss logged once, and neither the retries nor the hit added a
  // line.
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(ResourcesTest, ImagesLoadSyncAndAsyncOnceEach) {
  eng::Image image(3, 2, eng::Color32{0, 255, 0, 255});
  // One red pixel in the last column and row of a green 3x2 image. If loading flipped the rows, it
  // would turn up at (2, 0) and the check at (2, 1) would fail.
  image.setPixel(2, 1, eng::Color32{255, 0, 0, 255});
  writePng("regions/0_1.png", image);

  auto sync = eng::Resources::loadImage("regions/0_1");
  ASSERT_NE(sync, nullptr);
  EXPECT_EQ(sync->width(), 3);
  EXPECT_EQ(sync->getPixel32(2, 1), (eng::Color32{255, 0, 0, 255}));
  // The second load returns the same object, so the file is decoded once.
  EXPECT_EQ(eng::Resources::loadImage("regions/0_1"), sync);

  // A path not loaded before, so the async request can't be answered from the sync load above.
  writePng("regions/0_2.png", image);
  auto request = eng::Resources::loadImageAsync("regions/0_2");
  ASSERT_TRUE(pollUntilDone(*request));
  ASSERT_NE(request->result(), nullptr);
  EXPECT_EQ(request->result(), eng::Resources::loadImage("regions/0_2"));
  EXPECT_TRUE(lines().empty());
}

// Each path is loaded twice, first directly and then through a request, yet may log only once. The
// second load must therefore find the remembered failure, for an undecodable file and a rejected
// path as well as for a missing one.
TEST_F(ResourcesTest, ImageFaultsLogOneLineEach) {
  write("regions/broken.png", "not a png at all");
  const std::pair<const char*, std::string> cases[] = {
      {"regions/none", "file not found: " + assets() + "/regions/none.png"},
      {"regions/broken", assets() + "/regions/broken.png"},
      {"../regions/x", "inside the assets folder"},
  };
  for (const auto& [path, expect] : cases) {
    SCOPED_TRACE(path);
    // Empties the log for each case, so the count of one below covers this path alone.
    clearLog();
    EXPECT_EQ(eng::Resources::loadImage(path), nullptr);
    auto request = eng::Resources::loadImageAsync(path);
    ASSERT_TRUE(pollUntilDone(*request));
    EXPECT_EQ(request->result(), nullptr);
    // Must stop the test on failure, since the next line reads lines()[0].
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find(expect), std::string::npos) << lines()[0];
  }
}

// With only a.ogg present the ogg is found; with both b.wav and b.ogg the wav wins. Only the path
// is looked up, so the files need no real sound data.
TEST_F(ResourcesTest, SoundsPreferWavThenOgg) {
  write("sounds/a.ogg", "ogg");
  write("sounds/b.wav", "wav");
  write("sounds/b.ogg", "ogg");
  EXPECT_EQ(eng::Resources::soundFile("sounds/a"), assets() + "/sounds/a.ogg");
  EXPECT_EQ(eng::Resources::soundFile("sounds/b"), assets() + "/sounds/b.wav");
  EXPECT_EQ(eng::Resources::soundFile("sounds/none"), std::nullopt);
  EXPECT_EQ(eng::Resources::soundFile("sounds/none"), std::nullopt);
  EXPECT_EQ(eng::Resources::soundFile("sounds/../../a"), std::nullopt);
  // One line for "sounds/none", although it was asked for twice, and one for the path with ".."
  // segments.
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_EQ(linesContaining("\"sounds/none\""), 1u);
}

}  // namespace
