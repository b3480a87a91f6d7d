#pragma once
// The engine as the model tool runs it: no window, a throwaway data directory and an empty scene
// to build model instances in. Offscreen when pictures are wanted.
#include <filesystem>
#include <memory>

#include "engine/app/Engine.h"

namespace Kestrum::Tools::ModelTool {

/// The tool prints what it finds itself; the engine's log shows only errors on the console, and
/// nothing while a check runs that reports its findings in its own words.
void UseToolConsole();
class QuietConsole {
public:
    QuietConsole();
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;
};

class ToolEngine {
public:
    /// `render`: draw offscreen into a `width` x `height` target; otherwise nothing is drawn.
    ToolEngine(bool render, int width = 64, int height = 64);
    ~ToolEngine();
    ToolEngine(const ToolEngine&) = delete;
    ToolEngine& operator=(const ToolEngine&) = delete;

    /// False when the engine could not start, or (rendering) there is no offscreen GPU.
    bool Ready() const { return _ready; }
    Engine::Engine& engine() { return *_engine; }
    void Step(int frames = 1);

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine::Engine> _engine;
    bool _ready = false;
};

}  // namespace Kestrum::Tools::ModelTool
