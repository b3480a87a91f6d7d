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

SettingsUI::SettingsUI(const SettingsUI& other)
    : BaseWindow(other),
      soundSlider(other.soundSlider),
      musicSlider(other.musicSlider),
      languageLabel(other.languageLabel),
      previousLanguageButton(other.previousLanguageButton),
      nextLanguageButton(other.nextLanguageButton),
      shakeToggle(other.shakeToggle),
      gravityToggle(other.gravityToggle),
      antiAliasingToggle(other.antiAliasingToggle),
      privacyButton(other.privacyButton),
      termsButton(other.termsButton),
      closeButton(other.closeButton),
      privacyUrl(other.privacyUrl),
      termsUrl(other.termsUrl) {}

void SettingsUI::OnCloned(const Engine::CloneMap& map) {
    BaseWindow::OnCloned(map);
    soundSlider = map.Map(soundSlider);
    musicSlider = map.Map(musicSlider);
    languageLabel = map.Map(languageLabel);
    previousLanguageButton = map.Map(previousLanguageButton);
    nextLanguageButton = map.Map(nextLanguageButton);
    shakeToggle = map.Map(shakeToggle);
    gravityToggle = map.Map(gravityToggle);
    antiAliasingToggle = map.Map(antiAliasingToggle);
    privacyButton = map.Map(privacyButton);
    termsButton = map.Map(termsButton);
    closeButton = map.Map(closeButton);
}

void SettingsUI::OnShow() {
    _settingsManager = Infrastructure::Links::FindLink<Infrastructure::Settings::SettingsManager>();
    if (_settingsManager) {
        if (musicSlider) musicSlider->SetValueWithoutNotify(_settingsManager->MusicVolume.Value());
        if (soundSlider) soundSlider->SetValueWithoutNotify(_settingsManager->SoundVolume.Value());
        if (shakeToggle) shakeToggle->SetIsOnWithoutNotify(_settingsManager->Shake.Value());
        if (gravityToggle) gravityToggle->SetIsOnWithoutNotify(_settingsManager->Gravity.Value());
        if (antiAliasingToggle) antiAliasingToggle->SetIsOnWithoutNotify(_settingsManager->AntiAliasing.Value());
    }
    if (languageLabel) {
        const auto& languages = LocalizationManager::SupportedLanguages();
        const std::string stored = _settingsManager ? _settingsManager->Language.Value() : LocalizationManager::Language();
        std::string title = languages.empty() ? stored : languages.front().Title;
        for (const auto& entry : languages)
            if (entry.Language == stored) title = entry.Title;
        languageLabel->SetText(title);
    }

    Unsubscribe();
    Engine::Ref<SettingsUI> self(this);
    auto listen = [this, self](auto& source, auto handler) {
        if (!source) return;
        auto ref = source;
        auto id = source->onValueChanged.Subscribe([self, handler](auto) {
            if (self) (self.Get()->*handler)();
        });
        _unsubscribe.emplace_back([ref, id] {
            if (ref) ref->onValueChanged.Unsubscribe(id);
        });
    };
    listen(musicSlider, &SettingsUI::SetMusicVolume);
    listen(soundSlider, &SettingsUI::SetSoundVolume);
    listen(shakeToggle, &SettingsUI::ChangeShake);
    listen(gravityToggle, &SettingsUI::ChangeGravity);
    listen(antiAliasingToggle, &SettingsUI::ChangeAntiAliasing);
    auto click = [this](Engine::Ref<Engine::Button>& button, std::function<void()> action) {
        if (!button) return;
        auto ref = button;
        auto id = button->onClick.Subscribe(std::move(action));
        _unsubscribe.emplace_back([ref, id] {
            if (ref) ref->onClick.Unsubscribe(id);
        });
    };
    click(previousLanguageButton, [self] {
        if (self) self->ChangeLanguage(false);
    });
    click(nextLanguageButton, [self] {
        if (self) self->ChangeLanguage(true);
    });
    click(privacyButton, [self] {
        if (self) self->OpenURL(self->privacyUrl);
    });
    click(termsButton, [self] {
        if (self) self->OpenURL(self->termsUrl);
    });
    click(closeButton, [self] {
        if (self) self->Close();
    });
}

void SettingsUI::OnHide() { Unsubscribe(); }

void SettingsUI::Unsubscribe() {
    for (auto& undo : _unsubscribe) undo();
    _unsubscribe.clear();
}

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

void SettingsUI::ChangeLanguage(bool forward) {
    const auto& languages = LocalizationManager::SupportedLanguages();
    if (languages.empty() || !languageLabel) return;
    const int count = static_cast<int>(languages.size());
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (languages[static_cast<std::size_t>(i)].Title == languageLabel->text()) index = i;
    index += forward ? 1 : -1;
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    const auto& entry = languages[static_cast<std::size_t>(index)];
    languageLabel->SetText(entry.Title);
    if (_settingsManager) _settingsManager->Language.SetValue(entry.Language);
    LocalizationManager::SetLanguage(entry.Language);
}

void SettingsUI::OpenURL(const std::string& url) {
    if (!url.empty()) Engine::Application::OpenURL(url);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
