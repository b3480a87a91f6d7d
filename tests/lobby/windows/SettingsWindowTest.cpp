// The settings window, opened from the lobby's settings button: it shows the stored settings,
// stores what the player changes, steps through the languages (wrapping both ways) and every
// shown text follows, and opens the legal pages through the platform.
#include <gtest/gtest.h>

#include "application/localization/LocalizationManager.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/windows/SettingsUI.h"
#include "support/LobbySceneFixture.h"

namespace Kestrum::Tests {
namespace {

using ApplicationState::LobbyState::Windows::SettingsUI;
using Infrastructure::Localization::LocalizationManager;

// Each test opens the window through the real lobby button and then compares three places: the
// controls, the settings object and the storage below it.
class SettingsWindowTest : public LobbySceneFixture {
protected:
    void SetUp() override {
        LobbySceneFixture::SetUp();
        storage->SetInt("tutorial_completed", 1);
        storage->SetInt("tutorial_completed_2", 1);
        tutorial = std::make_unique<Features::Tutorial::TutorialService>(*storage);
        Features::Tutorial::TutorialService::SetInstance(tutorial.get());
        // The list of requested addresses is static. Entries left by an earlier test would break
        // the exact count of two that the legal pages are checked with.
        Engine::Application::ClearRequestedUrls();
    }

    /// Opens the lobby and taps its settings button.
    SettingsUI* OpenSettings() {
        // A test that needs stored values has to create the settings before this call; their
        // language is then used. Otherwise the window starts in English.
        MakeWindows(settings ? settings->Language.Value() : "English");
        // Null stands for a lobby that did not open, a button that could not be tapped or a window
        // that did not appear. The tutorial test expects this null, the others assert against it.
        if (!OpenLobby() || !TapOn("SettingsButton")) return nullptr;
        Step(30);  // the window pops in
        return world().FindObjectOfType<SettingsUI>();
    }
    std::string LanguageShown(SettingsUI& window) { return window.languageLabel->text(); }
};

TEST_F(SettingsWindowTest, ItShowsTheStoredSettingsAndStoresWhatThePlayerChanges) {
    settings = std::make_shared<Infrastructure::Settings::SettingsManager>(
        *storage, Infrastructure::Settings::InputType::TapAndDrag);
    settings->MusicVolume.SetValue(0.25f);
    settings->Gravity.SetValue(true);
    SettingsUI* window = OpenSettings();
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->musicSlider->value(), 0.25f);
    // Sound was not set above, so this is its default, as are shaking on and both anti-aliasing
    // and colour symbols off. Music and gravity show the values stored before the window opened.
    EXPECT_FLOAT_EQ(window->soundSlider->value(), 1.0f);
    EXPECT_TRUE(window->shakeToggle->isOn());
    EXPECT_TRUE(window->gravityToggle->isOn());
    EXPECT_FALSE(window->antiAliasingToggle->isOn());
    EXPECT_FALSE(window->colorSymbolsToggle->isOn());
    EXPECT_EQ(LanguageShown(*window), "English");

