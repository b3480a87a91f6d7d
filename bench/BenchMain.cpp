// One entry point for every benchmark under bench/.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    // Offscreen game runs rasterize on their own thread to keep memory down. The benchmarks time the
    // main thread's CPU, and the software GPU's pixel work there would be counted as the game's: its
    // rasterizer threads stand in for a phone's GPU instead. A value set by the user stays.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
