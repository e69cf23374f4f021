// gridtanks-world: paints region images from their text sources, checks every region
// image, and prints what the region builder makes of one region.
#include <iostream>
#include <string_view>

#include "tools/world/Commands.h"

namespace {

// Printed exactly as it stands, with its indentation and line breaks. Its defaults and limits are
// typed by hand: the default scene comes from Options in Dump.cpp and the highest stage from
// LvlInfo, so a change there must be repeated here.
constexpr std::string_view HELP = R"(gridtanks-world: the region images of gridtanks

Region images are written as text under content/regions/ (one grid per image,
50 lines of 50 characters, the top line being the image's top row) with one shared
legend, content/legend.txt, that maps each character to a colour code RRGGBBAA.
content/regions/X.txt paints assets/regions/X.png.

  gridtanks-world paint [--content DIR] [--assets DIR]
      Paint every grid under DIR/regions with DIR/legend.txt into the matching PNG
      under the assets' regions/ folder. Object grid N.txt needs its ground grid gN.txt.
      Quest grids under q/ use DIR/legend-quests.txt. Only images whose pixels change
      are written. Nothing is written when any grid has a fault.
  gridtanks-world paint OBJ.txt GROUND.txt LEGEND OUT_OBJ.png OUT_GROUND.png
      Paint one region's object and ground grid.

  gridtanks-world check [DIR]
      Check every file under DIR (default: the assets' regions/ folder): PNGs of
      50 x 50 named N, N_M, gN or gN_M, object pixels with alpha FF or 00, ground
      pixels 55 or 00, codes known to the catalogue, object and ground images in
      pairs; quest images under q/ use the quest codes, and each target stands
      on ground and on no object of its region's images. Prints file, pixel and code
      of every problem; exits with 1 when there is any.

  gridtanks-world dump [--scene NAME] [--region X,Y] [--seed N] [--level L]
                       [--stage S] [--images OBJ.png GROUND.png] [--assets DIR]
      Build one region and print each record as a JSON line (type, x, y, rotation,
      originRotation, hp, hpMax, shield, alliance, isStrong, chunkX, chunkY, list),
      then {"enemiesCount": N}.
      --scene    GameScene, MenuScene, Levels_MenuScene (default) or Levels_GameScene
      --region   region indices; default: the region of the scene's start point
      --seed     seed of the build's random draws (default 1): same seed, same output
      --level    the chosen level (default 1): pattern, ground pair, enemies
      --stage    the stage of that level, 1 to 5 (default 1)
      --images   build from these two files instead of the scene's own images

  gridtanks-world --help
)";

}  // namespace

// Takes the command's name off the arguments and hands on the rest: "paint --assets A" calls
// runPaint with "--assets" and "A". The command's return value becomes the exit code.
int main(int argc, char** argv) {
  Args args(argv + 1, argv + argc);
  // The test for an empty list must come first, as args[0] does not exist then.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << HELP;
    // Help that was asked for is a success; a call without arguments prints the same text but
    // exits with 2, like other command line mistakes.
    return args.empty() ? 2 : 0;
  }
  // A copy, because the erase below moves the next argument into args[0] and a reference would
  // then name that one.
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "paint") return runPaint(args);
  if (command == "check") return runCheck(args);
  if (command == "dump") return runDump(args);
  // Reached only when no command matched; names are compared exactly, so "Paint" ends here too.
  std::cerr << "gridtanks-world: unknown command '" << command << "' (see --help)\n";
  return 2;
}
