// dump: what the region builder makes of one region, one JSON line per record.
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "game/objects/BaseObj.h"
#include "game/core/GameRandom.h"
#include "game/player/Player.h"
#include "game/world/RegionsLoader.h"
#include "tools/world/Commands.h"

namespace {

constexpr int GROUND_COMBINATIONS = 14;
// Far past any level a player reaches, and small enough for the stage arithmetic.
constexpr int MAX_LEVEL = 100000;

enum class SceneKind { GAME, MENU, LEVELS_MENU, LEVELS_GAME };

struct Scene {
  std::string_view name;
  SceneKind kind;
};

// Options takes entry 2 as its default scene, so an added or moved entry must leave
// Levels_MenuScene at that index.
constexpr Scene SCENES[] = {
    {"GameScene", SceneKind::GAME},
    {"MenuScene", SceneKind::MENU},
    {"Levels_MenuScene", SceneKind::LEVELS_MENU},
    {"Levels_GameScene", SceneKind::LEVELS_GAME},
};

// Where the player record stands when the scene builds its first region: what the
// scene's start puts there (the open world: a new player's start).
eng::Vec2 playerAtStart(const Player& player, SceneKind kind) {
  switch (kind) {
    case SceneKind::GAME: return {player.playerVellStartX, player.playerVellStartY};
    case SceneKind::MENU: return {player.x, player.y};
    case SceneKind::LEVELS_MENU: return {player.playerLevelsMenuStartX, player.playerLevelsMenuStartY};
    case SceneKind::LEVELS_GAME: return {player.playerLevelsGameStartX, player.playerLevelsGameStartY};
  }
  return {};
}

// The title scene streams around its camera, which starts in the middle of the
// region column 0, 9.5 cells into row 1.
constexpr int MENU_START_REGION_X = 0;
constexpr int MENU_START_REGION_Y = 1;

// What the command line asked for. An empty region means the one the scene starts in, and empty
// images mean the scene's own files.
struct Options {
  const Scene* scene = &SCENES[2];
  std::optional<std::pair<int, int>> region;
  uint32_t seed = 1;
  int level = 1;
  int stage = 1;
  std::optional<std::pair<std::string, std::string>> images;
};

// The whole text must be one int: "12" passes, while "", "+12", "12x" and a number too large for
// int fail. After a failure out may still have changed, as "12x" stores 12, so callers must not
// use it then.
bool parseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Nothing (and a message) for a bad command line.
std::optional<Options> parseOptions(Args& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const bool hasValue = i + 1 < args.size();
    // Returns an empty result, so each branch can report and leave in one statement. The reference
    // name stays on the option while ++i moves on to its value, so the message names the option.
    auto fail = [&](const std::string& why) -> std::optional<Options> {
      std::cerr << "dump: " << name << ": " << why << " (see --help)\n";
      return std::nullopt;
    };
    if (name == "--scene" && hasValue) {
      const std::string& value = args[++i];
      // Cleared first, so that an unknown name is noticed instead of leaving the default scene in
      // place.
      o.scene = nullptr;
      for (const Scene& s : SCENES)
        if (s.name == value) o.scene = &s;
      if (!o.scene) return fail("unknown scene '" + value + "'");
    } else if (name == "--region" && hasValue) {
      const std::string& value = args[++i];
      const size_t comma = value.find(',');
      int x = 0, y = 0;
      // The missing comma is tested first, because npos + 1 wraps to 0 and would parse the whole
      // text as y. For "3,4" the parts are "3" and "4"; "1,2,3" leaves "2,3" for y and is refused.
      if (comma == std::string::npos || !parseInt(std::string_view(value).substr(0, comma), x) ||
          !parseInt(std::string_view(value).substr(comma + 1), y) || x < 0 || y < 0)
        return fail("expected X,Y with non-negative integers, got '" + value + "'");
      o.region = {{x, y}};
    } else if (name == "--seed" && hasValue) {
      int seed = 0;
      // Read as an int, so the largest seed is 2147483647 and the seed + 1 in runDump cannot wrap
      // around.
      if (!parseInt(args[++i], seed) || seed < 0) return fail("expected a non-negative integer");
      o.seed = static_cast<uint32_t>(seed);
    } else if (name == "--level" && hasValue) {
      if (!parseInt(args[++i], o.level) || o.level < 1 || o.level > MAX_LEVEL)
        return fail("expected a level from 1 to " + std::to_string(MAX_LEVEL));
    } else if (name == "--stage" && hasValue) {
      if (!parseInt(args[++i], o.stage) || o.stage < 1 || o.stage > LvlInfo{}.stageMax)
        return fail("expected a stage from 1 to " + std::to_string(LvlInfo{}.stageMax));
    } else if (name == "--images" && i + 2 < args.size()) {
      // Two values follow this option, so i skips both.
      o.images = {{args[i + 1], args[i + 2]}};
      i += 2;
    } else {
      // A last argument that starts with "--" is reported as lacking its value, whether or not the
      // option is known: "--seed" at the end gives "missing value", a stray "abc" gives
      // "unexpected argument".
      return fail(hasValue || name.rfind("--", 0) != 0 ? "unexpected argument" : "missing value");
    }
  }
  return o;
}

