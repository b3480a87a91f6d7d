/*
 * Pushes the anti-aliasing setting to the camera on the same object. Awake finds the settings
 * manager, applies the current value and subscribes, and OnDestroy ends that subscription.
 */
#include "application/toolkit/CameraGraphics.h"

#include "application/services/ServicesProvider.h"
#include "application/settings/SettingsManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Toolkit {

void CameraGraphics::Awake() {
    _settingsManager =
        Infrastructure::Services::ServicesProvider::GetService<Infrastructure::Settings::SettingsManager>();
    // Without a settings manager the camera keeps its own configuration and nothing is subscribed.
    if (!_settingsManager) return;
    Apply();
    _subscription = _settingsManager->AntiAliasing.ChangedEvent.Subscribe([this] { Apply(); });
}

void CameraGraphics::OnDestroy() {
    // The handler captures this component, so it must be removed before the component goes away.
    if (_settingsManager && _subscription) _settingsManager->AntiAliasing.ChangedEvent.Unsubscribe(_subscription);
    _subscription = 0;
}

void CameraGraphics::Apply() {
    auto* camera = gameObject().GetComponent<Engine::Camera>();
    if (!camera || !_settingsManager) return;
    const bool on = _settingsManager->AntiAliasing.Value();
    camera->SetAntialiasing(on ? Engine::AntialiasingMode::Multisample : Engine::AntialiasingMode::None);
    camera->SetAntialiasingQuality(Engine::AntialiasingQuality::Medium);
}

}  // namespace Kestrum::Toolkit
