#pragma once
// Sets its canvas's scale factor from the screen, so that a UI laid out for one resolution fits
// every phone and tablet. With ScaleWithScreenSize and MatchWidthOrHeight the factor is the
// logarithmic blend 2^lerp(log2(w / refW), log2(h / refH), match): 0 follows the width, 1 the
// height, 0.5 halfway in ratio terms.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: the factor itself.
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    Unit physicalUnit = Unit::Points;
    /// ConstantPhysicalSize: the DPI taken when the screen reports none.
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float referencePixelsPerUnit = 100.0f;

    /// The factor of ScaleWithScreenSize for a screen and a reference resolution.
    static float ScaleForScreenSize(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match);
    static float UnitsPerInch(Unit unit);
    /// The factor for a screen of this size and DPI (0: unknown).
    float ComputeScaleFactor(glm::vec2 screen, float dpi) const;
    /// Sets the canvas's factor from the current screen (the UI calls it every frame).
    void Apply();
    void OnEnable() override { Apply(); }
};

}  // namespace Kestrum::Engine
