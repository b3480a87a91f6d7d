#include "engine/app/Engine.h"

#include <cstdlib>
#include <thread>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSeeds.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/net/HttpClient.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"

namespace Kestrum::Engine {

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    _instance = this;
    Time::Reset();
    _start = _lastFrame = _nextFrameDue = std::chrono::steady_clock::now();
    _world = std::make_unique<World>();
}

Engine::~Engine() {
    _world.reset();
    // Subsystems go in the reverse order of their making: a later one may use an earlier one.
    while (!_subsystems.empty()) _subsystems.pop_back();
    PlayerPrefs::Close();
    _graphics.reset();
    if (_sdlStarted) SDL_Quit();
    if (_instance == this) _instance = nullptr;
}

float Engine::headlessDeltaTime() const { return 1.0f / static_cast<float>(_options.fps > 0 ? _options.fps : 60); }

bool Engine::Initialize() {
    if (!_options.logFile.empty() && !Log::SetFile(_options.logFile)) {
        Log::Error("[Engine] Can't open the log file {0}", _options.logFile);
        return false;
    }
    std::error_code ec;
    if (!_options.dataDir.empty()) {
        std::filesystem::create_directories(_options.dataDir, ec);
        if (ec) {
            Log::Error("[Engine] Can't create the data directory {0}: {1}", _options.dataDir.string(), ec.message());
            return false;
        }
    }
    Application::_dataPath = _options.dataDir;
    // One seed for the whole run: every generator of the engine and the game derives its own from it.
    if (!_options.seed) _options.seed = RandomSeeds::FromSystem();
    RandomSeeds::SetSeed(*_options.seed);
    Log::Info("[Engine] Seed: {0} (repeat the run with --seed {0})", std::to_string(*_options.seed));
    // Preferences hold the player's state: a store that cannot be opened still lets the game run.
    if (!_options.dataDir.empty()) PlayerPrefs::Open(_options.dataDir);
    Screen::FitToWindow(_options.width, _options.height, _options.portraitColumn);

    switch (_options.mode) {
        case RunMode::Window:
            _graphics = GraphicsDevice::CreateWindowDevice("Kestrum Bricks", _options.width, _options.height);
            if (!_graphics) return false;
            _sdlStarted = true;
            {
                float ddpi = 0, hdpi = 0, vdpi = 0;
                if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0) Screen::_dpi = ddpi;
            }
            break;
        case RunMode::Offscreen:
            // Offscreen runs draw single frames (screenshots, instruction pictures): the software GL
            // driver's rasterizer threads would only keep a second frame's bins in memory (about 20 MB
            // at the peak of a large model). It draws on this thread instead, to the same pixels. A
            // value set by the user stays.
            setenv("LP_NUM_THREADS", "0", 0);
            _graphics = GraphicsDevice::CreateOffscreenDevice(_options.width, _options.height);
            if (!_graphics) {
                if (!_options.screenshot.empty()) return false;
                Log::Warning("[Engine] Offscreen rendering is not available; running without rendering");
                _options.mode = RunMode::NoRender;
            }
            break;
        case RunMode::NoRender: break;
    }
    if (_graphics) {
        Screen::FitToWindow(_graphics->width(), _graphics->height(), _options.portraitColumn);
        Log::Info("[Engine] Rendering with {0} at {1}x{2}", _graphics->Describe(), _graphics->width(),
                  _graphics->height());
    }
    Log::Info("[Engine] Data directory: {0}", _options.dataDir.string());
    CreateSubsystems();
    return true;
}

void Engine::CreateSubsystems() {
    // Subsystems that share a phase run in this order: input is read before the web client's
    // completions, the sounds' tick and the UI's presses.
    AddSubsystem(std::make_unique<InputSystem>(*this));
    AddSubsystem(std::make_unique<HttpClient>(*this));
    AddSubsystem(std::make_unique<AudioSystem>(*this, AudioSystem::ChooseBackend(_options.headless())));
    AddSubsystem(std::make_unique<PhysicsWorld>(*this));
    AddSubsystem(std::make_unique<TweenManager>(*this));
    AddSubsystem(std::make_unique<UiSystem>(*this, _graphics.get()));
    if (_graphics) {
        AddSubsystem(std::make_unique<RenderSystem>(*this, *_graphics));
        AddSubsystem(std::make_unique<ParticleRenderer>());
    }
}

void Engine::Quit(int exitCode) {
    _quit = true;
    _exitCode = exitCode;
}

