#pragma once
// The settings window: music and sound volume, shaking, gravity, smooth edges and colour symbols, the language
// (stepped through the supported ones, every shown text following at once), and the privacy and
// terms pages.
#include <string>

#include "application/windows/BaseWindow.h"
#include "engine/core/Event.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Button;
class Slider;
class Text;
class Toggle;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::Settings {
class SettingsManager;
}

namespace Kestrum::ApplicationState::LobbyState::Windows {

/// Settings of SettingsUI: what a copy made by Instantiate keeps.
struct SettingsUISettings {
    Engine::Ref<Engine::Slider> soundSlider;
    Engine::Ref<Engine::Slider> musicSlider;
    Engine::Ref<Engine::Text> languageLabel;
    Engine::Ref<Engine::Button> previousLanguageButton;
    Engine::Ref<Engine::Button> nextLanguageButton;
    Engine::Ref<Engine::Toggle> shakeToggle;
    Engine::Ref<Engine::Toggle> gravityToggle;
    Engine::Ref<Engine::Toggle> antiAliasingToggle;
    Engine::Ref<Engine::Toggle> colorSymbolsToggle;
    Engine::Ref<Engine::Button> privacyButton;
    Engine::Ref<Engine::Button> termsButton;
    Engine::Ref<Engine::Button> closeButton;
    /// The addresses the privacy and terms buttons open.
    std::string privacyUrl;
    std::string termsUrl;
};

class SettingsUI final : public Infrastructure::Windows::BaseWindow, public SettingsUISettings {
public:
    SettingsUI() = default;
    SettingsUI(const SettingsUI& other);

    void SetMusicVolume();
    void SetSoundVolume();
    void ChangeShake();
    void ChangeGravity();
    void ChangeAntiAliasing();
    void ChangeColorSymbols();
    /// Steps to the next (or previous) supported language, wrapping round at both ends.
    void ChangeLanguage(bool forward);
    void OpenURL(const std::string& url);

    void VisitReferences(Engine::ReferenceVisitor& references) override;

protected:
    /// Fills the controls from the stored settings and listens to them.
    void OnShow() override;
    void OnHide() override;

private:
    void Unsubscribe();

    Infrastructure::Settings::SettingsManager* _settingsManager = nullptr;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Windows
