// The one main of kestrum_bench: every bench/*.cpp registers its benchmarks and links in here.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
