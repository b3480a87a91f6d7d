#pragma once
// A model description laid out in space: every stage with its place in the file, every brick with
// its transform in the finished model, relative to the model root.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Geometry.h"
#include "game/bricks/shapes/BrickShape.h"
#include "game/model/JsonLocator.h"
#include "game/model/ModelDescription.h"

namespace Kestrum::Tools::ModelTool {

using ApplicationState::GameState::Model::BrickDescription;
using ApplicationState::GameState::Model::JsonPath;
using ApplicationState::GameState::Model::ModelDescription;
using ApplicationState::GameState::Model::StageDescription;
using ApplicationState::GameState::Model::StageKind;
using Engine::Bounds;

struct StageNode;

struct BrickNode {
    const BrickDescription* brick = nullptr;
    JsonPath path;
    StageNode* group = nullptr;
    /// Place in the build order; -1 for a brick the model never builds.
    int buildIndex = -1;
    /// Brick space to model root space, every part installed.
    glm::mat4 toRoot{1.0f};
    /// The drawn bounds in model root space (a point when the shape is unknown).
    Bounds bounds;
    /// The physical collider boxes in model root space.
    std::vector<Bounds> colliders;
};

struct StageNode {
    const StageDescription* stage = nullptr;
    JsonPath path;
    StageNode* parent = nullptr;
    /// The parent stage when it is a part, as the game sees a part's parent part.
    StageNode* parentPart = nullptr;
    std::vector<std::unique_ptr<StageNode>> children;
    /// Bricks of a group.
    std::vector<BrickNode*> bricks;
    /// Stage space to model root space, every part installed.
    glm::mat4 toRoot{1.0f};

    bool IsPart() const { return stage->kind == StageKind::Part; }
    bool IsPhase() const { return stage->kind == StageKind::Phase; }
    bool IsGroup() const { return stage->kind == StageKind::Group; }
};

class ModelGeometry {
public:
    explicit ModelGeometry(const ModelDescription& description);

    const std::vector<std::unique_ptr<StageNode>>& Stages() const { return _stages; }
    /// Every brick in build order (the order of the file), ignored ones included.
    const std::vector<std::unique_ptr<BrickNode>>& Bricks() const { return _bricks; }
    /// Every stage, depth first in file order.
    std::vector<StageNode*> AllStages() const;
    /// The bricks under a stage, in build order.
    static std::vector<BrickNode*> BricksUnder(const StageNode& stage, bool buildingOnly = true);
    /// The box around a set of bricks, in model root space; nullopt for none.
    static std::optional<Bounds> BoundsOf(const std::vector<BrickNode*>& bricks);

private:
    void Add(const StageDescription& stage, JsonPath path, StageNode* parent, const glm::mat4& parentToRoot,
             std::vector<std::unique_ptr<StageNode>>& into);

    std::vector<std::unique_ptr<StageNode>> _stages;
    std::vector<std::unique_ptr<BrickNode>> _bricks;
};

/// A brick shape by the name of its renderer object ("Brick2x4") or by its id ("brick_2x4"), as model
/// files name them; null when there is none.
const ApplicationState::GameState::Bricks::Shapes::BrickShape* FindBrickShape(std::string_view key);
/// The drawn bounds of a shape in its own space.
Bounds ShapeBounds(const ApplicationState::GameState::Bricks::Shapes::BrickShape& shape);

/// The transform of a position and Euler angles (degrees, the engine's z-x-y order).
glm::mat4 PoseMatrix(const glm::vec3& position, const glm::vec3& eulerDegrees);
/// The axis-aligned box around `box` after `matrix`.
Bounds TransformBounds(const Bounds& box, const glm::mat4& matrix);

}  // namespace Kestrum::Tools::ModelTool
