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
/// after every brick would grow with the square of the stage's size. The counts live on the
/// stages, marked with the replay's number, so that a replay allocates nothing and hashes nothing.
class GameModel::OpenBricks {
public:
    OpenBricks() : _replay(++_replays) {}

    bool IsCompleted(const ModelStage& stage) const {
        if (stage._countedInReplay != _replay) {
            int open = 0;
            stage.VisitBricks([&open](Bricks::GameBrick* brick) {
                if (brick && !brick->IgnoredByModel() && !brick->Installed()) ++open;
                return true;
            });
            stage._openInReplay = open;
            stage._countedInReplay = _replay;
        }
        return stage._openInReplay == 0;
    }
    /// Marks `brick` installed and counts it off every stage it belongs to.
    void Install(Bricks::GameBrick& brick) const {
        if (brick.Installed()) return;
        if (!brick.IgnoredByModel())
            for (const ModelStage* stage = brick.ModelBricksGroup(); stage; stage = stage->ParentStage())
                if (stage->_countedInReplay == _replay && stage->_openInReplay > 0) --stage->_openInReplay;
        brick.MarkInstalled(true);
    }

    /// The phase whose pose was put on its part last, while nothing else has moved since: the
    /// next brick of that phase needs no pose.
    const ModelPhase* placedPhase = nullptr;

private:
    std::uint64_t _replay;
    static inline std::uint64_t _replays = 0;
};

/// Finds a building brick by its stored id.
class GameModel::BrickLookup {
public:
    /// `numbered`: brick i of `source` has id i.
    BrickLookup(const std::vector<Bricks::GameBrick*>& source, bool numbered) : _source(source), _numbered(numbered) {
        if (numbered) return;
        // Ids are the numbers 0..N-1 of NumberBricks as a rule: a table by id needs no hashing.
        _byId.assign(source.size(), nullptr);
        for (Bricks::GameBrick* brick : source) {
            const int id = brick->ModelID();
            // The first brick with an id wins.
            if (InRange(id)) {
                if (!_byId[static_cast<std::size_t>(id)]) _byId[static_cast<std::size_t>(id)] = brick;
            } else {
                _otherIds.emplace(id, brick);
            }
        }
    }

    Bricks::GameBrick* Find(int id) const {
        if (InRange(id)) return (_numbered ? _source : _byId)[static_cast<std::size_t>(id)];
        auto it = _otherIds.find(id);
        return it == _otherIds.end() ? nullptr : it->second;
    }
    const std::vector<Bricks::GameBrick*>& Source() const { return _source; }

private:
    bool InRange(int id) const { return id >= 0 && id < static_cast<int>(_source.size()); }

    const std::vector<Bricks::GameBrick*>& _source;
    bool _numbered;
    std::vector<Bricks::GameBrick*> _byId;
    std::unordered_map<int, Bricks::GameBrick*> _otherIds;
};

/// The bricks one replay marked installed, in the order they went in: the first `stored` entries
/// of the stored list, then the ids fallbackFrom..fallbackTo-1. An entry met again is already in.
struct GameModel::InstallSequence {
    std::size_t stored = 0;
    int fallbackFrom = 0;
    int fallbackTo = 0;
};

void GameModel::SetRotatingPart(ModelPart* part) { _rotatingPart = part; }

void GameModel::Awake() { NumberBricks(); }

void GameModel::NumberBricks() {
    _numberedBricks = GetBuildingBricks();
    int counter = 0;
    for (Bricks::GameBrick* brick : _numberedBricks) {
        brick->SetModelID(counter);
        brick->EnablePhysics(false, false);
        ++counter;
    }
}

