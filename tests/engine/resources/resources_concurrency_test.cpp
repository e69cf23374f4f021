// Many loads of the same paths at once, from workers and the main thread: one parse
// result per path, one log line per faulty path.
#include <map>

#include "engine/resources/Template.h"
#include "resources_fixture.h"

namespace {

using restest::pollUntilDone;

class ResourcesConcurrencyTest : public restest::ResourcesFixture {};

TEST_F(ResourcesConcurrencyTest, RacingLoadsAgreeAndLogEachFaultOnce) {
  write("prefabs/turret.json", R"({"components": [{"type": "Marker"}, {"type": "Unregistered"}]})");
  write("prefabs/tank.json", R"({"children": [{"template": "prefabs/turret"}, {"template": "prefabs/turret"}]})");
  write("prefabs/broken.json", R"({"children": [{"template": "prefabs/tank"}, {"template": "prefabs/gone"}]})");
  write("prefabs/a.json", R"({"children": [{"template": "prefabs/b"}]})");
  write("prefabs/b.json", R"({"children": [{"template": "prefabs/a"}]})");
  const std::vector<std::string> paths = {"prefabs/tank", "prefabs/turret", "prefabs/broken",
                                          "prefabs/a",    "prefabs/b",      "prefabs/gone"};

  for (int round = 0; round < 20; ++round) {
    eng::Resources::clearCache();
    std::vector<std::pair<std::string, std::shared_ptr<eng::ResourceRequest<eng::Template>>>> requests;
    for (int copy = 0; copy < 4; ++copy)
      for (const std::string& p : paths) requests.emplace_back(p, eng::Resources::loadTemplateAsync(p));
    auto onMain = eng::Resources::loadTemplate("prefabs/tank");

    std::map<std::string, std::shared_ptr<const eng::Template>> seen;
    for (auto& [path, request] : requests) {
      ASSERT_TRUE(pollUntilDone(*request));
      auto [it, first] = seen.emplace(path, request->result());
      EXPECT_EQ(it->second, request->result()) << path;
    }
    EXPECT_EQ(seen["prefabs/tank"], onMain);
    ASSERT_NE(onMain, nullptr);
    EXPECT_EQ(seen["prefabs/broken"], nullptr);
    EXPECT_EQ(seen["prefabs/a"], nullptr);
    EXPECT_EQ(seen["prefabs/b"], nullptr);
  }
  // Faulty paths: gone, broken, a, b; and the unregistered type. Once each per round.
  EXPECT_EQ(lines().size(), 20u * 5u);
  EXPECT_EQ(linesContaining("\"Unregistered\""), 20u);
}

}  // namespace
