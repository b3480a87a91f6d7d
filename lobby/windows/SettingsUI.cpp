/*
 * Connects the settings window's controls with the stored settings. OnShow first loads the current
 * values into the controls and then subscribes to them; from then on a change runs a small method
 * that reads the control and writes its value to the settings manager. OnHide takes the listeners
 * off again. The language has no control holding its value: the title in the label is what
 * ChangeLanguage steps from.
 */
#include "lobby/windows/SettingsUI.h"

#include "application/links/Links.h"
#include "application/localization/LocalizationManager.h"
#include "application/settings/SettingsManager.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Kestrum::ApplicationState::LobbyState::Windows {

using Infrastructure::Localization::LocalizationManager;

// The listeners and the settings manager are not taken over from the original; OnShow sets them up
// for the copy.
SettingsUI::SettingsUI(const SettingsUI& other) : BaseWindow(other), SettingsUISettings(other) {}

void SettingsUI::VisitReferences(Engine::ReferenceVisitor& references) {
    BaseWindow::VisitReferences(references);
    // A control added to the window belongs in this list as well as in OnShow and Unsubscribe.
    references(soundSlider, musicSlider, languageLabel, previousLanguageButton, nextLanguageButton, shakeToggle,
               gravityToggle, antiAliasingToggle, colorSymbolsToggle, privacyButton, termsButton, closeButton);
}

void SettingsUI::OnShow() {
    _settingsManager = Infrastructure::Links::FindLink<Infrastructure::Settings::SettingsManager>();
    if (_settingsManager) {
        // Setting without notifying keeps the loading of values from counting as a change by the
        // player. Without a settings manager the controls keep the state they have.
        if (musicSlider) musicSlider->SetValueWithoutNotify(_settingsManager->MusicVolume.Value());
        if (soundSlider) soundSlider->SetValueWithoutNotify(_settingsManager->SoundVolume.Value());
        if (shakeToggle) shakeToggle->SetIsOnWithoutNotify(_settingsManager->Shake.Value());
        if (gravityToggle) gravityToggle->SetIsOnWithoutNotify(_settingsManager->Gravity.Value());
        if (antiAliasingToggle) antiAliasingToggle->SetIsOnWithoutNotify(_settingsManager->AntiAliasing.Value());
        if (colorSymbolsToggle) colorSymbolsToggle->SetIsOnWithoutNotify(_settingsManager->ColorSymbols.Value());
    }
    if (languageLabel) {
        const auto& languages = LocalizationManager::SupportedLanguages();
        const std::string stored =
            _settingsManager ? _settingsManager->Language.Value() : LocalizationManager::Language();
        // A stored language that isn't supported shows the first entry's title; with an empty list
        // the stored value itself is shown.
        std::string title = languages.empty() ? stored : languages.front().Title;
        for (const auto& entry : languages)
            if (entry.Language == stored) title = entry.Title;
        languageLabel->SetText(title);
    }

    // Each control's listener is tagged with this window and removed with it in OnHide.
    Unsubscribe();
    if (musicSlider) musicSlider->onValueChanged.Subscribe(this, [this](float) { SetMusicVolume(); });
    if (soundSlider) soundSlider->onValueChanged.Subscribe(this, [this](float) { SetSoundVolume(); });
    if (shakeToggle) shakeToggle->onValueChanged.Subscribe(this, [this](bool) { ChangeShake(); });
    if (gravityToggle) gravityToggle->onValueChanged.Subscribe(this, [this](bool) { ChangeGravity(); });
    if (antiAliasingToggle) antiAliasingToggle->onValueChanged.Subscribe(this, [this](bool) { ChangeAntiAliasing(); });
    if (colorSymbolsToggle) colorSymbolsToggle->onValueChanged.Subscribe(this, [this](bool) { ChangeColorSymbols(); });
    if (previousLanguageButton) previousLanguageButton->onClick.Subscribe(this, [this] { ChangeLanguage(false); });
    if (nextLanguageButton) nextLanguageButton->onClick.Subscribe(this, [this] { ChangeLanguage(true); });
    if (privacyButton) privacyButton->onClick.Subscribe(this, [this] { OpenURL(privacyUrl); });
    if (termsButton) termsButton->onClick.Subscribe(this, [this] { OpenURL(termsUrl); });
    if (closeButton) closeButton->onClick.Subscribe(this, [this] { Close(); });
}

void SettingsUI::OnHide() { Unsubscribe(); }

// OnShow calls this too before subscribing, so showing the window twice without hiding it can't
// double the listeners. With two of them, one press of the next button would skip a language.
void SettingsUI::Unsubscribe() {
    for (Engine::Slider* slider : {musicSlider.Get(), soundSlider.Get()})
        if (slider) slider->onValueChanged.Unsubscribe(this);
    for (Engine::Toggle* toggle :
         {shakeToggle.Get(), gravityToggle.Get(), antiAliasingToggle.Get(), colorSymbolsToggle.Get()})
        if (toggle) toggle->onValueChanged.Unsubscribe(this);
    for (Engine::Button* button : {previousLanguageButton.Get(), nextLanguageButton.Get(), privacyButton.Get(),
                                   termsButton.Get(), closeButton.Get()})
        if (button) button->onClick.Unsubscribe(this);
}

// The listeners drop the event's argument, and this method, like those below, reads the control
// itself. Without a settings manager the change is not stored.
void SettingsUI::SetMusicVolume() {
    if (_settingsManager && musicSlider) _settingsManager->MusicVolume.SetValue(musicSlider->value());
}

void SettingsUI::SetSoundVolume() {
    if (_settingsManager && soundSlider) _settingsManager->SoundVolume.SetValue(soundSlider->value());
}

void SettingsUI::ChangeShake() {
    if (_settingsManager && shakeToggle) _settingsManager->Shake.SetValue(shakeToggle->isOn());
}

void SettingsUI::ChangeGravity() {
    if (_settingsManager && gravityToggle) _settingsManager->Gravity.SetValue(gravityToggle->isOn());
}

void SettingsUI::ChangeAntiAliasing() {
    if (_settingsManager && antiAliasingToggle) _settingsManager->AntiAliasing.SetValue(antiAliasingToggle->isOn());
}

void SettingsUI::ChangeColorSymbols() {
    if (_settingsManager && colorSymbolsToggle) _settingsManager->ColorSymbols.SetValue(colorSymbolsToggle->isOn());
}

void SettingsUI::ChangeLanguage(bool forward) {
    const auto& languages = LocalizationManager::SupportedLanguages();
    if (languages.empty() || !languageLabel) return;
    const int count = static_cast<int>(languages.size());
    // The label's title is looked up in the list. If it isn't there the index stays -1, so a step
    // forward gives the first language and a step back (-2) the last.
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (languages[static_cast<std::size_t>(i)].Title == languageLabel->text()) index = i;
    index += forward ? 1 : -1;
    // The ends join: with 3 languages, forward from 2 gives 3 and wraps to 0, and back from 0
    // gives -1 and wraps to 2.
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    const auto& entry = languages[static_cast<std::size_t>(index)];
    languageLabel->SetText(entry.Title);
    // Storing the choice needs the manager; the switch of language below happens without it too.
    if (_settingsManager) _settingsManager->Language.SetValue(entry.Language);
    LocalizationManager::SetLanguage(entry.Language);
}

void SettingsUI::OpenURL(const std::string& url) {
    if (!url.empty()) Engine::Application::OpenURL(url);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
