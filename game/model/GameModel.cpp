#include "game/model/GameModel.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "game/bricks/GameBrick.h"
#include "game/camera/ModelCameraSettings.h"
#include "game/model/ModelBricksGroup.h"
#include "game/model/ModelPart.h"
#include "game/model/ModelPhase.h"
#include "game/model/ModelPositionSettings.h"

namespace Kestrum::ApplicationState::GameState::Model {

/// How many bricks each stage still lacks during one replay, counted once per stage and kept up
/// to date as bricks go in. A stage's IsCompleted walks its bricks, and a replay that asked it
/// after every brick would grow with the square of the stage's size.
class GameModel::OpenBricks {
public:
    bool IsCompleted(const ModelStage& stage) {
        auto [found, added] = _open.try_emplace(&stage, 0);
        if (added) {
            int& open = found->second;
            stage.VisitBricks([&open](Bricks::GameBrick* brick) {
                if (brick && !brick->IgnoredByModel() && !brick->Installed()) ++open;
                return true;
            });
        }
        return found->second == 0;
    }
    /// Marks `brick` installed and counts it off every stage it belongs to.
    void Install(Bricks::GameBrick& brick) {
        if (brick.Installed()) return;
        if (!brick.IgnoredByModel())
            for (const ModelStage* stage = brick.ModelBricksGroup(); stage; stage = stage->ParentStage()) {
                auto found = _open.find(stage);
                if (found != _open.end() && found->second > 0) --found->second;
            }
        brick.MarkInstalled(true);
        _installOrder.push_back(&brick);
    }
    /// The bricks marked installed, in the order they went in.
    const std::vector<Bricks::GameBrick*>& InstallOrder() const { return _installOrder; }

private:
    std::unordered_map<const ModelStage*, int> _open;
    std::vector<Bricks::GameBrick*> _installOrder;
};

void GameModel::SetRotatingPart(ModelPart* part) { _rotatingPart = part; }

void GameModel::Awake() { NumberBricks(); }

void GameModel::NumberBricks() {
    int counter = 0;
    for (Bricks::GameBrick* brick : GetBuildingBricks()) {
        brick->SetModelID(counter);
        brick->EnablePhysics(false, false);
        ++counter;
    }
}

void GameModel::VisitReferences(Engine::ReferenceVisitor& references) {
    ModelRootStage::VisitReferences(references);
    references(Cameras);
}

void GameModel::RestoreProgress(int installedBricksCount) {
    std::vector<int> ids;
    for (Bricks::GameBrick* brick : GetBuildingBricks()) {
        if (static_cast<int>(ids.size()) >= installedBricksCount) break;
        ids.push_back(brick->ModelID());
    }
    RestoreProgress(ids);
}

void GameModel::RestoreProgress(const std::vector<int>& installedBricks) {
    std::vector<Bricks::GameBrick*> source = GetBuildingBricks();
    // The replay only marks bricks; each brick is shown or hidden once, at the end. Hiding every brick
    // first and showing the installed ones again walked each brick's objects twice, and on a large
    // model the second walk found none of them in the cache any more. Bricks are hidden in build
    // order and shown in the order they went in; one that stays shown is not touched at all.
    for (Bricks::GameBrick* brick : source) brick->MarkInstalled(false);
    OpenBricks open;
    ReplayInstalls(installedBricks, source, open);
    for (Bricks::GameBrick* brick : source)
        if (!brick->Installed()) brick->SetInstalled(false);
    for (Bricks::GameBrick* brick : open.InstallOrder())
        if (!brick->gameObject().activeSelf()) brick->SetInstalled(true);
}

void GameModel::ReplayInstalls(const std::vector<int>& installedBricks, const std::vector<Bricks::GameBrick*>& source,
                               OpenBricks& open) {
    // Ids are the numbers 0..N-1 of NumberBricks: a table by id needs no hashing.
    std::vector<Bricks::GameBrick*> byId(source.size(), nullptr);
    std::unordered_map<int, Bricks::GameBrick*> otherIds;
    for (Bricks::GameBrick* brick : source) {
        const int id = brick->ModelID();
        // The first brick with an id wins.
        if (id >= 0 && id < static_cast<int>(byId.size())) {
            if (!byId[static_cast<std::size_t>(id)]) byId[static_cast<std::size_t>(id)] = brick;
        } else {
            otherIds.emplace(id, brick);
        }
    }
    auto find = [&](int id) -> Bricks::GameBrick* {
        if (id >= 0 && id < static_cast<int>(byId.size())) return byId[static_cast<std::size_t>(id)];
        auto it = otherIds.find(id);
        return it == otherIds.end() ? nullptr : it->second;
    };

    ModelBricksGroup* currentGroup = nullptr;
    Bricks::GameBrick* lastInstalled = nullptr;
    std::size_t stoppedAt = installedBricks.size();
    bool stopped = false;
    for (std::size_t i = 0; i < installedBricks.size() && i < source.size(); ++i) {
        Bricks::GameBrick* brick = find(installedBricks[i]);
        if (!brick) continue;
        if (currentGroup && brick->ModelBricksGroup() != currentGroup) {
            stopped = true;
            stoppedAt = i;
            break;
        }
        SimulateInstall(*brick, open);
        ModelBricksGroup* group = brick->ModelBricksGroup();
        currentGroup = group && !open.IsCompleted(*group) ? group : nullptr;
        lastInstalled = brick;
    }
    if (!stopped || !lastInstalled) return;

    // The stored order left a group unfinished: keep the stored number of bricks, taking the rest
    // in build order after the last replayed one.
    std::size_t remaining = installedBricks.size() - stoppedAt;
    int id = lastInstalled->ModelID() + 1;
    while (remaining > 0 && id < static_cast<int>(source.size())) {
        if (Bricks::GameBrick* brick = find(id)) {
            SimulateInstall(*brick, open);
            ++id;
        }
        --remaining;
    }
}

namespace {
/// Puts `target` at the pose unless it holds it already: a replay sets the same pose once per
/// brick of a phase, and each move marks the whole part's subtree as moved.
void PlaceAt(Engine::Transform& target, const glm::vec3& position, const glm::quat& rotation) {
    glm::vec3 d = target.position() - position;
    if (glm::dot(d, d) < 1e-12f && std::abs(glm::dot(target.rotation(), rotation)) > 1.0f - 1e-7f) return;
    target.SetPositionAndRotation(position, rotation);
}
}  // namespace

void GameModel::SimulateInstall(Bricks::GameBrick& brick, OpenBricks& open) {
    open.Install(brick);
    ModelBricksGroup* group = brick.ModelBricksGroup();
    for (ModelStage* stage = group ? group->ParentStage() : nullptr; stage; stage = stage->ParentStage()) {
        if (!open.IsCompleted(*stage)) {
            if (auto* phase = dynamic_cast<ModelPhase*>(stage)) {
                ModelStage* owner = phase->ParentStage();
                if (phase->PhasePartPositionSettings && owner) {
                    glm::vec3 position;
                    glm::quat rotation;
                    phase->PhasePartPositionSettings->LoadPosition(position, rotation, transform());
                    PlaceAt(owner->transform(), position, rotation);
                }
            }
            break;
        }
        if (auto* part = dynamic_cast<ModelPart*>(stage)) {
            Engine::Transform& t = part->transform();
            glm::quat installed = Engine::EulerToQuat(part->ModelRotation);
            if (t.localPosition() != part->ModelPosition || t.localRotation() != installed) {
                t.SetLocalPosition(part->ModelPosition);
                t.SetLocalRotation(installed);
            }
            if (part->InstallingRootPartPosition && part->ParentPart()) {
                glm::vec3 position;
                glm::quat rotation;
                part->InstallingRootPartPosition->LoadPosition(position, rotation, transform());
                PlaceAt(part->ParentPart()->transform(), position, rotation);
            }
        }
    }
}

bool GameModel::Validate(std::vector<Engine::GameObject*>* problems) const {
    bool found = false;
    auto report = [&](Engine::GameObject& object) {
        found = true;
        if (problems) problems->push_back(&object);
    };
    const Engine::GameObject& root = gameObject();
    for (ModelBricksGroup* group : root.GetComponentsInChildren<ModelBricksGroup>(true)) {
        if (!group->ParentStage() || !group->GameModel() || group->GetBuildingBricks().empty()) {
            Engine::Transform* parent = group->transform().parent();
            Engine::Log::Error("Empty bricks group at phase: {0}",
                               parent ? parent->gameObject().name() : std::string());
            report(group->gameObject());
        }
    }
    auto hasSettings = [](const ModelStage& stage) {
        return stage.gameObject().GetComponent<Camera::ModelCameraSettings>() != nullptr &&
               stage.gameObject().GetComponent<ModelPositionSettings>() != nullptr;
    };
    for (ModelPhase* phase : root.GetComponentsInChildren<ModelPhase>(true)) {
        if (!phase->ParentStage() || !phase->GameModel() || !hasSettings(*phase)) {
            Engine::Log::Error("Incorrect phase settings: {0}", phase->gameObject().name());
            report(phase->gameObject());
        }
    }
    for (ModelPart* part : root.GetComponentsInChildren<ModelPart>(true)) {
        if (!part->ParentStage() || !part->GameModel() || !hasSettings(*part)) {
            Engine::Log::Error("Incorrect part settings: {0}", part->gameObject().name());
            report(part->gameObject());
        }
    }
    for (Bricks::GameBrick* brick : root.GetComponentsInChildren<Bricks::GameBrick>(true)) {
        const glm::vec3& d = brick->ConnectDirection();
        if (glm::dot(d, d) < 1e-10f) {
            Engine::Log::Warning("Missed connection direction on {0}", brick->gameObject().name());
            report(brick->gameObject());
        }
    }
    return found;
}

}  // namespace Kestrum::ApplicationState::GameState::Model
