#pragma once
// The carousel layout's selection: one model at a time as a turnable 3D preview, previous and
// next buttons that step through the models (wrapping at both ends), an information block
// (pieces, building progress, place in the list, best time) and one action button that buys,
// starts, continues, builds again or unlocks with a rewarded video.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/scene/Object.h"
#include "lobby/selection/BaseModelSelectionView.h"
#include "lobby/selection/LobbyModelActionButtonView.h"
#include "persistence/itementities/ItemEntity.h"

namespace Kestrum::Engine {
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace Kestrum::Engine
namespace Kestrum::Infrastructure::Localization {
class LocalizeText;
}
namespace Kestrum::Features::Tutorial {
class TutorialPartTwo;
}
namespace Kestrum::ApplicationState::LobbyState::Preview {
class ModelLobbyPreview;
}

namespace Kestrum::ApplicationState::LobbyState::Selection {

class ModelSelectionViewVariantA final : public BaseModelSelectionView {
public:
    using ItemEntity = Infrastructure::ItemEntities::ItemEntity;
    using ButtonState = LobbyModelActionButtonView::State;

    /// The model's name (the item's own look).
    Engine::Ref<Infrastructure::Localization::LocalizeText> modelNameLabel;
    Engine::Ref<LobbyModelActionButtonView> actionButton;
    Engine::Ref<Engine::GameObject> buildingProgressObject;
    Engine::Ref<Engine::GameObject> bricksCountObject;
    /// The progress bar's fill.
    Engine::Ref<Engine::Image> progressSlider;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Text> piecesCountLabel;
    Engine::Ref<Engine::Text> modelsCountLabel;
    Engine::Ref<Engine::GameObject> lockObject;
    Engine::Ref<Engine::GameObject> recordObject;
    Engine::Ref<Engine::Text> recordTimeLabel;
    Engine::Ref<Features::Tutorial::TutorialPartTwo> tutorialPartTwo;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Button> previousButton;
    /// Where the preview's picture shows; presses on it turn the model.
    Engine::Ref<Engine::RawImage> previewImage;

    void Initialize() override;
    void Dispose() override;
    Engine::Button* PlayButton() const override;
    Engine::Button* UnlockButton() const override;

    /// The next and previous buttons (ignored until the lobby tutorial is complete).
    void ActionNext();
    void ActionPrev();

    Preview::ModelLobbyPreview* ModelPreview() const { return _preview.Get(); }
    const std::vector<ItemEntity>& ModelsList() const { return _models; }
    int CurrentIndex() const { return _currentIndex; }
    /// The model shown; 0 before it shows or when nothing is listed.
    std::int32_t ShownModelId() const;

private:
    Engine::Routine InitializeRoutine();
    void BuildModelsList();
    void ShowCurrentModel();
    void Step(int by);
    void ShowProgress(std::int32_t installed, std::int32_t bricks);
    void OnItemChanged(std::int32_t itemId);
    void OnAction();
    void Buy();
    void BuyForAds();
    void Rebuild();
    void UnlockCurrentModel(const std::string& analyticsType);
    void OpenShop(Infrastructure::Items::CostType costType);
    void StartCurrentModel();

    Engine::Ref<Preview::ModelLobbyPreview> _preview;
    std::vector<ItemEntity> _models;
    int _currentIndex = 0;
    bool _shown = false;
    Engine::SubscriptionId _itemSubscription = 0;
    Engine::SubscriptionId _actionSubscription = 0;
    Engine::SubscriptionId _nextSubscription = 0;
    Engine::SubscriptionId _previousSubscription = 0;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Selection
