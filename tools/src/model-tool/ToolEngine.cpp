/*
 * Starts and stops an engine for the tool's checks and pictures. The constructor makes a randomly
 * named data directory, initializes the engine on it, loads an empty scene and runs one frame;
 * callers look at Ready before relying on it.
 */
#include "ToolEngine.h"

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Kestrum::Tools::ModelTool {

void UseToolConsole() { Engine::Log::SetConsole(true, Engine::LogLevel::Error); }
QuietConsole::QuietConsole() { Engine::Log::SetConsole(false); }
// Sets the tool's own console level, not the one before, so an inner scope that ends also ends the
// quiet of an outer one.
QuietConsole::~QuietConsole() { UseToolConsole(); }

ToolEngine::ToolEngine(bool render, int width, int height) {
    std::random_device random;
    _dataDir = std::filesystem::temp_directory_path() / ("kestrum-model-tool-" + std::to_string(random()));
    std::filesystem::create_directories(_dataDir);
    Engine::EngineOptions options;
    options.mode = render ? Engine::RunMode::Offscreen : Engine::RunMode::NoRender;
    options.fps = 60;
    options.width = width;
    options.height = height;
    options.dataDir = _dataDir;
    _engine = std::make_unique<Engine::Engine>(options);
    _ready = _engine->Initialize();
    if (_ready && render && !_engine->graphics()) {
        Engine::Log::Error("[ModelTool] No offscreen GPU: pictures can't be drawn here");
        _ready = false;
    }
    if (!_ready) return;
    _engine->world().RegisterScene("ModelTool", [](Engine::Scene&) {});
    _engine->world().LoadScene("ModelTool");
    Step();
}

ToolEngine::~ToolEngine() {
    // The engine goes first, since its data directory is deleted next.
    _engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

void ToolEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i) _engine->Step();
}

}  // namespace Kestrum::Tools::ModelTool
