/*
 * Picks a match value once, on Awake, from the device kind that DeviceUtility reports, and hands
 * it to the canvas scaler on the same object.
 */
#include "application/toolkit/CanvasDeviceScaler.h"

#include "application/toolkit/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace Kestrum::Toolkit {

bool CanvasDeviceScaler::IsTablet() const { return DeviceUtility::IsTablet(); }

void CanvasDeviceScaler::Awake() {
    const bool tablet = IsTablet();
    const float match = tablet ? _tabletMatch : _phoneMatch;
    if (auto* scaler = gameObject().GetComponent<Engine::CanvasScaler>()) {
        scaler->matchWidthOrHeight = match;
        // Applied after the new match is set, so that the scaler works with it.
        scaler->Apply();
    }
    Engine::Log::Info("[CanvasDeviceScaler] Device detected as {0}. Setting Match to {1}", tablet ? "Tablet" : "Phone",
                      match);
}

}  // namespace Kestrum::Toolkit
