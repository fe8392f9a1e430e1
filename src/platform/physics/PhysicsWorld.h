#pragma once
// Internal to the physics sources: the Bullet world and the records that tie colliders and
// bodies to it. Game code includes Physics.h, never this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace eng {
class Physics;
class Engine;
}

namespace eng::physics_detail {

inline btVector3 toBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 toEng(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion toEng(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

/// Bullet filter groups: static colliders never pair with each other.
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

/// What a Bullet object's user index says its user pointer is.
constexpr int kUserCollider = 1;  // a ColliderRec
constexpr int kUserBody = 2;      // a BodyRec

struct BodyRec;

/// One collider in the world: its shape, and either its own collision object or a place in a
/// body's compound shape.
struct ColliderRec {
    Collider* collider = nullptr;
    const Transform* tf = nullptr;  // the collider's own, read on every sync
    ColliderShape params;  // what the shape was built from
    bool trigger = false;
    Vector3 scale{1, 1, 1};
    Vector3 offset{0, 0, 0};  // shape centre from the object's origin, scaled, object space
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::unique_ptr<btCollisionShape> shape;  // null: nothing to collide with (an empty mesh)
    std::unique_ptr<btCollisionObject> object;  // standalone; null when part of a body
    BodyRec* body = nullptr;
    int child = -1;
    int group = kStatic;
    int ownerId = 0;  // id of the body it rides on (its own or one above), 0 for none
};

/// What a sync compares for one collider, kept side by side so the check of an unchanged world
/// streams through memory instead of chasing each record.
struct Watch {
    const Transform* tf = nullptr;
    const Collider* collider = nullptr;
    ColliderRec* rec = nullptr;
    unsigned version = ~0u;
    bool trigger = false;
    bool fresh = true;  // joined since the last full sync: fields set right after AddComponent count
    ColliderShape params;
};

/// One rigid body in the world, with the compound of its object's solid colliders.
struct BodyRec {
    Rigidbody* rb = nullptr;
    int id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRec*> children;
    Vector3 com{0, 0, 0};  // centre of mass from the object's origin, object space
    bool kinematic = false;
    float mass = 1;
    bool gravity = true;
    bool freezeRotation = false;
    float drag = 0, angularDrag = 0;
    bool dirty = true;  // compound or mass properties need a rebuild
    unsigned version = ~0u;
    Vector3 preStepVelocity{0, 0, 0};
};

/// A contact of one step, waiting for delivery.
struct PendingContact {
    Ref<Collider> a, b;
    bool trigger = false;
    Vector3 point{0, 0, 0};
    Vector3 normalOnB{0, 0, 0};  // from b towards a
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

/// A touching pair, keyed by the colliders' creation order.
struct PairKey {
    std::uint64_t a = 0, b = 0;
    auto operator<=>(const PairKey&) const = default;
};

struct World {
    explicit World(Engine& e);
    ~World();

    Engine* engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    std::vector<std::unique_ptr<ColliderRec>> colliders;  // registration order
    std::vector<Watch> watch;                             // the same order
    std::vector<std::unique_ptr<BodyRec>> bodies;
    int nextBodyId = 1;
    double accumulator = 0;
    bool hitTriggers = true;
    Vector3 gravity{0, -9.81f, 0};
    /// Raised whenever an object comes into or leaves the Bullet world or changes its shape.
    std::uint64_t shapes = 0;
    /// The engine's count of pose changes when the colliders were last looked at, and how many
    /// watches are fresh (their shapes are looked at on every sync until a full one).
    std::uint64_t posesSeen = ~std::uint64_t(0);
    int fresh = 0;

    std::vector<PairKey> touching;  // sorted
    std::vector<PendingContact> pending;

    /// The collider behind a Bullet object: a body's child by index (else its first), or nullptr.
    ColliderRec* recOf(const btCollisionObject* obj, int childIndex) const;
    /// Whether a collider passes a query's layer and trigger filters.
    bool accepts(const ColliderRec& r, int layerMask, bool wantTriggers) const;
    /// Whether a query's QueryTriggerInteraction (as an int) reports triggers.
    bool wantTriggers(int q) const;
};

/// The physics sources' way into the components' private state.
struct Internals {
    static ColliderRec* rec(const Collider& c) { return c.rec_; }
    static BodyRec* rec(const Rigidbody& rb) { return rb.rec_; }
    static Vector3& velocity(Rigidbody& rb) { return rb.velocity_; }
    static Vector3& angularVelocity(Rigidbody& rb) { return rb.angularVelocity_; }
    static Vector3& pendingForce(Rigidbody& rb) { return rb.pendingForce_; }
    static Vector3& pendingAccel(Rigidbody& rb) { return rb.pendingAccel_; }
    static Vector3& pendingImpulse(Rigidbody& rb) { return rb.pendingImpulse_; }
    static Vector3& pendingVelocity(Rigidbody& rb) { return rb.pendingVelocity_; }
};

/// World pose of an object as a Bullet transform.
btTransform poseOf(const Transform& t);

}  // namespace eng::physics_detail
