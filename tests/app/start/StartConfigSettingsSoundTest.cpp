// What the start sequence makes of configurations, settings, localization and sound, with the
// configuration server set through the environment to a server of the test's own on 127.0.0.1.
#include <cstdlib>

#include "app/scenes/GameScenes.h"
#include "application/localization/LocalizationManager.h"
#include "application/scenes/SceneTypes.h"
#include "application/services/ServicesProvider.h"
#include "application/settings/SettingsManager.h"
#include "application/sound/AmbientSound.h"
#include "application/sound/SoundPlayerService.h"
#include "engine/app/Application.h"
#include "services/config/GamePlayConfig.h"
#include "services/config/LegacyConfigManager.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/NetWait.h"

using namespace Kestrum::Engine;
using namespace Kestrum::Infrastructure;

namespace {

class StartConfigSettingsSoundTest : public Kestrum::Tests::EngineFixture {
protected:
    void SetUp() override {
        Services::ServicesProvider::ClearForTests();
        Localization::LocalizationManager::ResetForTests();
        ::setenv("KESTRUM_CONFIG_SERVER", server.BaseUrl().c_str(), 1);
        EngineFixture::SetUp();
        Kestrum::RegisterGameScenes(*engine);
        world().LoadScene(Kestrum::FirstSceneName());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ::unsetenv("KESTRUM_CONFIG_SERVER");
        Services::ServicesProvider::ClearForTests();
        Localization::LocalizationManager::ResetForTests();
    }
    bool StartFinished() {
        auto* scenes = Services::ServicesProvider::HasService<Scenes::IScenesManager>()
                           ? Services::ServicesProvider::GetService<Scenes::IScenesManager>()
                           : nullptr;
        return scenes && scenes->CurrentScene() != Scenes::Scene::ApplicationStarter;
    }

    Kestrum::Tests::LocalHttpServer server;
};

}  // namespace

TEST_F(StartConfigSettingsSoundTest, ConfigurationsSettingsLocalizationAndSoundAreReadyAfterStart) {
    const std::string path = "/configs/kestrum/prod/" + Application::version() + "/gameplay.json";
    server.Serve(path, 200, R"({"inputType":3,"enableAutoHelp":true})");
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return StartFinished(); }));

    // The settings were made while the refresh may still have been running: their input kind is
    // the shipped one unless the download was already in.
    auto* settings = Services::ServicesProvider::GetService<Settings::SettingsManager>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->InputType.Value() == Settings::InputType::Drag ||
                settings->InputType.Value() == Settings::InputType::TapAndDrag);
    EXPECT_TRUE(Localization::LocalizationManager::IsInitialized());
    EXPECT_EQ(Localization::LocalizationManager::Localize("ui_ok"), "OK");

    // The refresh reached the server and replaced the gameplay record.
    auto* configs = Services::ServicesProvider::GetService<Kestrum::Config::LegacyConfigManager>();
    ASSERT_NE(configs, nullptr);
    ASSERT_TRUE(Kestrum::Tests::StepUntilRealtime(*engine, [&] { return !configs->isUpdating(); }));
    EXPECT_EQ(server.RequestCount(path), 1);
    EXPECT_EQ(configs->GetConfig<Kestrum::Config::GamePlayConfig>("gameplay")->InputType,
              Settings::InputType::TapAndDrag);

    // Sound survives the scene change, with its pool and the ambient music ready; headless, where
    // nothing can be heard, no loop is decoded or played.
    auto* sound = Services::ServicesProvider::GetService<Sound::SoundPlayerService>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->PoolSize(), static_cast<std::size_t>(Sound::SoundPlayerService::InitialPoolSize));
    auto* ambient = sound->GetComponent<Sound::AmbientSound>();
    ASSERT_NE(ambient, nullptr);
    EXPECT_TRUE(ambient->isInitialized());
    Step();
    EXPECT_FALSE(ambient->_clipPaths.empty());
    EXPECT_FALSE(sound->_ambientAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(sound->_ambientAudioSource->volume(), settings->MusicVolume.Value());
    sound->Play(Sound::SoundType::PasteBrick);
    EXPECT_EQ(sound->PlayingCount(Sound::SoundType::PasteBrick), 1);
}
