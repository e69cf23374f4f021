// The committed region images: painted from their text sources, passing the check, and
// playable: levels start in the open and keep the player on the ground, the hub has its
// places and keeps the player away from the region edges.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "engine/platform/Files.h"
#include "engine/resources/ColorText.h"
#include "engine/resources/Resources.h"
#include "game/objects/BaseObj.h"
#include "game/world/ObjFactory.h"
#include "game/world/RegionImageCheck.h"
#include "game/world/RegionTextGrid.h"

namespace fs = std::filesystem;
using F = ObjFactory;

namespace {

std::string assetsRegions() { return eng::Resources::assetsDir() + "/regions"; }
std::string content() { return RegionTextGrid::contentDirBeside(eng::Resources::assetsDir()); }

// One region's two images as kind codes ("" for nothing), indexed [x][y].
struct RegionCodes {
  std::string obj[50][50];
  bool ground[50][50] = {};

  static RegionCodes load(const std::string& objPath, const std::string& groundPath) {
    RegionCodes r;
    auto o = eng::loadPngFile(objPath);
    auto g = eng::loadPngFile(groundPath);
    EXPECT_TRUE(o && g) << objPath;
    if (!o || !g) return r;
    for (int x = 0; x < 50; ++x)
      for (int y = 0; y < 50; ++y) {
        if (o->getPixel32(x, y).a) r.obj[x][y] = eng::toHex(o->getPixel32(x, y));
        r.ground[x][y] = g->getPixel32(x, y).a != 0;
      }
    return r;
  }

  int count(std::string_view code) const {
    int n = 0;
    for (auto& column : obj)
      for (auto& c : column) n += c == code;
    return n;
  }
};

struct Cell {
  int x, y;
  bool operator<(const Cell& o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};

// Cells a vehicle reaches from `start`. With `diagonal` it also slips between two blocks
// touching at a corner, the loose reading for "can it get out"; without, the strict one
// for "can it get there". `leaves` is set when a step would land on nothing or off the image.
std::set<Cell> reach(const RegionCodes& r, Cell start, bool diagonal,
                     const std::function<bool(const std::string&)>& passable, bool& leaves) {
  std::set<Cell> seen{start};
  std::deque<Cell> todo{start};
  leaves = false;
  while (!todo.empty()) {
    Cell c = todo.front();
    todo.pop_front();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
        Cell n{c.x + dx, c.y + dy};
        if (n.x < 0 || n.y < 0 || n.x >= 50 || n.y >= 50) {
          leaves = true;
          continue;
        }
        if (seen.count(n) || !passable(r.obj[n.x][n.y])) continue;
        if (!r.ground[n.x][n.y]) {
          leaves = true;
          continue;
        }
        seen.insert(n);
        todo.push_back(n);
      }
  }
  return seen;
}

bool nextTo(const std::set<Cell>& reached, Cell c) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (reached.count({c.x + dx, c.y + dy})) return true;
  return false;
}

std::vector<Cell> cellsOf(const RegionCodes& r, std::string_view code) {
  std::vector<Cell> out;
  for (int x = 0; x < 50; ++x)
    for (int y = 0; y < 50; ++y)
      if (r.obj[x][y] == code) out.push_back({x, y});
  return out;
}

}  // namespace

TEST(RegionContent, CommittedImagesArePaintedFromTheTextSources) {
  std::vector<std::string> errors;
  const std::optional<std::string> legendText = eng::Files::readFile(content() + "/legend.txt");
  ASSERT_TRUE(legendText);
  const std::optional<RegionLegend> legend = RegionLegend::parse(*legendText, "legend.txt", errors);
  ASSERT_TRUE(legend) << errors[0];
  const std::optional<std::string> questText = eng::Files::readFile(content() + "/legend-quests.txt");
  ASSERT_TRUE(questText);
  const std::optional<RegionLegend> questLegend = RegionLegend::parse(*questText, "legend-quests.txt", errors);
  ASSERT_TRUE(questLegend) << errors[0];
  const auto painted = RegionTextGrid::paintDir(content() + "/regions", *legend, errors, &*questLegend);
  for (const std::string& e : errors) ADD_FAILURE() << e;

  std::set<std::string> sources;
  for (const auto& p : painted) {
    sources.insert(p.name);
    const std::string file = assetsRegions() + "/" + p.name + ".png";
    const std::optional<eng::Image> committed = eng::loadPngFile(file);
    ASSERT_TRUE(committed) << file << " is missing: run gridtanks-world paint";
    ASSERT_EQ(committed->pixels32().size(), p.image.pixels32().size()) << file;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x)
        ASSERT_EQ(committed->getPixel32(x, y), p.image.getPixel32(x, y))
            << file << " differs from its source at pixel (" << x << ", " << y << "): run gridtanks-world paint";
  }
  for (const auto& entry : fs::recursive_directory_iterator(assetsRegions())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::path(entry.path()).lexically_relative(assetsRegions()).replace_extension().string();
    EXPECT_TRUE(sources.count(name)) << entry.path() << " has no text source under content/regions";
  }
  EXPECT_GE(sources.size(), 42u);
}

