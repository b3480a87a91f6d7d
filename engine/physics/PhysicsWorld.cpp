/*
 * Runs a Bullet simulation for the registered colliders, bodies and drag joints and answers ray
 * casts against it. Registration and setting changes only raise dirty flags; SyncTransforms later
 * turns them into Bullet objects and also carries Transform changes over, telling them apart by
 * comparing version numbers. A step syncs, updates the joints, advances Bullet, writes poses back,
 * compares the touching pairs with those of the step before, and delivers the resulting events
 * last. A body's solid colliders share one Bullet body whose origin is the centre of mass, so
 * poses are shifted by that offset in both directions. Ray casts sync first as well, so they see
 * the scene as it stands.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/DragJoint.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Kestrum::Engine {

using namespace BulletMath;

namespace {

// What a Bullet object's user index says its user pointer is.
constexpr int kBodyObject = 1;
// Carried by triggers and by static colliders, which own a Bullet object. A solid collider under a
// body has none: it is found through the body's user pointer and a child index, see ColliderOf.
constexpr int kColliderObject = 2;
// Contact manifolds and pair algorithms Bullet keeps in its pools before it asks the heap.
constexpr int kContactPoolSize = 512;

// A contact closer than this starts a collision; once touching, the pair stays touching while
// Bullet keeps contact points for it (so resting bodies do not flicker in and out).
constexpr float kTouchDistance = 0.005f;
// A body slower than these (units and radians per second) for this long may fall asleep; a pile
// sleeps when all its bodies may. Bullet's piles of bricks keep creeping at a few tenths of a unit
// a second long after they look settled, so the limits sit just above that creep, and a short
// wait lets a settled pile sleep within a second. A falling brick is past these speeds within a
// few hundredths of a second, so none is put to sleep in the air.
constexpr float kLinearSleepSpeed = 0.5f;
constexpr float kAngularSleepSpeed = 0.8f;
constexpr float kDeactivationSeconds = 0.4f;
// Bullet multiplies the frictions of two touching objects: each gets the square root of 0.6, so
// that two default materials meet with the friction component engines give them by default.
constexpr float kFriction = 0.7745967f;

// Compares axis by axis, so the tolerance is a box and not a sphere. A NaN on any axis fails the
// comparison and counts as a difference.
bool Near(const glm::vec3& a, const glm::vec3& b, float epsilon = 1e-5f) {
    glm::vec3 d = glm::abs(a - b);
    return d.x <= epsilon && d.y <= epsilon && d.z <= epsilon;
}

// For unit quaternions the dot product is the cosine of half the angle between them. Its absolute
// value is taken because q and -q are the same rotation. The limit lets through differences of
// roughly a thousandth of a radian.
bool Near(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)) >= 1.0f - 1e-7f; }

// Once installed, this callback replaces Bullet's own group and mask test, so the default filter
// values passed when objects are added have no say in pairing. The answer holds for as long as the
// pair stays in the cache.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return a && b && world.ShouldPair(*a, *b);
    }
    const PhysicsWorld& world;
};

// Logs and swallows whatever a callback throws, so the other components still get the event and
// DispatchEvents reaches the line that clears its dispatching flag. An exception that escaped
// would leave the flag set and block later deliveries.
template <class F>
void CallSafely(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("[Physics] {0} of {1} failed: {2}", hook, component.gameObject().name(), e.what());
    } catch (...) {
        Log::Error("[Physics] {0} of {1} failed", hook, component.gameObject().name());
    }
}

}  // namespace

// Two colliders in address order, so the same two compare equal whichever way round Bullet reports
// them. The trigger flag takes no part in the comparisons; it only travels along to decide which
// kind of event is raised.
struct PhysicsWorld::ContactPair {
    Collider* a = nullptr;  // a < b
    Collider* b = nullptr;
    bool trigger = false;
    bool operator<(const ContactPair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const ContactPair& o) const { return a == o.a && b == o.b; }
};

// One contact point of a touching pair, as the step's manifolds report it.
struct PhysicsWorld::Touch {
    ContactPair pair;
    glm::vec3 point;
    glm::vec3 normalOnA;  // points from b towards a
    float separation;
    std::size_t order;  // place in the manifolds' order, which ties keep
};

// An event waiting for delivery. It holds Refs because callbacks delivered before it may destroy
// the objects it names; they are resolved again at delivery and skipped when gone.
struct PhysicsWorld::PendingEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind;
    Ref<Collider> self;  // delivered to this collider's object (and its body's object)
    Ref<Rigidbody> selfBody;
    Ref<Collider> other;
    Collision collision;
};

// A hit before it is turned into a RaycastHit. The fraction is relative to the length of the ray
// handed to Bullet, so distance is fraction times that length.
struct PhysicsWorld::RawRayHit {
    Collider* collider = nullptr;
    float fraction = 1.0f;
    btVector3 normal{0, 0, 0};
    std::size_t order = 0;  // place in Bullet's order, which hits at the same distance keep
};

// Ray test results filtered per collider, so that children of one body on different layers and
// trigger flags are told apart.
struct PhysicsWorld::RayCollector : btCollisionWorld::RayResultCallback {
    using Raw = RawRayHit;

    RayCollector(int mask, bool triggers, std::vector<Raw>* all)
        : layerMask(mask), includeTriggers(triggers), hits(all) {}

    // A coarse test per Bullet object. A body answers with the union of its colliders' layers:
    // with parts on layers 0 and 3 it reports binary 1001, so a ray for layer 3 passes here, and
    // addSingleResult then drops hits on the layer 0 part. The trigger test needs only collider
    // objects, since triggers are not built into body shapes.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object) return false;
        if (object->getUserIndex() == kColliderObject) {
            auto* c = static_cast<const Collider*>(object->getUserPointer());
            if (c->_isTrigger && !includeTriggers) return false;
        }
        return (LayersOfObject(*object) & static_cast<std::uint32_t>(layerMask)) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index into m_triangleIndex. A plain convex
        // shape brings no shape info, and -1 makes ColliderOf fall back on the body's single
        // collider.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOf(*result.m_collisionObject, child);
        // Returning the closest fraction unchanged leaves the ray at its present length, so a
        // rejected collider does not hide what lies behind it.
        if (!c) return m_closestHitFraction;
        if (c->_isTrigger && !includeTriggers) return m_closestHitFraction;
        if (!(static_cast<std::uint32_t>(layerMask) & (1u << static_cast<unsigned>(c->_syncedLayer & 31))))
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        Raw raw{c, static_cast<float>(result.m_hitFraction), normal, hits ? hits->size() : 0};
        // When collecting, the closest fraction stays at 1. Lowering it would make Bullet skip
        // whatever lies beyond the nearest hit.
        if (hits) {
            hits->push_back(raw);
            return m_closestHitFraction;
        }
        if (raw.fraction <= m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            best = raw;
        }
        return m_closestHitFraction;
    }

    int layerMask;
    bool includeTriggers;
    Raw best;
    std::vector<Raw>* hits;  // every hit goes here when set; else only the nearest is kept
};

// Registration lists keep each entry's place in the entry itself, so that leaving costs the same
// however many entries there are: the last entry takes the leaving one's place.
template <class T>
void PhysicsWorld::Register(std::vector<T*>& list, T& entry) {
    entry._worldIndex = list.size();
    list.push_back(&entry);
}

// Removes in constant time and does not keep the order: taking B out of A, B, C, D gives A, D, C,
// with D's index changed to 1. When the entry is the last one it is written onto itself and then
// popped. An entry whose index does not lead back to it is left alone. Since entries move, this
// must not run while the same list is being walked.
template <class T>
void PhysicsWorld::Unregister(std::vector<T*>& list, T& entry) {
    const std::size_t index = entry._worldIndex;
    if (index >= list.size() || list[index] != &entry) return;
    list[index] = list.back();
    list[index]->_worldIndex = index;
    list.pop_back();
}

// ---- lifetime ----

PhysicsWorld::PhysicsWorld(FramePhases& phases) : _phases(phases) {
    // Each of the 32 rows starts with its 32 bits set, so layers meet unless told otherwise.
    _collisionMatrix.fill(~0u);
    // Drag planes are there for ray casts only: bricks pass through them.
    for (int layer = 0; layer < Layers::Count; ++layer) IgnoreLayerCollision(Layers::DragPlane, layer, true);
    // The loop above raised the flag, but no object has joined yet, so there are no pairs to
    // filter again.
    _matrixDirty = false;
    // Bullet sets aside room for 4,096 contact manifolds and as many pair algorithms up front (about
    // 4 MB, all touched at once). A game holds a few hundred touching pairs; past the pools, Bullet
    // takes the memory from the heap, so a smaller pool changes nothing but the memory held.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    // These parts know each other by raw pointer: each must exist before the one that is given it,
    // and must outlive the world built on top of them.
    _configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _world->setGravity(ToBt(_gravity));
    // Static and sleeping objects keep their boxes; moved ones are updated where they move.
    _world->setForceUpdateAllAabbs(false);
    _filter = std::make_unique<PairFilter>(*this);
    // Has to be in place before the first object is added, because pairs are judged when they
    // form.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // This is a global of Bullet, so the delay holds for each Bullet world in the process.
    gDeactivationTime = kDeactivationSeconds;
    // The callback captures this world, which is why the destructor unsubscribes before it takes
    // anything apart.
    _stepSubscription = phases.FixedStepPhase.Subscribe([this] { Simulate(Time::fixedDeltaTime()); });
    _current = this;
}

// Registered components may outlive the world, so their pointers into it are cleared. Joints go
// first because removing a constraint still reaches into the body it holds. The entries are not
// unregistered one by one, as that would reorder the lists being walked. A Rigidbody keeps its
// Bullet body, which AddBody uses again if it joins another world.
PhysicsWorld::~PhysicsWorld() {
    _phases.FixedStepPhase.Unsubscribe(_stepSubscription);
    if (_current == this) _current = nullptr;
    // Whatever is still registered lets go of this world before it goes.
    for (auto* joint : _joints) {
        DropJointConstraint(*joint);
        joint->_world = nullptr;
    }
    for (auto* c : _colliders) {
        if (c->_object && c->_object->getBroadphaseHandle()) _world->removeCollisionObject(c->_object.get());
        c->_object.reset();
        c->_body = nullptr;
        c->_world = nullptr;
        c->_touchingCount = 0;
        c->_wakeTouching = false;
    }
    for (auto* b : _bodies) {
        if (b->_inWorld) _world->removeRigidBody(b->_body.get());
        b->_inWorld = false;
        b->_colliders.clear();
        b->_triggers.clear();
        b->_world = nullptr;
    }
}

// ---- settings ----

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
    // Bullet's world call hands the new gravity only to bodies that are awake. This loop reaches
    // the sleeping ones too and wakes them, since a body at rest under the old gravity may have to
    // move under the new one.
    for (auto* b : _bodies)
        if (b->_inWorld && !b->_builtKinematic) {
            if (b->_useGravity) b->_body->setGravity(ToBt(gravity));
            b->_body->activate(true);
        }
}

// Keeps the matrix symmetric by changing both rows, so a lookup gives the same answer in either
// order. Ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5. Pairs that already
// exist change only when ProcessStructureChanges next runs and filters them again.
void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Warning("[Physics] IgnoreLayerCollision: layers {0} and {1} must lie in 0..31", layer1, layer2);
        return;
    }
    auto bit1 = 1u << static_cast<unsigned>(layer1), bit2 = 1u << static_cast<unsigned>(layer2);
    auto& row1 = _collisionMatrix[static_cast<std::size_t>(layer1)];
    auto& row2 = _collisionMatrix[static_cast<std::size_t>(layer2)];
    if (ignore) {
        row1 &= ~bit2;
        row2 &= ~bit1;
    } else {
        row1 |= bit2;
        row2 |= bit1;
    }
    _matrixDirty = true;
}

// A layer outside 0..31 counts as ignored, because LayersCollide answers false for it.
bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const { return !LayersCollide(layer1, layer2); }

bool PhysicsWorld::LayersCollide(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (_collisionMatrix[static_cast<std::size_t>(layer1)] & (1u << static_cast<unsigned>(layer2))) != 0;
}

// Counts kinematic bodies too, but not those still waiting to be built. AwakeBodyCount does count
// the waiting ones, so it can be the larger of the two.
int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (auto* b : _bodies) n += b->_inWorld ? 1 : 0;
    return n;
}

int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    // Bodies waiting to join the simulation count as awake: they will move at the next step.
    for (auto* b : _bodies) n += (!b->_inWorld || b->_dirty || (!b->_builtKinematic && b->_body->isActive())) ? 1 : 0;
    return n;
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& collider) {
    // Only registers. The shape and any Bullet object are made when structure changes are next
    // processed, so several changes made before then cost one build. Adding a collider twice has
    // no effect.
    if (collider._world == this) return;
    collider._world = this;
    Register(_colliders, collider);
    MarkColliderDirty(collider);
}

// Lists the collider for the next CollectContacts, which wakes bodies in contact with it and then
// puts its object back to sleep. The flag prevents a second entry, and the slot lets
// RemoveCollider find the entry without a search.
void PhysicsWorld::WakeTouchingAfterStep(Collider& collider) {
    if (collider._wakeTouching) return;
    collider._wakeTouching = true;
    collider._wakingSlot = _wakingColliders.size();
    _wakingColliders.push_back(&collider);
}

// The order matters: ForgetContacts stores the collider's body in its exit events, and
// DetachCollider clears that body. The waking slot is emptied and not erased, because erasing
// would shift the slots that other colliders have noted; CollectContacts skips empty ones.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world != this) return;
    if (collider._wakeTouching) {
        _wakingColliders[collider._wakingSlot] = nullptr;  // by slot: removing thousands stays linear
        collider._wakeTouching = false;
    }
    ForgetContacts(collider);
    DetachCollider(collider);
    Unregister(_colliders, collider);
    collider._world = nullptr;
    collider._dirty = true;
}

// The collider's own flag says what to rebuild, and the world's flag says that there is something
// to look for. Without the second one ProcessStructureChanges would not start its pass.
void PhysicsWorld::MarkColliderDirty(Collider& collider) {
    collider._dirty = true;
    _structureDirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._world == this) return;
    body._world = this;
    Register(_bodies, body);
    // The Bullet body is made once and kept across removal and re-adding. It starts with an empty
    // shape and a placeholder inertia; RebuildBody supplies the real ones before it enters the
    // simulation.
    if (!body._body) {
        body._shape = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(body._mass, nullptr, body._shape.get(), btVector3(1, 1, 1));
        body._body = std::make_unique<btRigidBody>(info);
        body._body->setUserPointer(&body);
        body._body->setUserIndex(kBodyObject);
    }
    MarkBodyDirty(body);
    // Colliders below it now move with it.
    body.gameObject().GetComponentsInChildren<Collider>(_collidersScratch);
    // Some of these may belong to a body further up; marking them dirty makes them search again
    // and find this nearer one. Children not registered with this world are left out.
    for (auto* c : _collidersScratch)
        if (c->_world == this) MarkColliderDirty(*c);
}

// The colliders are only marked here and search for another body later. By then this body's world
// pointer is null, so FindBodyFor passes over it even if the component is still on the object.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body._world != this) return;
    RemoveBodyFromWorld(body);
    // Its colliders find another body above them, or become static.
    for (auto* c : body._colliders) {
        c->_body = nullptr;
        c->_childIndex = -1;
        MarkColliderDirty(*c);
    }
    for (auto* c : body._triggers) {
        c->_body = nullptr;
        MarkColliderDirty(*c);
    }
    body._colliders.clear();
    body._triggers.clear();
    Unregister(_bodies, body);
    body._world = nullptr;
    body._dirty = true;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody& body) {
    body._dirty = true;
    _structureDirty = true;
}

// The constraint itself is made by ApplyJoints at the next step, once the connected body is known
// to be in the simulation.
void PhysicsWorld::AddJoint(DragJoint& joint) {
    if (joint._world == this) return;
    joint._world = this;
    Register(_joints, joint);
}

void PhysicsWorld::RemoveJoint(DragJoint& joint) {
    if (joint._world != this) return;
    DropJointConstraint(joint);
    Unregister(_joints, joint);
    joint._world = nullptr;
}

// The joint owns its constraint through a raw pointer, so it is deleted here after leaving the
// world. Bullet touches the constrained body while removing the constraint, hence this must run
// while that body still exists. Calling it without a constraint does nothing.
void PhysicsWorld::DropJointConstraint(DragJoint& joint) {
    if (!joint._constraint) return;
    _world->removeConstraint(joint._constraint);
    delete joint._constraint;
    joint._constraint = nullptr;
    joint._constraintBody = nullptr;
}

// ---- structure ----

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    // Starts at the collider's own object and climbs, so the nearest body wins. One that is not
    // registered with this world is passed over and the search goes on above it.
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->_world == this) return body;
    return nullptr;
}

void PhysicsWorld::ProcessStructureChanges() {
    if (_matrixDirty) {
        _matrixDirty = false;
        Refilter();
    }
    // Colliders are handled before bodies so that a body's collider list is complete when its
    // shape is built. Attaching a solid collider raises the flag again, which costs one more pass
    // that normally finds nothing dirty and ends the loop.
    while (_structureDirty) {
        _structureDirty = false;
        for (std::size_t i = 0; i < _colliders.size(); ++i)
            if (_colliders[i]->_dirty) AttachCollider(*_colliders[i]);
        for (std::size_t i = 0; i < _bodies.size(); ++i)
            if (_bodies[i]->_dirty) RebuildBody(*_bodies[i]);
    }
}

// Three outcomes: a solid collider under a body joins the body's list and gets no Bullet object; a
// trigger under a body gets its own object and is also listed so that it follows the body; a
// collider without a body gets its own static object. Detaching first makes this usable on a
// collider that is already attached.
void PhysicsWorld::AttachCollider(Collider& collider) {
    DetachCollider(collider);
    collider._dirty = false;
    collider._syncedLayer = collider.gameObject().layer();
    Rigidbody* body = FindBodyFor(collider);
    collider._body = body;
    if (body && !collider._isTrigger) {
        body->_colliders.push_back(&collider);
        MarkBodyDirty(*body);  // the shape is made with the body's
        return;
    }
    if (body) body->_triggers.push_back(&collider);
    BuildOwnObject(collider);
}

void PhysicsWorld::DetachCollider(Collider& collider) {
    if (Rigidbody* body = collider._body) {
        // Only a solid collider is found in this list. The body gets an empty shape at once,
        // because the collider and its shape may be destroyed before the body is rebuilt.
        if (std::erase(body->_colliders, &collider) > 0) {
            // The body's shape holds the collider's shape: it leaves the simulation until it is rebuilt.
            RemoveBodyFromWorld(*body);
            body->_shape = std::make_unique<btEmptyShape>();
            body->_body->setCollisionShape(body->_shape.get());
            MarkBodyDirty(*body);
        }
        std::erase(body->_triggers, &collider);
    }
    if (collider._object) {
        if (collider._object->getBroadphaseHandle()) _world->removeCollisionObject(collider._object.get());
        collider._object.reset();
    }
    collider._body = nullptr;
    collider._childIndex = -1;
}

// Builds the Bullet object for a trigger or a static collider. No-contact-response lets a trigger
// report overlaps without pushing anything. Under a body the object is kinematic, because
// PlaceFollowers moves it along.
void PhysicsWorld::BuildOwnObject(Collider& collider) {
    glm::vec3 scale = collider.transform().lossyScale();
    collider._shape = collider.CreateShape(scale);
    collider._shapeScale = scale;
    collider._object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider._object;
    object.setCollisionShape(collider._shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(kColliderObject);
    int flags = object.getCollisionFlags();
    if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= collider._body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    object.setFriction(kFriction);
    // Placed before it is added, so that the broadphase takes in its box at the right position.
    PlaceOwnObject(collider);
    _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Awake for one step, so that pairs with sleeping bodies are found; static ones sleep after it.
    object.setActivationState(ACTIVE_TAG);
    // Static objects are put back to sleep through this list. Triggers under a body are not
    // listed, since PlaceFollowers gives them the body's own sleep state.
    if (!collider._body) WakeTouchingAfterStep(collider);
}

// Moves a trigger or static object to its Transform, replacing the shape when the scale has
// changed. The recorded version tells SyncTransforms that this pose has been taken over.
void PhysicsWorld::PlaceOwnObject(Collider& collider) {
    const Transform& t = collider.transform();
    glm::vec3 scale = t.lossyScale();
    btCollisionObject& object = *collider._object;
    if (!Near(scale, collider._shapeScale)) {
        // A new size needs a new shape; the object leaves the broadphase while it changes.
        bool inWorld = object.getBroadphaseHandle() != nullptr;
        if (inWorld) _world->removeCollisionObject(&object);
        collider._shape = collider.CreateShape(scale);
        collider._shapeScale = scale;
        object.setCollisionShape(collider._shape.get());
        if (inWorld)
            _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    glm::quat rotation = t.rotation();
    // The collider's centre is scaled first and then rotated. With the object at (10, 0, 0), no
    // rotation, scale 2 and local centre (0, 1, 0), the shape ends up at (10, 2, 0).
    glm::vec3 position = t.position() + rotation * (collider.LocalCenter() * scale);
    btTransform pose = MakeTransform(position, rotation);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // The world does not refresh the boxes of resting objects by itself, so without this call the
    // broadphase would keep looking for the object at its old place. Before the object is added
    // there is no box to refresh.
    if (object.getBroadphaseHandle()) _world->updateSingleAabb(&object);
    collider._syncedVersion = t.version();
}

// Constraints are dropped before the body leaves, as they must not refer to a body outside the
// world. ApplyJoints makes them again at the next step, with pivots that fit the centre of mass of
// that time. Safe to repeat for a body already out.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& body) {
    for (auto* joint : _joints)
        if (joint->_constraintBody == &body) DropJointConstraint(*joint);
    if (body._inWorld) _world->removeRigidBody(body._body.get());
    body._inWorld = false;
}

// Builds the body's shape, mass and pose from its current colliders and puts it back into the
// simulation. The same Bullet body is used again, and nothing here clears the velocity of a
// dynamic one. The body must be out of the world first, because the loop below frees shapes it
// still points at until setCollisionShape replaces them.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
    RemoveBodyFromWorld(body);
    body._dirty = false;
    btRigidBody& rb = *body._body;
    const Transform& bt = body.transform();
    const glm::vec3 objectPosition = bt.position();
    const glm::quat objectRotation = bt.rotation();
    const glm::quat toObject = glm::inverse(objectRotation);

    // Child placements relative to the body's object, and the volume-weighted centre of mass.
    struct Part {
        glm::quat rotation;
        glm::vec3 center;
    };
    std::vector<Part> parts;
    parts.reserve(body._colliders.size());
    glm::vec3 weighted{0.0f};
    float volume = 0.0f;
    std::uint32_t layers = 0;
    for (std::size_t i = 0; i < body._colliders.size(); ++i) {
        Collider& c = *body._colliders[i];
        const Transform& ct = c.transform();
        glm::vec3 scale = ct.lossyScale();
        c._shape = c.CreateShape(scale);
        c._shapeScale = scale;
        // The index equals the collider's place in the body's list and the order in which children
        // are added to the compound. ColliderOf depends on the three agreeing.
        c._childIndex = static_cast<int>(i);
        c._relativePosition = toObject * (ct.position() - objectPosition);
        c._relativeRotation = toObject * ct.rotation();
        c._syncedVersion = ct.version();
        c._syncedLayer = c.gameObject().layer();
        layers |= 1u << static_cast<unsigned>(c._syncedLayer & 31);
        Part part{c._relativeRotation, c._relativePosition + c._relativeRotation * (c.LocalCenter() * scale)};
        // The tiny minimum gives a collider without volume some weight, so the division below
        // stays defined when each of them is flat.
        float v = std::max(c.Volume(scale), 1e-9f);
        weighted += part.center * v;
        volume += v;
        parts.push_back(part);
    }
    if (parts.empty()) {
        // Only triggers (or nothing): the body still falls and turns like its trigger shapes would.
        for (auto* c : body._triggers) {
            const Transform& ct = c->transform();
            glm::vec3 scale = ct.lossyScale();
            glm::vec3 center =
                toObject * (ct.position() - objectPosition) + toObject * ct.rotation() * (c->LocalCenter() * scale);
            float v = std::max(c->Volume(scale), 1e-9f);
            weighted += center * v;
            volume += v;
        }
    }
    // The average of the centres weighted by volume: a part of volume 1 at x = 0 and one of volume
    // 3 at x = 4 give (0 + 12) / 4 = 3. With neither solid colliders nor triggers it is the
    // object's own origin.
    body._centerOfMass = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);
    body._layers = layers;

    btCollisionShape* shape = nullptr;
    // A single part is its own centre of mass, so in practice its rotation decides: turned against
    // the body's object, it needs a compound to hold that rotation.
    if (parts.size() == 1 && Near(parts[0].rotation, glm::quat(1, 0, 0, 0)) &&
        Near(parts[0].center, body._centerOfMass)) {
        shape = body._colliders[0]->_shape.get();  // one plain shape: no compound needed
        body._shape.reset();
    } else if (!parts.empty()) {
        // Bullet takes a shape's origin as the centre of mass, so children are shifted by it: with
        // the centre at x = 3, parts at 0 and 4 are placed at -3 and 1. The first argument turns
        // on a box tree over the children, used from five parts upwards.
        auto compound = std::make_unique<btCompoundShape>(parts.size() > 4, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i)
            compound->addChildShape(MakeTransform(parts[i].center - body._centerOfMass, parts[i].rotation),
                                    body._colliders[i]->_shape.get());
        body._shape = std::move(compound);
        shape = body._shape.get();
    } else {
        body._shape = std::make_unique<btEmptyShape>();
        shape = body._shape.get();
    }
    rb.setCollisionShape(shape);

    // Bullet treats a zero inertia as resistance without limit, and a dynamic body left with it
    // would not turn. A body without solid parts therefore borrows the inertia of its first
    // trigger's shape, or that of a ball.
    btVector3 inertia(0, 0, 0);
    if (!parts.empty()) {
        shape->calculateLocalInertia(body._mass, inertia);
    } else if (!body._triggers.empty() && body._triggers[0]->_shape) {
        body._triggers[0]->_shape->calculateLocalInertia(body._mass, inertia);
    } else {
        float i = 0.4f * body._mass * 0.25f;  // a ball of radius 0.5
        inertia.setValue(i, i, i);
    }

    int flags =
        rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    // Records what the Bullet body has actually been built as. The requested setting may change
    // later, so the stepping and pairing code reads this value until the next rebuild.
    body._builtKinematic = body._isKinematic;
    if (body._isKinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rb.setCollisionFlags(flags);
        rb.setMassProps(body._mass, inertia);
    }
    rb.updateInertiaTensor();
    btTransform pose = MakeTransform(objectPosition + objectRotation * body._centerOfMass, objectRotation);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    rb.setSleepingThresholds(kLinearSleepSpeed, kAngularSleepSpeed);
    rb.setFriction(kFriction);

    // Flags and mass are set beforehand, because Bullet sorts a body into its lists by them as it
    // joins. Joining also hands a dynamic body the world's gravity, so the body's own settings are
    // applied afterwards.
    _world->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body._inWorld = true;
    body.ApplyMotionSettings();
    rb.activate(true);
    body._syncedVersion = bt.version();
    PlaceFollowers(body);
}

// Moves a body whose Transform was changed from outside while its shape stayed the same. Its
// velocity is kept, and it is woken because whatever supported it may no longer be there.
void PhysicsWorld::TeleportBody(Rigidbody& body) {
    const Transform& t = body.transform();
    glm::quat rotation = t.rotation();
    btTransform pose = MakeTransform(t.position() + rotation * body._centerOfMass, rotation);
    body._body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two poses.
    // Setting both makes it a jump without speed, which does not shove what stands at the new
    // place. Simulate sets only the first one when such a push is wanted.
    body._body->setInterpolationWorldTransform(pose);
    body._body->activate(true);
    _world->updateSingleAabb(body._body.get());
    body._syncedVersion = t.version();
    // Moving the object changes its children's versions too. Their relative poses were checked by
    // SyncTransforms, so the new versions are accepted.
    for (auto* c : body._colliders) c->_syncedVersion = c->transform().version();
    PlaceFollowers(body);
}

// Brings the body's triggers to its new pose and gives them its sleep state. Bullet skips pairs in
// which both sides sleep, so a trigger left awake would keep such pairs busy while its body rests.
void PhysicsWorld::PlaceFollowers(Rigidbody& body) {
    int state = body._body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING;
    for (auto* c : body._triggers) {
        if (!c->_object) continue;
        PlaceOwnObject(*c);
        c->_object->forceActivationState(state);
    }
}

void PhysicsWorld::Refilter() {
    // Pairs are filtered when they form; leaving and joining the broadphase forms them again.
    for (auto* b : _bodies) {
        if (!b->_inWorld) continue;
        _world->removeRigidBody(b->_body.get());
        _world->addRigidBody(b->_body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b->ApplyMotionSettings();
        b->_body->activate(true);
    }
    for (auto* c : _colliders) {
        if (!c->_object || !c->_object->getBroadphaseHandle()) continue;
        _world->removeCollisionObject(c->_object.get());
        _world->addCollisionObject(c->_object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        c->_object->setActivationState(ACTIVE_TAG);
        if (!c->_body) WakeTouchingAfterStep(*c);
    }
}

// ---- filtering ----

std::uint32_t PhysicsWorld::LayersOfObject(const btCollisionObject& object) {
    if (object.getUserIndex() == kBodyObject) return static_cast<const Rigidbody*>(object.getUserPointer())->_layers;
    if (object.getUserIndex() == kColliderObject) {
        auto* c = static_cast<const Collider*>(object.getUserPointer());
        return 1u << static_cast<unsigned>(c->_syncedLayer & 31);
    }
    return 0;
}

// Maps a Bullet object and child index back to a collider. A body with one plain shape reports no
// child index, so its only collider is returned. With several colliders and no usable index the
// answer is null, and the callers skip that hit or contact.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == kColliderObject) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
    const auto& colliders = body->_colliders;
    if (childIndex >= 0 && childIndex < static_cast<int>(colliders.size()))
        return colliders[static_cast<std::size_t>(childIndex)];
    return colliders.size() == 1 ? colliders[0] : nullptr;
}

bool PhysicsWorld::ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Info {
        const Rigidbody* owner = nullptr;
        bool trigger = false;
        bool dynamic = false;
        std::uint32_t layers = 0;
    };
    auto info = [](const btCollisionObject& o) {
        Info i;
        if (o.getUserIndex() == kBodyObject) {
            auto* body = static_cast<const Rigidbody*>(o.getUserPointer());
            i.owner = body;
            i.dynamic = !body->_builtKinematic;
            i.layers = body->_layers;
        } else if (o.getUserIndex() == kColliderObject) {
            auto* c = static_cast<const Collider*>(o.getUserPointer());
            i.owner = c->_body;
            i.trigger = c->_isTrigger;
            i.layers = 1u << static_cast<unsigned>(c->_syncedLayer & 31);
        }
        return i;
    };
    Info ia = info(a), ib = info(b);
    // Static colliders have no owner, so the null check keeps two of them, or a static one and a
    // stranger, from counting as parts of one body.
    if (ia.owner && ia.owner == ib.owner) return false;  // parts of one body never meet
    bool layersMeet = false;
    // Walks the set bits from the lowest up, clearing one per turn: 1001 gives layer 0, then 1000
    // gives layer 3. One meeting layer is enough. A body without solid colliders has no bits, so
    // it pairs with nothing and only its triggers are noticed.
    for (std::uint32_t bits = ia.layers; bits && !layersMeet; bits &= bits - 1) {
        int layer = std::countr_zero(bits);
        layersMeet = (_collisionMatrix[static_cast<std::size_t>(layer)] & ib.layers) != 0;
    }
    if (!layersMeet) return false;
    // Triggers report overlaps when a body is involved; solid shapes meet when one of them is simulated.
    if (ia.trigger || ib.trigger) return ia.owner || ib.owner;
    // Two kinematic bodies, or a kinematic and a static object, do not pair as solids, since
    // neither could be pushed.
    return ia.dynamic || ib.dynamic;
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    // A moved collider may have changed the body it belongs to.
    for (auto* c : _colliders) {
        // Dirty colliders look up their body and layer anew when they are attached, so comparing
        // them here would be wasted.
        if (c->_dirty) continue;
        if (c->transform().version() != c->_syncedVersion && FindBodyFor(*c) != c->_body) MarkColliderDirty(*c);
        // A solid part only needs its body rebuilt, which gathers the layers again. A collider
        // with its own object is attached anew, so that its pairs form under the new layer.
        if (c->gameObject().layer() != c->_syncedLayer) {
            if (c->_body && !c->_isTrigger)
                MarkBodyDirty(*c->_body);
            else
                MarkColliderDirty(*c);
        }
    }
    // Has to come before the pose checks below: they rely on the collider lists, shapes and
    // recorded versions being up to date.
    ProcessStructureChanges();

    for (auto* b : _bodies) {
        if (!b->_inWorld) continue;
        const Transform& bt = b->transform();
        bool moved = bt.version() != b->_syncedVersion;
        for (auto* c : b->_colliders) {
            const Transform& ct = c->transform();
            if (ct.version() == c->_syncedVersion) continue;
            glm::vec3 scale = ct.lossyScale();
            // A changed scale needs a new shape, and with it new volume, centre of mass and
            // inertia, so the body is rebuilt. Leaving the loop early is fine because RebuildBody
            // records the version of each of its colliders.
            if (!Near(scale, c->_shapeScale)) {
                b->_dirty = true;
                break;
            }
            // A child's version also changes when it merely moves along with the body. Only a
            // changed pose relative to the body calls for a rebuild; the tolerance absorbs the
            // rounding of going through world coordinates. A collider on the body's own object
            // cannot shift against it.
            if (&ct != &bt) {
                glm::quat toObject = glm::inverse(bt.rotation());
                glm::vec3 relPos = toObject * (ct.position() - bt.position());
                glm::quat relRot = toObject * ct.rotation();
                if (!Near(relPos, c->_relativePosition, 1e-4f) || !Near(relRot, c->_relativeRotation)) {
                    b->_dirty = true;
                    break;
                }
            }
            c->_syncedVersion = ct.version();
        }
        // The flag is handled right here, so the world's structure flag need not be raised. A
        // rebuild also sets the pose, which makes a separate teleport unnecessary.
        if (b->_dirty)
            RebuildBody(*b);
        else if (moved)
            TeleportBody(*b);
    }
    // Triggers that followed their body above already have their new version and are skipped. What
    // remains are static colliders and triggers that were moved on their own.
    for (auto* c : _colliders) {
        if (!c->_object || c->transform().version() == c->_syncedVersion) continue;
        PlaceOwnObject(*c);
        if (!c->_body) {
            c->_object->setActivationState(ACTIVE_TAG);
            WakeTouchingAfterStep(*c);
        }
    }
}

void PhysicsWorld::ApplyJoints(float dt) {
    for (auto* joint : _joints) {
        Rigidbody* body = joint->_connected.Get();
        bool usable =
            body && body->_world == this && body->_inWorld && !body->_builtKinematic && joint->isActiveAndEnabled();
        // Drops the constraint when the joint can no longer act or now names another body; in the
        // second case a new one is made just below.
        if (!usable || (joint->_constraint && joint->_constraintBody != body)) DropJointConstraint(*joint);
        if (!usable) continue;
        if (!joint->_constraint) {
            // The stored pivot is measured from the object's origin, while Bullet measures from
            // the centre of mass.
            glm::vec3 pivot = joint->_pivotInObject - body->_centerOfMass;
            joint->_constraint = new btPoint2PointConstraint(*body->_body, ToBt(pivot));
            joint->_constraintBody = body;
            _world->addConstraint(joint->_constraint, true);
        }
        btPoint2PointConstraint& p2p = *joint->_constraint;
        // With a single body in the constraint, the second pivot is a point in world space.
        // Setting it each step makes the body chase the anchor.
        p2p.setPivotB(ToBt(joint->anchor()));
        p2p.m_setting.m_tau = std::clamp(joint->_stiffness, 0.0f, 1.0f);
        p2p.m_setting.m_damping = std::clamp(joint->_damping, 0.0f, 1.0f);
        // Bullet limits impulses, which are force times time: 100 at a step of 0.02 seconds gives
        // 2. Zero means no limit to Bullet, so a maximum force of zero or less leaves the pull
        // unbounded.
        p2p.m_setting.m_impulseClamp = joint->_maxForce > 0.0f ? joint->_maxForce * dt : 0.0f;
        // A sleeping body would not follow the anchor, so a joined body is kept awake.
        body->_body->activate(true);
    }
}

// One fixed step. Joints come after the sync because a rebuild drops their constraints, and events
// come last so that callbacks find the Transforms already at their new poses.
void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0.0f) return;
    SyncTransforms();
    for (auto* b : _bodies) {
        if (!b->_inWorld) continue;
        btRigidBody& rb = *b->_body;
        if (b->_builtKinematic && (b->_movePosition || b->_moveRotation)) {
            // Only the target pose is set: Bullet derives the velocity that pushes what is in the way.
            const Transform& t = b->transform();
            glm::quat rotation = b->_moveRotation.value_or(t.rotation());
            glm::vec3 position = b->_movePosition.value_or(t.position());
            rb.setWorldTransform(MakeTransform(position + rotation * b->_centerOfMass, rotation));
            // Bullet does not derive a velocity for a kinematic body that is asleep, so it has to
            // be woken before the step.
            rb.activate(true);
        }
        // Kept because the solver changes velocities while resolving contacts; CollectContacts
        // needs those from before the impact to report how hard two objects met.
        b->_stepStartVelocity = ToGlm(rb.getLinearVelocity());
        b->_stepStartAngularVelocity = ToGlm(rb.getAngularVelocity());
    }
    ApplyJoints(dt);
    // With zero substeps Bullet advances by exactly this time in a single step, with no
    // accumulated remainder and no interpolated poses.
    _world->stepSimulation(dt, 0);
    WriteBackBodies();
    CollectContacts();
    DispatchEvents();
}

void PhysicsWorld::WriteBackBodies() {
    for (auto* b : _bodies) {
        if (!b->_inWorld) continue;
        btRigidBody& rb = *b->_body;
        Transform& t = b->transform();
        if (!b->_builtKinematic) {
            // A sleeping body has not moved, so its Transform and version stay untouched. Its
            // triggers are still visited, to put them to sleep with it.
            if (!rb.isActive()) {
                PlaceFollowers(*b);
                continue;
            }
            btVector3 w = rb.getAngularVelocity();
            // Shortens the spin to the limit and keeps its axis: (0, 30, 0) with a limit of 10
            // becomes (0, 10, 0). A limit of zero or less means none.
            if (b->_maxAngularVelocity > 0.0f && w.length2() > b->_maxAngularVelocity * b->_maxAngularVelocity)
                rb.setAngularVelocity(w * (b->_maxAngularVelocity / w.length()));
            const btTransform& pose = rb.getWorldTransform();
            glm::quat rotation = ToGlm(pose.getRotation());
            // Undoes the offset used when the pose was handed to Bullet: the body's origin is its
            // centre of mass, the Transform's is the object's.
            t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * b->_centerOfMass, rotation);
        } else if (b->_movePosition || b->_moveRotation) {
            glm::quat rotation = b->_moveRotation.value_or(t.rotation());
            glm::vec3 position = b->_movePosition.value_or(t.position());
            // A move request lasts for one step. A part not requested keeps the Transform's value,
            // as it did when the target was set in Simulate.
            b->_movePosition.reset();
            b->_moveRotation.reset();
            t.SetPositionAndRotation(position, rotation);
        } else {
            continue;
        }
        // Read after the write, so that the next SyncTransforms does not mistake the simulation's
        // own change for a move from outside and teleport the body.
        b->_syncedVersion = t.version();
        for (auto* c : b->_colliders) c->_syncedVersion = c->transform().version();
        PlaceFollowers(*b);
    }
}

// Turns Bullet's manifolds into a sorted list of touching pairs and compares it with the list of
// the step before: new pairs raise enter events, vanished trigger pairs raise exit events. The
// binary searches rely on both lists being sorted.
void PhysicsWorld::CollectContacts() {
    std::vector<Touch>& touches = _touches;
    touches.clear();
    auto wasTouching = [this](const ContactPair& p) {
        return std::binary_search(_touching.begin(), _touching.end(), p);
    };

    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Something static moved or appeared under sleeping bodies: wake them.
        for (auto [mover, other] : {std::pair{o0, o1}, std::pair{o1, o0}}) {
            if (mover->getUserIndex() != kColliderObject) continue;
            auto* c = static_cast<const Collider*>(mover->getUserPointer());
            if (c->_wakeTouching && other->getUserIndex() == kBodyObject && !c->_isTrigger)
                const_cast<btCollisionObject*>(other)->activate(true);
        }
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            Collider* c0 = ColliderOf(*o0, p.m_index0);
            Collider* c1 = ColliderOf(*o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Touch touch;
            bool swapped = c1 < c0;
            touch.pair = swapped ? ContactPair{c1, c0} : ContactPair{c0, c1};
            touch.pair.trigger = c0->_isTrigger || c1->_isTrigger;
            touch.order = touches.size();
            float distance = static_cast<float>(p.getDistance());
            bool before = wasTouching(touch.pair);
            // Triggers start on a real overlap and hold until the gap reaches 0.005; solid pairs
            // start below 0.005 and hold while contact points remain. At a distance of 0.003 a new
            // trigger pair does not count, but one already touching does, and so does a solid
            // pair.
            bool touching = touch.pair.trigger ? (distance < 0.0f || (before && distance < kTouchDistance))
                                               : (distance < kTouchDistance || before);
            if (!touching) continue;
            glm::vec3 normalOnFirst = ToGlm(p.m_normalWorldOnB);  // from the manifold's second object to its first
            touch.normalOnA = swapped ? -normalOnFirst : normalOnFirst;
            touch.point = ToGlm(p.getPositionWorldOnB());
            touch.separation = distance;
            touches.push_back(touch);
        }
    }
    // Runs after the manifold loop, which still reads these flags. Each static object then goes
    // back to sleep, so that its pairs with sleeping bodies cost nothing in later steps.
    for (auto* c : _wakingColliders) {
        if (!c) continue;
        c->_wakeTouching = false;
        if (c->_object && !c->_body) c->_object->setActivationState(ISLAND_SLEEPING);
    }
    _wakingColliders.clear();

    // Sorted by pair, the points of one pair in the manifolds' order (a stable sort without its buffer).
    std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        if (x.pair < y.pair) return true;
        if (y.pair < x.pair) return false;
        return x.order < y.order;
    });
    std::vector<ContactPair>& now = _touchingNext;
    now.clear();
    // Each turn handles one run of equal pairs, from i up to but not including end. The pair is
    // noted once however many points it has, which keeps the new list sorted and free of
    // duplicates.
    for (std::size_t i = 0; i < touches.size();) {
        std::size_t end = i;
        while (end < touches.size() && touches[end].pair == touches[i].pair) ++end;
        const ContactPair& pair = touches[i].pair;
        now.push_back(pair);
        if (!wasTouching(pair)) {
            Collider& a = *pair.a;
            Collider& b = *pair.b;
            if (pair.trigger) {
                _events.push_back({PendingEvent::Kind::TriggerEnter,
                                   Ref<Collider>(&a),
                                   Ref<Rigidbody>(a._body),
                                   Ref<Collider>(&b),
                                   {}});
                _events.push_back({PendingEvent::Kind::TriggerEnter,
                                   Ref<Collider>(&b),
                                   Ref<Rigidbody>(b._body),
                                   Ref<Collider>(&a),
                                   {}});
            } else {
                // Velocities at the first contact point, as they were before this step resolved it.
                auto velocityAt = [](const Collider& c, const glm::vec3& point) {
                    const Rigidbody* body = c._body;
                    // Static colliders, and bodies out of the simulation, count as standing still.
                    if (!body || !body->_inWorld) return glm::vec3(0.0f);
                    if (body->_builtKinematic) return ToGlm(body->_body->getLinearVelocity());
                    // A point on a turning body moves with the body's velocity plus spin cross
                    // offset: at rest with spin (0, 0, 2) and offset (1, 0, 0), it moves at (0, 2,
                    // 0).
                    glm::vec3 r = point - ToGlm(body->_body->getCenterOfMassPosition());
                    return body->_stepStartVelocity + glm::cross(body->_stepStartAngularVelocity, r);
                };
                glm::vec3 va = velocityAt(a, touches[i].point), vb = velocityAt(b, touches[i].point);
                Collision forA, forB;
                forA.collider = Ref<Collider>(&b);
                forA.rigidbody = Ref<Rigidbody>(b._body);
                // Each side gets the other's velocity minus its own. A ball falling at (0, -5, 0)
                // onto still ground is told (0, 5, 0), and the ground is told (0, -5, 0).
                forA.relativeVelocity = vb - va;
                forB.collider = Ref<Collider>(&a);
                forB.rigidbody = Ref<Rigidbody>(a._body);
                forB.relativeVelocity = va - vb;
                forA.contacts = TakeContactList();
                forB.contacts = TakeContactList();
                forA.contacts.reserve(end - i);
                forB.contacts.reserve(end - i);
                for (std::size_t k = i; k < end; ++k) {
                    const Touch& t = touches[k];
                    // The normal is turned for the second receiver, so that each side gets one
                    // pointing from the other collider towards itself.
                    forA.contacts.push_back({t.point, t.normalOnA, t.separation, Ref<Collider>(&a), Ref<Collider>(&b)});
                    forB.contacts.push_back(
                        {t.point, -t.normalOnA, t.separation, Ref<Collider>(&b), Ref<Collider>(&a)});
                }
                _events.push_back({PendingEvent::Kind::CollisionEnter, Ref<Collider>(&a), Ref<Rigidbody>(a._body),
                                   Ref<Collider>(&b), std::move(forA)});
                _events.push_back({PendingEvent::Kind::CollisionEnter, Ref<Collider>(&b), Ref<Rigidbody>(b._body),
                                   Ref<Collider>(&a), std::move(forB)});
            }
        }
        i = end;
    }
    // Only trigger pairs have an exit event; solid pairs simply drop out of the list.
    for (const ContactPair& old : _touching) {
        if (!old.trigger || std::binary_search(now.begin(), now.end(), old)) continue;
        _events.push_back({PendingEvent::Kind::TriggerExit,
                           Ref<Collider>(old.a),
                           Ref<Rigidbody>(old.a->_body),
                           Ref<Collider>(old.b),
                           {}});
        _events.push_back({PendingEvent::Kind::TriggerExit,
                           Ref<Collider>(old.b),
                           Ref<Rigidbody>(old.b->_body),
                           Ref<Collider>(old.a),
                           {}});
    }
    // Keeps each collider's count equal to the number of listed pairs it is part of, which
    // ForgetContacts relies on for its early return.
    for (const ContactPair& old : _touching) {
        --old.a->_touchingCount;
        --old.b->_touchingCount;
    }
    for (const ContactPair& pair : now) {
        ++pair.a->_touchingCount;
        ++pair.b->_touchingCount;
    }
    // Swapping keeps the storage of both lists, so the next step can fill the old one without
    // allocating.
    _touching.swap(now);
}

void PhysicsWorld::ForgetContacts(Collider& collider) {
    // Most colliders that leave touch nothing (built bricks, hidden ghosts): no need to look.
    if (collider._touchingCount == 0) return;
    // The pairs hold plain pointers, so those naming this collider must go before it does.
    // remove_if keeps the remaining order, which later binary searches need. Solid pairs leave
    // without an event.
    auto it = std::remove_if(_touching.begin(), _touching.end(), [&](const ContactPair& p) {
        if (p.a != &collider && p.b != &collider) return false;
        --p.a->_touchingCount;
        --p.b->_touchingCount;
        if (p.trigger) {
            // The overlap ends with the collider: both sides hear of it at the next delivery.
            _events.push_back({PendingEvent::Kind::TriggerExit,
                               Ref<Collider>(p.a),
                               Ref<Rigidbody>(p.a->_body),
                               Ref<Collider>(p.b),
                               {}});
            _events.push_back({PendingEvent::Kind::TriggerExit,
                               Ref<Collider>(p.b),
                               Ref<Rigidbody>(p.b->_body),
                               Ref<Collider>(p.a),
                               {}});
        }
        return true;
    });
    _touching.erase(it, _touching.end());
}

// Hands out an emptied list from the pool with its storage kept, or a new one when the pool is
// empty. DispatchEvents returns the lists after delivery.
std::vector<ContactPoint> PhysicsWorld::TakeContactList() {
    if (_contactListPool.empty()) return {};
    std::vector<ContactPoint> list = std::move(_contactListPool.back());
    _contactListPool.pop_back();
    return list;
}

void PhysicsWorld::DispatchEvents() {
    // A callback may lead back here. A nested delivery would disturb the list being walked, so new
    // events wait for the outer call's next round.
    if (_dispatching) return;
    _dispatching = true;
    // Callbacks may end more overlaps (by disabling colliders); those are delivered in the next rounds.
    for (int round = 0; round < 4 && !_events.empty(); ++round) {
        std::vector<PendingEvent>& events = _eventsInDelivery;
        // Callbacks may append to the pending list; swapping it out first keeps this loop's
        // iterators valid. After four rounds whatever is left waits for the next delivery, so
        // callbacks that keep causing events cannot hold up the step forever.
        events.swap(_events);
        for (auto& e : events) {
            Collider* self = e.self.Get();
            Collider* other = e.other.Get();
            // A collision is still delivered when the other collider is gone, because its data
            // travels with the event. A trigger callback takes the other collider as its argument
            // and cannot do without it.
            if (!self || (e.kind != PendingEvent::Kind::CollisionEnter && !other)) continue;
            // The collider's object hears of it, and so does its body's object when that is another one.
            std::vector<Ref<Component>>& targets = _eventTargets;
            // The targets are gathered before the first call, since a callback may add or remove
            // components. Each Ref is resolved just before use, so a component destroyed by an
            // earlier callback is skipped.
            targets.clear();
            auto collect = [&targets](GameObject& object) {
                for (auto& component : object.components()) targets.emplace_back(component.get());
            };
            collect(self->gameObject());
            if (Rigidbody* body = e.selfBody.Get(); body && &body->gameObject() != &self->gameObject())
                collect(body->gameObject());
            for (auto& target : targets) {
                Component* component = target.Get();
                if (!component) continue;
                switch (e.kind) {
                    case PendingEvent::Kind::TriggerEnter:
                        // Resolved again for each target, because the callback before it may have
                        // destroyed the other collider.
                        if (Collider* o = e.other.Get())
                            CallSafely(*component, "OnTriggerEnter", [&] { component->OnTriggerEnter(*o); });
                        break;
                    case PendingEvent::Kind::TriggerExit:
                        if (Collider* o = e.other.Get())
                            CallSafely(*component, "OnTriggerExit", [&] { component->OnTriggerExit(*o); });
                        break;
                    case PendingEvent::Kind::CollisionEnter:
                        CallSafely(*component, "OnCollisionEnter", [&] { component->OnCollisionEnter(e.collision); });
                        break;
                }
            }
        }
        // The contact lists go back to the pool, their storage kept for the next first touches.
        for (auto& e : events)
            if (e.collision.contacts.capacity() > 0 && _contactListPool.size() < MaxPooledContactLists) {
                e.collision.contacts.clear();
                _contactListPool.push_back(std::move(e.collision.contacts));
            }
        events.clear();
    }
    _dispatching = false;
}

// ---- queries ----

namespace {

// Rays without an end stop just beyond the farthest corner of `box`, so that hit fractions keep their precision.
float RayLength(const btVector3& lo, const btVector3& hi, const glm::vec3& origin, float maxDistance) {
    if (std::isfinite(maxDistance)) return maxDistance;
    float farthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose low or high for x, y and z: corner 5, binary
        // 101, is high x, low y, high z.
        glm::vec3 p{(corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z()};
        farthest = std::max(farthest, glm::length(p - origin));
    }
    // Guards against a box without finite bounds, from which no usable length follows.
    if (!std::isfinite(farthest)) return 1e6f;
    return std::min(farthest + 1.0f, 1e6f);
}

}  // namespace

// Expects a direction of length one, so that distance is in world units. A zero normal is passed
// on as it is, since normalising it would give NaN.
void PhysicsWorld::FillHit(RaycastHit& hit, Collider& collider, float distance, const btVector3& normal, const Ray& ray,
                           const glm::vec3& direction) {
    hit.collider = Ref<Collider>(&collider);
    hit.rigidbody = Ref<Rigidbody>(collider._body);
    hit.distance = distance;
    hit.point = ray.origin + direction * distance;
    glm::vec3 n = ToGlm(normal);
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : n;
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool includeTriggers) {
    // Written as a negated comparison so that a NaN distance is refused too. When false is
    // returned, here or below, the caller's hit is left unchanged.
    if (!(maxDistance > 0.0f) || glm::length(ray.direction) < 1e-12f) return false;
    SyncTransforms();
    glm::vec3 direction = glm::normalize(ray.direction);
    btVector3 lo, hi;
    _broadphase->getBroadphaseAabb(lo, hi);
    float length = RayLength(lo, hi, ray.origin, maxDistance);
    RayCollector collector(layerMask, includeTriggers, nullptr);
    _world->rayTest(ToBt(ray.origin), ToBt(ray.origin + direction * length), collector);
    if (!collector.best.collider) return false;
    // The fraction is relative to the length actually cast: for an endless ray cut to 51, a
    // fraction of 0.5 means a distance of 25.5.
    FillHit(hit, *collector.best.collider, collector.best.fraction * length, collector.best.normal, ray, direction);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 bool includeTriggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, maxDistance, layerMask, includeTriggers, hits);
    return hits;
}

void PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool includeTriggers,
                              std::vector<RaycastHit>& hits) {
    // Cleared before the checks, so a refused ray leaves no hits from an earlier call.
    hits.clear();
    if (!(maxDistance > 0.0f) || glm::length(ray.direction) < 1e-12f) return;
    SyncTransforms();
    glm::vec3 direction = glm::normalize(ray.direction);
    btVector3 lo, hi;
    _broadphase->getBroadphaseAabb(lo, hi);
    float length = RayLength(lo, hi, ray.origin, maxDistance);
    // This buffer is shared by the world's casts and keeps its storage between them, so two of
    // them must not run at the same time.
    _rayHits.clear();
    RayCollector collector(layerMask, includeTriggers, &_rayHits);
    _world->rayTest(ToBt(ray.origin), ToBt(ray.origin + direction * length), collector);
    // Nearest first; hits at the same distance stay in Bullet's order.
    std::sort(_rayHits.begin(), _rayHits.end(), [](const RawRayHit& a, const RawRayHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.order < b.order;
    });
    for (auto& raw : _rayHits) {
        RaycastHit hit;
        FillHit(hit, *raw.collider, raw.fraction * length, raw.normal, ray, direction);
        hits.push_back(std::move(hit));
    }
}

// Tests one collider's shape and nothing else, so neither layers, triggers nor objects in front of
// it matter. The shape is checked only after the sync, because a newly added collider gets its
// shape there.
bool PhysicsWorld::RaycastCollider(const Collider& collider, const Ray& ray, RaycastHit& hit, float maxDistance) {
    if (!(maxDistance > 0.0f) || glm::length(ray.direction) < 1e-12f || collider._world != this) return false;
    SyncTransforms();
    if (!collider._shape) return false;
    btCollisionObject* owner = nullptr;
    btTransform pose;
    if (collider._object) {
        owner = collider._object.get();
        pose = owner->getWorldTransform();
    } else if (collider._body && collider._body->_inWorld) {
        const Rigidbody& body = *collider._body;
        owner = body._body.get();
        // A solid part has no Bullet object, so its pose is composed from the body's: the same
        // offset from the centre of mass that RebuildBody gave the child, using the scale the
        // shape was built with.
        glm::vec3 center = collider._relativePosition +
                           collider._relativeRotation * (collider.LocalCenter() * collider._shapeScale) -
                           body._centerOfMass;
        pose = owner->getWorldTransform() * MakeTransform(center, collider._relativeRotation);
    } else {
        return false;
    }
    glm::vec3 direction = glm::normalize(ray.direction);
    btVector3 lo, hi;
    collider._shape->getAabb(pose, lo, hi);
    float length = RayLength(lo, hi, ray.origin, maxDistance);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + direction * length);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    // The pose is passed separately from the owner, so the single shape is tested at its own place
    // even when the owner is a body with many parts.
    btCollisionWorld::rayTestSingle(fromPose, toPose, owner, collider._shape.get(), pose, callback);
    if (!callback.hasHit()) return false;
    FillHit(hit, const_cast<Collider&>(collider), callback.m_closestHitFraction * length, callback.m_hitNormalWorld,
            ray, direction);
    return true;
}

}  // namespace Kestrum::Engine
