#pragma once
// Position, rotation and scale in a parent's space. Left-handed, y up, z forward; angles in
// degrees; Euler angles are applied z, then x, then y.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kestrum::Engine {

class GameObject;

/// Euler angles (degrees, z-x-y order) to a rotation.
glm::quat EulerToQuat(const glm::vec3& eulerDegrees);
/// A rotation to Euler angles in [0, 360) degrees, z-x-y order.
glm::vec3 QuatToEuler(const glm::quat& rotation);

namespace Vector3 {
inline constexpr glm::vec3 zero{0, 0, 0};
inline constexpr glm::vec3 one{1, 1, 1};
inline constexpr glm::vec3 up{0, 1, 0};
inline constexpr glm::vec3 down{0, -1, 0};
inline constexpr glm::vec3 right{1, 0, 0};
inline constexpr glm::vec3 left{-1, 0, 0};
inline constexpr glm::vec3 forward{0, 0, 1};
inline constexpr glm::vec3 back{0, 0, -1};
}  // namespace Vector3

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    // Local space.
    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& e) { SetLocalRotation(EulerToQuat(e)); }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& s);

    // World space.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& e) { SetRotation(EulerToQuat(e)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    /// Approximate world scale (exact without skew).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * Vector3::forward; }
    glm::vec3 right() const { return rotation() * Vector3::right; }
    glm::vec3 up() const { return rotation() * Vector3::up; }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    /// Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    /// Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& v) const;
    glm::vec3 InverseTransformVector(const glm::vec3& v) const;

    /// Rotates by Euler angles, in local space (default) or world space.
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    /// Turns forward (z) towards the target, with `worldUp` as the up hint.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = Vector3::up);

    // Hierarchy. Children are owned by their GameObject; these are views in sibling order.
    Transform* parent() const { return _parent; }
    /// Moves under `newParent` (null: to the scene root). With `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& root();
    bool IsChildOf(const Transform& other) const;
    /// Child by name, or a path of names "A/B/C".
    Transform* Find(std::string_view path) const;

    /// Differs from any value read before whenever this transform or an ancestor changed since:
    /// lets caches know when to refresh. Reading it brings the world matrix up to date, which is
    /// what lets a change of an ancestor skip the subtrees that nobody has looked at since the
    /// last change (see MarkDirty).
    std::uint64_t version() const {
        if (_worldDirty) localToWorldMatrix();
        return _version;
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class DestroyQueue;
    friend class ObjectCloner;
    void MarkDirty();

    GameObject* _gameObject;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _world{1.0f};
    mutable bool _worldDirty = true;
    std::uint64_t _version = 0;
};

}  // namespace Kestrum::Engine
