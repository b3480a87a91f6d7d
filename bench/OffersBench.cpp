// The offers service's frame with 200 offers: most frames only count down, every 30th re-checks
// every offer's conditions (own-item and date conditions over the real items manager and store).
// Target: under 20 us a frame, averaged over the 30-frame cycle.
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "application/services/ServicesProvider.h"
#include "application/time/Scheduler.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "meta/offers/CooldownService.h"
#include "meta/offers/OfferConfigReader.h"
#include "meta/offers/OffersService.h"
#include "meta/purchases/AdvertisementPriceService.h"
#include "meta/purchases/PurchasesService.h"
#include "support/GameServices.h"

using namespace Kestrum;
using nlohmann::json;

namespace {

/// 200 offers in four groups; every offer has an own-item condition on a model, every other one
/// a date window as well, and a third of them a cooldown.
json TwoHundredOffers() {
    json groups = json::array();
    for (int group = 0; group < 4; ++group) {
        json configs = json::array();
        for (int i = 0; i < 50; ++i) {
            const int n = group * 50 + i;
            json conditions = json::array({{{"Type", "Own"}, {"ItemId", 60002 + n % 20}, {"ShouldOwn", n % 3 == 0}}});
            if (n % 2 == 0)
                conditions.push_back(
                    {{"Type", "Time"}, {"Start", "2020-01-01T00:00:00Z"}, {"End", "2099-01-01T00:00:00Z"}});
            json offer = {{"Id", 5000 + n},
                          {"View", "OfferCard"},
                          {"Items", json::array({{{"Id", 10001}, {"Amount", 100 + n}}})},
                          {"Price", {{"Type", "Item"}, {"ItemCost", {{"Id", 20001}, {"Amount", 1 + n % 7}}}}},
                          {"Conditions", conditions}};
            if (n % 3 == 0) offer["Cooldown"] = 3600;
            configs.push_back(offer);
        }
        groups.push_back({{"View", "Coins"}, {"Configs", configs}});
    }
    return groups;
}

void BM_OffersUpdateTwoHundredOffers(benchmark::State& state) {
    Engine::Log::SetConsole(false);
    Infrastructure::Services::ServicesProvider::ClearForTests();
    Engine::EngineOptions options;
    options.mode = Engine::RunMode::NoRender;
    options.fps = 60;
    options.dataDir = std::filesystem::temp_directory_path() / "kestrum-bench-offers";
    std::filesystem::remove_all(options.dataDir);
    {
        auto engine = std::make_unique<Engine::Engine>(options);
        if (!engine->Initialize()) {
            state.SkipWithError("the engine did not start");
            return;
        }
        Tests::GameServices services;
        services.MakeStorage();
        services.MakeItems();
        auto* scheduler = Engine::GameObject::Create("Scheduler")->AddComponent<Infrastructure::Time::Scheduler>();
        Meta::Purchases::AdvertisementPriceService prices(*services.storage, *services.plainConverter);
        Meta::Purchases::PurchasesService purchases(*services.items, prices, [] { return nullptr; });
        Meta::Offers::CooldownService cooldowns(*services.storage, *services.plainConverter, *scheduler);
        Meta::Offers::OfferConfigReader reader(*services.items, [](std::int32_t) { return true; });
        auto groups = reader.Read(TwoHundredOffers());
        std::size_t count = 0;
        for (const auto& group : groups) count += group.Offers.size();
        if (count != 200) {
            state.SkipWithError("the offers did not all read");
            return;
        }
        Meta::Offers::OffersService offers(std::move(groups), purchases, cooldowns, *scheduler);
        for (auto _ : state) offers.Tick();
        state.counters["offers"] = static_cast<double>(count);
        services.ReleaseServices();
    }
    Infrastructure::Services::ServicesProvider::ClearForTests();
    std::filesystem::remove_all(options.dataDir);
    Engine::Log::SetConsole(true);
}
// Iterations in whole 30-frame cycles, so the average holds one full update per 30 frames.
BENCHMARK(BM_OffersUpdateTwoHundredOffers)->Iterations(30 * 2000)->Unit(benchmark::kMicrosecond);

}  // namespace
