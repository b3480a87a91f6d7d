/*
 * Makes a picture follow the pointer between StartBrickDragging and ReleaseBrickDragging. Starting
 * only sets the texture and the flag; Update then places the picture every frame while the flag is
 * set, and releasing hides it.
 */
#include "game/instruction/BrickScreenDraggingUI.h"

#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/instruction/BrickInstructionCellView.h"

namespace Kestrum::ApplicationState::GameState::Instruction {

// The dragging flag is not copied, so a copy starts at rest even when made during a drag.
BrickScreenDraggingUI::BrickScreenDraggingUI(const BrickScreenDraggingUI& other)
    : Component(other), BrickScreenDraggingUISettings(other) {}

void BrickScreenDraggingUI::VisitReferences(Engine::ReferenceVisitor& references) {
    references(canvas, dragRect, brickImage);
}

// The picture is not activated here: Update does that once it has a position for it.
void BrickScreenDraggingUI::StartBrickDragging(const std::shared_ptr<Engine::Texture2D>& texture) {
    if (brickImage) brickImage->SetTexture(BrickInstructionCellView::ToUiTexture(texture.get()));
    _isDragging = true;
}

void BrickScreenDraggingUI::ReleaseBrickDragging() {
    if (brickImage) brickImage->gameObject().SetActive(false);
    _isDragging = false;
}

void BrickScreenDraggingUI::Update() {
    if (!_isDragging || !dragRect || !brickImage) return;
    glm::vec2 pointer(Engine::Input::mousePosition());
    // The first touch wins over the mouse position whenever there is one.
    if (Engine::Input::touchCount() > 0) pointer = Engine::Input::GetTouch(0).position;
    glm::vec3 world;
    // With no point on the rectangle for this pointer, the picture keeps its last place and
    // visibility for the frame.
    if (!Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*dragRect, pointer, world)) return;
    brickImage->gameObject().SetActive(true);
    brickImage->transform().SetPosition(world);
}

}  // namespace Kestrum::ApplicationState::GameState::Instruction
