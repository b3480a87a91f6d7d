/*
 * Works out from brick bounds how a model is turned and where the camera stands as it is built,
 * and writes both into the model's JSON. ProcessPart recurses through a part's children, gathers
 * the bricks built so far, picks a Placement and frames the placed box with Camera. Boxes are
 * measured in part space and carried into world space by the placement's matrix. The geometry
 * comes from the description while the document receives the results, so the two must describe the
 * same model.
 */
#include "ModelPoses.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace Kestrum::Tools::ModelTool {

namespace {

// A pose without scale. Matrix rotates before it translates, so a part turns about its own origin,
// not about the centre of its box.
struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 Matrix() const { return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation); }
};

// `step` must not be zero. Minus zero becomes plain zero, so -0.004 at step 0.01 is written as 0,
// not -0.
float Round(float value, float step) {
    float r = std::round(value / step) * step;
    return r == 0.0f ? 0.0f : r;
}

OrderedJson Rounded(const glm::vec3& v, float step) {
    return JsonVector(Round(v.x, step), Round(v.y, step), Round(v.z, step));
}

// The brick and stage pointers passed around here belong to `_geometry`, and the caller's document
// must outlive the object.
class Proposer {
public:
    Proposer(const ModelDescription& description, OrderedJson& document, const PoseOptions& options)
        : _geometry(description), _document(document), _options(options) {
        std::vector<BrickNode*> all;
        for (const auto& b : _geometry.Bricks())
            if (b->buildIndex >= 0) all.push_back(b.get());
        _model = ModelGeometry::BoundsOf(all).value_or(Bounds());
    }

    // A part's own pose shows it installed, framed with the bricks of the stages before it. Stages
    // that aren't parts get no pose here but still count as built.
    int Run() {
        std::vector<BrickNode*> built;
        for (const auto& stage : _geometry.Stages()) {
            if (stage->IsPart()) {
                ProcessPart(*stage);
                auto bricks = ModelGeometry::BricksUnder(*stage);
                built.insert(built.end(), bricks.begin(), bricks.end());
                Placement installed = Installed(*stage);
                auto framed = ModelGeometry::BoundsOf(built).value_or(_model);
                Write(*stage, installed, Camera(framed, _options.pitch));
            } else {
                auto bricks = ModelGeometry::BricksUnder(*stage);
                built.insert(built.end(), bricks.begin(), bricks.end());
            }
        }
        // The finished model.
        OrderedJson& cameras = _document["cameras"];
        // A missing key was just created as null and becomes an array here. Only the first camera
        // is replaced; later entries stay.
        if (!cameras.is_array()) cameras = OrderedJson::array();
        OrderedJson finished = Camera(_model, _options.finishedPitch);
        if (cameras.empty())
            cameras.push_back(finished);
        else
            cameras[0] = finished;
        return _written;
    }

private:
    // Taking the rotation with quat_cast relies on the upper 3x3 part of `toRoot` holding no
    // scale.
    static Placement Installed(const StageNode& part) {
        Placement p;
        p.position = glm::vec3(part.toRoot[3]);
        p.rotation = glm::quat_cast(glm::mat3(part.toRoot));
        return p;
    }

    /// Sub-parts that slide into place are built beside the model; others where they stand.
    static bool BuiltAside(const StageNode& part) { return part.parentPart && !part.stage->skipInstalling; }

    /// How many parts built aside enclose this one (itself included).
    static int AsideDepth(const StageNode& part) {
        // AsideSpot puts odd depths to the right of the model and even ones to the left, so a
        // sub-part at depth 2 doesn't stand where its parent at depth 1 is being built.
        int depth = 0;
        for (const StageNode* p = &part; p; p = p->parentPart)
            if (BuiltAside(*p)) ++depth;
        return depth;
    }

    /// The box of `bricks` in the space of `part` (installed).
    static std::optional<Bounds> InPartSpace(const StageNode& part, const std::vector<BrickNode*>& bricks) {
        glm::mat4 rootToPart = glm::inverse(part.toRoot);
        std::optional<Bounds> box;
        for (auto* brick : bricks) {
            const auto* shape = FindBrickShape(brick->brick->shape);
            Bounds local = shape ? ShapeBounds(*shape) : Bounds();
            Bounds b = local.Transformed(rootToPart * brick->toRoot);
            if (box)
                box->Encapsulate(b);
            else
                box = b;
        }
        return box;
    }