void Engine::SimulatePause(bool paused) {
    _world->BroadcastPause(paused);
    Application::PauseChanged.Raise(paused);
}

void Engine::SimulateFocus(bool focused) {
    _world->BroadcastFocus(focused);
    Application::FocusChanged.Raise(focused);
}

void Engine::AdvanceTime() {
    auto now = std::chrono::steady_clock::now();
    float dt;
    if (_options.headless()) {
        dt = headlessDeltaTime();
        Time::_realtime += dt;
    } else {
        dt = std::chrono::duration<float>(now - _lastFrame).count();
        if (Time::_frameCount == 0) dt = 1.0f / 60.0f;
        dt = std::min(dt, 1.0f / 3.0f);  // a stall does not become a leap of the game clock
        Time::_realtime = std::chrono::duration<double>(now - _start).count();
    }
    _lastFrame = now;
    Time::_unscaledDeltaTime = dt;
    Time::_deltaTime = dt * Time::_timeScale;
    Time::_time += Time::_deltaTime;
    Time::_unscaledTime += dt;
    ++Time::_frameCount;
}

void Engine::PumpPlatformEvents() {
    if (!_sdlStarted) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        PlatformEvents().Raise(e);
        switch (e.type) {
            case SDL_QUIT: Quit(0); break;
            case SDL_APP_WILLENTERBACKGROUND: SimulatePause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SimulatePause(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SimulateFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SimulateFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _graphics) {
                    Screen::FitToWindow(_graphics->width(), _graphics->height(), _options.portraitColumn);
                }
                break;
            default: break;
        }
    }
}

void Engine::Step() {
    // The stored values a frame changes land together in one commit at its end.
    PlayerPrefs::BeginFrame();
    AdvanceTime();
    _world->ProcessPendingLoads();

    _fixedAccumulator += Time::_deltaTime;
    int steps = 0;
    const double fixed = Time::_fixedDeltaTime;
    while (_fixedAccumulator + 1e-7 >= fixed && steps < 8) {
        Time::_inFixedStep = true;
        Time::_fixedTime += fixed;
        _world->RunFixedUpdate();
        FixedStepPhase.Raise();
        Time::_inFixedStep = false;
        _fixedAccumulator -= fixed;
        ++steps;
    }
    if (steps == 8) _fixedAccumulator = 0.0;

    PumpPlatformEvents();
    InputPhase.Raise();
    _world->RunStartsAndUpdate();
    _world->ResumeRoutines();
    SchedulerPhase.Raise();
    TweenPhase.Raise();
    _world->RunLateUpdate();

    const bool lastFrame = _quit || (_options.frames >= 0 && Time::_frameCount >= _options.frames);
    const bool screenshot = lastFrame && !_options.screenshot.empty();
    // A window shows every frame; a headless run of the game draws only the frame it takes a picture of.
    _frameDrawn = _graphics && (_options.mode == RunMode::Window || !_options.drawOnlyScreenshots || screenshot);
    if (_frameDrawn) {
        _graphics->BeginFrame();
        if (RenderPhase.HasSubscribers())
            RenderPhase.Raise();
        else
            _graphics->Clear(DefaultClearColor[0], DefaultClearColor[1], DefaultClearColor[2], DefaultClearColor[3]);
        OverlayRenderPhase.Raise();
        if (screenshot) _graphics->SaveScreenshot(_options.screenshot);
        _graphics->Present();
    }
    _world->ProcessDestroys();
    EndOfFramePhase.Raise();
    PlayerPrefs::EndFrame();
}

void Engine::WaitForNextFrame() {
    if (_options.headless()) return;
    int fps = _options.fps > 0 ? _options.fps : Application::targetFrameRate();
    if (fps <= 0) return;  // vsync paces the window
    auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
    _nextFrameDue += period;
    auto now = std::chrono::steady_clock::now();
    if (_nextFrameDue > now)
        std::this_thread::sleep_until(_nextFrameDue);
    else
        _nextFrameDue = now;
}

int Engine::Run() {
    while (!_quit) {
        if (_options.frames >= 0 && Time::_frameCount >= _options.frames) {
            if (frameLimitReached) _exitCode = frameLimitReached();
            break;
        }
        Step();
        WaitForNextFrame();
    }
    if (_quit && !_options.screenshot.empty() && _graphics && Time::_frameCount == 0)
        _graphics->SaveScreenshot(_options.screenshot);
    return _exitCode;
}

}  // namespace Kestrum::Engine
