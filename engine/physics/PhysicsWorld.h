#pragma once
// The physics simulation of one engine, over Bullet. Made on first use; it steps on the engine's
// fixed step (after FixedUpdate) with Time::fixedDeltaTime, then delivers trigger and collision
// callbacks. Colliders, bodies and joints register themselves while they are enabled.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FramePhases.h"
#include "engine/core/Geometry.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btVector3;
struct btOverlapFilterCallback;

namespace Kestrum::Engine {

class Collider;
class Component;
class Rigidbody;
class DragJoint;
struct ContactPoint;

class PhysicsWorld : public EngineSubsystem {
public:
    explicit PhysicsWorld(FramePhases& phases);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running engine's world; null without one.
    static PhysicsWorld* Instance() { return _current; }
    static PhysicsWorld* Find() { return _current; }

    glm::vec3 gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    /// Whether colliders on these layers meet.
    bool LayersCollide(int layer1, int layer2) const;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool includeTriggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers);
    /// The same hits written into `hits` (cleared first), so that a caller that casts every frame
    /// reuses its storage.
    void RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers,
                    std::vector<RaycastHit>& hits);
    /// Casts against one collider only.
    bool RaycastCollider(const Collider& collider, const Ray& ray, RaycastHit& hit, float maxDistance);

    /// Brings bodies up to date with registrations and Transform changes made by game code.
    void SyncTransforms();
    /// One step of `dt` seconds: sync, simulate, move Transforms, deliver callbacks.
    void Simulate(float dt);

    /// Bodies in the simulation, and how many of them are awake (or about to join it).
    int BodyCount() const;
    int AwakeBodyCount() const;

    // Registration, called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkColliderDirty(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkBodyDirty(Rigidbody& body);
    void AddJoint(DragJoint& joint);
    void RemoveJoint(DragJoint& joint);
    /// Drops the joint's Bullet constraint (it is made again at the next step if still connected).
    void DropJointConstraint(DragJoint& joint);
    /// Ends the collider's overlaps and contacts (trigger exits are delivered with the next step).
    void ForgetContacts(Collider& collider);

    /// Used by the broadphase filter: whether two collision objects may touch.
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;

private:
    /// Wakes the bodies touching a static collider after the next step (it moved or appeared).
    void WakeTouchingAfterStep(Collider& collider);
    /// An empty contact list for a collision event, from the pool when it has one.
    std::vector<ContactPoint> TakeContactList();
    struct ContactPair;
    struct Touch;
    struct PendingEvent;
    struct RayCollector;
    struct RawRayHit;

    template <class T>
    static void Register(std::vector<T*>& list, T& entry);
    template <class T>
    static void Unregister(std::vector<T*>& list, T& entry);
    void ProcessStructureChanges();
    Rigidbody* FindBodyFor(const Collider& collider) const;
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void BuildOwnObject(Collider& collider);
    void PlaceOwnObject(Collider& collider);
    void RebuildBody(Rigidbody& body);
    void RemoveBodyFromWorld(Rigidbody& body);
    void TeleportBody(Rigidbody& body);
    void PlaceFollowers(Rigidbody& body);
    void ApplyJoints(float dt);
    void WriteBackBodies();
    void CollectContacts();
    void DispatchEvents();
    void Refilter();
    static void FillHit(RaycastHit& hit, Collider& collider, float distance, const btVector3& normal, const Ray& ray,
                        const glm::vec3& direction);
    static std::uint32_t LayersOfObject(const btCollisionObject& object);
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);

    FramePhases& _phases;
    SubscriptionId _stepSubscription = 0;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> _collisionMatrix{};  // bit j of entry i: layers i and j meet

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    std::vector<Collider*> _colliders;
    /// Emptied contact lists of delivered collision events, kept so that first touches allocate nothing.
    std::vector<std::vector<ContactPoint>> _contactListPool;
    static constexpr std::size_t MaxPooledContactLists = 64;
    /// Static colliders that moved or appeared: what touches them is woken by the next step.
    std::vector<Collider*> _wakingColliders;
    std::vector<Collider*> _collidersScratch;  // AddBody's look-up of the colliders below a body
    std::vector<Rigidbody*> _bodies;
    std::vector<DragJoint*> _joints;
    bool _structureDirty = false;
    bool _matrixDirty = false;

    std::vector<ContactPair> _touching;  // pairs touching after the last step, sorted
    std::vector<PendingEvent> _events;   // callbacks waiting for delivery
    bool _dispatching = false;
    // Storage that every step and ray cast reuses, so that a steady frame allocates nothing.
    std::vector<Touch> _touches;
    std::vector<ContactPair> _touchingNext;
    std::vector<PendingEvent> _eventsInDelivery;
    std::vector<Ref<Component>> _eventTargets;
    std::vector<RawRayHit> _rayHits;

    static inline PhysicsWorld* _current = nullptr;
};

}  // namespace Kestrum::Engine
