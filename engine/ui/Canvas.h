#pragma once
// The root of a UI tree drawn over the 3D frame (screen-space overlay). A root canvas covers the
// screen: its rect transform is sized to screen / scaleFactor and scaled by scaleFactor, so that
// world space under it is screen pixels with y = 0 at the bottom. Canvases draw in ascending
// sortingOrder (then in the order they were enabled); a nested canvas draws with its root unless
// it overrides the sorting.
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas& other);

    RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// A nested canvas with its own sortingOrder.
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    /// UI units to screen pixels; set by a CanvasScaler when there is one.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value);
    /// Sprite pixels per UI unit at scale 1 (sprites of 100 pixels per unit show 1:1).
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    /// Images' layout sizes follow it.
    void SetReferencePixelsPerUnit(float value);

    /// No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    /// The screen area it covers, in pixels.
    Rect pixelRect() const;
    /// Draws on its own (a root, or a nested canvas that overrides sorting).
    bool isSortingRoot() const { return isRootCanvas() || _overrideSorting; }

    /// Sizes the root rect to the screen (the UI calls it every frame).
    void UpdateRootRect();
    /// Runs the scalers and the layout of every canvas now, as before drawing.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
};

}  // namespace Kestrum::Engine