// Null when the PNG cannot be loaded; the caller prints the file name.
std::shared_ptr<RegionPixels> loadPixels(const std::string& file) {
  const std::optional<eng::Image> image = eng::loadPngFile(file);
  if (!image) return nullptr;
  return std::make_shared<RegionPixels>(image->getPixels(), image->width(), image->height());
}

// The float's shortest decimal form, so 60.0000038f prints as 60.000004, not as its double.
double printable(float f) {
  // to_chars writes no terminating zero, but strtod needs one. The shortest form of a float is
  // well below 32 characters, which leaves room to add it.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

void printRecord(const BaseObj& o, const Chunk& chunk, const char* list) {
  // The ordered type prints the keys in the order they are added here; plain nlohmann::json would
  // sort them by name.
  nlohmann::ordered_json line;
  line["type"] = o.type;
  line["x"] = printable(o.x);
  line["y"] = printable(o.y);
  line["rotation"] = printable(o.rotation);
  line["originRotation"] = printable(o.originRotation);
  line["hp"] = printable(o.hp);
  line["hpMax"] = printable(o.hpMax);
  line["shield"] = printable(o.shield);
  line["alliance"] = o.alliance;
  line["isStrong"] = o.isStrong;
  line["chunkX"] = chunk.inRegionIndexX;
  line["chunkY"] = chunk.inRegionIndexY;
  line["list"] = list;
  std::cout << line.dump() << "\n";
}

}  // namespace

// Works in stages: options, player, region indices, image files, build, print. Returns 2 for a bad
// command line and 1 when an image has no path or cannot be loaded. The assets option is taken out
// first, since parseOptions would refuse it.
int runDump(const Args& argsIn) {
  Args args = argsIn;
  const std::string assets = takeAssetsDir(args);
  eng::Resources::setAssetsDir(assets);
  const std::optional<Options> options = parseOptions(args);
  if (!options) return 2;
  const Scene& scene = *options->scene;

  // The level flow's choice of a level, then the stage.
  Player player;
  player.requestedLvl = options->level;
  player.lvlStage = options->stage;
  player.lvlStageMax = LvlInfo{}.stageMax;
  // Levels count from 1 and the combinations from 0: level 1 gives 0, level 14 gives 13 and level
  // 15 starts again at 0.
  player.lvlGroundCombination = (options->level - 1) % GROUND_COMBINATIONS;
  const eng::Vec2 at = playerAtStart(player, scene.kind);
  // The build below gets its player from RegionBuildPlayer::from(player), so position and level
  // fields must be filled in before that call.
  player.x = at.x;
  player.y = at.y;
  const LvlInfo lvlInfo{player.requestedLvl, player.lvlStage, player.lvlStageMax};

  int rx = Region::getIndexForWorldPosition(at.x);
  int ry = Region::getIndexForWorldPosition(at.y);
  if (scene.kind == SceneKind::MENU) {
    rx = MENU_START_REGION_X;
    ry = MENU_START_REGION_Y;
  }
  // Applied last, so it wins over both the player's region and the menu's. It changes only the
  // region to build: the player stays at the scene's start point.
  if (options->region) std::tie(rx, ry) = *options->region;

  // Index 0 is the object image and index 1 the ground image, here and in paths and pixels below.
  std::string files[2];
  if (options->images) {
    files[0] = options->images->first;
    files[1] = options->images->second;
  } else {
    const int patternNum = RegionsLoader::generateLvlPatternNum(lvlInfo);
    const std::optional<std::string> paths[2] = {RegionsLoader::getFilePathObj(scene.name, rx, ry, patternNum),
                                                 RegionsLoader::getFilePathGround(scene.name, rx, ry, patternNum)};
    for (int i = 0; i < 2; ++i) {
      const std::optional<std::string> file = paths[i] ? eng::Resources::filePath(*paths[i], ".png") : std::nullopt;
      if (!file) {
        std::cerr << "dump: no image path for " << scene.name << "\n";
        return 1;
      }
      files[i] = *file;
    }
  }
  std::shared_ptr<RegionPixels> pixels[2];
  // Both images are loaded before anything is printed, so an unreadable file leaves standard
  // output empty.
  for (int i = 0; i < 2; ++i) {
    pixels[i] = loadPixels(files[i]);
    if (!pixels[i]) {
      std::cerr << "dump: " << files[i] << ": no readable PNG\n";
      return 1;
    }
  }

  // The builder gets a second generator for decor, seeded one higher: --seed 1 gives 1 and 2. Both
  // seeds come from the option alone, so a dump can be repeated.
  GameRandom rnd(options->seed);
  GameRandom decorRnd(options->seed + 1u);
  const std::shared_ptr<Region> region = RegionsLoader::build(scene.name, pixels[0], pixels[1], rx, ry, lvlInfo,
                                                              RegionBuildPlayer::from(player), rnd, &decorRnd);
  for (const auto& column : region->chunks)
    for (const Chunk& chunk : column) {
      for (const auto& o : chunk.objects()) printRecord(*o, chunk, "objects");
      // A decor tile is turned into a record first, so both lists print the same fields and only
      // "list" tells them apart.
      for (const DecorTile& tile : chunk.decor) printRecord(*tile.toRecord(), chunk, "decor");
    }
  // The closing line has no "type" key, which sets it apart from the records before it.
  nlohmann::ordered_json last;
  last["enemiesCount"] = region->enemiesCount;
  std::cout << last.dump() << "\n";
  return 0;
}
