// The whole program behind main(), callable in-process by tests.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
  // 0 for a run that went as asked, 1 when something it needed failed, 2 for a bad
  // command line or input file.
  int exitCode = 0;
  // The JSON summary line of a headless run; empty otherwise.
  std::string summary;
};

// Arguments without the program name. Logs to stderr and to the data folder's log.
ProgramResult runProgram(const std::vector<std::string>& args);