TEST(RegionContent, EveryRegionImagePassesTheCheck) {
  int images = 0;
  for (const RegionImageProblem& p : RegionImageCheck::checkDir(assetsRegions(), &images))
    ADD_FAILURE() << p.toString();
  EXPECT_GE(images, 42);
}

TEST(LevelPatterns, StartInTheOpenKeepThePlayerOnTheGroundAndReachEverything) {
  // The level start (playerLevelsGameStartX/Y) is cell (25, 10) of the pattern.
  const Cell start{25, 10};
  auto passable = [](const std::string& code) { return code.empty() || code == F::TANK_02 || code == F::LVL_EXIT; };
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("pattern " + std::to_string(n));
    const std::string dir = assetsRegions() + "/levels_game/patterns/";
    const RegionCodes r = RegionCodes::load(dir + std::to_string(n) + ".png", dir + "g" + std::to_string(n) + ".png");

    for (int x = start.x - 4; x <= start.x + 4; ++x)
      for (int y = start.y - 3; y <= start.y + 3; ++y) {
        EXPECT_TRUE(r.obj[x][y].empty()) << "object at " << x << ", " << y << " next to the start";
        EXPECT_TRUE(r.ground[x][y]) << "no ground at " << x << ", " << y << " next to the start";
      }
    EXPECT_EQ(r.count(F::LVL_EXIT), 1);
    // One spot always stays empty, so a pattern needs two for any enemy.
    EXPECT_GE(r.count(F::TANK_02), 2);

    bool leaves = false;
    reach(r, start, true, passable, leaves);
    EXPECT_FALSE(leaves) << "the player can drive off the ground";
    const std::set<Cell> reached = reach(r, start, false, passable, leaves);
    for (std::string_view code : {F::TANK_02, F::LVL_EXIT})
      for (Cell c : cellsOf(r, code))
        EXPECT_TRUE(reached.count(c)) << code << " at " << c.x << ", " << c.y << " out of reach";
  }
}

TEST(LevelsHub, HasItsPlacesAndKeepsThePlayerAwayFromTheRegionEdges) {
  // The hub start (playerLevelsMenuStartX/Y) is the centre cell of region (3, 3).
  const Cell start{25, 25};
  const RegionCodes r =
      RegionCodes::load(assetsRegions() + "/levels_menu/3_3.png", assetsRegions() + "/levels_menu/g3_3.png");
  EXPECT_EQ(r.count(F::LVLS_ENTRANCE), 1);
  EXPECT_GE(r.count(F::STATION), 1);
  EXPECT_GE(r.count(F::MARKET), 1);
  EXPECT_GE(r.count(F::PASSIVE_TARGET), 1);
  EXPECT_GE(r.count(F::STATION_TOWER) + r.count(F::STATION_TOWER_2), 1);

  auto passable = [](const std::string& code) {
    return code.empty() || code == F::LVLS_ENTRANCE || BaseObj::isActiveDecorType(code);
  };
  EXPECT_TRUE(passable(r.obj[start.x][start.y]));

  bool leaves = false;
  const std::set<Cell> loose = reach(r, start, true, passable, leaves);
  EXPECT_FALSE(leaves);
  // Region streaming asks for a neighbour within 11 cells of an edge; the hedge keeps
  // the vehicle's centre further in, so the hub never loads a region without images.
  for (Cell c : loose) {
    EXPECT_GE(std::min(c.x, c.y), 12) << c.x << ", " << c.y;
    EXPECT_LE(std::max(c.x, c.y), 38) << c.x << ", " << c.y;
  }
  const std::set<Cell> reached = reach(r, start, false, passable, leaves);
  for (std::string_view code : {F::LVLS_ENTRANCE, F::STATION, F::MARKET, F::PASSIVE_TARGET})
    for (Cell c : cellsOf(r, code)) EXPECT_TRUE(nextTo(reached, c)) << code << " at " << c.x << ", " << c.y;
}
