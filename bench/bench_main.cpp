// The benchmarks of Wrenhollow: how fast the game builds scenes, draws frames, changes scenes,
// starts, saves, plays its first sounds, lays out text and plays headless. Prints one table
// (bench/README.md explains every row); Google Benchmark's own options work too
// (--benchmark_filter=REGEX, --benchmark_out=FILE). Exits with 1 when a budget was missed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "bench/cases.h"
#include "bench/table.h"
#include "app/scene_table.h"
#include "engine/platform/memory.h"

namespace wh::bench {
int memoryProbe(const std::string& picturesRoot);
int memoryOverChanges(const std::string& picturesRoot);
}

int main(int argc, char** argv) {
  try {
    eng::returnLargeBlocksWhenFreed();  // as the game's own start-up does
    wh::registerScenes();
    // A fresh process of this program measures the memory of one scene change.
    if (argc == 3 && std::strcmp(argv[1], "--memory-probe") == 0) return wh::bench::memoryProbe(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--memory-over-changes") == 0)
      return wh::bench::memoryOverChanges(argv[2]);

    wh::bench::registerSceneCases();
    wh::bench::registerFrameCases();
    wh::bench::registerTransitionCases();
    wh::bench::registerStartUpCases();
    wh::bench::registerSaveCases();
    wh::bench::registerSoundCases();
    wh::bench::registerTextCases();
    wh::bench::registerMainRoadCases();
    wh::bench::registerMemoryCases();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    wh::bench::TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    std::printf("\n");
    const int missed = table.printTable(stdout);
    std::printf("\n%s\n", missed == 0 ? "every budget met" : (std::to_string(missed) + " budget(s) missed").c_str());
    return missed == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wh_bench: %s\n", e.what());
    return 1;
  }
}
