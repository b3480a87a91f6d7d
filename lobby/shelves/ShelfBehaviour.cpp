/*
 * Runs a row of slots by scanning them in list order, skipping unset references, so models fill
 * the shelf from the front. Initialize must come first to empty the slots; the selected slot is
 * remembered here so the previous one can be deselected.
 */
#include "lobby/shelves/ShelfBehaviour.h"

#include "application/toolkit/UiTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

void ShelfBehaviour::Initialize(int index) {
    _index = index;
    for (auto& slot : slotsList)
        if (slot) slot->Initialize();
}

// A "coming soon" placeholder still has IsEmpty set, so it is not counted.
int ShelfBehaviour::OccupiedCount() const {
    int count = 0;
    for (const auto& slot : slotsList)
        if (slot && !slot->IsEmpty) ++count;
    return count;
}

// Passes over the placeholder, which is empty but already taken.
ShelfSlotView* ShelfBehaviour::FirstEmptySlot() const {
    for (const auto& slot : slotsList)
        if (slot && slot->IsEmpty && !slot->IsComingSoon()) return slot.Get();
    return nullptr;
}

ShelfSlotView* ShelfBehaviour::FindSlot(std::int32_t modelId) const {
    for (const auto& slot : slotsList)
        if (slot && slot->ContainsModelId(modelId)) return slot.Get();
    return nullptr;
}

bool ShelfBehaviour::TryAddModel(const Infrastructure::ItemEntities::ItemEntity& itemEntity,
                                 ShelfSlotView::ClickCallback onClick) {
    ShelfSlotView* slot = FirstEmptySlot();
    if (!slot) return false;
    slot->SetModel(itemEntity, std::move(onClick));
    return true;
}

void ShelfBehaviour::ShowComingSoon() {
    if (ShelfSlotView* slot = FirstEmptySlot()) slot->ShowComingSoon();
}

// An id that is not on this shelf still clears the old selection and leaves none. Selecting the
// same slot again skips the Deselect.
void ShelfBehaviour::Select(std::int32_t modelId) {
    ShelfSlotView* slot = FindSlot(modelId);
    if (_selectedSlot && _selectedSlot.Get() != slot) _selectedSlot->Deselect();
    _selectedSlot = Engine::Ref<ShelfSlotView>(slot);
    if (slot) slot->Select();
}

void ShelfBehaviour::Deselect() {
    if (_selectedSlot) _selectedSlot->Deselect();
    _selectedSlot = Engine::Ref<ShelfSlotView>();
}

// The handle is kept so that KillMove can stop the slide.
Engine::Tween ShelfBehaviour::DoMoveTo(float x, float y, float duration) {
    _moveTween = Toolkit::TweenAnchorPos(Engine::RectTransform::Of(gameObject()), {x, y}, duration).SetLink(*this);
    return _moveTween;
}

void ShelfBehaviour::PlaySelectedModelUnlockAnimation() {
    if (_selectedSlot) _selectedSlot->PlayUnlockAnimation();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
