#pragma once
// One place on a shelf: a model's icon with its rarity frame and stars, and either its price
// (locked), its building progress in percent with the icon filled that far (owned, unfinished) or
// the finished mark. It can also be the shelves' "coming soon" placeholder, or stay empty.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "lobby/shelves/SlotImageEffect.h"
#include "persistence/itementities/ItemEntity.h"

namespace Kestrum::Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Shelves {

class SlotSparkles;

class ShelfSlotView final : public Engine::Component {
public:
    using ClickCallback = std::function<void(ShelfSlotView&)>;
    static constexpr float SelectedScale = 1.2f;
    static constexpr float SelectionDuration = 0.35f;
    static constexpr float UnlockFillDuration = 0.3f;
    static constexpr const char* AffordableColour = "#00FF00";
    static constexpr const char* UnaffordableColour = "#FFFFFF";

    ShelfSlotView() = default;
    ShelfSlotView(const ShelfSlotView&) = delete;

    Engine::Ref<Engine::Button> button;
    /// Scaled up while the slot is selected.
    Engine::Ref<Engine::GameObject> modelContainer;
    Engine::Ref<Engine::GameObject> comingSoon;
    /// Both show the icon; the model image is filled as far as the model is built.
    Engine::Ref<Engine::Image> modelBackgroundImage;
    Engine::Ref<Engine::Image> modelImage;
    Engine::Ref<SlotImageEffect> imageEffect;
    Engine::Ref<Engine::GameObject> completeImage;
    Engine::Ref<Engine::Text> progressText;
    /// The backing of the percentage, shown and hidden with it.
    Engine::Ref<Engine::GameObject> progressContainer;
    SlotImageEffectPreset selectedPreset{0.0f, 0.85f};
    Engine::Ref<SlotSparkles> selectedParticles;
    Engine::Ref<SlotSparkles> unlockParticles;
    Engine::Ref<Engine::GameObject> priceContainer;
    Engine::Ref<Engine::Text> priceText;
    /// One currency picture per cost type (Coin, Gem), shown beside the price.
    std::vector<Engine::Ref<Engine::GameObject>> priceIcons;
    Engine::Ref<Engine::Image> rarityImage;
    Engine::Ref<Engine::GameObject> starContainer;
    std::vector<Engine::Ref<Engine::GameObject>> starsArray;
    /// Distance between neighbouring stars, in UI units.
    float starSpacing = 40.0f;

    /// Empty, hidden and not pressable.
    void Initialize();
    /// Shows the model and its state, and calls `onClick` with this slot when it is pressed.
    void SetModel(const Infrastructure::ItemEntities::ItemEntity& itemEntity, ClickCallback onClick);
    /// The slot becomes the placeholder for models to come.
    void ShowComingSoon();
    void Select();
    void Deselect();
    /// The model was just unlocked: it comes into colour, its price goes and its progress starts at 0%.
    void PlayUnlockAnimation();
    bool ContainsModelId(std::int32_t id) const { return !IsEmpty && Id == id; }
    void ToggleStars(bool show, int count);
    /// The price in green when the player has it, else in white.
    void UpdatePrice();

    bool IsEmpty = true;
    bool IsUnlock = false;
    std::int32_t Id = 0;
    bool IsSelected() const { return _isSelected; }
    bool IsComingSoon() const { return _isComingSoon; }
    /// Building progress shown (0..1); nullopt while locked.
    std::optional<float> ShownProgress() const { return _progress; }

    void OnDestroy() override;

private:
    void SetupState();
    void ShowProgress(bool show);
    void OnItemChanged(std::int32_t id);
    void Unsubscribe();

    std::optional<Infrastructure::ItemEntities::ItemEntity> _entity;
    ClickCallback _onClick;
    Engine::SubscriptionId _clickSubscription = 0;
    Engine::SubscriptionId _itemsSubscription = 0;
    Engine::Tween _selectionTween;
    Engine::Tween _unlockFill;
    Engine::Tween _unlockParticlesEnd;
    bool _isSelected = false;
    bool _isComingSoon = false;
    std::optional<float> _progress;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
