/*
 * Builds shelves from the model catalogue, keeps one of them selected and lays the others out
 * around it as a ring. Initialize has to run before a selection can succeed, because the lookups
 * walk the shelves it makes; it selects nothing itself. Whether the choice comes from a model id,
 * the unlock state or a step, a change of shelf goes through AnimateShelvesToPositions, which
 * places or slides the row. The shared flag _isAnimating turns new selections away until the
 * running slide completes or is killed.
 */
#include "lobby/shelves/ShelvesController.h"

#include <cmath>

#include "application/links/Links.h"
#include "application/services/ServicesProvider.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/factory/ILobbyFactory.h"
#include "meta/models/IModelsService.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

ShelvesController::ShelvesController(Factory::ILobbyFactory* lobbyFactory, Engine::RectTransform* shelvesContainer)
    : _lobbyFactory(lobbyFactory), _shelvesContainer(shelvesContainer) {}

// In C++ the remainder takes the sign of the dividend, so -1 % 3 is -1 and needs count added to
// give 2. The early return avoids dividing by zero.
int ShelvesController::WrapIndex(int index, int count) {
    if (count == 0) return index;
    const int wrapped = index % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

void ShelvesController::Initialize(ShelfSlotView::ClickCallback onShelfSlotClicked) {
    auto* models =
        Infrastructure::Services::ServicesProvider::RequireService<Meta::Models::IModelsService>("ShelvesController");
    if (!models || models->AllModelsItemEntitiesList().empty()) return;
    if (!_lobbyFactory || !_shelvesContainer) {
        Engine::Log::Error("[ShelvesController] There is no factory or container for the shelves");
        return;
    }
    const auto& list = models->AllModelsItemEntitiesList();
    // Rounds up so that a part-filled shelf still counts: 10 models give (10 + 8) / 9 = 2 shelves,
    // 9 models give 1.
    const int count = static_cast<int>((list.size() + ModelsPerShelf - 1) / ModelsPerShelf);
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object =
            _lobbyFactory->CreateShelfBehaviour(*_shelvesContainer, _shelfOffset * static_cast<float>(i));
        auto* shelf = object ? object->GetComponent<ShelfBehaviour>() : nullptr;
        if (!shelf) {
            Engine::Log::Error("[ShelvesController] The shelf template makes no shelf");
            // Stops at the first failure; the shelves made so far stay and are still filled below.
            break;
        }
        shelf->Initialize(i);
        _shelves.emplace_back(shelf);
    }
    // One cursor runs through the catalogue across all shelves, so the models keep the catalogue's
    // order from shelf to shelf.
    std::size_t next = 0;
    for (auto& shelf : _shelves)
        while (shelf && shelf->FreeCount() > 0 && next < list.size())
            if (!shelf->TryAddModel(list[next++], onShelfSlotClicked)) break;
    if (!_shelves.empty() && _shelves.back()) _shelves.back()->ShowComingSoon();
}

int ShelvesController::IndexOf(const ShelfBehaviour* shelf) const {
    // Without this test a null argument could match an entry whose shelf is gone and yield a
    // valid-looking index.
    if (!shelf) return -1;
    for (std::size_t i = 0; i < _shelves.size(); ++i)
        if (_shelves[i].Get() == shelf) return static_cast<int>(i);
    return -1;
}

ShelfSlotView* ShelvesController::FindSlot(std::int32_t modelId) const {
    for (const auto& shelf : _shelves)
        if (shelf)
            if (ShelfSlotView* slot = shelf->FindSlot(modelId)) return slot;
    return nullptr;
}

bool ShelvesController::TrySelectShelfByModelId(std::int32_t modelId) {
    if (*_isAnimating) return false;
    ShelfBehaviour* found = nullptr;
    for (const auto& shelf : _shelves)
        if (shelf && shelf->HasModel(modelId)) {
            found = shelf.Get();
            break;
        }
    if (!found) return false;
    // Read before _selectedShelf is replaced. It is -1 on the first selection, which places the
    // shelves without a slide. For a model on the shelf already in view the indices match, and
    // only the slot selection changes.
    const int oldIndex = IndexOf(_selectedShelf.Get());
    if (_selectedShelf) _selectedShelf->Deselect();
    _selectedShelf = Engine::Ref<ShelfBehaviour>(found);
    found->Select(modelId);
    const int newIndex = IndexOf(found);
    if (newIndex != oldIndex) AnimateShelvesToPositions(oldIndex, newIndex);
    return true;
}

void ShelvesController::ShiftSelection(int step) {
    if (*_isAnimating || !_selectedShelf) return;
    const int oldIndex = IndexOf(_selectedShelf.Get());
    // With 3 shelves, a step of +1 from index 2 wraps to 0. A single shelf wraps to itself, so the
    // next test returns.
    const int newIndex = WrapIndex(_selectedShelf->Index() + step, static_cast<int>(_shelves.size()));
    if (newIndex == oldIndex || newIndex < 0 || newIndex >= static_cast<int>(_shelves.size())) return;
    _selectedShelf->Deselect();
    // The new shelf gets no Select call, since a step names no model.
    _selectedShelf = _shelves[static_cast<std::size_t>(newIndex)];
    AnimateShelvesToPositions(oldIndex, newIndex);
}

