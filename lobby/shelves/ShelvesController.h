#pragma once
// The lobby's shelves as a horizontal carousel that wraps around: one shelf in view, the others at
// a fixed offset to its left and right. Moving to the next or previous shelf slides all of them
// over 0.3 s; a shelf that would end up on the wrong side jumps to the other end first.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "lobby/shelves/ShelfBehaviour.h"

namespace Kestrum::Engine {
class RectTransform;
}
namespace Kestrum::ApplicationState::LobbyState::Factory {
class ILobbyFactory;
}

namespace Kestrum::ApplicationState::LobbyState::Shelves {

class ShelvesController {
public:
    /// Models per shelf: the shelf template holds nine slots.
    static constexpr int ModelsPerShelf = 9;
    static constexpr float SlideDuration = 0.3f;

    /// `lobbyFactory` (borrowed) makes the shelves inside `shelvesContainer`.
    ShelvesController(Factory::ILobbyFactory* lobbyFactory, Engine::RectTransform* shelvesContainer);

    /// Builds the shelves for the whole catalogue and fills them; the last shows the placeholder.
    void Initialize(ShelfSlotView::ClickCallback onShelfSlotClicked);
    /// Brings the model's shelf into view and selects its slot; refused while the shelves slide.
    bool TrySelectShelfByModelId(std::int32_t modelId);
    /// Selects the model when it is unlocked, else the last unlocked model (or the very first one).
    bool TrySelectModelIfUnlocked(std::int32_t modelId, std::int32_t& selectedId);
    bool TrySelectLastUnlockedModel(std::int32_t& id);
    void SelectNextShelf() { ShiftSelection(+1); }
    void SelectPreviousShelf() { ShiftSelection(-1); }
    void PlaySelectedModelUnlockAnimation(std::int32_t modelId);

    /// `index` modulo `count`, never negative; a count of 0 leaves it unchanged.
    static int WrapIndex(int index, int count);

    const std::vector<Engine::Ref<ShelfBehaviour>>& Shelves() const { return _shelves; }
    ShelfBehaviour* SelectedShelf() const { return _selectedShelf.Get(); }
    bool IsAnimating() const { return *_isAnimating; }
    glm::vec2 ShelfOffset() const { return _shelfOffset; }
    ShelfSlotView* FindSlot(std::int32_t modelId) const;

private:
    void ShiftSelection(int step);
    void AnimateShelvesToPositions(int oldIndex, int newIndex);
    int IndexOf(const ShelfBehaviour* shelf) const;

    std::vector<Engine::Ref<ShelfBehaviour>> _shelves;
    glm::vec2 _shelfOffset{1080.0f, 0.0f};
    Factory::ILobbyFactory* _lobbyFactory;
    Engine::Ref<Engine::RectTransform> _shelvesContainer;
    Engine::Ref<ShelfBehaviour> _selectedShelf;
    /// Shared with the slide's completion, which may come after the controller is gone.
    std::shared_ptr<bool> _isAnimating = std::make_shared<bool>(false);
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
