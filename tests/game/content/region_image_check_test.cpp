/*
 * Pins down how RegionImageCheck judges region images, from one file name up to a whole folder.
 * The early tests ask about roles and codes directly, the middle ones run checkImage on images in
 * memory, and the last ones write PNG files to a temporary folder and run checkDir over it. The
 * role ties these together: it comes from the path and decides which codes and which alpha a pixel
 * may have. Problems are compared as text, so the wording and the order of the messages are part
 * of what is tested.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/resources/ColorText.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionImageCheck.h"
#include "support/TempDir.h"

namespace {

// An empty code gives a fully transparent image, which has no pixel to complain about. Any other
// code must be valid hex, because the parse result is dereferenced without a test.
eng::Image filled(std::string_view code, int w = 50, int h = 50) {
  return eng::Image(w, h, code.empty() ? eng::Color32{} : *eng::parseHex(code));
}

std::vector<std::string> strings(const std::vector<RegionImageProblem>& problems) {
  std::vector<std::string> out;
  for (const auto& p : problems) out.push_back(p.toString());
  return out;
}

}  // namespace

TEST(RegionImageCheck, RoleFollowsTheNamesTheGameAsksFor) {
  using R = RegionImageRole;
  struct Case {
    const char* path;
    // nullopt means the name fits no role.
    std::optional<R> role;
  };
  // The folder counts as well as the name: 10_11.png is a quest image under q, while g10_11.png
  // there has no role. Outside q, a leading g means ground, and what remains must be one number or
  // two joined by an underscore, so grass.png and 3_5_1.png both fail.
  const Case cases[] = {
      {"3_5.png", R::OBJECT},
      {"g3_5.png", R::GROUND},
      {"menu/0_1.png", R::OBJECT},
      {"levels_menu/g3_3.png", R::GROUND},
      {"levels_game/patterns/12.png", R::OBJECT},
      {"levels_game/patterns/g12.png", R::GROUND},
      {"q/10_11.png", R::QUEST},
      {"q/g10_11.png", std::nullopt},
      {"3-5.png", std::nullopt},
      {"3_.png", std::nullopt},
      {"_5.png", std::nullopt},
      {"g.png", std::nullopt},
      {"gx1.png", std::nullopt},
      {"grass.png", std::nullopt},
      {"3_5_1.png", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RegionImageCheck::roleForPath(c.path), c.role) << c.path;
}

TEST(RegionImageCheck, KnowsThePaintableCatalogueOnly) {
  for (std::string_view code : {ObjFactory::STONE, ObjFactory::WATER_2x2, ObjFactory::LVL_EXIT,
                                ObjFactory::LVLS_ENTRANCE, ObjFactory::PASSIVE_TARGET, ObjFactory::ARTIFACT_19,
                                ObjFactory::TIP_05, ObjFactory::BOSS_04, ObjFactory::SLOW_AREA_2})
    EXPECT_TRUE(RegionImageCheck::isKnownCode(RegionImageRole::OBJECT, code)) << code;
  // Having an ObjFactory constant is not enough. TREE_2 and SNOW_2x2 do occur in a built world,
  // yet an object image may not be painted with them.
  for (std::string_view code : {ObjFactory::TREE_2, ObjFactory::PLAYER, ObjFactory::GRASS_01, ObjFactory::SNOW_2x2})
    EXPECT_FALSE(RegionImageCheck::isKnownCode(RegionImageRole::OBJECT, code)) << code;
  EXPECT_TRUE(RegionImageCheck::isKnownCode(RegionImageRole::GROUND, ObjFactory::TILES_LOW));
  EXPECT_FALSE(RegionImageCheck::isKnownCode(RegionImageRole::GROUND, ObjFactory::DIRT_ADJ_LEFT));
  // The last accepted quest code and the first refused one, so a range that grows by one is
  // noticed.
  EXPECT_TRUE(RegionImageCheck::isKnownCode(RegionImageRole::QUEST, "00FFD5FF"));
  EXPECT_FALSE(RegionImageCheck::isKnownCode(RegionImageRole::QUEST, "00FFD6FF"));
}

TEST(RegionImageCheck, ReportsFilePixelAndCodeOfEachBadPixel) {
  using R = RegionImageRole;
  struct Case {
    R role;
    const char* code;
    const char* problem;  // "" when the pixel is fine
  };
  // Alpha 00 means nothing is painted, so the colour of 12345600 is ignored. Otherwise alpha is
  // judged before the code, and a pixel gets one message at most: 00FF0055 is reported for its
  // alpha alone.
  const Case cases[] = {
      {R::OBJECT, "000000FF", ""},
      {R::OBJECT, "12345600", ""},
      {R::OBJECT, "00FF0055", "f.png: pixel (3, 7) 00FF0055: alpha must be FF or 00"},
      {R::OBJECT, "000000FE", "f.png: pixel (3, 7) 000000FE: alpha must be FF or 00"},
      {R::OBJECT, "123456FF", "f.png: pixel (3, 7) 123456FF: unknown code"},
      {R::GROUND, "9A938155", ""},
      {R::GROUND, "000000FF", "f.png: pixel (3, 7) 000000FF: alpha must be 55 or 00"},
      {R::GROUND, "12345655", "f.png: pixel (3, 7) 12345655: unknown code"},
      {R::QUEST, "00FFD3FF", ""},
      {R::QUEST, "000000FF", "f.png: pixel (3, 7) 000000FF: unknown code"},
  };
  for (const Case& c : cases) {
    // The other 2499 pixels stay transparent, so whatever is reported comes from (3, 7).
    eng::Image image = filled("");
    image.setPixel(3, 7, *eng::parseHex(c.code));
    std::vector<RegionImageProblem> problems;
    RegionImageCheck::checkImage(image, c.role, "f.png", problems);
    if (*c.problem == '\0') {
      EXPECT_TRUE(problems.empty()) << c.code;
    } else {
      EXPECT_EQ(strings(problems), std::vector<std::string>{c.problem}) << c.code;
    }
  }
}

TEST(RegionImageCheck, AnImageOfAnotherSizeIsOneProblem) {
  std::vector<RegionImageProblem> problems;
  // All 2450 pixels hold an unknown code, yet only the size is reported: a wrong size ends the
  // check before the pixels are read.
  RegionImageCheck::checkImage(filled("123456FF", 50, 49), RegionImageRole::OBJECT, "f.png", problems);
  EXPECT_EQ(strings(problems), std::vector<std::string>{"f.png: 50 x 49, expected 50 x 50"});
}

TEST(RegionImageCheck, CheckDirFindsBadFilesAndUnpairedImages) {
  TempDir dir;
  const auto& root = dir.path();
  std::filesystem::create_directories(root / "a");
  std::filesystem::create_directories(root / "q");
  ASSERT_TRUE(eng::savePngFile((root / "a/1.png").string(), filled(ObjFactory::STONE)));
  ASSERT_TRUE(eng::savePngFile((root / "a/g1.png").string(), filled(ObjFactory::SAND)));
  ASSERT_TRUE(eng::savePngFile((root / "a/2.png").string(), filled("")));
  ASSERT_TRUE(eng::savePngFile((root / "a/g3.png").string(), filled(ObjFactory::SAND)));
  ASSERT_TRUE(eng::savePngFile((root / "q/4_4.png").string(), filled("00FFD1FF")));
  ASSERT_TRUE(eng::savePngFile((root / "a/5.png").string(), filled(ObjFactory::SAND)));
  // The broken file still counts as the partner of 5.png, so neither of them is reported as
  // unpaired.
  std::ofstream(root / "a/g5.png") << "not a png";
  std::ofstream(root / "a/readme.txt") << "hello";

  int images = 0;
  std::vector<std::string> problems = strings(RegionImageCheck::checkDir(root.string(), &images));
  const std::string a = (root / "a").string();
  // Counts every .png, the unreadable g5.png included, but not readme.txt.
  EXPECT_EQ(images, 7);
  // 5.png holds a ground code with alpha 55 in an object image, so each of its 50 x 50 pixels is a
  // problem. The other five come one each from g5.png, readme.txt, q/4_4.png, 2.png and g3.png.
  ASSERT_EQ(problems.size(), 2500u + 5u);
  EXPECT_EQ(problems[0], a + "/5.png: pixel (0, 0) FFDD0055: alpha must be FF or 00");
  EXPECT_EQ(problems[2500], a + "/g5.png: not a readable PNG");
  EXPECT_EQ(problems[2501], a + "/readme.txt: not a .png file");
  // Pairing problems follow those of the single files, quest images first.
  EXPECT_EQ(problems[2502], (root / "q/4_4.png").string() + ": no region images 4_4.png and g4_4.png");
  EXPECT_EQ(problems[2503], a + "/2.png: no ground image g2.png");
  EXPECT_EQ(problems[2504], a + "/g3.png: no object image 3.png");
}

TEST(RegionImageCheck, QuestTargetsStandOnTheGroundAndOnNoObject) {
  TempDir dir;
  const auto& root = dir.path();
  std::filesystem::create_directories(root / "q");
  eng::Image obj = filled("");
  obj.setPixel(2, 3, *eng::parseHex(ObjFactory::TREE));
  eng::Image ground = filled(ObjFactory::SAND);
  ground.setPixel(4, 4, eng::Color32{});
  eng::Image quest = filled("");
  // Only the target's own cell matters: (2, 4) touches the tree at (2, 3) and is still accepted,
  // as is (7, 7) in the open.
  for (auto [x, y] : {std::pair{2, 3}, {4, 4}, {7, 7}, {2, 4}}) quest.setPixel(x, y, *eng::parseHex("00FFD3FF"));
  ASSERT_TRUE(eng::savePngFile((root / "6_6.png").string(), obj));
  ASSERT_TRUE(eng::savePngFile((root / "g6_6.png").string(), ground));
  ASSERT_TRUE(eng::savePngFile((root / "q/6_6.png").string(), quest));

  const std::string q = (root / "q/6_6.png").string();
  EXPECT_EQ(strings(RegionImageCheck::checkDir(root.string())),
            (std::vector<std::string>{q + ": pixel (2, 3) 00FFD3FF: target on an object of 6_6.png",
                                      q + ": pixel (4, 4) 00FFD3FF: target off the ground of g6_6.png"}));
}

TEST(RegionImageCheck, CheckDirOfAMissingFolderIsAProblem) {
  // Starts at -1 so that the final 0 proves checkDir sets the count even when the folder is
  // missing.
  int images = -1;
  EXPECT_EQ(strings(RegionImageCheck::checkDir("/nonexistent/regions", &images)),
            std::vector<std::string>{"/nonexistent/regions: not a folder"});
  EXPECT_EQ(images, 0);
}
