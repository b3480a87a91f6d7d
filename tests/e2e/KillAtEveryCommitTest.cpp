// A whole game killed at each of its commits in turn: every commit point gets a process of its own
// (forked, stopped just before that commit lands), then the next start plays on from what the store
// holds. Whatever the moment, the model ends completed and its reward is paid exactly once.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/scenes/GameScenes.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "common/TempDirectory.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/box/BricksSpawner.h"
#include "game/complete/CompleteGameController.h"
#include "game/controller/GameController.h"
#include "game/progress/BuildingStage.h"
#include "game/scene/GameScene.h"
#include "game/tutorial/TutorialService.h"
#include "meta/models/IModelsService.h"
#include "persistence/encryption/EncryptedPrefs.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemStorage.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"

namespace Kestrum::Tests {
namespace {

using namespace ApplicationState::GameState;
namespace Scenes = Infrastructure::Scenes;

constexpr int KilledStatus = 42;
constexpr int FinishedStatus = 0;
constexpr int StuckStatus = 4;
constexpr int MaxFrames = 20000;

bool IsCompleted(std::int32_t modelId) {
    auto* items = Infrastructure::Services::ServicesProvider::GetService<Infrastructure::Items::IItemsManager>();
    Infrastructure::Items::ItemParameters item;
    if (!items || !items->TryGetItemModel(modelId, item)) return false;
    auto progress =
        item.Get<Infrastructure::Items::ProgressParameter>(Infrastructure::Items::ItemParameterType::Progress);
    return progress && progress->Completed;
}

/// Plays one start of the game on `dataDir` until `modelId` is completed (starting it from the
/// lobby when the start lands there) and the end of the game has settled. With `killAtCommit`
/// above 0 the process ends just before that commit. Runs in a child process: never returns.
[[noreturn]] void PlayOneStart(const std::filesystem::path& dataDir, std::int32_t modelId, int killAtCommit,
                               const std::filesystem::path& commitsFile) {
    Engine::Log::SetConsole(false);
    int commits = 0;
    Engine::PreferenceStore::SetCommitObserver([&](int number) {
        commits = number;
        if (number == killAtCommit) _exit(KilledStatus);
    });
    Infrastructure::Services::ServicesProvider::ClearForTests();
    Engine::EngineOptions options;
    options.mode = Engine::RunMode::NoRender;
    options.fps = 60;
    options.autoplay = true;
    options.dataDir = dataDir;
    auto engine = std::make_unique<Engine::Engine>(options);
    if (!engine->Initialize()) _exit(3);
    RegisterGameScenes(*engine);
    engine->world().LoadScene(FirstSceneName());

    bool seeded = false, askedForTheGame = false, finished = false;
    int settleFrames = -1;
    for (int frame = 0; frame < MaxFrames; ++frame) {
        engine->Step();
        if (!seeded)
            if (auto* spawner = Scene::CurrentGameScene().spawner) {
                spawner->Seed(5);
                seeded = true;
            }
        auto* scenes = Infrastructure::Services::ServicesProvider::GetService<Scenes::IScenesManager>();
        auto* models = Infrastructure::Services::ServicesProvider::GetService<Meta::Models::IModelsService>();
        auto* game = Controller::GameController::Instance();
        if (settleFrames < 0 && game && game->LoadIsComplete() && game->BuildingModel() &&
            game->BuildingModel()->IsCompleted() && Complete::CompleteGameController::Instance() &&
            Complete::CompleteGameController::Instance()->Started())
            settleFrames = 120;
        if (settleFrames >= 0 && settleFrames-- == 0) {
            finished = true;
            break;
        }
        // The lobby: a model already completed ends the start, one not yet completed is played.
        if (!askedForTheGame && scenes && models && scenes->CurrentScene() == Scenes::Scene::Lobby) {
            if (IsCompleted(modelId)) {
                finished = true;
                break;
            }
            models->SetModelSelected(modelId);
            scenes->LoadScene(Scenes::Scene::Game);
            askedForTheGame = true;
        }
    }
    std::ofstream(commitsFile) << commits;
    _exit(finished ? FinishedStatus : StuckStatus);
}

/// Forks a child that plays one start; its exit status.
int RunChild(const std::filesystem::path& dataDir, std::int32_t modelId, int killAtCommit,
             const std::filesystem::path& commitsFile) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) PlayOneStart(dataDir, modelId, killAtCommit, commitsFile);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// What the store says about a model and the coins, read as the next start would.
struct Saved {
    int coins = -1;
    bool completed = false;
    std::string completedModels;
    int tutorialCompleted = -1;
};

Saved ReadSaved(const std::filesystem::path& dataDir, std::int32_t modelId) {
    Saved saved;
    Infrastructure::Encryption::EncryptedPrefs::ResetShared();
    if (!Engine::PlayerPrefs::Open(dataDir)) return saved;
    {
        Infrastructure::Encryption::FirstRunTimestamp installTime;
        Infrastructure::Storage::DataStorageService storage(installTime);
        Infrastructure::Serialization::JsonAdapter adapter(
            Infrastructure::Serialization::JsonAdapter::TypeNameSettings());
        auto items =
            adapter.Deserialize<Infrastructure::Items::ItemStorage>(storage.GetStringOrDefault("item_storage", "{}"));
        if (const auto* coins = items.Find(Infrastructure::Items::ItemIds::Coins))
            if (auto amount = coins->Get<Infrastructure::Items::AmountParameter>(
                    Infrastructure::Items::ItemParameterType::Amount))
                saved.coins = amount->Count();
        if (const auto* model = items.Find(modelId))
            if (auto progress = model->Get<Infrastructure::Items::ProgressParameter>(
                    Infrastructure::Items::ItemParameterType::Progress))
                saved.completed = progress->Completed;
        saved.completedModels = storage.GetStringOrDefault("completed_models", "");
        saved.tutorialCompleted = storage.GetIntOrDefault("tutorial_completed", 0);
    }
    Infrastructure::Encryption::EncryptedPrefs::ResetShared();
    Engine::PlayerPrefs::Close();  // nothing open crosses the next fork
    return saved;
}

int ReadCommits(const std::filesystem::path& file) {
    int commits = 0;
    std::ifstream(file) >> commits;
    return commits;
}

void CopyDirectory(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

/// Plays the game from `start` once to count its commits and learn the outcome, then once per commit
/// point killed there and started again, and compares each outcome with the uninterrupted one.
void KillAtEveryCommit(const std::filesystem::path& start, std::int32_t modelId, const std::filesystem::path& work) {
    const auto commitsFile = work / "commits";
    const auto clean = work / "clean";
    CopyDirectory(start, clean);
    ASSERT_EQ(RunChild(clean, modelId, 0, commitsFile), FinishedStatus);
    const int commits = ReadCommits(commitsFile);
    const Saved expected = ReadSaved(clean, modelId);
    ASSERT_TRUE(expected.completed) << "the uninterrupted game completes the model";
    ASSERT_GT(expected.coins, 0);
    ASSERT_GT(commits, 2);
    std::printf("%d commits; the uninterrupted game ends with %d coins and %s completed\n", commits, expected.coins,
                expected.completedModels.c_str());

    for (int kill = 1; kill <= commits; ++kill) {
        SCOPED_TRACE("killed before commit " + std::to_string(kill) + " of " + std::to_string(commits));
        const auto run = work / ("kill" + std::to_string(kill));
        CopyDirectory(start, run);
        ASSERT_EQ(RunChild(run, modelId, kill, commitsFile), KilledStatus) << "the game reached that commit";
        ASSERT_EQ(RunChild(run, modelId, 0, commitsFile), FinishedStatus);
        const Saved saved = ReadSaved(run, modelId);
        EXPECT_TRUE(saved.completed);
        EXPECT_EQ(saved.coins, expected.coins) << "the reward is paid exactly once";
        EXPECT_EQ(saved.completedModels, expected.completedModels);
        EXPECT_EQ(saved.tutorialCompleted, 1);
        std::filesystem::remove_all(run);
    }
}

TEST(KillAtEveryCommit, TheFirstGameOfANewPlayerCompletesAndPaysOnceWhereverItIsKilled) {
    TempDirectory dir;
    const auto fresh = dir.Path() / "fresh";
    std::filesystem::create_directories(fresh);
    KillAtEveryCommit(fresh, Infrastructure::Items::ItemIds::FirstModel, dir.Path());
}

TEST(KillAtEveryCommit, ALaterGameWithItsStageSavesCompletesAndPaysOnceWhereverItIsKilled) {
    TempDirectory dir;
    // The starting point: a player who has finished the first model.
    const auto start = dir.Path() / "start";
    std::filesystem::create_directories(start);
    const auto commitsFile = dir.Path() / "commits";
    ASSERT_EQ(RunChild(start, Infrastructure::Items::ItemIds::FirstModel, 0, commitsFile), FinishedStatus);
    ASSERT_TRUE(ReadSaved(start, Infrastructure::Items::ItemIds::FirstModel).completed);
    KillAtEveryCommit(start, 60003, dir.Path());
}

}  // namespace
}  // namespace Kestrum::Tests
