// Settings: keys and defaults over the store, and the first language from the device's language.
#include <gtest/gtest.h>

#include "application/localization/LocalizationManager.h"
#include "application/settings/SettingsManager.h"
#include "common/MemoryDataStorage.h"
#include "engine/app/Application.h"

using namespace Kestrum::Infrastructure;
using Kestrum::Engine::Application;
using Kestrum::Engine::SystemLanguage;
using Settings::InputType;
using Settings::SettingsManager;

namespace {

class SettingsManagerTest : public ::testing::Test {
protected:
    // The localization manager is static and reads its tables once, so a language left by another
    // test would otherwise carry over.
    void SetUp() override { Localization::LocalizationManager::ResetForTests(); }
    void TearDown() override {
        Localization::LocalizationManager::ResetForTests();
        Application::ClearSystemLanguageOverride();
    }
    // Keeps values in memory, in public maps by type, so the tests can check the exact key and
    // stored form.
    Kestrum::Tests::MemoryDataStorage storage;
};

}  // namespace

TEST_F(SettingsManagerTest, FreshStoreGivesTheDefaultsAndWritesLandUnderTheirKeys) {
    Application::SetSystemLanguageOverride(SystemLanguage::English);
    {
        // The second argument is the input type used while the store has none. The block ends this
        // manager's life before the stored values are checked and a second one is built.
        SettingsManager settings(storage, InputType::Tap);
        EXPECT_FLOAT_EQ(settings.MusicVolume.Value(), 0.8f);
        EXPECT_FLOAT_EQ(settings.SoundVolume.Value(), 1.0f);
        EXPECT_EQ(settings.InputType.Value(), InputType::Tap);
        EXPECT_EQ(settings.Language.Value(), "English");
        EXPECT_TRUE(settings.Shake.Value());
        EXPECT_FALSE(settings.Gravity.Value());
        EXPECT_FALSE(settings.AntiAliasing.Value());

        int changes = 0;
        settings.MusicVolume.ChangedEvent.Subscribe([&] { ++changes; });
        settings.MusicVolume.SetValue(0.25f);
        settings.MusicVolume.SetValue(0.25f);  // the same value again: nothing
        EXPECT_EQ(changes, 1);
        settings.SoundVolume.SetValue(0.0f);
        settings.InputType.SetValue(InputType::TapAndDrag);
        settings.Language.SetValue("German");
        settings.Shake.SetValue(false);
        settings.Gravity.SetValue(true);
        settings.AntiAliasing.SetValue(true);
    }
    // Volumes are stored as text, while the input type and the switches are stored as integers:
    // TapAndDrag is 3, false is 0 and true is 1.
    EXPECT_EQ(storage.strings.at("music_volume"), "0.25");
    EXPECT_EQ(storage.strings.at("sound_volume"), "0");
    EXPECT_EQ(storage.ints.at("input_type"), 3);
    EXPECT_EQ(storage.strings.at("language"), "German");
    EXPECT_EQ(storage.ints.at("shake"), 0);
    EXPECT_EQ(storage.ints.at("gravity"), 1);
    EXPECT_EQ(storage.ints.at("anti-aliasing"), 1);

    // The next run reads them back; the stored language wins over the device's.
    Localization::LocalizationManager::ResetForTests();
    // The default passed here differs from the stored input type, so getting TapAndDrag back
    // proves that the store wins. The device is still set to English, which does the same for the
    // language.
    SettingsManager again(storage, InputType::Drag);
    EXPECT_FLOAT_EQ(again.MusicVolume.Value(), 0.25f);
    EXPECT_EQ(again.InputType.Value(), InputType::TapAndDrag);
    EXPECT_TRUE(again.Gravity.Value());
    // Building the settings is enough to apply the stored language; the test makes no call to the
    // localization manager for it.
    EXPECT_EQ(Localization::LocalizationManager::Language(), "German");
}

TEST_F(SettingsManagerTest, FirstRunLanguageFollowsTheDeviceWhenTheGameOffersIt) {
    struct Case {
        SystemLanguage device;
        std::string expected;
    };
    // The last two devices have no matching language in the game, Japanese because it is not
    // offered and Unknown because it names none, so both get English.
    const std::vector<Case> cases = {
        {SystemLanguage::Russian, "Russian"},       {SystemLanguage::Italian, "Italian"},
        {SystemLanguage::Portuguese, "Portuguese"}, {SystemLanguage::Japanese, "English"},
        {SystemLanguage::Unknown, "English"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Without the reset, the language chosen in the previous case would still be current.
        Localization::LocalizationManager::ResetForTests();
        // A new store for each case keeps it a first run, with no language saved.
        Kestrum::Tests::MemoryDataStorage fresh;
        Application::SetSystemLanguageOverride(c.device);
        SettingsManager settings(fresh, InputType::Drag);
        EXPECT_EQ(settings.Language.Value(), c.expected);
        EXPECT_EQ(Localization::LocalizationManager::Language(), c.expected);
        // Leaving the default unsaved means that a later run would follow the device again if its
        // language had changed.
        EXPECT_TRUE(fresh.strings.empty());  // the default is not written until the player picks one
    }
}
