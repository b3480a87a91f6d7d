// The shelves of the lobby's shelf layout: a frame while the shelves slide from one to the next,
// over the whole catalogue of 30 models (the seasonal ones held by this player, so they are
// listed too), with the real start sequence into the lobby, headless.
//
// Target: a slide frame under 0.5 ms of CPU (the main thread's; render:1 draws it offscreen,
// render:0 measures the game's and the UI's own work without GL). The icons are read from disk
// once: the "icon_reads_while_sliding" counter must stay 0.
#include <memory>

#include <benchmark/benchmark.h>

#include "LobbyBenchStart.h"
#include "application/links/Links.h"
#include "lobby/mediator/LobbyMediator.h"
#include "lobby/screens/LobbyScreenView.h"
#include "lobby/selection/ModelSelectionViewVariantB.h"
#include "lobby/shelves/ModelIconCache.h"
#include "meta/models/IModelsService.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"

using namespace Kestrum;

namespace {

using ApplicationState::LobbyState::Shelves::ModelIconCache;
using ApplicationState::LobbyState::Shelves::ShelvesController;

/// The player won the seasonal models, so the shelves list the whole catalogue.
void HoldTheSeasonalModels() {
    Infrastructure::Storage::DataStorageService storage;
    Infrastructure::Serialization::JsonAdapter converter(
        Infrastructure::Serialization::JsonAdapter::TypeNameSettings());
    Infrastructure::Items::ItemsManager items(storage, converter);
    for (std::int32_t id : {60101, 60102, 60103})
        items.TryAddItem(
            Infrastructure::Items::ItemParameters(id, {std::make_shared<Infrastructure::Items::ProgressParameter>()}));
    items.SaveStorage(Infrastructure::Items::ItemType::Model);
}

ShelvesController* Shelves() {
    auto* mediator = ApplicationState::LobbyState::Mediator::LobbyMediator::Instance();
    auto* navigation = mediator ? mediator->LobbyNavigationController() : nullptr;
    auto* screen =
        navigation ? dynamic_cast<ApplicationState::LobbyState::Screens::LobbyScreenView*>(navigation->CurrentScreen())
                   : nullptr;
    auto* view = screen ? dynamic_cast<ApplicationState::LobbyState::Selection::ModelSelectionViewVariantB*>(
                              screen->modelSelectionView.Get())
                        : nullptr;
    return view ? view->Controller() : nullptr;
}

/// Arguments: the frame drawn offscreen (1) or not at all (0).
void BM_ShelfSlideFrame(benchmark::State& state) {
    auto engine = Bench::StartIntoTheLobby(state, "kestrum-bench-shelves", state.range(0) != 0, HoldTheSeasonalModels);
    if (!engine) return;
    ShelvesController* shelves = Shelves();
    if (!shelves) {
        state.SkipWithError("the lobby shows no shelves");
        Bench::Finish(std::move(engine));
        return;
    }
    int models = 0;
    for (const auto& shelf : shelves->Shelves()) models += shelf->OccupiedCount();
    const int readsBefore = ModelIconCache::LoadCount();
    int slides = 0;
    for (auto _ : state) {
        // Every frame measured is a frame of a slide: the next one starts as soon as one ends.
        if (!shelves->IsAnimating()) {
            shelves->SelectNextShelf();
            ++slides;
        }
        engine->Step();
    }
    state.counters["models"] = models;
    state.counters["shelves"] = static_cast<double>(shelves->Shelves().size());
    state.counters["slides"] = slides;
    state.counters["icon_reads"] = readsBefore;
    state.counters["icon_reads_while_sliding"] = ModelIconCache::LoadCount() - readsBefore;
    Bench::Finish(std::move(engine));
}
BENCHMARK(BM_ShelfSlideFrame)->ArgNames({"render"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1800);

}  // namespace
