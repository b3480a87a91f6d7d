/*
 * Turns the screen's size or DPI into the scale factor of a root canvas. Apply reads the screen,
 * lets ComputeScaleFactor choose a formula by uiScaleMode, and writes the result to the Canvas on
 * the same object. The computing functions change nothing, so they can be called for a screen
 * other than the current one.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Kestrum::Engine {

float CanvasScaler::UnitsPerInch(Unit unit) {
    switch (unit) {
        case Unit::Centimeters: return 2.54f;
        case Unit::Millimeters: return 25.4f;
        case Unit::Inches: return 1.0f;
        case Unit::Points: return 72.0f;
        case Unit::Picas: return 6.0f;
    }
    return 1.0f;
}

float CanvasScaler::ScaleForScreenSize(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match) {
    // A side of zero or less has no usable ratio or logarithm; the factor is then a neutral 1.
    if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    switch (mode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // In log space, so that halving one side and doubling the other cancel out.
            float logWidth = std::log2(screen.x / reference.x);
            float logHeight = std::log2(screen.y / reference.y);
            float t = std::clamp(match, 0.0f, 1.0f);
            // For 1600x600 against 800x600 and t = 0.5, the logs are 1 and 0, so the factor is
            // 2^0.5, about 1.41.
            return std::pow(2.0f, logWidth + (logHeight - logWidth) * t);
        }
        // For 1600x900 against 800x600 the ratios are 2 and 1.5: Expand takes 1.5, Shrink takes 2.
        case ScreenMatchMode::Expand: return std::min(screen.x / reference.x, screen.y / reference.y);
        case ScreenMatchMode::Shrink: return std::max(screen.x / reference.x, screen.y / reference.y);
    }
    return 1.0f;
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ScaleWithScreenSize:
            return ScaleForScreenSize(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
        case ScaleMode::ConstantPhysicalSize:
            // Pixels per physical unit: 144 DPI in points gives 144 / 72 = 2.
            return (dpi > 0.0f ? dpi : fallbackScreenDPI) / UnitsPerInch(physicalUnit);
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    float factor = ComputeScaleFactor(screen, Screen::dpi());
    // With points and a sprite DPI of 96, 100 becomes 100 * 72 / 96 = 75; the other modes keep it
    // as set.
    float ppu = referencePixelsPerUnit;
    if (uiScaleMode == ScaleMode::ConstantPhysicalSize)
        ppu = referencePixelsPerUnit * UnitsPerInch(physicalUnit) / std::max(1.0f, defaultSpriteDPI);
    if (canvas->scaleFactor() != factor) canvas->SetScaleFactor(factor);
    canvas->SetReferencePixelsPerUnit(ppu);
}

}  // namespace Kestrum::Engine
