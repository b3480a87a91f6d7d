/*
 * Fills one cell from a copy of the step's data and keeps its count up to date. SetData stores the
 * copy, rebuilds picture and colour name, and ends in UpdateView, which can afterwards be called
 * alone when only the count has changed. Completion is a latch: once set, UpdateView does nothing
 * until SetData clears it.
 */
#include "game/instruction/BrickInstructionCellView.h"

#include "application/localization/LocalizeText.h"
#include "engine/core/Format.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "game/bricks/BricksColorsLibrary.h"
#include "game/progress/BuildingStage.h"

namespace Kestrum::ApplicationState::GameState::Instruction {

// Only the settings are copied; data, completion and the subscription id start afresh, so a copy
// does not hold an id that belongs to the original.
BrickInstructionCellView::BrickInstructionCellView(const BrickInstructionCellView& other)
    : Component(other), BrickInstructionCellViewSettings(other) {}

void BrickInstructionCellView::VisitReferences(Engine::ReferenceVisitor& references) {
    references(brickImage, countText, colorNameLabel, debugButton);
}

void BrickInstructionCellView::OnEnable() {
    if (debugButton) _debugSubscription = debugButton->onClick.Subscribe([] {});
}

void BrickInstructionCellView::OnDisable() {
    if (debugButton && _debugSubscription) debugButton->onClick.Unsubscribe(_debugSubscription);
    // Zero means no subscription, so a second OnDisable does not unsubscribe again.
    _debugSubscription = 0;
}

std::shared_ptr<Engine::UiTexture> BrickInstructionCellView::ToUiTexture(const Engine::Texture2D* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    const auto& pixels = texture->GetRawPixels();
    // Four entries per pixel are required, so a 64 x 64 picture must have 16384. The casts come
    // before the multiplication to keep it out of int range limits.
    if (pixels.size() != static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4u)
        return nullptr;
    return Engine::UiTexture::Create(texture->width(), texture->height(), Engine::TextureFormat::Rgba8, pixels);
}

void BrickInstructionCellView::SetData(const Controller::InstructionBrickCellViewData* data) {
    if (!data) return;
    _data = *data;
    _hasData = true;
    // Must be cleared before UpdateView below, which returns at once for a complete cell.
    isComplete = false;
    if (brickImage) {
        // The UI draws its own textures; the picture's pixels are copied once per step.
        auto picture = ToUiTexture(_data.Texture.get());
        brickImage->SetTexture(picture);
        // Without a usable picture the image is switched off instead of being drawn with no
        // texture.
        brickImage->SetEnabled(picture != nullptr);
    }
    ShowColorName();
    UpdateView();
}

void BrickInstructionCellView::ShowColorName() {
    if (!colorNameLabel) return;
    const bool known = Bricks::BricksColorsLibrary::Instance().FindEntry(_data.ColorName) != nullptr;
    colorNameLabel->gameObject().SetActive(known);
    if (known) colorNameLabel->Localize(Bricks::BricksColorsLibrary::NameKey(_data.ColorName));
}

void BrickInstructionCellView::UpdateView() {
    if (isComplete || !_hasData) return;
    // A missing Brick counts as none left, which completes the cell.
    int count = _data.Brick ? _data.Brick->Count() : 0;
    if (count > 0) {
        if (countText) countText->SetText(Engine::Format("x{0}", count));
    } else {
        isComplete = true;
    }
}

}  // namespace Kestrum::ApplicationState::GameState::Instruction
