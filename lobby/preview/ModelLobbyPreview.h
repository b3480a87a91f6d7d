#pragma once
// The carousel's turnable 3D picture of one model: the model's dark silhouette while it is
// locked, a small heap of its loose bricks before the first one is in, the bricks built so far, or
// the finished model; buying or unlocking breaks the silhouette apart into coloured bricks. The
// root's scale follows a wanted scale smoothly, so that each model fills the picture alike.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include <glm/glm.hpp>

#include "engine/core/RandomSeeds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "persistence/itementities/ItemEntity.h"

namespace Kestrum::Engine {
class Camera;
class RawImage;
class RenderTexture;
class Template;
class Transform;
class UiTexture;
}  // namespace Kestrum::Engine
namespace Kestrum::Toolkit {
class PreviewRotation;
}
namespace Kestrum::ApplicationState::GameState::Box {
class BricksSpawner;
}
namespace Kestrum::ApplicationState::GameState::Model {
class GameModel;
}

namespace Kestrum::ApplicationState::LobbyState::Preview {

class ModelLobbyPreview final : public Engine::Component {
public:
    enum class State : std::int32_t { None = 0, Buy = 1, Empty = 2, InProgress = 3, Destroy = 4 };

    /// How fast the root's scale follows the wanted one (fraction per second, capped at 1 a frame).
    static constexpr float ScaleSpeed = 5.0f;
    /// Half the width of what the picture frames, in model units (a stud is 0.8): a fitted model
    /// fills it, and the heap's bricks at unit scale look their own size beside it.
    static constexpr float FrameHalfWidth = 2.5f;
    /// Loose bricks in the heap of a model not started: uniform in [HeapMin, HeapMax].
    static constexpr int HeapMin = 10;
    static constexpr int HeapMax = 19;

    /// What the model or heap is built under; its scale is animated.
    Engine::Ref<Engine::Transform> previewRoot;
    Engine::Ref<GameState::Box::BricksSpawner> bricksSpawner;
    Engine::Ref<Toolkit::PreviewRotation> previewRotation;
    /// An inactive holder for the instance the heap's bricks are copied from.
    Engine::Ref<Engine::Transform> heapSource;
    /// The camera that draws the preview into `picture`.
    Engine::Ref<Engine::Camera> previewCamera;
    std::shared_ptr<Engine::RenderTexture> picture;
    /// Where the screen shows the picture (set by the view that shows the preview).
    Engine::Ref<Engine::RawImage> pictureImage;

    /// Shows `modelItem` in `state` (applied even when it equals the current state).
    void SetModel(const Infrastructure::ItemEntities::ItemEntity& modelItem, State state);
    /// Moves to `state`; nothing happens when it is the current one.
    void SetState(State state);
    /// The shown model's template, read on first use; null without a model or when it can't be read.
    std::shared_ptr<Engine::Template> CurrentActualModelTemplate();

    State CurrentState() const { return _state; }
    /// The model instance under the root, or null (none, or a heap).
    GameState::Model::GameModel* InstantiatedModel() const { return _model.Get(); }
    std::int32_t ModelId() const { return _modelItem ? _modelItem->Id : 0; }
    glm::vec3 DesiredScale() const { return _desiredScale; }

    /// Stores `scale` as wanted; without `animated` the root takes it at once.
    void SetScale(const glm::vec3& scale, bool animated);
    /// The scale that fits the model's building bricks into the picture: their largest reach from
    /// the model's origin, measured at unit scale, gives min(1 / x, 1.5 / y, 1 / z) in frame
    /// widths (FrameHalfWidth).
    static float FittingScale(GameState::Model::GameModel& model);
    /// Seeds the heap's random numbers (tests).
    void Seed(unsigned seed) { _random.seed(seed); }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Clear();
    GameState::Model::GameModel* Instantiate();
    void ShowBuy();
    void ShowEmpty();
    void ShowInProgress();
    void ShowDestroy();
    void FitModel();

    std::shared_ptr<Engine::UiTexture> _shownPicture;
    std::optional<Infrastructure::ItemEntities::ItemEntity> _modelItem;
    std::shared_ptr<Engine::Template> _template;
    Engine::Ref<GameState::Model::GameModel> _model;
    Engine::Ref<Engine::GameObject> _heapInstance;
    State _state = State::None;
    glm::vec3 _previousScale{1.0f};
    glm::vec3 _desiredScale{1.0f};
    std::mt19937 _random{Engine::RandomSeeds::Next("ModelLobbyPreview")};
};

}  // namespace Kestrum::ApplicationState::LobbyState::Preview
