#pragma once
// The shelf layout's model selection: every model of the catalogue on shelves that slide left and
// right (arrows or a swipe), a tap on a slot selects its model, and the action button under the
// shelves offers what can be done with it. A counter shows the completed models out of all.
// Until the lobby tutorial is done only the action button responds.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "lobby/selection/BaseModelSelectionView.h"
#include "lobby/selection/SelectedModelButtonsBehaviour.h"
#include "lobby/shelves/ShelvesController.h"
#include "lobby/shelves/ShelvesSwipeArea.h"

namespace Kestrum::Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Kestrum::Engine

namespace Kestrum::ApplicationState::LobbyState::Selection {

class ModelSelectionViewVariantB final : public BaseModelSelectionView {
public:
    ModelSelectionViewVariantB() = default;
    ModelSelectionViewVariantB(const ModelSelectionViewVariantB&) = delete;

    Engine::Ref<SelectedModelButtonsBehaviour> buttonsBehaviour;
    Engine::Ref<Engine::Button> nextShelfButton;
    Engine::Ref<Engine::Button> previousShelfButton;
    Engine::Ref<Engine::RectTransform> shelfContainer;
    Engine::Ref<Shelves::ShelvesSwipeArea> swipeArea;
    Engine::Ref<Engine::Text> totalProgressText;

    void Initialize() override;
    void Dispose() override;
    /// The action button while it plays the selected model (play, continue, build again).
    Engine::Button* PlayButton() const override;

    Shelves::ShelvesController* Controller() const { return _shelves.get(); }

private:
    void ShowCurrentModel();
    void OnSlotClicked(Shelves::ShelfSlotView& slot);
    void OnShelfStep(int step);
    void OnMyModelClicked();
    void OnItemChanged(std::int32_t id);
    void RefreshTotalProgress();

    std::unique_ptr<Shelves::ShelvesController> _shelves;
    Engine::SubscriptionId _nextSubscription = 0;
    Engine::SubscriptionId _previousSubscription = 0;
    Engine::SubscriptionId _swipeSubscription = 0;
    Engine::SubscriptionId _itemsSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
