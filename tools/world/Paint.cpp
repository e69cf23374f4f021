// paint and check.
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/platform/Files.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "game/world/RegionImageCheck.h"
#include "game/world/RegionTextGrid.h"
#include "tools/world/Commands.h"

namespace fs = std::filesystem;

namespace {

// Removes "--name VALUE" from args; nothing when absent. A trailing "--name" is kept,
// so it is reported as an unexpected argument.
std::optional<std::string> takeOption(Args& args, const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end() || it + 1 == args.end()) return std::nullopt;
  // Copied before the erase, which removes the name and its value together. Only the first
  // occurrence is taken; a repeated option stays in args and is reported as unexpected.
  std::string value = *(it + 1);
  args.erase(it, it + 2);
  return value;
}

void printErrors(const std::vector<std::string>& errors) {
  for (const std::string& e : errors) std::cerr << e << "\n";
}

// Gives nothing when the file cannot be read and adds the reason to errors; callers print errors
// and exit with 1.
std::optional<RegionLegend> readLegend(const std::string& path, std::vector<std::string>& errors) {
  const std::optional<std::string> text = eng::Files::readFile(path);
  if (!text) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  return RegionLegend::parse(*text, path, errors);
}

// Compares decoded pixels, not file bytes, so a PNG that was merely compressed differently counts
// as the same. A missing or unreadable file counts as different and gets written.
bool samePixels(const std::string& path, const eng::Image& image) {
  if (!eng::Files::fileExists(path)) return false;
  const std::optional<eng::Image> old = eng::loadPngFile(path);
  return old && old->width() == image.width() && old->height() == image.height() && old->pixels32() == image.pixels32();
}

// Writes unless the file already holds these pixels; false on a failed write.
bool writeIfChanged(const std::string& path, const eng::Image& image, int& written) {
  if (samePixels(path, image)) return true;
  // A bare name such as "out.png" has an empty parent, and then there is no folder to create.
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty() && !eng::Files::makeDirs(parent.string())) {
    std::cerr << parent.string() << ": cannot be created\n";
    return false;
  }
  if (!eng::savePngFile(path, image)) {
    std::cerr << path << ": cannot be written\n";
    return false;
  }
  std::cout << "painted " << path << "\n";
  ++written;
  return true;
}

// Expects exactly five arguments, which runPaint checks: object grid, ground grid, legend, object
// output, ground output.
int paintOne(const Args& args) {
  const std::string& objGrid = args[0];
  const std::string& groundGrid = args[1];
  std::vector<std::string> errors;
  const std::optional<RegionLegend> legend = readLegend(args[2], errors);
  if (!legend) {
    printErrors(errors);
    return 1;
  }
  std::optional<eng::Image> images[2];
  const RegionImageRole roles[2] = {RegionImageRole::OBJECT, RegionImageRole::GROUND};
  const std::string* grids[2] = {&objGrid, &groundGrid};
  for (int i = 0; i < 2; ++i) {
    const std::optional<std::string> text = eng::Files::readFile(*grids[i]);
    if (!text) {
      errors.push_back(*grids[i] + ": cannot be read");
      // Goes on to the other grid, so one run reports the faults of both.
      continue;
    }
    images[i] = RegionTextGrid::paintChecked(*text, *legend, roles[i], *grids[i], errors);
  }
  // Both images are dereferenced below, which relies on paintChecked adding an error whenever it
  // gives no image.
  if (!errors.empty()) {
    printErrors(errors);
    return 1;
  }
  int written = 0;
  // The ground image is not attempted once writing the object image has failed.
  const bool ok = writeIfChanged(args[3], *images[0], written) && writeIfChanged(args[4], *images[1], written);
  return ok ? 0 : 1;
}

}  // namespace

std::string takeAssetsDir(Args& args) {
  if (std::optional<std::string> dir = takeOption(args, "--assets")) return *dir;
  return eng::Resources::assetsDir();
}

std::string takeContentDir(Args& args, const std::string& assetsDir) {
  if (std::optional<std::string> dir = takeOption(args, "--content")) return *dir;
  return RegionTextGrid::contentDirBeside(assetsDir);
}

int runPaint(const Args& argsIn) {
  Args args = argsIn;
  // The form for one region is told by its five arguments, the first not an option. The folder
  // form with both options has only four and starts with "--".
  const bool oneRegion = args.size() == 5 && args[0].rfind("--", 0) != 0;
  if (oneRegion) return paintOne(args);

  const std::string assets = takeAssetsDir(args);
  // The assets folder must be known first, because the default content folder is derived from it.
  const std::string content = takeContentDir(args, assets);
  if (!args.empty()) {
    std::cerr << "paint: unexpected argument '" << args[0] << "' (see --help)\n";
    return 2;
  }
  std::vector<std::string> errors;
  const std::optional<RegionLegend> legend = readLegend(content + "/legend.txt", errors);
  if (!legend) {
    printErrors(errors);
    return 1;
  }
  std::optional<RegionLegend> questLegend;
  // The quest legend is optional: without the file paintDir gets a null pointer. A file that
  // exists but gives no legend stops the run.
  if (eng::Files::fileExists(content + "/legend-quests.txt")) {
    questLegend = readLegend(content + "/legend-quests.txt", errors);
    if (!questLegend) {
      printErrors(errors);
      return 1;
    }
  }
  const std::vector<RegionTextGrid::Painted> painted =
      RegionTextGrid::paintDir(content + "/regions", *legend, errors, questLegend ? &*questLegend : nullptr);
  // All grids are painted in memory before the first file is written, so a single fault leaves
  // every image as it was.
  if (!errors.empty()) {
    printErrors(errors);
    std::cerr << errors.size() << " faults, nothing written\n";
    return 1;
  }
  int written = 0;
  bool ok = true;
  // The write stands before "&& ok" so that it runs for each image even after one has failed; the
  // other way round, the first failure would skip the rest.
  for (const RegionTextGrid::Painted& p : painted)
    ok = writeIfChanged(assets + "/regions/" + p.name + ".png", p.image, written) && ok;
  std::cout << painted.size() << " images, " << written << " written\n";
  return ok ? 0 : 1;
}

// Exits with 0 when no problem is found, 1 when there is any and 2 for a bad command line.
int runCheck(const Args& argsIn) {
  Args args = argsIn;
  std::string dir;
  // A single argument that is not an option is the folder to check itself; an assets folder gets
  // "/regions" added.
  if (args.size() == 1 && args[0].rfind("--", 0) != 0) {
    dir = args[0];
    args.clear();
  } else {
    dir = takeAssetsDir(args) + "/regions";
  }
  if (!args.empty()) {
    std::cerr << "check: unexpected argument '" << args[0] << "' (see --help)\n";
    return 2;
  }
  int images = 0;
  const std::vector<RegionImageProblem> problems = RegionImageCheck::checkDir(dir, &images);
  for (const RegionImageProblem& p : problems) std::cout << p.toString() << "\n";
  std::cout << images << " images, " << problems.size() << " problems\n";
  return problems.empty() ? 0 : 1;
}
