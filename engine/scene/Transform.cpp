/*
 * Keeps each object's pose relative to its parent and derives the world pose on demand. Local
 * setters store a value and call MarkDirty; world setters first convert into the parent's space
 * and then do the same. localToWorldMatrix rebuilds the cached matrix when it is stale, parents
 * first. Changes of parent or sibling order are handed to the GameObject.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {
namespace {

// Brings an angle into [0, 360): fmod keeps the sign, so -90 becomes 270 after the addition.
// Values within rounding distance of a full turn become 0, so 359.99995 does not show up as nearly
// 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;
    return d;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& e) {
    glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y. QuatToEuler relies on this order.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this product the element equals -sin(x). The clamp below keeps a rounding overshoot such
    // as 1.0000001 from making asin return NaN.
    float m12 = m[2][1];
    float x = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
    float y, z;
    if (std::fabs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near +90 or -90 degrees (from about 89.2), y and z turn about the same axis and
        // can't be told apart, so z is set to 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::MarkDirty() {
    _worldDirty = true;
    ++_version;
    // A stale child has a stale subtree: a matrix is only brought up to date after its parent's.
    // Nobody has read the version of anything in that subtree since it went stale (reading it
    // refreshes the matrix), so the versions there already differ from every value a cache holds.
    // Skipping it keeps a part moved once per phase from walking every brick under it each time.
    for (auto* child : _children)
        if (!child->_worldDirty) child->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // mat4_cast needs a unit quaternion to give a pure rotation, and repeated products drift from
    // unit length.
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        // Points are scaled first, then rotated, then moved.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

// Multiplied up the parent chain instead of being read from the world matrix, so scale never
// enters the result.
glm::quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Both local values from the parent's pose, then one change.
    if (_parent) {
        _localPosition = glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f));
        _localRotation = glm::normalize(glm::inverse(_parent->rotation()) * q);
    } else {
        _localPosition = p;
        _localRotation = glm::normalize(q);
    }
    MarkDirty();
}

glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorldMatrix();
    // Column lengths carry no sign: a scale of -2 reads as 2.
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // w = 0 drops the translation, where TransformPoint uses 1 to keep it.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat delta = EulerToQuat(eulerDegrees);
    // A delta on the left turns about the world axes, one on the right about the object's own.
    if (worldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(_localRotation * delta);
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Swings the offset from the point: around the origin, 90 degrees about y takes (1,0,0) to
    // (0,0,-1). The next line turns the object by the same amount.
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the own position gives no direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up hint almost parallel to dir would make the cross product vanish and its normalization
    // fail. Looking straight up with the default hint therefore uses forward instead.
    if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f)
        up = std::fabs(dir.y) > 0.9f ? Vector3::forward : Vector3::up;
    // Left-handed basis: right = up x forward.
    glm::vec3 right = glm::normalize(glm::cross(up, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    // The columns are the images of x, y and z, so local forward lands on dir.
    glm::mat3 basis(right, realUp, dir);
    SetRotation(glm::quat_cast(basis));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    _gameObject->Reparent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _gameObject->SceneRootTransforms();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) { _gameObject->MoveToSiblingIndex(index); }

// Larger than any real sibling count, so it stands for the end of the list.
void Transform::SetAsLastSibling() { _gameObject->MoveToSiblingIndex(1 << 30); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto* child : _children) {
        if (child->gameObject().name() == head) {
            if (slash == std::string_view::npos) return child;
            // Siblings may share a name, so a dead end here moves on to the next match.
            if (auto* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

}  // namespace Kestrum::Engine
