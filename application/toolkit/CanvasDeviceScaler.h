#pragma once
// Beside a canvas scaler: weighs width against height by the kind of device, so that phones
// (tall screens) and tablets (square ones) each get a layout that fits.
#include "engine/scene/Component.h"

namespace Kestrum::Toolkit {

class CanvasDeviceScaler final : public Engine::Component {
public:
    CanvasDeviceScaler() = default;
    CanvasDeviceScaler(const CanvasDeviceScaler& other) = default;

    static constexpr float DefaultPhoneMatch = 0.8f;
    static constexpr float DefaultTabletMatch = 0.3f;

    float _phoneMatch = DefaultPhoneMatch;
    float _tabletMatch = DefaultTabletMatch;

    bool IsTablet() const;
    void Awake() override;
};

}  // namespace Kestrum::Toolkit
