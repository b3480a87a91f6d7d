#pragma once
#include <vector>

#include "game/model/ModelStage.h"

namespace Kestrum::ApplicationState::GameState::Camera {
class ModelCameraSettings;
}

namespace Kestrum::ApplicationState::GameState::Model {

class ModelPart;

/// The root of a model: numbers its building bricks when an instance is created, replays stored
/// progress and checks authored data.
struct GameModelSettings {
    /// Camera placements; the first is used when the whole model is finished.
    std::vector<Engine::Ref<Camera::ModelCameraSettings>> Cameras;
};

class GameModel final : public ModelRootStage, public GameModelSettings {
public:
    GameModel() = default;
    /// A copy keeps the settings; the part turning at the moment belongs to the original.
    GameModel(const GameModel& other) : ModelRootStage(other), GameModelSettings(other) {}

    /// The part whose pose animation runs at the moment, or null.
    ModelPart* RotatingPart() const { return _rotatingPart.Get(); }
    void SetRotatingPart(ModelPart* part);

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& references) override;

    /// Puts the instance into the state of the stored list of installed brick ids.
    void RestoreProgress(const std::vector<int>& installedBricks);
    /// The older stored form: the first `installedBricksCount` building bricks.
    void RestoreProgress(int installedBricksCount);
    /// Authoring check: logs each problem and appends its object to `problems` (when given);
    /// true when something was found.
    bool Validate(std::vector<Engine::GameObject*>* problems) const;

    /// Numbers the building bricks 0..N-1 in build order and turns their physics off.
    void NumberBricks();

private:
    class OpenBricks;
    class BrickLookup;
    struct InstallSequence;
    /// Marks the bricks of the stored list installed (see RestoreProgress), without showing or hiding
    /// any; answers which bricks went in, in order.
    InstallSequence ReplayInstalls(const std::vector<int>& installedBricks, const BrickLookup& bricks,
                                   OpenBricks& open);
    void SimulateInstall(Bricks::GameBrick& brick, OpenBricks& open);
    /// Whether the building bricks are still the numbered ones, in order, each with its number.
    bool NumberingHolds() const;

    Engine::Ref<ModelPart> _rotatingPart;
    /// The building bricks as NumberBricks numbered them: brick i has id i. A copy numbers its own.
    std::vector<Bricks::GameBrick*> _numberedBricks;
};

}  // namespace Kestrum::ApplicationState::GameState::Model
