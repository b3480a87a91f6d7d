/*
 * Classifies a screen by physical diagonal first and by aspect ratio second, caching the answer
 * for the real screen.
 */
#include "application/toolkit/DeviceUtility.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Application.h"

namespace Kestrum::Toolkit {

namespace {
std::optional<bool> cachedIsTablet;
}

bool DeviceUtility::IsTablet(int width, int height, float dpi) {
    if (dpi > 0.0f) {
        // For example, 1536 by 2048 pixels at 264 dpi is about 5.8 by 7.8 inches, a diagonal of
        // 9.7.
        const float w = static_cast<float>(width) / dpi, h = static_cast<float>(height) / dpi;
        if (std::sqrt(w * w + h * h) >= TabletThresholdInches) return true;
    }
    const int shorter = std::min(width, height), longer = std::max(width, height);
    // Guards the division below against a screen without size.
    if (shorter <= 0) return false;
    return static_cast<float>(longer) / static_cast<float>(shorter) < TabletAspectRatioThreshold;
}

bool DeviceUtility::IsTablet() {
    if (!cachedIsTablet)
        cachedIsTablet = IsTablet(Engine::Screen::width(), Engine::Screen::height(), Engine::Screen::dpi());
    return *cachedIsTablet;
}

void DeviceUtility::ResetForTests() { cachedIsTablet.reset(); }

}  // namespace Kestrum::Toolkit
