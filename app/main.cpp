/*
 * Passes on the arguments without the program name and prints any summary.
 */
#include <cstdio>

#include "app/Program.h"

int main(int argc, char** argv) {
  ProgramResult result = runProgram(std::vector<std::string>(argv + 1, argv + argc));
  if (!result.summary.empty()) std::printf("%s\n", result.summary.c_str());
  return result.exitCode;
}