    /// The spot beside the model where `part` stands, turned by `yaw`, while it is built.
    Placement AsideSpot(const StageNode& part, float yaw) const {
        Placement p;
        p.rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        // The whole part is measured, not just what is built so far, so that its later bricks
        // don't reach into the model.
        Bounds full = InPartSpace(part, ModelGeometry::BricksUnder(part)).value_or(Bounds());
        Bounds turned = full.Transformed(glm::mat4_cast(p.rotation));
        bool right = AsideDepth(part) % 2 == 1;
        glm::vec3 centre;
        // Extents are half sizes: with the model ending at x = 10, a gap of 2 and a half width of
        // 3, the centre lies at 15 and the near face at 12.
        centre.x =
            right ? _model.max().x + _options.gap + turned.extents.x : _model.min().x - _options.gap - turned.extents.x;
        centre.y = _model.min().y + turned.extents.y;
        centre.z = _model.center.z;
        p.position = centre - turned.center;
        return p;
    }

    /// The turn that brings the side at `direction` (world, from the centre of what is built)
    /// towards the camera, which looks along +z; nullopt when there is no clear side.
    static std::optional<float> TurnTowards(const glm::vec3& direction, const Bounds& built) {
        float reach = std::max(built.extents.x, built.extents.z);
        glm::vec2 d(direction.x, direction.z);
        // With a reach of 10, an offset below 3 is too central to name a side.
        if (reach < 1.0f || glm::length(d) < 0.3f * reach) return std::nullopt;
        // The side at -z already faces the camera and gives 0 degrees; x = 1, z = -1 gives 45. A
        // side at +x gives 90, which the clamp holds to 50.
        float yaw = glm::degrees(std::atan2(d.x, -d.y));
        return std::clamp(yaw, -50.0f, 50.0f);
    }

