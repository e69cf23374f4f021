// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ProgramOptions {
  bool help = false;
  bool headless = false;
  bool fixedStep = false;
  std::optional<int> frames;
  std::string input;
  std::string screenshot;
  int screenshotEvery = 0;  // with screenshotDir
  std::string screenshotDir;
  std::string dataDir;
  std::string lang;
  std::optional<uint32_t> seed;
  // "levels" or "open"; sets BuildConfig.IS_LEVELS before the first scene.
  std::string edition = "levels";
  // First scene; empty until parsed, then the edition's own unless --scene named one.
  std::string scene;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --size was on the command line
  std::set<std::string, std::less<>> debug;
  std::string record;
};

// Arguments without the program name; nothing, with `error`, for a bad command line.
std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args, std::string& error);

std::string_view programHelp();
