/*
 * Flattens a model description into stage and brick nodes with their places in the file, their
 * matrices to the model's root and their bounds. The constructor adds the stages recursively, then
 * numbers the bricks in the order they were added. Nodes point into the description, which must
 * outlive the geometry.
 */
#include "ModelGeometry.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"
#include "game/bricks/shapes/BrickShapeLibrary.h"

namespace Kestrum::Tools::ModelTool {

using ApplicationState::GameState::Bricks::Shapes::BrickShape;
using ApplicationState::GameState::Bricks::Shapes::BrickShapeLibrary;

const BrickShape* FindBrickShape(std::string_view key) {
    const auto& library = BrickShapeLibrary::Instance();
    // A key match wins over a name match.
    if (const auto* shape = library.Find(key)) return shape;
    return library.FindByName(key);
}

Bounds ShapeBounds(const BrickShape& shape) {
    auto box = shape.mesh.Bounds();
    return Bounds(box.center, box.size);
}

glm::mat4 PoseMatrix(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    // The rotation is applied first, about the object's own origin, and the translation after it;
    // swapping the factors would swing the position around too.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Engine::EulerToQuat(eulerDegrees));
}

Bounds TransformBounds(const Bounds& box, const glm::mat4& matrix) { return box.Transformed(matrix); }

ModelGeometry::ModelGeometry(const ModelDescription& description) {
    for (std::size_t i = 0; i < description.stages.size(); ++i)
        Add(description.stages[i], JsonPath{std::string("stages"), i}, nullptr, glm::mat4(1.0f), _stages);
    int index = 0;
    // Ignored bricks take no number and leave no gap: of three bricks with the middle one ignored,
    // the first gets 0 and the last 1.
    for (auto& brick : _bricks)
        if (!brick->brick->ignored) brick->buildIndex = index++;
}

void ModelGeometry::Add(const StageDescription& stage, JsonPath path, StageNode* parent, const glm::mat4& parentToRoot,
                        std::vector<std::unique_ptr<StageNode>>& into) {
    auto node = std::make_unique<StageNode>();
    node->stage = &stage;
    node->path = path;
    node->parent = parent;
    node->parentPart = parent && parent->IsPart() ? parent : nullptr;
    // Only parts move what is inside them; phases and groups pass their parent's matrix on. With
    // no turns, a brick at x 1 in a part at x 4 inside a part at x 2 ends at x 7.
    node->toRoot = stage.kind == StageKind::Part ? parentToRoot * PoseMatrix(stage.modelPosition, stage.modelRotation)
                                                 : parentToRoot;
    // Taken before the move; the node's address stays the same when the owning vector grows.
    StageNode* self = node.get();
    into.push_back(std::move(node));
    for (std::size_t b = 0; b < stage.bricks.size(); ++b) {
        const BrickDescription& d = stage.bricks[b];
        auto brick = std::make_unique<BrickNode>();
        brick->brick = &d;
        brick->path = path;
        brick->path.emplace_back(std::string("bricks"));
        brick->path.emplace_back(b);
        brick->group = self;
        brick->toRoot = self->toRoot * PoseMatrix(d.position, d.rotation);
        // A brick of unknown shape keeps this zero-size box at its own position and has no
        // colliders.
        brick->bounds = Bounds(glm::vec3(brick->toRoot[3]), glm::vec3(0.0f));
        if (const auto* shape = FindBrickShape(d.shape)) {
            brick->bounds = ShapeBounds(*shape).Transformed(brick->toRoot);
            for (const auto& box : shape->colliders)
                brick->colliders.push_back(Bounds(box.center, box.size).Transformed(brick->toRoot));
        }
        // The group only refers to the brick, _bricks owns it. A stage's own bricks come before
        // those of its nested stages, which fixes the build order.
        self->bricks.push_back(brick.get());
        _bricks.push_back(std::move(brick));
    }
    for (std::size_t i = 0; i < stage.stages.size(); ++i) {
        JsonPath child = path;
        child.emplace_back(std::string("stages"));
        child.emplace_back(i);
        Add(stage.stages[i], child, self, self->toRoot, self->children);
    }
}

std::vector<StageNode*> ModelGeometry::AllStages() const {
    std::vector<StageNode*> out;
    // Lists each parent before its children; the lambda takes itself as an argument to be able to
    // recurse.
    auto walk = [&](auto& self, const std::vector<std::unique_ptr<StageNode>>& nodes) -> void {
        for (const auto& node : nodes) {
            out.push_back(node.get());
            self(self, node->children);
        }
    };
    walk(walk, _stages);
    return out;
}

std::vector<BrickNode*> ModelGeometry::BricksUnder(const StageNode& stage, bool buildingOnly) {
    std::vector<BrickNode*> out;
    auto walk = [&](auto& self, const StageNode& node) -> void {
        // A negative build index marks a brick that isn't built.
        for (auto* brick : node.bricks)
            if (!buildingOnly || brick->buildIndex >= 0) out.push_back(brick);
        for (const auto& child : node.children) self(self, *child);
    };
    walk(walk, stage);
    return out;
}

std::optional<Bounds> ModelGeometry::BoundsOf(const std::vector<BrickNode*>& bricks) {
    if (bricks.empty()) return std::nullopt;
    // Starting from a real brick keeps the origin out of the box.
    Bounds box = bricks.front()->bounds;
    for (auto* brick : bricks) box.Encapsulate(brick->bounds);
    return box;
}

}  // namespace Kestrum::Tools::ModelTool
