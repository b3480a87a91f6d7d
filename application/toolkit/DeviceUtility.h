#pragma once
// Tells tablets from phones: a screen of 7 inches or more across is a tablet; without DPI
// information, a screen squarer than 1.65 (longer side over shorter) is one.
namespace Kestrum::Toolkit {

class DeviceUtility {
public:
    static constexpr float TabletThresholdInches = 7.0f;
    static constexpr float TabletAspectRatioThreshold = 1.65f;

    /// For this device's screen, worked out on first use and kept.
    static bool IsTablet();
    /// The rule for a screen of `width` x `height` pixels at `dpi` (0: unknown).
    static bool IsTablet(int width, int height, float dpi);
    /// Forgets the kept answer (tests that change the screen).
    static void ResetForTests();
};

}  // namespace Kestrum::Toolkit
