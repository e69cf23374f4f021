// Every icon a player spends by: drawn, readable (neither empty nor a full square) and
// unlike every other; the currencies in the heads-up display's colours; each as its approved
// picture (support/Approved.h: GT_APPROVE=1 approves new ones). A contact sheet of them all
// is kept in /tmp/gt_icons.png for a look.
#include "game/ui/icons/Icons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Image.h"
#include "support/Approved.h"

namespace {

struct Named {
  std::string name;
  std::shared_ptr<const eng::Image> image;
};

std::vector<Named> everyIcon() {
  std::vector<Named> all;
  for (int id = 1; id <= 19; ++id) all.push_back({"weapon " + std::to_string(id), Icons::weapon(id)});
  for (int type = 1; type <= 4; ++type) all.push_back({"hull " + std::to_string(type), Icons::hull(type)});
  all.push_back({"HP upgrade", Icons::upgrade(Icons::Upgrade::HP)});
  all.push_back({"shield upgrade", Icons::upgrade(Icons::Upgrade::SHIELD)});
  all.push_back({"resources", Icons::currency(Icons::Currency::RESOURCES)});
  all.push_back({"technology", Icons::currency(Icons::Currency::TECHNOLOGY)});
  all.push_back({"artifacts", Icons::currency(Icons::Currency::ARTIFACTS)});
  all.push_back({"bosses", Icons::currency(Icons::Currency::BOSSES)});
  return all;
}

float coverage(const eng::Image& image) {
  int opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) opaque += image.getPixel32(x, y).a > 128 ? 1 : 0;
  return static_cast<float>(opaque) / static_cast<float>(image.width() * image.height());
}

// Mean difference of all channels, 0..255.
float difference(const eng::Image& a, const eng::Image& b) {
  long total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const eng::Color32 p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
  return static_cast<float>(total) / static_cast<float>(a.width() * a.height() * 4);
}

TEST(Icons, EachIsDrawnReadableAndUnlikeTheOthers) {
  const std::vector<Named> all = everyIcon();
  for (const Named& icon : all) {
    ASSERT_TRUE(icon.image) << icon.name;
    EXPECT_EQ(icon.image->width(), 64) << icon.name;
    const float covered = coverage(*icon.image);
    EXPECT_GT(covered, 0.12f) << icon.name << " is hardly there";
    EXPECT_LT(covered, 0.9f) << icon.name << " is a square";
    // Outlines and all inside the square: nothing cut off at an edge.
    for (int i = 0; i < 64; ++i) {
      const int edges[4][2] = {{i, 0}, {i, 63}, {0, i}, {63, i}};
      for (const auto& e : edges)
        EXPECT_EQ(icon.image->getPixel32(e[0], e[1]).a, 0) << icon.name << " at " << e[0] << ", " << e[1];
    }
  }
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      EXPECT_GT(difference(*all[i].image, *all[j].image), 6.0f) << all[i].name << " looks like " << all[j].name;

  eng::Image sheet(64 * 8, 64 * 4, eng::Color32{40, 52, 64, 255});
  for (size_t i = 0; i < all.size(); ++i)
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const eng::Color32 p = all[i].image->getPixel32(x, y);
        if (p.a < 128) continue;
        sheet.setPixel(static_cast<int>(i % 8) * 64 + x, (3 - static_cast<int>(i / 8)) * 64 + y, p);
      }
  EXPECT_TRUE(eng::savePngFile("/tmp/gt_icons.png", sheet));
}

// File names of the approved pictures, weapons and hulls by their numbers.
TEST(Icons, EachIsItsApprovedPicture) {
  std::vector<Named> all;
  for (int id = 1; id <= 19; ++id)
    all.push_back({std::string(id < 10 ? "icon-weapon-0" : "icon-weapon-") + std::to_string(id), Icons::weapon(id)});
  for (int type = 1; type <= 4; ++type) all.push_back({"icon-hull-" + std::to_string(type), Icons::hull(type)});
  all.push_back({"icon-upgrade-hp", Icons::upgrade(Icons::Upgrade::HP)});
  all.push_back({"icon-upgrade-shield", Icons::upgrade(Icons::Upgrade::SHIELD)});
  all.push_back({"icon-currency-resources", Icons::currency(Icons::Currency::RESOURCES)});
  all.push_back({"icon-currency-technology", Icons::currency(Icons::Currency::TECHNOLOGY)});
  all.push_back({"icon-currency-artifacts", Icons::currency(Icons::Currency::ARTIFACTS)});
  all.push_back({"icon-currency-bosses", Icons::currency(Icons::Currency::BOSSES)});
  all.push_back({"icon-pointer", Icons::pointer()});
  for (const Named& icon : all) {
    ASSERT_TRUE(icon.image) << icon.name;
    EXPECT_TRUE(matchesApproved(*icon.image, icon.name));
  }
}

