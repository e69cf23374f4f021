// A minute of a generated level stage played headless through the whole program, as tests
// and scenario runs play it (no screenshots), against the minute of real time it stands for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/Program.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

constexpr int kFrames = 3600;

// Drives a square twice in the minute, one axis at a time.
std::string minuteScript() {
  const char* legs[] = {"Vertical 1", "Horizontal 1", "Vertical -1", "Horizontal -1"};
  const char* release[] = {"Vertical 0", "Horizontal 0"};
  std::string s;
  for (int leg = 0; leg < 8; ++leg) {
    const std::string at = std::to_string(1 + leg * (kFrames / 8));
    if (leg > 0) s += at + " axis " + release[(leg - 1) % 2] + "\n";
    s += at + " axis " + legs[leg % 4] + "\n";
  }
  return s;
}

void BM_HeadlessLevelMinute(benchmark::State& state) {
  const std::string dir = "/tmp/gridtanks-bench-minute";
  const std::string script = dir + "/minute.txt";
  if (!eng::Files::makeDirs(dir) || !eng::Files::writeFile(script, minuteScript())) {
    state.SkipWithError("cannot write the script");
    return;
  }
  auto previous = eng::Log::setSink([](eng::Log::Level, std::string_view) {});
  double seconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir + "/data");  // every minute starts from a first launch
    auto start = std::chrono::steady_clock::now();
    ProgramResult r =
        runProgram({"--headless", "--frames", std::to_string(kFrames), "--scene", "Levels_GameScene", "--debug", "god",
                    "--seed", "7", "--size", "1280x720", "--input", script, "--data-dir", dir + "/data"});
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r.exitCode != 0) state.SkipWithError("the run failed");
  }
  eng::Log::setSink(previous);
  const double run = seconds / static_cast<double>(state.iterations());
  state.counters["run_s"] = run;
  state.counters["times_real_time"] = 60.0 / run;
}
BENCHMARK(BM_HeadlessLevelMinute)->Unit(benchmark::kMillisecond);

}  // namespace
