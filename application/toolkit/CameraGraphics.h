#pragma once
// On a camera: applies the player's anti-aliasing setting (multisampling at medium quality, or
// none) when created and again whenever the setting changes.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Settings {
class SettingsManager;
}

namespace Kestrum::Toolkit {

class CameraGraphics final : public Engine::Component {
public:
    CameraGraphics() = default;
    CameraGraphics(const CameraGraphics& other) : Engine::Component(other) {}

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();

    Infrastructure::Settings::SettingsManager* _settingsManager = nullptr;
    Engine::SubscriptionId _subscription = 0;
};

}  // namespace Kestrum::Toolkit
