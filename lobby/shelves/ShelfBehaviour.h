#pragma once
// One shelf of the lobby's shelves: a fixed row of slots (set on its template), filled with
// models from the first empty slot on, of which at most one is selected.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "lobby/shelves/ShelfSlotView.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

class ShelfBehaviour final : public Engine::Component {
public:
    ShelfBehaviour() = default;
    ShelfBehaviour(const ShelfBehaviour&) = delete;

    std::vector<Engine::Ref<ShelfSlotView>> slotsList;

    /// Stores the index and empties every slot.
    void Initialize(int index);
    /// Puts the model into the first empty slot; false when the shelf is full.
    bool TryAddModel(const Infrastructure::ItemEntities::ItemEntity& itemEntity, ShelfSlotView::ClickCallback onClick);
    /// Turns the first empty slot into the placeholder.
    void ShowComingSoon();
    bool HasModel(std::int32_t modelId) const { return FindSlot(modelId) != nullptr; }
    /// Selects the model's slot (and deselects the one selected before).
    void Select(std::int32_t modelId);
    void Deselect();
    /// Slides the shelf to anchored (x, y); the tween dies with the shelf.
    Engine::Tween DoMoveTo(float x, float y, float duration);
    /// Kills the running slide, if any.
    void KillMove() { _moveTween.Kill(); }
    void PlaySelectedModelUnlockAnimation();

    int Index() const { return _index; }
    int Capacity() const { return static_cast<int>(slotsList.size()); }
    int OccupiedCount() const;
    int FreeCount() const { return Capacity() - OccupiedCount(); }
    const std::vector<Engine::Ref<ShelfSlotView>>& Slots() const { return slotsList; }
    ShelfSlotView* SelectedSlot() const { return _selectedSlot.Get(); }
    ShelfSlotView* FindSlot(std::int32_t modelId) const;

private:
    ShelfSlotView* FirstEmptySlot() const;

    int _index = 0;
    Engine::Ref<ShelfSlotView> _selectedSlot;
    Engine::Tween _moveTween;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
