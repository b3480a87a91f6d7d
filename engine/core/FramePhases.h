#pragma once
// The hook points of the engine's frame, raised by the frame loop in this order: fixed steps
// (FixedStepPhase after each FixedUpdate), input, Update, routines, SchedulerPhase, TweenPhase,
// LateUpdate, RenderPhase and OverlayRenderPhase (when the frame is drawn), deferred destroys,
// EndOfFramePhase. Subsystems subscribe to the phases they run in; they get the phases from the
// engine that creates them and know nothing else of the frame loop.
#include "engine/core/Event.h"

namespace Kestrum::Engine {

class FramePhases {
public:
    Event<> FixedStepPhase;      ///< after FixedUpdate, once per fixed step (physics)
    Event<> InputPhase;          ///< after platform events were read
    Event<> SchedulerPhase;      ///< after routines were resumed
    Event<> TweenPhase;          ///< after the scheduler tick
    Event<> RenderPhase;         ///< draws the 3D frame; when nobody draws, the screen is cleared
    Event<> OverlayRenderPhase;  ///< draws over the 3D frame (UI canvases)
    Event<> EndOfFramePhase;     ///< after deferred destroys

    /// The current frame is drawn (always in a window; offscreen only for a screenshot).
    bool frameDrawn() const { return _frameDrawn; }

protected:
    bool _frameDrawn = false;
};

/// A part of the engine that keeps state across frames (physics, tweens, input, audio, UI, renderer).
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
};

}  // namespace Kestrum::Engine
