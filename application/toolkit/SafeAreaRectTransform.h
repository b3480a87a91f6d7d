#pragma once
// Keeps a full-screen panel inside the screen's safe area (clear of notches and system bars):
// whenever the safe area changes, the panel's corners move in by the uncovered margins, scaled
// from screen pixels to the panel's units.
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Kestrum::Toolkit {

class SafeAreaRectTransform final : public Engine::Component {
public:
    SafeAreaRectTransform() = default;
    SafeAreaRectTransform(const SafeAreaRectTransform& other) = default;

    void Update() override;
    /// Applies the current safe area now.
    void Apply();

private:
    Engine::Rect _lastSafeArea{-1.0f, -1.0f, -1.0f, -1.0f};
    int _lastWidth = -1;
    int _lastHeight = -1;
};

}  // namespace Kestrum::Toolkit
