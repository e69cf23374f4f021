// The commands of gridtanks-world. Each takes the arguments after its name and returns
// the process exit code.
#pragma once

#include <string>
#include <vector>

using Args = std::vector<std::string>;

int runPaint(const Args& args);
int runCheck(const Args& args);
int runDump(const Args& args);

// The assets folder (--assets, else the game's default) and the content folder
// (--content, else "content" beside the assets folder); both options are taken out of args.
std::string takeAssetsDir(Args& args);
std::string takeContentDir(Args& args, const std::string& assetsDir);