    OrderedJson Camera(const Bounds& framed, float pitch) const {
        float reach = std::max(framed.extents.x, framed.extents.z);
        // A half height of 3 against a reach of 10 is below 3.5, so a pitch of 30 becomes 45.
        if (framed.extents.y < 0.35f * reach) pitch += 15.0f;
        // Far enough back that every corner of the box is in view, with a margin; small boxes are
        // framed as if they were a little bigger, so that a first plate is not seen from up close.
        Bounds box = framed;
        box.extents = glm::max(box.extents, glm::vec3(MinimumHalfSize));
        glm::quat rotation = Engine::EulerToQuat({pitch, 0.0f, 0.0f});
        glm::vec3 right = rotation * glm::vec3(1, 0, 0), up = rotation * glm::vec3(0, 1, 0),
                  forward = rotation * glm::vec3(0, 0, 1);
        float tanV = std::tan(glm::radians(_options.fieldOfView * 0.5f)) / Margin;
        float tanH = tanV * _options.aspect;
        float distance = 1.0f;
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
            glm::vec3 v = box.extents * sign;
            float x = std::abs(glm::dot(v, right)), y = std::abs(glm::dot(v, up)), z = glm::dot(v, forward);
            // A corner lies at depth `distance + z` and is in view while x <= tanH * (distance +
            // z); solved for distance, that is x / tanH - z. The neediest corner decides, with 1
            // as the least distance.
            distance = std::max({distance, x / tanH - z, y / tanV - z});
        }
        OrderedJson camera = OrderedJson::object();
        camera["position"] = Rounded(box.center, 0.01f);
        camera["rotationX"] = Round(pitch, 0.1f);
        camera["distance"] = Round(distance, 0.1f);
        return camera;
    }

    static constexpr float MinimumHalfSize = 2.0f;
    static constexpr float Margin = 1.2f;

    // Replaces the stage's `camera` and `pose`. A path that leads to no object is skipped and not
    // counted.
    void Write(const StageNode& stage, const Placement& placement, OrderedJson camera) {
        OrderedJson* node = At(_document, stage.path);
        if (!node || !node->is_object()) return;
        OrderedJson pose = OrderedJson::object();
        pose["position"] = Rounded(placement.position, 0.01f);
        pose["rotation"] = Rounded(Engine::QuatToEuler(placement.rotation), 0.1f);
        // Rounding may land on 360.
        for (auto& angle : pose["rotation"])
            if (angle.get<double>() >= 360.0) angle = angle.get<double>() - 360.0;
        (*node)["camera"] = std::move(camera);
        (*node)["pose"] = std::move(pose);
        ++_written;
    }

    /// Where `part` stands while its phase adds `added` to `built` (part space), turn included.
    Placement PhasePlacement(const StageNode& part, const Bounds& built, const Bounds& added, int phaseIndex) const {
        float alternate = phaseIndex % 2 == 0 ? _options.threeQuarterTurn : -_options.threeQuarterTurn;
        if (BuiltAside(part)) {
            // AsideSpot drops the installed rotation, so part axes match world axes here and the
            // direction needs no conversion.
            float yaw = TurnTowards(added.center - built.center, built).value_or(alternate);
            return AsideSpot(part, yaw);
        }
        Placement p = Installed(part);
        if (part.parentPart) return p;  // built in place inside its parent: it turns with the parent
        // A top-level part keeps its installed rotation, so the direction goes to world space
        // first, and the yaw is multiplied on the left to turn about the world's vertical.
        glm::vec3 direction = glm::mat3_cast(p.rotation) * (added.center - built.center);
        float yaw = TurnTowards(direction, built).value_or(alternate);
        p.rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * p.rotation;
        return p;
    }

    // Keeps a `built` list of its own, so bricks of an enclosing part don't count. A sub-part's
    // inner stages are posed before the step that installs it.
    void ProcessPart(const StageNode& part) {
        std::vector<BrickNode*> built;
        int phaseIndex = 0;
        for (const auto& child : part.children) {
            auto bricks = ModelGeometry::BricksUnder(*child);
            if (child->IsPart()) {
                ProcessPart(*child);
                std::vector<BrickNode*> with = built;
                with.insert(with.end(), bricks.begin(), bricks.end());
                WriteSubPartInstall(part, *child, with, bricks);
            } else if (child->IsPhase() && !bricks.empty()) {
                std::vector<BrickNode*> with = built;
                with.insert(with.end(), bricks.begin(), bricks.end());
                Bounds so = InPartSpace(part, with).value_or(Bounds());
                Bounds added = InPartSpace(part, bricks).value_or(so);
                // `phaseIndex` advances only here, so phases without bricks don't disturb the
                // alternating turn.
                Placement placement = PhasePlacement(part, so, added, phaseIndex++);
                Write(*child, placement, Camera(so.Transformed(placement.Matrix()), _options.pitch));
            }
            built.insert(built.end(), bricks.begin(), bricks.end());
        }
    }

    /// While `sub` slides into `parent`, the parent turns the place towards the camera.
    void WriteSubPartInstall(const StageNode& parent, const StageNode& sub,
                             const std::vector<BrickNode*>& parentWithSub, const std::vector<BrickNode*>& subBricks) {
        Bounds so = InPartSpace(parent, parentWithSub).value_or(Bounds());
        Bounds place = InPartSpace(parent, subBricks).value_or(so);
        Placement placement;
        if (BuiltAside(parent)) {
            // Without a clear side the parent isn't turned, whereas PhasePlacement falls back to
            // the three-quarter turn.
            float yaw = TurnTowards(place.center - so.center, so).value_or(0.0f);
            placement = AsideSpot(parent, yaw);
        } else {
            placement = Installed(parent);
            if (!parent.parentPart) {
                glm::vec3 direction = glm::mat3_cast(placement.rotation) * (place.center - so.center);
                float yaw = TurnTowards(direction, so).value_or(0.0f);
                placement.rotation =
                    glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * placement.rotation;
            }
        }
        // The pose stored under the sub-part is that of its parent, framed with the sub-part
        // already in place.
        Write(sub, placement, Camera(so.Transformed(placement.Matrix()), _options.pitch));
    }

    ModelGeometry _geometry;
    OrderedJson& _document;
    PoseOptions _options;
    Bounds _model;
    int _written = 0;
};

}  // namespace

int ProposePoses(const ModelDescription& description, OrderedJson& document, const PoseOptions& options) {
    return Proposer(description, document, options).Run();
}

// Bricks with a negative build index are left untouched, and those whose path finds no object
// aren't counted.
int NumberBricks(const ModelDescription& description, OrderedJson& document) {
    ModelGeometry geometry(description);
    int count = 0;
    for (const auto& brick : geometry.Bricks()) {
        if (brick->buildIndex < 0) continue;
        if (OrderedJson* node = At(document, brick->path); node && node->is_object()) {
            (*node)["modelID"] = brick->buildIndex;
            ++count;
        }
    }
    return count;
}

}  // namespace Kestrum::Tools::ModelTool
