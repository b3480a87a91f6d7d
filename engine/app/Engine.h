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
#include "engine/core/FramePhases.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/World.h"

namespace Kestrum::Engine {

class Engine : public FramePhases {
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
    int exitCode() const { return _exitCode; }

    World& world() { return *_world; }
    const EngineOptions& options() const { return _options; }
    GraphicsDevice* graphics() const { return _graphics.get(); }
    /// The fixed frame time of headless runs.
    float headlessDeltaTime() const;

    /// Sends the app to the background (true) or back (false), as the platform would.
    void SimulatePause(bool paused);
    void SimulateFocus(bool focused);

    /// Keeps a subsystem alive for the engine's lifetime; answers it. The engine's own subsystems
    /// are made by Initialize; layers above add theirs here.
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
    /// Makes the engine's subsystems, in the order their phases run them.
    void CreateSubsystems();
    void PumpPlatformEvents();
    void AdvanceTime();
    void WaitForNextFrame();

    static inline Engine* _instance = nullptr;

    EngineOptions _options;
    std::unique_ptr<GraphicsDevice> _graphics;
    std::unique_ptr<World> _world;
    std::vector<std::unique_ptr<EngineSubsystem>> _subsystems;
    bool _quit = false;
    int _exitCode = 0;
    bool _sdlStarted = false;
    double _fixedAccumulator = 0.0;
    std::chrono::steady_clock::time_point _start;
    std::chrono::steady_clock::time_point _lastFrame;
    std::chrono::steady_clock::time_point _nextFrameDue;
};

}  // namespace Kestrum::Engine
