// The UI's CPU work per frame: layout, the draw list, meshes and pointer raycasts of the
// gallery's canvas, and laying out a paragraph of text.
#include <benchmark/benchmark.h>

#include "app/gallery/GalleryUi.h"
#include "engine/app/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace {

using namespace Kestrum::Engine;

std::unique_ptr<Engine> HeadlessEngine(const Kestrum::Tests::TempDirectory& dir) {
    EngineOptions options;
    options.mode = RunMode::NoRender;
    options.dataDir = dir.Path();
    auto engine = std::make_unique<Engine>(options);
    engine->Initialize();
    return engine;
}

// `dir` is declared before the engine so that it is destroyed after it: the engine's data
// directory must outlast the engine.
void BM_GalleryUiFrame(benchmark::State& state) {
    Kestrum::Tests::TempDirectory dir;
    auto engine = HeadlessEngine(dir);
    Kestrum::BuildGalleryUi();
    // One full frame runs untimed, so first-frame work on the new canvas stays out of the
    // measurement.
    engine->Step();
    UiSystem& ui = *UiSystem::Current();
    UiMesh mesh;
    std::size_t vertices = 0;
    for (auto _ : state) {
        ui.UpdateLayout();
        const auto& items = ui.CollectGraphics();
        // Reset on each pass, so the counter reports one frame's vertices and not a sum that grows
        // with the iteration count.
        vertices = 0;
        for (const auto& item : items) {
            // The same mesh serves every graphic; without the clear, earlier vertices would be
            // counted again.
            mesh.Clear();
            item.graphic->PopulateMesh(mesh);
            vertices += mesh.vertices.size();
        }
        // The point is the middle of the default 540 x 960 screen. DoNotOptimize keeps the
        // compiler from dropping a raycast whose result is unused.
        benchmark::DoNotOptimize(ui.eventSystem().Raycast({270.0f, 480.0f}));
    }
    state.counters["graphics"] = static_cast<double>(ui.drawList().size());
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_GalleryUiFrame)->Unit(benchmark::kMicrosecond);

void BM_TextParagraphLayout(benchmark::State& state) {
    auto font = Font::Load("Fonts/DejaVuSans");
    if (!font) {
        state.SkipWithError("no built-in font");
        return;
    }
    TextGenerationSettings settings;
    // The settings hold a bare pointer, so `font` has to stay in scope until the last Generate
    // call.
    settings.font = font.get();
    settings.fontSize = 36;
    settings.rect = Rect(0, 0, 900, 600);
    const std::string text =
        "Collect <color=#F29D12>250 coins</color> to unlock the <color=#3D8BFF>Fire Truck</color>! Every finished "
        "model "
        "pays a reward, and rebuilding a model you love pays again. Watch a short video to double it.";
    for (auto _ : state) benchmark::DoNotOptimize(TextGenerator::Generate(text, settings));
}
BENCHMARK(BM_TextParagraphLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
