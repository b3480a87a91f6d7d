#pragma once
// Engine-internal: the UI of the running engine. Each frame, in the input phase, it lays out
// every canvas, lists their graphics in draw order and lets the event system deliver pointer
// events (so a button's click and EventSystem::IsPointerOverGameObject are ready before Update);
// in the overlay render phase it lays out again and draws, when there is a graphics device.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FramePhases.h"
#include "engine/core/Rect.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace Kestrum::Engine {

class GraphicsDevice;

class Canvas;
class EventSystem;
class Font;
class Graphic;
class Transform;
class UiRenderer;

/// One graphic to draw, with what its canvas groups and masks make of it.
struct UiDrawItem {
    /// Handles, because a click may unload the scene while the list is still in use.
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  ///< the canvas it sorts with
    float alpha = 1.0f;
    bool visible = true;  ///< false for a mask's hidden graphic, which still takes hits
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  ///< screen pixels, when clipped
};

class UiSystem final : public EngineSubsystem {
public:
    /// `graphics` is null when nothing is drawn; layout and events still run.
    UiSystem(FramePhases& phases, GraphicsDevice* graphics);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The UI of the running engine; null without one.
    static UiSystem* Current() { return _current; }
    static UiSystem* Find() { return _current; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    /// Scalers and root rectangles of every canvas; then, when anything a layout reads has changed
    /// since the last layout, rect transforms and layout controllers of every canvas.
    void UpdateLayout();
    /// Lists the graphics of every canvas in draw order (back to front).
    const std::vector<UiDrawItem>& CollectGraphics();
    const std::vector<UiDrawItem>& drawList() const { return _drawList; }

    EventSystem& eventSystem() { return *_events; }
    /// "Fonts/DejaVuSans", loaded once.
    const std::shared_ptr<Font>& defaultFont();
    /// Draw calls of the last drawn frame.
    int drawCalls() const;

private:
    struct VisitState {
        CanvasGroup::Inherited group;
        bool clipped = false;
        Rect clip;
    };
    void Visit(Transform& node, VisitState state, Canvas& sortingRoot, bool isRoot);
    void Layout(Transform& node, int axis);
    /// Grows with every change of rects, UI parts and the object tree.
    static std::uint64_t LayoutStamp();
    /// The canvases that sort on their own, back to front (a list kept from frame to frame).
    const std::vector<Canvas*>& SortingRoots();

    FramePhases& _phases;
    GraphicsDevice* _graphics;
    static inline UiSystem* _current = nullptr;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<UiDrawItem> _drawList;
    std::vector<Canvas*> _sortingRoots;
    std::unique_ptr<EventSystem> _events;
    std::unique_ptr<UiRenderer> _renderer;
    std::shared_ptr<Font> _defaultFont;
    bool _fontTried = false;
    std::uint64_t _laidOutStamp = 0;  // LayoutStamp() after the last layout that changed nothing
};

}  // namespace Kestrum::Engine
