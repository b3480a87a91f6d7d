#pragma once
// The frame loop. One Engine per process; it owns the world, the graphics device and the
// subsystems, and runs the frame in this order:
//   scene loads, fixed steps (FixedUpdate, physics), input, Start/Update, routines,
//   scheduler tick, tweens, LateUpdate, render, deferred destroys.
#include <chrono>
#include <functional>
#include <memory>

#include "engine/app/EngineOptions.h"
#include "engine/core/Event.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/World.h"

namespace Kestrum::Engine {

/// A part of the engine that keeps state across frames (physics, tweens, input, audio, UI, renderer).
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance() { return _instance; }

    /// Log file, data directory, graphics and the world. False (with an error line) when it cannot run.
    bool Initialize();
    /// Runs frames until Quit or the frame limit; answers the exit status.
    int Run();
    /// Runs one frame.
    void Step();
    /// Ends the run after the current frame with `exitCode`.
    void Quit(int exitCode);
    /// Asked for the exit status when `frames` ran out before anyone quit (a game that plays
    /// itself reports a run that got stuck); without one the status is 0.
    std::function<int()> frameLimitReached;
    bool quitRequested() const { return _quit; }
    /// The current frame was drawn (always in a window; offscreen only for a screenshot).
    bool frameDrawn() const { return _frameDrawn; }
    int exitCode() const { return _exitCode; }

    World& world() { return *_world; }
    const EngineOptions& options() const { return _options; }
    GraphicsDevice* graphics() const { return _graphics.get(); }
    /// The fixed frame time of headless runs.
    float headlessDeltaTime() const;

    /// Sends the app to the background (true) or back (false), as the platform would.
    void SimulatePause(bool paused);
    void SimulateFocus(bool focused);

    // Frame phases that subsystems and the game hook into.
    Event<> FixedStepPhase;   ///< after FixedUpdate, once per fixed step (physics)
    Event<> InputPhase;       ///< after platform events were read
    Event<> SchedulerPhase;   ///< after routines were resumed
    Event<> TweenPhase;       ///< after the scheduler tick
    Event<> RenderPhase;      ///< draws the 3D frame; when nobody draws, the screen is cleared
    Event<> OverlayRenderPhase;  ///< draws over the 3D frame (UI canvases)
    Event<> EndOfFramePhase;  ///< after deferred destroys
    /// Raised after Initialize, so subsystems made later still find the engine ready.
    static inline Event<Engine&> Initialized;

    /// Keeps a subsystem alive for the engine's lifetime; answers it.
    template <class T>
    T& AddSubsystem(std::unique_ptr<T> subsystem) {
        T& ref = *subsystem;
        _subsystems.push_back(std::move(subsystem));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (auto& s : _subsystems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    void PumpPlatformEvents();
    void AdvanceTime();
    void WaitForNextFrame();

    static inline Engine* _instance = nullptr;

    EngineOptions _options;
    std::unique_ptr<GraphicsDevice> _graphics;
    std::unique_ptr<World> _world;
    std::vector<std::unique_ptr<EngineSubsystem>> _subsystems;
    bool _quit = false;
    bool _frameDrawn = false;
    int _exitCode = 0;
    bool _sdlStarted = false;
    double _fixedAccumulator = 0.0;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _lastFrame;
    std::chrono::steady_clock::time_point _nextFrameDue;
};

}  // namespace Kestrum::Engine
