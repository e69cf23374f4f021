/*
 * Checks a folder of region images and collects every problem found instead of stopping at the
 * first. checkDir lists the files, roleForPath derives each image's role from its name and folder,
 * and checkImage tests size, alpha and colour codes against the set for that role. Quest images
 * are then compared with the object and ground images of their region. Last, object and ground
 * images lacking their partner are reported. All steps append to one problem list, in which a
 * position of -1 marks a problem of the whole file.
 */
#include "game/world/RegionImageCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_set>

#include "engine/resources/ColorText.h"
#include "game/world/ObjFactory.h"
#include "game/world/Region.h"

namespace {

using F = ObjFactory;
using KindSet = std::unordered_set<std::string_view>;

// Every kind an object image may paint: the catalogue's codes with alpha FF.
const KindSet& objectKinds() {
  // A new kind that images may paint must be added here as well as to the template table, or its
  // pixels are reported as unknown. Kinds such as PLAYER have a template but are left out, so
  // painting them is an error.
  static const KindSet set = {
      F::STONE,
      F::TREE,
      F::BARRAGE,
      F::BARRAGE_2,
      F::BARRAGE_BIG,
      F::WATER_2x2,
      F::LVL_BORDER_01,
      F::LVL_BORDER_02,
      F::BIRD_01,
      F::DECOR_STONE,
      F::DECOR_WOOD,
      F::BROKEN_TANK_01,
      F::BROKEN_TANK_02,
      F::BUILDING_002,
      F::BUILDING_003,
      F::BUILDING_005,
      F::BUILDING_006,
      F::BUILDING_007,
      F::BUILDING_008,
      F::BUILDING_009,
      F::BUILDING_WITH_PROPELLER,
      F::BUILDING_WITH_VENTIL,
      F::BUILDING_CHIMNEY_FACTORY,
      F::TANK_01,
      F::AIRPLANE_01,
      F::STATION_TOWER,
      F::STATION_TOWER_2,
      F::TANK_02,
      F::TANK_02_2,
      F::TANK_02_3,
      F::TANK_03,
      F::TANK_03_2,
      F::TANK_04,
      F::TANK_05,
      F::TANK_06,
      F::TANK_07,
      F::TANK_08,
      F::TANK_09,
      F::TANK_10,
      F::TANK_11,
      F::TANK_12,
      F::TANK_13,
      F::TANK_14,
      F::TANK_15,
      F::TANK_16,
      F::TANK_17,
      F::TANK_18,
      F::TANK_19,
      F::BOSS_01,
      F::BOSS_02,
      F::BOSS_03,
      F::BOSS_04,
      F::DRON_01,
      F::DRON_02,
      F::AIRSHIP_01,
      F::AIRPLANE_02,
      F::ENEMY_ROCKET_TOWER,
      F::ENEMY_150_TOWER,
      F::BUNKER_01,
      F::ENEMY_50_TOWER,
      F::ENEMY_50_TOWER_2,
      F::ENEMY_50_TOWER_3,
      F::ENEMY_TOWER_2,
      F::PASSIVE_TARGET,
      F::STATION,
      F::MARKET,
      F::BUILD_POINT,
      F::PLAYER_BUILDING_1,
      F::PLAYER_BUILDING_2,
      F::PLAYER_BUILDING_3,
      F::PLAYER_BUILDING_4,
      F::LVLS_ENTRANCE,
      F::LVL_EXIT,
      F::RESOURCES,
      F::TECH,
      F::UNDEFINED_BOX,
      F::AID,
      F::TIME_SLOW,
      F::DEF_POINT,
      F::ARTIFACT_01,
      F::ARTIFACT_02,
      F::ARTIFACT_03,
      F::ARTIFACT_04,
      F::ARTIFACT_05,
      F::ARTIFACT_06,
      F::ARTIFACT_07,
      F::ARTIFACT_08,
      F::ARTIFACT_09,
      F::ARTIFACT_10,
      F::ARTIFACT_11,
      F::ARTIFACT_12,
      F::ARTIFACT_13,
      F::ARTIFACT_14,
      F::ARTIFACT_15,
      F::ARTIFACT_16,
      F::ARTIFACT_17,
      F::ARTIFACT_18,
      F::ARTIFACT_19,
      F::MAP_MINE,
      F::MAP_MINE_GUN,
      F::MAP_MINE_ROCKET,
      F::MAP_MINE_AIR_STRIKE,
      F::SMOKE_MINE,
      F::TOXIC_CLOUD,
      F::TOXIC_CLOUD_PERIODIC,
      F::LAVA_POINT,
      F::LAVA_POINT_2,
      F::SMOKE_SCREEN,
      F::SMOKE_SCREEN_TEMP,
      F::TOXIC_SCREEN_TEMP,
      F::SLOW_AREA,
      F::SLOW_AREA_2,
      F::TIP_01,
      F::TIP_02,
      F::TIP_03,
      F::TIP_04,
      F::TIP_05,
  };
  return set;
}

const KindSet& groundKinds() {
  static const KindSet set = {F::GRASS_01,    F::GRASS_02, F::DIRT,  F::SAND,
                              F::DARK_GROUND, F::SNOW,     F::TILES, F::TILES_LOW};
  return set;
}

// Quest images mark candidate target cells, one colour per quest type.
const KindSet& questKinds() {
  // All five end in FF, the alpha that checkImage demands of quest pixels; a code with another
  // alpha could never match.
  static const KindSet set = {"00FFD1FF", "00FFD2FF", "00FFD3FF", "00FFD4FF", "00FFD5FF"};
  return set;
}

constexpr uint8_t OBJECT_ALPHA = 0xFF;
// PixelCodes takes alpha strictly between 0 and 1 as ground and exactly 1 as object. 0x55 is 85 of
// 255, a third, so it falls on the ground side.
constexpr uint8_t GROUND_ALPHA = 0x55;

bool isDecimal(std::string_view s) {
  // The test for empty is needed because all_of is true for an empty range. Signs and spaces fail;
  // leading zeros pass.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "N" or "N_M".
bool isRegionName(std::string_view s) {
  const size_t sep = s.find('_');
  if (sep == std::string_view::npos) return isDecimal(s);
  // Splitting at the first separator makes "1_2_3" fail, since "2_3" isn't decimal. "_3" and "3_"
  // fail on their empty half.
  return isDecimal(s.substr(0, sep)) && isDecimal(s.substr(sep + 1));
}

// Colour text is RRGGBBAA, so dropping six characters leaves the alpha: 0x55 gives "55".
std::string hexOf(uint8_t alpha) { return eng::toHex(eng::Color32{0, 0, 0, alpha}).substr(6); }

// A quest target must stand on ground and on no object of the region it belongs to.
void checkQuestTargets(const eng::Image& quest, const std::string& dir, const std::string& name,
                       const std::string& shown, std::vector<RegionImageProblem>& problems) {
  // Both partners are read from dir itself, not from the folder that holds the quest image.
  const std::optional<eng::Image> obj = eng::loadPngFile(dir + "/" + name + ".png");
  const std::optional<eng::Image> ground = eng::loadPngFile(dir + "/g" + name + ".png");
  if (!obj || !ground) {
    problems.push_back({shown, -1, -1, "", "no region images " + name + ".png and g" + name + ".png"});
    return;
  }
  for (int y = 0; y < quest.height(); ++y)
    for (int x = 0; x < quest.width(); ++x) {
      const eng::Color32 pixel = quest.getPixel32(x, y);
      if (pixel.a == 0) continue;
      // The object test comes first, so a target that is on an object and also off the ground
      // gives one problem, not two.
      if (obj->getPixel32(x, y).a != 0)
        problems.push_back({shown, x, y, eng::toHex(pixel), "target on an object of " + name + ".png"});
      else if (ground->getPixel32(x, y).a == 0)
        problems.push_back({shown, x, y, eng::toHex(pixel), "target off the ground of g" + name + ".png"});
    }
}

}  // namespace

std::string RegionImageProblem::toString() const {
  // File-level problems carry no pixel or code, so only the file and the message are shown.
  if (x < 0) return file + ": " + what;
  return file + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") " + code + ": " + what;
}

std::optional<RegionImageRole> RegionImageCheck::roleForPath(std::string_view relativePath) {
  const std::filesystem::path path(relativePath);
  const std::string stem = path.stem().string();
  const std::string folder = path.parent_path().filename().string();
  // The folder decides before the name does: "q/3.png" is a quest image, while "3.png" is an
  // object image. "q/g3.png" has no role, because a ground name isn't valid there.
  if (folder == "q") {
    if (isRegionName(stem)) return RegionImageRole::QUEST;
    return std::nullopt;
  }
  // front() needs a non-empty string, hence the first test. A bare "g" leaves an empty number and
  // is refused.
  if (!stem.empty() && stem.front() == 'g') {
    if (isRegionName(std::string_view(stem).substr(1))) return RegionImageRole::GROUND;
    return std::nullopt;
  }
  if (isRegionName(stem)) return RegionImageRole::OBJECT;
  return std::nullopt;
}

bool RegionImageCheck::isKnownCode(RegionImageRole role, std::string_view code) {
  switch (role) {
    case RegionImageRole::OBJECT: return objectKinds().count(code) > 0;
    case RegionImageRole::GROUND: return groundKinds().count(code) > 0;
    case RegionImageRole::QUEST: return questKinds().count(code) > 0;
  }
  return false;
}

void RegionImageCheck::checkImage(const eng::Image& image, RegionImageRole role, std::string_view file,
                                  std::vector<RegionImageProblem>& problems) {
  const int side = Region::CELLS_IN_REGION;
  // A wrong size gives one problem and ends the check, so the loops below can rely on 50 x 50
  // pixels.
  if (image.width() != side || image.height() != side) {
    problems.push_back({std::string(file), -1, -1, "",
                        std::to_string(image.width()) + " x " + std::to_string(image.height()) + ", expected " +
                            std::to_string(side) + " x " + std::to_string(side)});
    return;
  }
  // Quest images share the opaque alpha with object images; only their set of codes differs.
  const uint8_t alpha = role == RegionImageRole::GROUND ? GROUND_ALPHA : OBJECT_ALPHA;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const eng::Color32 pixel = image.getPixel32(x, y);
      if (pixel.a == 0) continue;
      const std::string code = eng::toHex(pixel);
      // Alpha is tested before the code, so a ground colour painted opaque is reported for its
      // alpha rather than as an unknown code.
      if (pixel.a != alpha)
        problems.push_back({std::string(file), x, y, code, "alpha must be " + hexOf(alpha) + " or 00"});
      else if (!isKnownCode(role, code))
        problems.push_back({std::string(file), x, y, code, "unknown code"});
    }
}

