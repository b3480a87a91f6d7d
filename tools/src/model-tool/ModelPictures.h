#pragma once
// Pictures of models, drawn offscreen: a stage with a sun, a floor and a camera rig posed as the
// game poses its model camera; the bricks look as the game draws them (the brick materials pool,
// the standard colour library as authoring uses it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ToolEngine.h"
#include "game/model/ModelDescription.h"

namespace Kestrum::Engine {
class Camera;
class GameObject;
class Material;
class Template;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Model {
class GameModel;
class ModelPhase;
}  // namespace Kestrum::ApplicationState::GameState::Model

namespace Kestrum::Tools::ModelTool {

using ApplicationState::GameState::Model::CameraDescription;
using ApplicationState::GameState::Model::GameModel;

/// RGBA pixels, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Copies `other` with its top-left corner at (x, y), blending by its alpha.
    void Paste(const Picture& other, int x, int y);
    bool WritePng(const std::string& path) const;
};

class ModelStudio {
public:
    struct Look {
        bool floor = true;
        /// Sky behind the model; otherwise `background`.
        bool sky = true;
        glm::vec4 background{0.0f};
    };

    /// The engine must render offscreen.
    explicit ModelStudio(ToolEngine& engine, const Look& look);
    ~ModelStudio();

    /// Builds an instance of the model, replacing the one shown.
    GameModel* Show(const ApplicationState::GameState::Model::ModelDescription& description, const std::string& name);
    GameModel* Model() const { return _model; }

    /// The camera rig as the game places it.
    void SetCamera(const CameraDescription& camera, float yaw = 0.0f);
    /// Looks down by `pitch`, turned by `yaw`, with every shown brick in view.
    void FrameShownBricks(float pitch, float yaw, float margin = 1.08f);
    /// Outlines bricks (or turns the outlines off) to mark what a step adds.
    void SetOutline(const std::vector<Engine::GameObject*>& bodies, bool enabled);
    /// Draws a frame (the overlay canvas included) and reads it back.
    bool Capture(Picture& picture);

    /// The field of view the pictures use, as the game's model camera.
    static constexpr float FieldOfView = 40.0f;

private:
    ToolEngine& _engine;
    Look _look;
    Engine::GameObject* _pivot = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::GameObject* _floor = nullptr;
    GameModel* _model = nullptr;
    std::shared_ptr<Engine::Template> _template;
};

/// Draws one picture per phase (the model as the phase leaves it, seen from the phase's camera,
/// the phase's bricks outlined) and one of the finished model into `directory`. Answers the files
/// written; `error` says why when none could be.
std::vector<std::string> RenderPhases(const ApplicationState::GameState::Model::ModelDescription& description,
                                      const std::string& stem, const std::string& directory, int width, int height,
                                      std::string& error);

/// The lobby icon: the finished model on a clear background, square.
bool RenderIcon(const ApplicationState::GameState::Model::ModelDescription& description, const std::string& path,
                int size, std::string& error);

/// Every catalogue model in one picture, in catalogue order, with its name and brick count.
bool RenderContactSheet(const std::string& path, int tileSize, int columns, std::string& error);

}  // namespace Kestrum::Tools::ModelTool
