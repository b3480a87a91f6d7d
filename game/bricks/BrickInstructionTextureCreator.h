#pragma once
// Pictures of single bricks for the instruction panel, rendered on demand by an orthographic
// camera into a render texture and copied into a new texture.
#include <memory>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "game/controller/GameControllerLinks.h"

namespace Kestrum::Engine {
class Camera;
class Texture2D;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Bricks {

class BrickInstructionTextureCreator final : public Engine::Component,
                                             public Controller::IBrickInstructionTextureCreator {
public:
    /// Where the pictured brick is placed; its layer is the one the picture camera draws.
    Engine::Ref<Engine::GameObject> brickPoint;
    std::shared_ptr<Engine::RenderTexture> renderTexture;
    Engine::Ref<Engine::Camera> camera;

    void Awake() override;
    /// A new picture of the brick object; the caller owns it.
    std::shared_ptr<Engine::Texture2D> GetTexture(Engine::GameObject& brickObject) override;
    Engine::DepthStencilFormat SupportedFormat() const { return _supportedFormat; }

private:
    std::vector<Engine::DepthStencilFormat> _formats{
        Engine::DepthStencilFormat::D32FS8, Engine::DepthStencilFormat::D32F, Engine::DepthStencilFormat::D24S8,
        Engine::DepthStencilFormat::D24, Engine::DepthStencilFormat::D16};
    Engine::DepthStencilFormat _supportedFormat = Engine::DepthStencilFormat::None;
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
