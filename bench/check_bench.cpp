// glidrax-level check against the game's own load, on the generated level of
// 1,000,000 walls with its ship model of 10,000 faces beside it. The check
// reads both files as the game does and then checks every wall, the start
// pose and the ship; it should stay within 1.5 times the load.
#include <benchmark/benchmark.h>

#include "bench/game_load.h"
#include "bench/generated_content.h"
#include "content/level_files.h"
#include "content/whole_file.h"
#include "tools/check/check_run.h"

namespace {

void BM_GameLoad(benchmark::State& state) { loadGeneratedLevel(state); }

// The level file alone, read and parsed.
void BM_ReadLevel(benchmark::State& state) {
  for (auto _ : state) {
    FileBytes bytes;
    Level level;
    if (readWholeFile("level1.level", bytes) != 0 ||
        !readLevel("level1.level", bytes.text(), level).ok()) {
      state.SkipWithError("the generated level does not read");
    }
    benchmark::DoNotOptimize(level.walls.data());
  }
}

void BM_Check(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<FileReport> reports = checkFiles({"level1.level"});
    if (reports.size() != 2 || reports[0].summary.empty()) {
      state.SkipWithError("the check did not read the generated files");
    }
    benchmark::DoNotOptimize(reports.data());
  }
}

BENCHMARK(BM_GameLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  BenchFolder generated;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
