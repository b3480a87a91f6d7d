// Persistence costs on a real store in a temporary data directory.
// Targets: encrypted integer write < 50 us, first read < 20 us (cached reads cost nothing),
// 2 KB string write < 100 us, item storage save of one changed model among 100 < 0.2 ms.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "common/TempDirectory.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemStorageJsonWriter.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"
#include "persistence/storage/StoredIntProvider.h"

namespace {

using namespace Kestrum;
using namespace Kestrum::Infrastructure;

/// A data directory with the preferences open and the encrypted store installed.
class BenchStore {
public:
    BenchStore() {
        Engine::Log::SetConsole(false);
        Encryption::EncryptedPrefs::ResetShared();
        Engine::PlayerPrefs::Open(_directory.Path());
        _storage = std::make_unique<Storage::DataStorageService>(_installTime);
    }
    ~BenchStore() {
        _storage.reset();
        Encryption::EncryptedPrefs::ResetShared();
        Engine::PlayerPrefs::Close();
        Engine::Log::SetConsole(true);
    }
    Storage::DataStorageService& Storage() { return *_storage; }

private:
    Tests::TempDirectory _directory;
    Encryption::FirstRunTimestamp _installTime;
    std::unique_ptr<Storage::DataStorageService> _storage;
};

void BM_EncryptedIntWrite(benchmark::State& state) {
    BenchStore store;
    std::int32_t value = 0;
    for (auto _ : state) store.Storage().SetInt("coins", ++value);
}
BENCHMARK(BM_EncryptedIntWrite)->Unit(benchmark::kMicrosecond);

void BM_EncryptedIntFirstRead(benchmark::State& state) {
    BenchStore store;
    store.Storage().SetInt("coins", 1234);
    for (auto _ : state) {
        Storage::StoredIntProvider provider(store.Storage(), "coins", 0);
        benchmark::DoNotOptimize(provider.Value());
    }
}
BENCHMARK(BM_EncryptedIntFirstRead)->Unit(benchmark::kMicrosecond);

void BM_EncryptedIntFirstReadOfANewKey(benchmark::State& state) {
    // Includes encrypting the entry name, as the very first read of a key in a run does.
    BenchStore store;
    store.Storage().SetInt("coins", 1234);
    for (auto _ : state) {
        store.Storage().EncryptedPrefs().ClearKeyCache();
        Storage::StoredIntProvider provider(store.Storage(), "coins", 0);
        benchmark::DoNotOptimize(provider.Value());
    }
}
BENCHMARK(BM_EncryptedIntFirstReadOfANewKey)->Unit(benchmark::kMicrosecond);

void BM_EncryptedIntCachedRead(benchmark::State& state) {
    BenchStore store;
    store.Storage().SetInt("coins", 1234);
    Storage::StoredIntProvider provider(store.Storage(), "coins", 0);
    provider.Value();
    for (auto _ : state) benchmark::DoNotOptimize(provider.Value());
}
BENCHMARK(BM_EncryptedIntCachedRead)->Unit(benchmark::kNanosecond);

void BM_String2KBWrite(benchmark::State& state) {
    BenchStore store;
    std::string text(2048, 'x');
    std::size_t i = 0;
    for (auto _ : state) {
        text[i++ % text.size()] = static_cast<char>('a' + i % 26);
        store.Storage().SetString("record", text);
    }
}
BENCHMARK(BM_String2KBWrite)->Unit(benchmark::kMicrosecond);

/// The coins and `models` models, each with 60 installed bricks and times.
void FillModels(Items::ItemsManager& manager, int models) {
    for (int m = 0; m < models; ++m) {
        auto progress = std::make_shared<Items::ProgressParameter>();
        for (int b = 0; b < 60; ++b) progress->Value.push_back(1000 + b * 7 + m);
        progress->Completed = m % 3 == 0;
        progress->Time = 300 + m;
        progress->RecordTime = 250 + m;
        manager.TryAddItem({70000 + m, {progress}});
    }
    manager.TryAddItem({Items::ItemIds::Coins, {std::make_shared<Items::AmountParameter>(123456)}});
}

/// What a frame of building stores: one model's progress grows by a brick and the storage is
/// written (encrypted, authenticated and committed). Argument: the models held.
/// Target: under 0.2 ms of wall time with 100 models.
void BM_ItemStorageSave(benchmark::State& state) {
    BenchStore store;
    Serialization::JsonAdapter converter(Serialization::JsonAdapter::TypeNameSettings());
    Items::ItemsManager manager(store.Storage(), converter);
    const int models = static_cast<int>(state.range(0));
    FillModels(manager, models);
    state.counters["json_bytes"] = static_cast<double>(store.Storage().GetStringOrDefault("item_storage", "").size());
    const std::int32_t building = 70000 + models / 2;
    Items::ItemParameters item;
    manager.TryGetItemModel(building, item);
    auto progress = item.Get<Items::ProgressParameter>(Items::ItemParameterType::Progress);
    for (auto _ : state) {
        progress->Value.push_back(5000);
        if (progress->Value.size() > 120) progress->Value.resize(60);
        manager.SaveItem(building);
    }
}
BENCHMARK(BM_ItemStorageSave)->Arg(10)->Arg(100)->Arg(1000)->ArgName("models")->Unit(benchmark::kMicrosecond);

/// The same with every record written anew, as a save of a change of unknown reach makes it.
void BM_ItemStorageSaveWhole(benchmark::State& state) {
    BenchStore store;
    Serialization::JsonAdapter converter(Serialization::JsonAdapter::TypeNameSettings());
    Items::ItemsManager manager(store.Storage(), converter);
    FillModels(manager, static_cast<int>(state.range(0)));
    for (auto _ : state) manager.SaveStorage(Items::ItemType::Model);
}
BENCHMARK(BM_ItemStorageSaveWhole)->Arg(10)->Arg(100)->Arg(1000)->ArgName("models")->Unit(benchmark::kMicrosecond);

void BM_ItemStorageSerialize100Models(benchmark::State& state) {
    // The JSON part of the save alone.
    BenchStore store;
    Serialization::JsonAdapter converter(Serialization::JsonAdapter::TypeNameSettings());
    Items::ItemsManager manager(store.Storage(), converter);
    FillModels(manager, 100);
    for (auto _ : state) benchmark::DoNotOptimize(converter.Serialize(manager.Storage()));
}
BENCHMARK(BM_ItemStorageSerialize100Models)->Unit(benchmark::kMicrosecond);

}  // namespace
