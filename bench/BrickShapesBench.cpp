// Brick shapes: the whole library generated from code. Targets: under 100 ms for the library, no
// shape above 2,000 triangles.
#include <algorithm>

#include <benchmark/benchmark.h>

#include "game/bricks/shapes/BrickShapeLibrary.h"

using Kestrum::ApplicationState::GameState::Bricks::Shapes::BrickShapeLibrary;

namespace {

void BM_GenerateBrickShapeLibrary(benchmark::State& state) {
    std::size_t shapes = 0, maxTriangles = 0, totalTriangles = 0;
    for (auto _ : state) {
        // Made anew in each iteration, because building the library is the work being timed; one
        // kept outside the loop would leave only the counting.
        BrickShapeLibrary library;
        benchmark::DoNotOptimize(library.Shapes().data());
        shapes = library.Shapes().size();
        // Reset for each library, so the counters describe one library however many iterations
        // run: shapes of 500 and 700 triangles give a maximum of 700 and a total of 1,200.
        maxTriangles = totalTriangles = 0;
        for (const auto& shape : library.Shapes()) {
            maxTriangles = std::max(maxTriangles, shape.mesh.TriangleCount());
            totalTriangles += shape.mesh.TriangleCount();
        }
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["maxTriangles"] = static_cast<double>(maxTriangles);
    state.counters["totalTriangles"] = static_cast<double>(totalTriangles);
}
BENCHMARK(BM_GenerateBrickShapeLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