bool GameModel::NumberingHolds() const {
    std::size_t next = 0;
    const bool whole = VisitBricks([&](Bricks::GameBrick* brick) {
        if (!brick || brick->IgnoredByModel()) return true;
        if (next >= _numberedBricks.size() || _numberedBricks[next] != brick ||
            brick->ModelID() != static_cast<int>(next))
            return false;
        ++next;
        return true;
    });
    return whole && next == _numberedBricks.size();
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
    // The bricks as numbered when the instance was made, unless the model changed since: then as
    // they stand. Right after loading, a replay allocates nothing, and so does not pay for sorting
    // the allocator's free lists that a large model destroyed just before leaves behind.
    std::vector<Bricks::GameBrick*> current;
    const bool numbered = NumberingHolds();
    if (!numbered) current = GetBuildingBricks();
    const BrickLookup bricks(numbered ? _numberedBricks : current, numbered);
    const std::vector<Bricks::GameBrick*>& source = bricks.Source();
    // The replay only marks bricks; each brick is shown or hidden once, at the end. Hiding every brick
    // first and showing the installed ones again walked each brick's objects twice, and on a large
    // model the second walk found none of them in the cache any more. Bricks are hidden in build
    // order and shown in the order they went in; one that stays shown is not touched at all.
    for (Bricks::GameBrick* brick : source) brick->MarkInstalled(false);
    OpenBricks open;
    const InstallSequence sequence = ReplayInstalls(installedBricks, bricks, open);
    for (Bricks::GameBrick* brick : source)
        if (!brick->Installed()) brick->SetInstalled(false);
    auto show = [](Bricks::GameBrick* brick) {
        if (brick && !brick->gameObject().activeSelf()) brick->SetInstalled(true);
    };
    for (std::size_t i = 0; i < sequence.stored; ++i) show(bricks.Find(installedBricks[i]));
    for (int id = sequence.fallbackFrom; id < sequence.fallbackTo; ++id) show(bricks.Find(id));
}

GameModel::InstallSequence GameModel::ReplayInstalls(const std::vector<int>& installedBricks, const BrickLookup& bricks,
                                                     OpenBricks& open) {
    const std::size_t brickCount = bricks.Source().size();
    InstallSequence sequence;
    ModelBricksGroup* currentGroup = nullptr;
    Bricks::GameBrick* lastInstalled = nullptr;
    bool stopped = false;
    std::size_t i = 0;
    for (; i < installedBricks.size() && i < brickCount; ++i) {
        Bricks::GameBrick* brick = bricks.Find(installedBricks[i]);
        if (!brick) continue;
        if (currentGroup && brick->ModelBricksGroup() != currentGroup) {
            stopped = true;
            break;
        }
        SimulateInstall(*brick, open);
        ModelBricksGroup* group = brick->ModelBricksGroup();
        currentGroup = group && !open.IsCompleted(*group) ? group : nullptr;
        lastInstalled = brick;
    }
    sequence.stored = i;
    if (!stopped || !lastInstalled) return sequence;

    // The stored order left a group unfinished: keep the stored number of bricks, taking the rest
    // in build order after the last replayed one.
    std::size_t remaining = installedBricks.size() - i;
    int id = lastInstalled->ModelID() + 1;
    sequence.fallbackFrom = id;
    while (remaining > 0 && id < static_cast<int>(brickCount)) {
        if (Bricks::GameBrick* brick = bricks.Find(id)) {
            SimulateInstall(*brick, open);
            ++id;
        }
        --remaining;
    }
    sequence.fallbackTo = id;
    return sequence;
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
            if (auto* phase = dynamic_cast<ModelPhase*>(stage); phase && phase != open.placedPhase) {
                ModelStage* owner = phase->ParentStage();
                if (phase->PhasePartPositionSettings && owner) {
                    glm::vec3 position;
                    glm::quat rotation;
                    phase->PhasePartPositionSettings->LoadPosition(position, rotation, transform());
                    PlaceAt(owner->transform(), position, rotation);
                }
                open.placedPhase = phase;
            }
            break;
        }
        if (auto* part = dynamic_cast<ModelPart*>(stage)) {
            open.placedPhase = nullptr;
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