// Pixels worked out from the shapes on a 64-pixel square of -1..1, three samples a pixel
// each way, the outline 0.07 wide around every shape; rows count from the bottom.
TEST(Icons, ShapesCoverTheirPixelsAndTheOutlineRingsThem) {
  struct Row {
    const char* what;
    std::shared_ptr<const eng::Image> icon;
    int x, y;
    eng::Color32 colour;
  };
  const eng::Color32 outline{18, 23, 28, 230}, clear{0, 0, 0, 0};
  const Row rows[] = {
      // Hull 1: its body 1.3 high ends at 0.65, pixel row 52.8; nothing else above the middle.
      {"hull body inside", Icons::hull(1), 32, 51, {115, 140, 102, 255}},
      {"hull outline just outside", Icons::hull(1), 32, 53, outline},
      {"hull outline to its end", Icons::hull(1), 32, 54, outline},
      {"hull clear beyond the outline", Icons::hull(1), 32, 55, clear},
      {"hull body centre", Icons::hull(1), 32, 32, {115, 140, 102, 255}},
      // The plasma ball at (0, -0.15): a light core of radius 0.2 in a violet one of 0.42.
      {"plasma core", Icons::weapon(8), 32, 32, {225, 205, 255, 255}},
      {"plasma ball outside its core", Icons::weapon(8), 32, 34, {153, 89, 242, 255}},
      {"plasma core centre", Icons::weapon(8), 32, 27, {225, 205, 255, 255}},
      // The pointer points up: its head is wide at the top, its shaft narrow below.
      {"pointer head near the tip", Icons::pointer(), 32, 56, {232, 166, 40, 255}},
      {"pointer head's wing", Icons::pointer(), 14, 40, {232, 166, 40, 255}},
      {"pointer beside the shaft", Icons::pointer(), 12, 7, clear},
      {"pointer shaft", Icons::pointer(), 32, 7, {232, 166, 40, 255}},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(r.icon) << r.what;
    const eng::Color32 p = r.icon->getPixel32(r.x, r.y);
    EXPECT_NEAR(p.a, r.colour.a, 1) << r.what;
    if (r.colour.a == 0) continue;
    EXPECT_NEAR(p.r, r.colour.r, 1) << r.what;
    EXPECT_NEAR(p.g, r.colour.g, 1) << r.what;
    EXPECT_NEAR(p.b, r.colour.b, 1) << r.what;
  }
}

TEST(Icons, UnknownNumbersHaveNoWeaponAndReadAsTheFirstHull) {
  EXPECT_EQ(Icons::weapon(0), nullptr);
  EXPECT_EQ(Icons::weapon(20), nullptr);
  EXPECT_EQ(Icons::hull(0), Icons::hull(1));
  EXPECT_EQ(Icons::hull(5), Icons::hull(1));
  EXPECT_NE(Icons::hull(4), Icons::hull(1));
}

TEST(Icons, CurrenciesHaveTheHeadsUpDisplaysColours) {
  struct Case {
    Icons::Currency kind;
    eng::Color32 colour;
  };
  const Case cases[] = {{Icons::Currency::RESOURCES, {0xF2, 0xB6, 0x30, 255}},
                        {Icons::Currency::TECHNOLOGY, {0x3C, 0x8D, 0xF0, 255}},
                        {Icons::Currency::ARTIFACTS, {0xB4, 0x6C, 0xF0, 255}},
                        {Icons::Currency::BOSSES, {0xE0, 0x50, 0x3C, 255}}};
  for (const Case& c : cases) {
    // Right of the centre, outside the light core.
    const eng::Color32 p = Icons::currency(c.kind)->getPixel32(44, 28);
    EXPECT_NEAR(p.r, c.colour.r, 2);
    EXPECT_NEAR(p.g, c.colour.g, 2);
    EXPECT_NEAR(p.b, c.colour.b, 2);
  }
}

}  // namespace
