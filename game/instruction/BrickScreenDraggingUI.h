#pragma once
// A brick picture that follows the pointer over the screen while a brick is dragged in the UI.
#include <memory>

#include "engine/scene/Component.h"

namespace Kestrum::Engine {
class Canvas;
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::GameState::Instruction {

/// Settings of BrickScreenDraggingUI: what a copy made by Instantiate keeps.
struct BrickScreenDraggingUISettings {
    Engine::Ref<Engine::Canvas> canvas;
    /// The area the picture moves in.
    Engine::Ref<Engine::RectTransform> dragRect;
    Engine::Ref<Engine::RawImage> brickImage;
};

class BrickScreenDraggingUI final : public Engine::Component, public BrickScreenDraggingUISettings {
public:
    BrickScreenDraggingUI() = default;
    BrickScreenDraggingUI(const BrickScreenDraggingUI& other);
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    /// Shows `texture` under the pointer from now on.
    void StartBrickDragging(const std::shared_ptr<Engine::Texture2D>& texture);
    /// Hides the picture and stops following.
    void ReleaseBrickDragging();
    bool IsDragging() const { return _isDragging; }

    void Update() override;

private:
    bool _isDragging = false;
};

}  // namespace Kestrum::ApplicationState::GameState::Instruction
