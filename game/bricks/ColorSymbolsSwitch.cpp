/*
 * Carries the colour symbols setting over to the materials pool, once in Awake and again on each
 * change until OnDestroy. Without a settings manager it does nothing.
 */
#include "game/bricks/ColorSymbolsSwitch.h"

#include "application/links/Links.h"
#include "application/settings/SettingsManager.h"
#include "game/bricks/BricksMaterialsPool.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

void ColorSymbolsSwitch::Awake() {
    _settingsManager = Infrastructure::Links::FindLink<Infrastructure::Settings::SettingsManager>();
    // Brings the pool in line with the stored setting without waiting for a change.
    Apply();
    if (_settingsManager) _subscription = _settingsManager->ColorSymbols.ChangedEvent.Subscribe([this] { Apply(); });
}

void ColorSymbolsSwitch::OnDestroy() {
    // The callback holds a bare `this`, so it must not outlive the component.
    if (_settingsManager && _subscription) _settingsManager->ColorSymbols.ChangedEvent.Unsubscribe(_subscription);
    _subscription = 0;
}

void ColorSymbolsSwitch::Apply() {
    // Without settings (a test scene) the symbols stay as they are.
    if (_settingsManager) BricksMaterialsPool::Instance().SetSymbolsShown(_settingsManager->ColorSymbols.Value());
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