void ShelvesController::AnimateShelvesToPositions(int oldIndex, int newIndex) {
    const int n = static_cast<int>(_shelves.size());
    const int h = n / 2;
    // Takes the shorter way round the ring: with n = 5 and h = 2, an offset of 4 becomes -1 and -4
    // becomes 1. One correction is enough because the difference of two valid indices is always
    // smaller than n.
    auto wrapped = [n, h](int offset) {
        if (offset > h) offset -= n;
        if (offset < -h) offset += n;
        return offset;
    };
    auto rest = [&](int i) { return _shelfOffset * static_cast<float>(wrapped(i - newIndex)); };

    // Only the shelves on screen are kept active: the one in view, and while sliding the one leaving it.
    for (int i = 0; i < n; ++i)
        if (auto& shelf = _shelves[static_cast<std::size_t>(i)])
            shelf->gameObject().SetActive(i == newIndex || i == oldIndex);

    // No shelf was in view before, so there is nothing to slide from and each one goes straight to
    // its resting place.
    if (oldIndex < 0) {
        for (int i = 0; i < n; ++i)
            if (auto& shelf = _shelves[static_cast<std::size_t>(i)]) {
                shelf->KillMove();
                Engine::RectTransform::Of(shelf->gameObject()).SetAnchoredPosition(rest(i));
            }
        return;
    }

    // Running slides end first: their completion must not clear the flag of this one.
    for (auto& shelf : _shelves)
        if (shelf) shelf->KillMove();
    *_isAnimating = true;
    // The row moves against the index: going from shelf 0 to 1 gives a shift of -1, so the slide
    // is -1080 and the shelves move left.
    const int shift = -wrapped(newIndex - oldIndex);
    const glm::vec2 slide = _shelfOffset * static_cast<float>(shift);
    bool completionHooked = false;
    for (int i = 0; i < n; ++i) {
        auto& shelf = _shelves[static_cast<std::size_t>(i)];
        if (!shelf) continue;
        auto& rect = Engine::RectTransform::Of(shelf->gameObject());
        // A shelf the slide would leave on the wrong side jumps to the other end first.
        if (std::abs(rect.anchoredPosition().x + slide.x - rest(i).x) > _shelfOffset.x * 0.5f)
            rect.SetAnchoredPosition(rest(i) - slide);
        // With 3 shelves going from 0 to 1, shelf 2 waits at -1080 and would end at -2160, though
        // its place is 1080. That gap of 3240 is over 540, so it has jumped to 2160 and now slides
        // to 1080.
        const glm::vec2 target = rect.anchoredPosition() + slide;
        Engine::Tween move = shelf->DoMoveTo(target.x, target.y, SlideDuration);
        if (i == oldIndex) {
            // Out of view once it has slid away.
            Engine::Ref<ShelfBehaviour> leaving = shelf;
            move.OnComplete([leaving] {
                if (leaving) leaving->gameObject().SetActive(false);
            });
        }
        // The slides all last equally long, so the first live shelf's tween can clear the flag for
        // the whole row. OnKill clears it as well, or a slide cut short would block later
        // selections.
        if (!completionHooked) {
            completionHooked = true;
            std::shared_ptr<bool> animating = _isAnimating;
            move.OnComplete([animating] { *animating = false; });
            move.OnKill([animating] { *animating = false; });
        }
    }
    // With no live shelf there is no tween to clear the flag.
    if (!completionHooked) *_isAnimating = false;
}

bool ShelvesController::TrySelectModelIfUnlocked(std::int32_t modelId, std::int32_t& selectedId) {
    if (ShelfSlotView* slot = FindSlot(modelId); slot && slot->IsUnlock) {
        // Written before the selection is tried, so it names the new model even if a running slide
        // makes the call return false.
        selectedId = modelId;
        return TrySelectShelfByModelId(modelId);
    }
    return TrySelectLastUnlockedModel(selectedId);
}

// The search does not stop at a match, so the unlocked slot furthest along in shelf and slot order
// wins, not the one unlocked latest. With none unlocked, the first occupied slot of the first
// shelf is taken although it is locked. When nothing is found, id stays untouched.
bool ShelvesController::TrySelectLastUnlockedModel(std::int32_t& id) {
    ShelfSlotView* chosen = nullptr;
    for (const auto& shelf : _shelves)
        if (shelf)
            for (const auto& slot : shelf->Slots())
                if (slot && !slot->IsEmpty && slot->IsUnlock) chosen = slot.Get();
    if (!chosen && !_shelves.empty() && _shelves.front())
        for (const auto& slot : _shelves.front()->Slots())
            if (slot && !slot->IsEmpty) {
                chosen = slot.Get();
                break;
            }
    if (!chosen) return false;
    id = chosen->Id;
    return TrySelectShelfByModelId(id);
}

void ShelvesController::PlaySelectedModelUnlockAnimation(std::int32_t modelId) {
    // The id only has to have a slot on some shelf; the animation itself plays on whichever shelf
    // is selected.
    if (!FindSlot(modelId) || !_selectedShelf) return;
    _selectedShelf->PlaySelectedModelUnlockAnimation();
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