    window->soundSlider->SetValue(0.4f);
    window->musicSlider->SetValue(0.9f);
    // A real tap flips the toggle from its default of on to off, while the other controls are
    // changed by calls. Both ways must reach the settings.
    ASSERT_TRUE(TapOn("Switch"));  // the first switch: shaking
    window->antiAliasingToggle->SetIsOn(true);
    window->colorSymbolsToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(settings->SoundVolume.Value(), 0.4f);
    EXPECT_FLOAT_EQ(settings->MusicVolume.Value(), 0.9f);
    EXPECT_FALSE(settings->Shake.Value());
    EXPECT_TRUE(settings->AntiAliasing.Value());
    EXPECT_TRUE(settings->ColorSymbols.Value());
    // Stored: a new reading of the store sees them.
    Infrastructure::Settings::SettingsManager reread(*storage, Infrastructure::Settings::InputType::TapAndDrag);
    EXPECT_FLOAT_EQ(reread.SoundVolume.Value(), 0.4f);
    EXPECT_FALSE(reread.Shake.Value());
    EXPECT_TRUE(reread.ColorSymbols.Value());
}

TEST_F(SettingsWindowTest, LanguagesStepBothWaysWrappingRoundAndTheShownTextsFollow) {
    SettingsUI* window = OpenSettings();
    ASSERT_NE(window, nullptr);
    const auto& languages = LocalizationManager::SupportedLanguages();
    // With three languages or more, the last, the first and the second are all different. With
    // two, the last would also be the second and a wrong step could pass.
    ASSERT_GE(languages.size(), 3u);
    // This label lies in the lobby behind the window. It is fetched once and read again at the
    // end, so the text must change on the living object without the lobby being opened again.
    auto* homeLabel = world().Find("HomeButton")->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(homeLabel, nullptr);
    EXPECT_EQ(homeLabel->text(), "Home");

    // Back from the first: the last.
    ASSERT_TRUE(TapOn("PreviousLanguage"));
    // A step has to change three things together: the title in the window, the stored setting and
    // the language the texts are taken from.
    EXPECT_EQ(LanguageShown(*window), languages.back().Title);
    EXPECT_EQ(settings->Language.Value(), languages.back().Language);
    EXPECT_EQ(LocalizationManager::Language(), languages.back().Language);
    // Forward from the last: the first, then the second.
    ASSERT_TRUE(TapOn("NextLanguage"));
    EXPECT_EQ(LanguageShown(*window), languages.front().Title);
    ASSERT_TRUE(TapOn("NextLanguage"));
    EXPECT_EQ(LanguageShown(*window), languages[1].Title);
    EXPECT_EQ(settings->Language.Value(), languages[1].Language);
    // The lobby behind the window speaks the new language at once.
    EXPECT_EQ(homeLabel->text(), LocalizationManager::Localize("ui_nav_lobby"));
    // Rules out that the label and the lookup agree only because both are still in English.
    EXPECT_NE(homeLabel->text(), "Home");
}

TEST_F(SettingsWindowTest, AStoredLanguageThatIsNotSupportedShowsTheFirstAndForwardGoesToTheSecond) {
    settings = std::make_shared<Infrastructure::Settings::SettingsManager>(
        *storage, Infrastructure::Settings::InputType::TapAndDrag);
    settings->Language.SetValue("Klingon");
    SettingsUI* window = OpenSettings();
    ASSERT_NE(window, nullptr);
    const auto& languages = LocalizationManager::SupportedLanguages();
    EXPECT_EQ(LanguageShown(*window), languages.front().Title);
    // The unknown language counts as the first, index 0, so one step forward gives index 1.
    // Counting it as not found, -1, would lead to index 0 and leave the shown title unchanged.
    window->ChangeLanguage(true);
    EXPECT_EQ(LanguageShown(*window), languages[1].Title);
}

TEST_F(SettingsWindowTest, TheLegalPagesOpenThroughThePlatformAndTheCrossCloses) {
    SettingsUI* window = OpenSettings();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(TapOn("ui_privacy_policy"));
    ASSERT_TRUE(TapOn("ui_terms_of_use"));
    const auto& urls = Engine::Application::requestedUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], window->privacyUrl);
    EXPECT_EQ(urls[1], window->termsUrl);
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with this prefix.
    EXPECT_EQ(urls[0].rfind("https://", 0), 0u);
    ASSERT_TRUE(TapOn("CloseButton"));
    // Gives the closing window time to leave the scene before it is searched for.
    Step(20);
    EXPECT_EQ(world().FindObjectOfType<SettingsUI>(), nullptr);
}

TEST_F(SettingsWindowTest, BeforeTheLobbyTutorialTheSettingsButtonOpensNothing) {
    storage->SetInt("tutorial_completed_2", 0);
    // Assigning the new service destroys the one from SetUp, to which the static instance still
    // points, so the instance has to be set again before the lobby opens.
    tutorial = std::make_unique<Features::Tutorial::TutorialService>(*storage);
    Features::Tutorial::TutorialService::SetInstance(tutorial.get());
    EXPECT_EQ(OpenSettings(), nullptr);
}

}  // namespace
}  // namespace Kestrum::Tests
