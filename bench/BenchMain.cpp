// The benchmarks' entry point: the worlds they build log what a player's game would (downloads
// refused, saves written), which would drown the figures, so the log prints nothing while they run.
#include <benchmark/benchmark.h>

#include "platform/base/Log.h"

int main(int argc, char** argv) {
    Engine::Log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
