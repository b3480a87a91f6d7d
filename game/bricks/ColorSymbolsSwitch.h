#pragma once
// In the game scene: shows the colour symbols on the marked brick materials while the player's
// "Colour symbols" setting is on, following changes made in the settings window at once.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Settings {
class SettingsManager;
}

namespace Kestrum::ApplicationState::GameState::Bricks {

class ColorSymbolsSwitch final : public Engine::Component {
public:
    ColorSymbolsSwitch() = default;
    ColorSymbolsSwitch(const ColorSymbolsSwitch& other) : Engine::Component(other) {}

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();

    Infrastructure::Settings::SettingsManager* _settingsManager = nullptr;
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