std::vector<RegionImageProblem> RegionImageCheck::checkDir(const std::string& dir, int* imagesChecked) {
  namespace fs = std::filesystem;
  std::vector<RegionImageProblem> problems;
  int checked = 0;
  // With an error code the filesystem calls report failures here instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    problems.push_back({dir, -1, -1, "", "not a folder"});
    if (imagesChecked) *imagesChecked = 0;
    return problems;
  }
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Files listed before the failure are still checked.
  if (ec) problems.push_back({dir, -1, -1, "", "cannot be read: " + ec.message()});
  // Directory order is unspecified; sorting makes the report come out the same on each run.
  std::sort(files.begin(), files.end());

  // Partners by folder and region name: [object present, ground present].
  std::map<std::pair<std::string, std::string>, std::pair<bool, bool>> pairs;
  for (const fs::path& file : files) {
    const std::string shown = file.string();
    // Roles depend on the part below dir, so the name of dir itself has no influence.
    const std::string relative = file.lexically_relative(dir).string();
    if (file.extension() != ".png") {
      problems.push_back({shown, -1, -1, "", "not a .png file"});
      continue;
    }
    const std::optional<RegionImageRole> role = roleForPath(relative);
    if (!role) {
      problems.push_back({shown, -1, -1, "", "not a name the game loads (N, N_M, gN or gN_M)"});
      continue;
    }
    // Counted before decoding, so an unreadable PNG is included, but a file with a wrong extension
    // or name isn't.
    ++checked;
    if (*role != RegionImageRole::QUEST) {
      std::string name = file.stem().string();
      if (*role == RegionImageRole::GROUND) name.erase(0, 1);
      // Without its "g", "g12" shares the key of "12". The first of the two creates the entry with
      // both flags false. Presence is noted before loading, so an unreadable partner isn't also
      // reported as absent.
      auto& seen = pairs[{file.parent_path().string(), name}];
      (*role == RegionImageRole::OBJECT ? seen.first : seen.second) = true;
    }
    const std::optional<eng::Image> image = eng::loadPngFile(shown);
    if (!image) {
      problems.push_back({shown, -1, -1, "", "not a readable PNG"});
      continue;
    }
    checkImage(*image, *role, shown, problems);
    if (*role == RegionImageRole::QUEST) checkQuestTargets(*image, dir, file.stem().string(), shown, problems);
  }
  for (const auto& [key, seen] : pairs) {
    const auto& [folder, name] = key;
    // An entry exists only if one partner was seen, so at most one of these two tests fires. The
    // problem names the file that is there, and the message names the one that isn't.
    if (!seen.first)
      problems.push_back({folder + "/g" + name + ".png", -1, -1, "", "no object image " + name + ".png"});
    if (!seen.second)
      problems.push_back({folder + "/" + name + ".png", -1, -1, "", "no ground image g" + name + ".png"});
  }
  if (imagesChecked) *imagesChecked = checked;
  return problems;
}
