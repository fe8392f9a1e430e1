// The physics world: registration of colliders and bodies, keeping Bullet in step with the
// Transforms, the fixed step, pose write-back, and contact collection and delivery.
//
// Sections: setup · shapes · standalone colliders · bodies · registration · sync · stepping ·
// contacts · body state. The Bullet world itself is in PhysicsWorld.cpp, the queries in
// PhysicsQueries.cpp.

#include "platform/physics/Physics.h"

#include <algorithm>
#include <span>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

using namespace physics_detail;

namespace {

constexpr float kFriction = 0.6f;
// A pair starts touching at this separation and stays touching while Bullet keeps its points.
constexpr float kTouchDistance = 0.005f;

// A pair is tested only if both sides' masks accept it, so taking kStatic out of a static object's
// mask keeps static objects from pairing with each other.
int maskFor(int group) { return group == kStatic ? (kAllGroups ^ kStatic) : kAllGroups; }

Vector3 absv(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

// Setup ----------------------------------------------------------------------------------------

Physics::Physics(Engine& engine) : engine_(&engine), world_(std::make_unique<World>(engine)) {}

Physics::~Physics() {
    // Components outliving the world (never in a normal shutdown) must not reach back into it.
    for (auto& c : world_->colliders) c->collider->rec_ = nullptr, c->collider->physics_ = nullptr;
    for (auto& b : world_->bodies) b->rb->rec_ = nullptr, b->rb->physics_ = nullptr;
}

int Physics::colliderCount() const { return int(world_->colliders.size()); }
int Physics::bodyCount() const { return int(world_->bodies.size()); }

// Shapes ---------------------------------------------------------------------------------------

namespace {

// Builds the Bullet shape from the collider's current fields and scale, and records what it was
// built from so sync() can spot a later change. The old shape is freed here, so an object or body
// still using it must be out of the world first.
void buildShape(ColliderRec& r) {
    const Collider& c = *r.collider;
    const ColliderShape s = c.shape();
    const Vector3 scale = c.transform().lossyScale();
    const Vector3 sc = absv(scale);
    // This has to be worked out before r.params is overwritten below. The vector's address stays
    // the same when SetMesh() replaces its content, so the version is compared as well as the
    // pointer.
    const bool sameMesh = r.params.kind == ColliderShape::Kind::Mesh && s.kind == ColliderShape::Kind::Mesh &&
                          r.params.vertices == s.vertices && r.params.meshVersion == s.meshVersion && r.meshShape;
    r.params = s;
    r.trigger = c.isTrigger;
    r.scale = scale;
    // The offset is scaled but not turned: centre (1,0,0) at scale 2 gives (2,0,0) in the object's
    // rotated frame, and the pose adds the rotation later.
    r.offset = s.center * scale;
    r.shape.reset();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            // The floor gives a flat box some thickness: size (1,0,1) at scale 1 becomes
            // half-extents (0.5, 0.0001, 0.5).
            const Vector3 he = glm::max(absv(s.size) * sc * 0.5f, Vector3(1e-4f));
            auto box = std::make_unique<btBoxShape>(toBt(he));
            // A thin margin keeps boxes true to size for overlap tests of furniture.
            box->setMargin(std::min(0.01f, 0.5f * std::min({he.x, he.y, he.z})));
            r.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            // A Bullet sphere cannot be stretched, so the largest axis scale sets the radius, the
            // same rule Collider::bounds() follows.
            r.shape = std::make_unique<btSphereShape>(std::max(1e-4f, std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z})));
            break;
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float axial = sc[axis];
            const float radial = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            const float radius = std::max(1e-4f, std::fabs(s.radius) * radial);
            const float height = std::max(std::fabs(s.height) * axial, 2.f * radius);
            // Bullet measures a capsule's height between the centres of its end spheres. Height 2
            // with radius 0.5 leaves 1, and a capsule shorter than its width leaves 0, a sphere.
            const float cyl = height - 2.f * radius;
            if (axis == 0) r.shape = std::make_unique<btCapsuleShapeX>(radius, cyl);
            else if (axis == 2) r.shape = std::make_unique<btCapsuleShapeZ>(radius, cyl);
            else r.shape = std::make_unique<btCapsuleShape>(radius, cyl);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            // The triangle tree is kept when just the scale or trigger flag changed. When it is
            // rebuilt, meshShape goes before mesh because it refers to the triangles in it.
            if (!sameMesh) {
                r.meshShape.reset();
                r.mesh.reset();
                if (s.vertices && s.triangles && !s.triangles->empty()) {
                    r.mesh = std::make_unique<btTriangleMesh>(true, false);
                    const auto& v = *s.vertices;
                    const auto& t = *s.triangles;
                    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
                        r.mesh->addTriangle(toBt(v[std::size_t(t[i])]), toBt(v[std::size_t(t[i + 1])]),
                                            toBt(v[std::size_t(t[i + 2])]), false);
                    r.meshShape = std::make_unique<btBvhTriangleMeshShape>(r.mesh.get(), true);
                }
            }
            // The scaled wrapper refers to meshShape, which must outlive it. It takes the signed
            // scale, so a mirrored object mirrors its mesh. An empty mesh leaves r.shape null, and
            // the collider then gets no Bullet object.
            if (r.meshShape) r.shape = std::make_unique<btScaledBvhTriangleMeshShape>(r.meshShape.get(), toBt(scale));
            // Mesh vertices are used as they stand and the shape's centre is ignored, as in
            // Collider::bounds().
            r.offset = Vector3(0);
            break;
        }
    }
}

// Bodies that are not in the world are passed over, so a switched-off Rigidbody carries no
// colliders. With several registered on one object the first one found wins.
Rigidbody* registeredBodyOn(const GameObject& go) {
    for (auto* rb : go.GetComponents<Rigidbody>())
        if (rb->inWorld()) return rb;
    return nullptr;
}

BodyRec* bodyRecOn(const GameObject& go) {
    Rigidbody* rb = registeredBodyOn(go);
    return rb ? Internals::rec(*rb) : nullptr;
}

// The body a standalone collider rides on: its own object's, or the nearest above.
int ownerIdOf(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (BodyRec* b = bodyRecOn(t->gameObject())) return b->id;
    // 0 stands for no body, which makes placeStandalone() treat the collider as static.
    return 0;
}

}  // namespace

// Standalone colliders --------------------------------------------------------------------------

namespace {

// Takes the object out of the Bullet world before freeing it, as the world holds a bare pointer.
// w.shapes is bumped wherever an object or body is added or removed.
void removeStandalone(World& w, ColliderRec& r) {
    if (!r.object) return;
    ++w.shapes;
    w.dynamics->removeCollisionObject(r.object.get());
    r.object.reset();
}

bool overlaps(const btVector3& a0, const btVector3& a1, const btVector3& b0, const btVector3& b1) {
    return a0.x() <= b1.x() && b0.x() <= a1.x() && a0.y() <= b1.y() && b0.y() <= a1.y() && a0.z() <= b1.z() &&
           b0.z() <= a1.z();
}

// Wakes sleeping dynamic bodies near a static collider's old or new place. The old box matters for
// a body that was resting on it and would otherwise stay asleep in mid-air; the new box matters
// for one it has moved into.
void wakeAround(World& w, const btVector3& oldMin, const btVector3& oldMax, const btVector3& newMin,
                const btVector3& newMax) {
    // The pad catches bodies resting with a small gap: one whose box starts at y 1.03 reaches down
    // to 0.98 and so meets a floor that ends at 1.
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    for (auto& b : w.bodies) {
        if (!b->body || b->kinematic || b->body->isActive()) continue;
        const btBroadphaseProxy* p = b->body->getBroadphaseHandle();
        if (!p) continue;
        if (overlaps(p->m_aabbMin - pad, p->m_aabbMax + pad, oldMin, oldMax) ||
            overlaps(p->m_aabbMin - pad, p->m_aabbMax + pad, newMin, newMax))
            b->body->activate(true);
    }
}

// stepFollows: a step comes next and boxes the object if it is awake.
void placeStandalone(World& w, ColliderRec& r, bool stepFollows = false) {
    if (!r.shape) return;
    // The owner is looked up on each call, so a body that came or went above the collider is
    // noticed. A collider with an owner is kinematic, which also lets it pair with static ones.
    const int owner = ownerIdOf(*r.collider);
    const int group = owner ? kKinematic : kStatic;
    // Bullet takes the group and mask when an object is added, and the owner id is stored on it at
    // creation, so a change in these or a new shape means removing it and adding a new one.
    if (r.object && (r.group != group || r.ownerId != owner || r.object->getCollisionShape() != r.shape.get()))
        removeStandalone(w, r);
    r.group = group;
    r.ownerId = owner;
    // The offset is multiplied on the right, so it is turned along with the object before the
    // position is added.
    const btTransform pose = poseOf(r.collider->transform()) * btTransform(btQuaternion::getIdentity(), toBt(r.offset));
    if (!r.object) {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(r.shape.get());
        obj->setUserIndex(kUserCollider);
        obj->setUserPointer(&r);
        obj->setUserIndex2(owner);
        obj->setFriction(kFriction);
        int flags = group == kStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
        // With this flag Bullet still produces contact points, which collectContacts() needs, but
        // its solver pushes nothing apart.
        if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        obj->setCollisionFlags(flags);
        obj->setWorldTransform(pose);
        obj->setInterpolationWorldTransform(pose);
        // Static objects sleep: they are only looked at when something awake comes near.
        obj->forceActivationState(group == kStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        ++w.shapes;
        w.dynamics->addCollisionObject(obj.get(), group, maskFor(group));
        r.object = std::move(obj);
    } else {
        const btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
        // The old box is copied before the update overwrites it, because wakeAround() needs both.
        // An active object can leave its box to the coming step; a sleeping static one is updated
        // here in either case.
        const btVector3 oldMin = proxy->m_aabbMin, oldMax = proxy->m_aabbMax;
        r.object->setWorldTransform(pose);
        if (!(stepFollows && r.object->isActive())) w.dynamics->updateSingleAabb(r.object.get());
        // Bullet wakes what a kinematic object touches, but not what a moved static one left or meets.
        if (group == kStatic) wakeAround(w, oldMin, oldMax, proxy->m_aabbMin, proxy->m_aabbMax);
    }
}

}  // namespace

// Bodies ---------------------------------------------------------------------------------------

namespace {

// The rigid body goes before the compound it refers to. The child shapes belong to their collider
// records and stay.
void removeBody(World& w, BodyRec& b) {
    if (!b.body) return;
    ++w.shapes;
    w.dynamics->removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
}

// Makes the Bullet body anew from the Rigidbody's settings and the colliders in b.children, whose
// shapes must be valid. It also takes the current Transform and clears dirty, so callers need no
// separate pose update.
void rebuildBody(World& w, BodyRec& b) {
    Rigidbody& rb = *b.rb;
    const bool wasDynamic = b.body && !b.kinematic;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    // The velocities are read before removeBody() frees the old body.
    if (b.body) lin = b.body->getLinearVelocity(), ang = b.body->getAngularVelocity();
    removeBody(w, b);

    b.kinematic = rb.isKinematic;
    b.mass = std::max(1e-4f, rb.mass);
    b.gravity = rb.useGravity;
    b.freezeRotation = rb.freezeRotation;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;

    // Centre of mass: the children's centres weighted by their box volume.
    Vector3 com(0);
    float total = 0;
    for (auto* c : b.children) {
        btVector3 mn, mx;
        c->shape->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 e = mx - mn;
        // Volumes 1 and 3 at x offsets 0 and 4 put the centre of mass at (0*1 + 4*3) / 4 = 3. The
        // floor keeps the weight above zero.
        const float vol = std::max(1e-9f, e.x() * e.y() * e.z());
        com += c->offset * vol;
        total += vol;
    }
    b.com = total > 0 ? com / total : Vector3(0);

    b.compound = std::make_unique<btCompoundShape>(false, int(b.children.size()));
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderRec* c = b.children[i];
        c->child = int(i);
        c->group = b.kinematic ? kKinematic : kDynamic;
        // Bullet's body origin is the centre of mass, so children are placed relative to it. Poses
        // going to Bullet add b.com, and writeBack() takes it off again; the three must agree.
        b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(c->offset - b.com)), c->shape.get());
    }
    const float mass = b.kinematic ? 0.f : b.mass;
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        // A body without colliders has no extent to work inertia out from, so it gets 0.1 per unit
        // of mass: mass 2 gives 0.2 on each axis.
        if (b.children.empty()) inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
        else b.compound->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
    info.m_friction = kFriction;
    info.m_restitution = 0;
    // Bullet's damping is the share of speed lost in a second, from 0 to 1, while drag has no
    // upper end. Drag 1 becomes 0.5 and drag 3 becomes 0.75.
    info.m_linearDamping = std::clamp(b.drag / (1.f + b.drag), 0.f, 1.f);
    info.m_angularDamping = std::clamp(b.angularDrag / (1.f + b.angularDrag), 0.f, 1.f);
    info.m_startWorldTransform = poseOf(rb.transform()) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
    b.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.body;
    body.setUserIndex(kUserBody);
    body.setUserPointer(&b);
    body.setUserIndex2(b.id);
    if (b.kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        // Picked up: whatever it had is gone, so a throw starts from rest.
        Internals::velocity(rb) = Internals::angularVelocity(rb) = Vector3(0);
    } else {
        // A zero angular factor stops contacts and torques from turning the body.
        if (b.freezeRotation) body.setAngularFactor(0);
        if (!b.children.empty()) {
            btVector3 mn, mx;
            b.compound->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 e = (mx - mn) * 0.5f;
            const float smallest = std::max(1e-3f, std::min({e.x(), e.y(), e.z()}));
            // Past this much movement in one step Bullet sweeps a sphere along the path, so a fast
            // body does not pass through a thin wall. A box of 0.2 by 1 by 1 gets about 0.1 as
            // threshold and 0.08 as radius, a little more with the shape's margin.
            body.setCcdMotionThreshold(smallest);
            body.setCcdSweptSphereRadius(smallest * 0.8f);
        }
    }
    // The flag must be set before addRigidBody(), which otherwise gives the body the world's
    // gravity.
    if (!b.gravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const int group = b.kinematic ? kKinematic : kDynamic;
    ++w.shapes;
    w.dynamics->addRigidBody(&body, group, maskFor(group));
    if (!b.gravity) body.setGravity(btVector3(0, 0, 0));
    if (!b.kinematic) {
        // A body that was already dynamic keeps its motion across the rebuild. A new one, or one
        // released from kinematic, starts from the velocity stored in the Rigidbody, which is
        // where setBodyVelocity() leaves a throw set while it was kinematic.
        if (wasDynamic) {
            body.setLinearVelocity(lin);
            body.setAngularVelocity(ang);
        } else {
            body.setLinearVelocity(toBt(Internals::velocity(rb)));
            body.setAngularVelocity(toBt(Internals::angularVelocity(rb)));
        }
        body.activate(true);
    }
    // With the version noted, sync() does not take the pose just used for a new move.
    b.version = rb.transform().version();
    b.dirty = false;
}

// The mass is compared after the same floor that rebuildBody() applies. Compared raw, a mass of 0
// would differ from the stored 0.0001 every time and rebuild the body on each sync.
bool bodyParamsChanged(const BodyRec& b) {
    const Rigidbody& rb = *b.rb;
    return rb.isKinematic != b.kinematic || std::max(1e-4f, rb.mass) != b.mass || rb.useGravity != b.gravity ||
           rb.freezeRotation != b.freezeRotation || rb.drag != b.drag || rb.angularDrag != b.angularDrag;
}

// Bullet's no-response flag holds for a whole object, so a trigger inside a compound could not be
// told apart from its solid siblings. Its triangle mesh shapes are meant for objects that are not
// dynamic.
bool canJoinBody(const ColliderRec& r) {
    return !r.trigger && r.shape && r.params.kind != ColliderShape::Kind::Mesh;
}

// Places a collider: in the body on its object, or on its own.
void placeCollider(World& w, ColliderRec& r) {
    // Only a body on the collider's own object takes it in. Under a body further up, the collider
    // stays a separate object that placeStandalone() moves.
    BodyRec* found = canJoinBody(r) ? bodyRecOn(r.collider->gameObject()) : nullptr;
    if (found) {
        removeStandalone(w, r);
        BodyRec& b = *found;
        if (r.body != &b) {
            r.body = &b;
            // Keep the compound in the order of the object's components.
            b.children.push_back(&r);
            std::sort(b.children.begin(), b.children.end(),
                      [](const ColliderRec* x, const ColliderRec* y) { return x->collider->order() < y->collider->order(); });
        }
        // Set even when the collider was in the list already, since its shape may be new. The
        // compound changes when the caller or the body loop in sync() rebuilds it.
        b.dirty = true;
        r.ownerId = b.id;
    } else {
        r.body = nullptr;
        r.child = -1;
        placeStandalone(w, r);
    }
}

// Edits just the list. The compound still points at the collider's shape until rebuildBody() runs,
// so that has to happen before the shape is freed.
void leaveBody(ColliderRec& r) {
    if (!r.body) return;
    auto& ch = r.body->children;
    ch.erase(std::remove(ch.begin(), ch.end(), &r), ch.end());
    r.body->dirty = true;
    r.body = nullptr;
    r.child = -1;
}

// Standalone colliders under an object ride on the nearest body above them; refresh them when
// a body comes or goes.
void refreshSubtree(World& w, const GameObject& root) {
    // Goes through the registered colliders and climbs from each to look for root, so root's own
    // colliders are covered too. Those inside a body are skipped, as they move with it.
    for (auto& up : w.colliders) {
        ColliderRec& r = *up;
        if (r.body) continue;
        for (const Transform* t = &r.collider->transform(); t; t = t->parent())
            if (&t->gameObject() == &root) {
                placeStandalone(w, r);
                break;
            }
    }
}

}  // namespace

// Registration ---------------------------------------------------------------------------------

void Physics::attach(Collider& c) {
    // A second attach does nothing, and colliders on prototypes stay out of the world.
    if (c.rec_ || c.gameObject().isPrototype()) return;
    World& w = *world_;
    auto rec = std::make_unique<ColliderRec>();
    ColliderRec& r = *rec;
    r.collider = &c;
    r.tf = &c.transform();
    c.rec_ = &r;
    c.physics_ = this;
    w.colliders.push_back(std::move(rec));
    // The shape has to exist before placeCollider(), which keeps a collider without one out of a
    // body.
    buildShape(r);
    w.watch.push_back({r.tf, &c, &r, r.tf->version(), r.trigger, true, r.params});
    // A fresh watch makes the next sync look at the shape even if no pose changed, so fields set
    // just after the collider was enabled are picked up. w.fresh must equal the number of watches
    // marked fresh.
    ++w.fresh;
    placeCollider(w, r);
    if (r.body) rebuildBody(w, *r.body);
}

void Physics::detach(Collider& c) {
    if (!c.rec_) return;
    World& w = *world_;
    ColliderRec* r = c.rec_;
    const std::uint64_t id = c.order();
    // Forgetting the pairs lets the collider report an enter again if it comes back while still
    // touching. Erasing keeps the list sorted, which the binary searches in collectContacts()
    // depend on.
    std::erase_if(w.touching, [id](const PairKey& k) { return k.a == id || k.b == id; });
    BodyRec* body = r->body;
    // The order matters: the collider leaves its body or own object, the body is rebuilt without
    // the shape, and last the record that owns the shape is erased.
    leaveBody(*r);
    removeStandalone(w, *r);
    if (body) rebuildBody(w, *body);
    c.rec_ = nullptr;
    c.physics_ = nullptr;
    for (std::size_t i = 0; i < w.colliders.size(); ++i)
        if (w.colliders[i].get() == r) {
            // Entry i of colliders and of watch belong to the same collider, so both are erased at
            // one index, and the fresh count follows.
            if (w.watch[i].fresh) --w.fresh;
            w.colliders.erase(w.colliders.begin() + std::ptrdiff_t(i));
            w.watch.erase(w.watch.begin() + std::ptrdiff_t(i));
            break;
        }
}

void Physics::attach(Rigidbody& rb) {
    if (rb.rec_ || rb.gameObject().isPrototype()) return;
    World& w = *world_;
    auto rec = std::make_unique<BodyRec>();
    BodyRec& b = *rec;
    b.rb = &rb;
    b.id = w.nextBodyId++;
    // The record is linked before the colliders are placed, since placeCollider() finds the body
    // through its object.
    rb.rec_ = &b;
    rb.physics_ = this;
    w.bodies.push_back(std::move(rec));
    // Colliders that were enabled first move from their own objects into the body here. Those
    // enabled later join through their own attach().
    for (auto* c : rb.gameObject().GetComponents<Collider>())
        if (c->rec_ && canJoinBody(*c->rec_)) placeCollider(w, *c->rec_);
    rebuildBody(w, b);
    // Triggers, meshes and colliders on child objects stay separate, but now ride on this body and
    // need its id and the kinematic group.
    refreshSubtree(w, rb.gameObject());
}

void Physics::detach(Rigidbody& rb) {
    if (!rb.rec_) return;
    World& w = *world_;
    BodyRec* b = rb.rec_;
    // The motion is saved in the Rigidbody, where rebuildBody() picks it up if the body is
    // attached again as dynamic.
    if (b->body && !b->kinematic) {
        rb.velocity_ = toEng(b->body->getLinearVelocity());
        rb.angularVelocity_ = toEng(b->body->getAngularVelocity());
    }
    removeBody(w, *b);
    auto children = std::move(b->children);
    b->children.clear();
    // The link is cut before the children are placed again, so their owner lookup passes over this
    // body and finds the next one above, or none.
    rb.rec_ = nullptr;
    rb.physics_ = nullptr;
    for (auto* c : children) {
        c->body = nullptr;
        c->child = -1;
        placeStandalone(w, *c);
    }
    std::erase_if(w.bodies, [b](const std::unique_ptr<BodyRec>& p) { return p.get() == b; });
    refreshSubtree(w, rb.gameObject());
}

// Sync -----------------------------------------------------------------------------------------

void Physics::sync(bool shapes, bool stepFollows) {
    // Without shapes, a changed field such as a radius is seen just for fresh watches; for the
    // others it waits for the call from simulate(), which asks for shapes. Pose and scale changes
    // are seen in both cases.
    World& w = *world_;
    // Queries run this first, so the common case (nothing changed) must stay a few loads: when
    // no pose has changed since the last look and no shape needs looking at, no watch can differ.
    const std::uint64_t poses = engine_->poseChanges();
    const bool unmoved = !shapes && w.fresh == 0 && poses == w.posesSeen;
    w.posesSeen = poses;
    if (shapes) w.fresh = 0;
    for (Watch& wt : unmoved ? std::span<Watch>() : std::span<Watch>(w.watch)) {
        const Collider& c = *wt.collider;
        const bool lookAtShape = shapes || wt.fresh;
        if (shapes) wt.fresh = false;
        if (wt.tf->version() == wt.version && (!lookAtShape || (c.isTrigger == wt.trigger && c.shape() == wt.params)))
            continue;
        ColliderRec& r = *wt.rec;
        const Transform& t = *wt.tf;
        const bool reshaped =
            (lookAtShape && (!(c.shape() == r.params) || c.isTrigger != r.trigger)) || t.lossyScale() != r.scale;
        // A new scale counts as a new shape because it is built into the Bullet shape. After a
        // plain move a separate object is placed again, while a collider inside a body needs
        // nothing here: the loop below moves its body.
        if (reshaped) {
            // A new shape may need another collision algorithm: take it out and put it back. Its
            // body lets go of the old shape before that shape goes.
            BodyRec* body = r.body;
            leaveBody(r);
            removeStandalone(w, r);
            if (body) rebuildBody(w, *body);
            buildShape(r);
            placeCollider(w, r);
        } else if (!r.body) {
            placeStandalone(w, r, stepFollows);
        }
        wt.version = t.version();
        wt.trigger = r.trigger;
        wt.params = r.params;
    }
    // Bodies come after colliders, because the loop above may have marked some dirty. This loop
    // runs even when no pose has changed, so a changed mass or drag is still noticed.
    for (auto& up : w.bodies) {
        BodyRec& b = *up;
        const Transform& t = b.rb->transform();
        if (b.dirty || bodyParamsChanged(b)) {
            rebuildBody(w, b);
            continue;
        }
        if (t.version() == b.version) continue;
        b.version = t.version();
        const btTransform pose = poseOf(t) * btTransform(btQuaternion::getIdentity(), toBt(b.com));
        b.body->setWorldTransform(pose);
        // A dynamic body moved by hand jumps, so both poses are set. A kinematic one keeps its
        // earlier interpolation pose, as Bullet works out its velocity from the difference between
        // the two.
        if (!b.kinematic) {
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
        if (!(stepFollows && b.body->isActive())) w.dynamics->updateSingleAabb(b.body.get());
    }
}

// Stepping -------------------------------------------------------------------------------------

namespace {

// A body the simulation moves: not kinematic, and with a Bullet body to move.
bool simulated(const BodyRec& b) { return b.body && !b.kinematic; }

// Hands over what was gathered since the last step. Acceleration is multiplied by the mass and an
// impulse divided by it: an impulse of 10 on mass 2 adds 5 to the velocity. The sums are cleared
// for kinematic bodies too, so nothing piles up until they are released.
void applyPending(BodyRec& b) {
    Rigidbody& rb = *b.rb;
    Vector3& force = Internals::pendingForce(rb);
    Vector3& accel = Internals::pendingAccel(rb);
    Vector3& impulse = Internals::pendingImpulse(rb);
    Vector3& dv = Internals::pendingVelocity(rb);
    if (simulated(b)) {
        btRigidBody& body = *b.body;
        bool any = false;
        if (force != Vector3(0) || accel != Vector3(0)) {
            body.applyCentralForce(toBt(force + accel * b.mass));
            any = true;
        }
        if (impulse != Vector3(0) || dv != Vector3(0)) {
            body.setLinearVelocity(body.getLinearVelocity() + toBt(impulse / b.mass + dv));
            any = true;
        }
        if (any) body.activate(true);
    }
    force = accel = impulse = dv = Vector3(0);
}

void writeBack(BodyRec& b) {
    // A sleeping body has not moved, so its Transform is left alone and its version stays put.
    if (!simulated(b) || !b.body->isActive()) return;
    const btTransform& wt = b.body->getWorldTransform();
    const Quaternion rot = toEng(wt.getRotation());
    // Takes the turned centre of mass off Bullet's origin. With com (0,1,0), a quarter turn about
    // z and origin (5,0,0), the turned com is (-1,0,0) and the object stands at (6,0,0).
    const Vector3 pos = toEng(wt.getOrigin()) - rot * b.com;
    Transform& t = b.rb->transform();
    t.setPosition(pos);
    t.setRotation(rot);
    // Noted after both writes, so the next sync() does not mistake the simulation's own move for
    // one made by hand and wake the body.
    b.version = t.version();
}

void collectContacts(World& w);

}  // namespace

// Saves up frame time and spends it in whole fixed steps: with a step of 1/60, a frame of 0.04 s
// runs two steps and keeps about 0.0067 s for the next frame. A zero, negative or non-finite dt
// still syncs but adds no time.
void Physics::simulate(float dt) {
    World& w = *world_;
    const bool timed = dt > 0 && std::isfinite(dt);
    if (timed) w.accumulator += double(dt);
    const double step = fixedTimeStep > 0 ? fixedTimeStep : 1.0 / 60.0;
    // The small tolerance stops rounding from delaying a step that is due. It can leave the
    // accumulator a hair below zero, which is set back to 0 after the loop.
    const auto stepDue = [&] { return w.accumulator + 1e-9 >= step; };
    // The second argument repeats the loop's own condition. If it were true with no step to
    // follow, the boxes of moved active objects would stay out of date for queries.
    sync(true, timed && maxSubSteps > 0 && stepDue());
    if (!timed) return;
    int steps = 0;
    // Without a body the simulation moves, a step can only find contacts: Bullet's integration,
    // islands and solver would change nothing, so only the collision pass runs. Kinematic bodies
    // still remember this step's pose, as a full step has them do, so the velocity Bullet gives
    // them once a dynamic body comes is the same.
    const bool anyDynamic =
        std::any_of(w.bodies.begin(), w.bodies.end(), [](const auto& b) { return simulated(*b); });
    while (stepDue() && steps < maxSubSteps) {
        // Pending forces go in with the first step of the frame. When no step is due they are kept
        // for a later frame.
        if (steps == 0)
            for (auto& b : w.bodies) applyPending(*b);
        // The solver changes velocities as it resolves an impact, so the speed before each step is
        // kept for the contact reports.
        for (auto& b : w.bodies)
            b->preStepVelocity = simulated(*b) ? toEng(b->body->getLinearVelocity()) : Vector3(0);
        if (anyDynamic) {
            // With 0 substeps Bullet advances by exactly the time given; the accumulator here does
            // the dividing.
            w.dynamics->stepSimulation(btScalar(step), 0, btScalar(step));
        } else {
            for (auto& b : w.bodies)
                if (b->body) b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
            w.dynamics->performDiscreteCollisionDetection();
        }
        // Contacts are read after every step, so a touch that ends before the frame's last step is
        // still reported. They are just queued here, so no hook can change the bodies during the
        // loop.
        collectContacts(w);
        w.accumulator -= step;
        ++steps;
    }
    // A long stall is not made up for: the world runs at most maxSubSteps behind.
    if (steps == maxSubSteps && w.accumulator > step) w.accumulator = step;
    if (w.accumulator < 0) w.accumulator = 0;
    if (steps == 0) return;
    for (auto& b : w.bodies) writeBack(*b);
}

void Physics::beforeUpdate(FrameInput& /*input*/) {
    simulate(engine_->clock().deltaTime);
    deliverContacts();
}

// Contacts -------------------------------------------------------------------------------------

namespace {

// r.body is set for colliders inside a compound. A trigger or child collider riding on a dynamic
// body is not dynamic by this test, and its contact velocity is zero.
bool isDynamic(const ColliderRec& r) { return r.body && !r.body->kinematic; }

Vector3 velocityOf(const ColliderRec& r) { return isDynamic(r) ? r.body->preStepVelocity : Vector3(0); }

// Turns Bullet's contact points into a sorted list with one key per touching pair, and queues an
// event for each pair that was not in the previous list.
void collectContacts(World& w) {
    struct Found {
        PairKey key;
        ColliderRec* a;
        ColliderRec* b;
        const btManifoldPoint* point;
        bool swapped;  // a is the manifold's second body
    };
    std::vector<Found> now;
    const int n = w.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = w.dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderRec* a = w.recOf(m->getBody0(), p.m_index0);
            ColliderRec* b = w.recOf(m->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            const bool trigger = a->trigger || b->trigger;
            if (!trigger && !isDynamic(*a) && !isDynamic(*b)) continue;  // collisions need a dynamic body
            // Sorting the two by component order gives a pair the same key whichever way round
            // Bullet holds it.
            const bool swapped = a->collider->order() > b->collider->order();
            if (swapped) std::swap(a, b);
            const PairKey key{a->collider->order(), b->collider->order()};
            const bool was = std::binary_search(w.touching.begin(), w.touching.end(), key);
            // With points 0.008 apart, a new pair does not count yet, while one already touching
            // goes on. This keeps a jittering contact from entering again and again.
            if (!was && p.getDistance() > kTouchDistance) continue;
            now.push_back({key, a, b, &p, swapped});
        }
    }
    // Brings a pair's points together for the duplicate check below. Being stable, it leaves
    // Bullet's first point in front, and that point supplies the event's position and normal.
    std::stable_sort(now.begin(), now.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    std::vector<PairKey> keys;
    keys.reserve(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Found& f = now[i];
        if (!keys.empty() && keys.back() == f.key) continue;
        keys.push_back(f.key);
        if (std::binary_search(w.touching.begin(), w.touching.end(), f.key)) continue;
        PendingContact e;
        // References are stored because either collider may be destroyed before the event is
        // delivered.
        e.a = Ref<Collider>(f.a->collider);
        e.b = Ref<Collider>(f.b->collider);
        e.trigger = f.a->trigger || f.b->trigger;
        // Bullet's normal points from its second body towards its first.
        e.point = toEng((f.point->getPositionWorldOnA() + f.point->getPositionWorldOnB()) * 0.5f);
        // The flip makes the normal point from b towards a, whichever of them Bullet had second.
        e.normalOnB = toEng(f.point->m_normalWorldOnB) * (f.swapped ? -1.f : 1.f);
        e.velocityA = velocityOf(*f.a);
        e.velocityB = velocityOf(*f.b);
        w.pending.push_back(std::move(e));
    }
    // Replacing the whole list drops pairs that have parted, so they raise an enter when they meet
    // again.
    w.touching = std::move(keys);
}

}  // namespace

void Physics::deliverContacts() {
    World& w = *world_;
    if (w.pending.empty()) return;
    // The loop works on its own list, leaving w.pending free for new events.
    auto list = std::move(w.pending);
    w.pending.clear();
    Engine& e = *engine_;
    // Each delivery re-checks both sides: an earlier hook may have destroyed or switched off either.
    auto send = [&e](Collider& receiver, Collider& other, auto&& hook) {
        if (!receiver.alive() || !receiver.isActiveAndEnabled() || !other.alive()) return;
        std::vector<Ref<Component>> comps;
        // The components are copied as references first, since a hook may add or remove some while
        // the loop runs.
        for (auto& c : receiver.gameObject().components()) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            if (!receiver.alive() || !receiver.isActiveAndEnabled() || !other.alive()) return;
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            e.safeCall(c, [&] { hook(*c); });
        }
    };
    for (auto& ev : list) {
        Collider* a = ev.a.get();
        Collider* b = ev.b.get();
        if (!a || !b) continue;
        if (ev.trigger) {
            send(*a, *b, [b](Component& c) { c.OnTriggerEnter(*b); });
            // The raw pointers hold just as long as the references do, and the hooks on a may have
            // destroyed either side.
            if (!ev.a.get() || !ev.b.get()) continue;
            send(*b, *a, [a](Component& c) { c.OnTriggerEnter(*a); });
            continue;
        }
        auto make = [](Collider& other, const Vector3& point, const Vector3& normal, const Vector3& vSelf,
                       const Vector3& vOther) {
            Collision col;
            col.collider = &other;
            col.gameObject = &other.gameObject();
            col.rigidbody = other.attachedRigidbody();
            col.point = point;
            col.normal = normal;
            // Velocity of the other as seen from the receiver: falling at (0,-3,0) onto a still
            // floor gives (0,3,0).
            col.relativeVelocity = vOther - vSelf;
            return col;
        };
        const Collision forA = make(*b, ev.point, ev.normalOnB, ev.velocityA, ev.velocityB);
        send(*a, *b, [&forA](Component& c) { c.OnCollisionEnter(forA); });
        if (!ev.a.get() || !ev.b.get()) continue;
        // Built after a's hooks have run, so it sees the bodies as they are now. The normal is
        // negated and the velocities swapped for b's point of view.
        const Collision forB = make(*a, ev.point, -ev.normalOnB, ev.velocityB, ev.velocityA);
        send(*b, *a, [&forB](Component& c) { c.OnCollisionEnter(forB); });
    }
}

// Body state -----------------------------------------------------------------------------------

Vector3 Physics::bodyVelocity(const Rigidbody& rb) const {
    const BodyRec* b = rb.rec_;
    // A kinematic body reports zero, even if a velocity is stored for its release. One without a
    // Bullet body reports the stored value.
    if (!b || !b->body || b->kinematic) return b && b->kinematic ? Vector3(0) : rb.velocity_;
    return toEng(b->body->getLinearVelocity());
}

void Physics::setBodyVelocity(Rigidbody& rb, const Vector3& v) {
    BodyRec* b = rb.rec_;
    // Stored before the early return, so a velocity set while the body is kinematic or
    // unregistered takes effect when rebuildBody() next makes it dynamic.
    rb.velocity_ = v;
    if (!b || !b->body || b->kinematic) return;
    b->body->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so the new velocity needs it awake.
    b->body->activate(true);
}

Vector3 Physics::bodyAngularVelocity(const Rigidbody& rb) const {
    const BodyRec* b = rb.rec_;
    // Same three cases as bodyVelocity().
    if (!b || !b->body || b->kinematic) return b && b->kinematic ? Vector3(0) : rb.angularVelocity_;
    return toEng(b->body->getAngularVelocity());
}

void Physics::setBodyAngularVelocity(Rigidbody& rb, const Vector3& w) {
    BodyRec* b = rb.rec_;
    rb.angularVelocity_ = w;
    if (!b || !b->body || b->kinematic) return;
    b->body->setAngularVelocity(toBt(w));
    b->body->activate(true);
}

bool Physics::bodySleeping(const Rigidbody& rb) const {
    const BodyRec* b = rb.rec_;
    // Kinematic and unregistered bodies count as not sleeping.
    return b && b->body && !b->kinematic && !b->body->isActive();
}

void Physics::wakeBody(Rigidbody& rb) {
    BodyRec* b = rb.rec_;
    if (b && b->body && !b->kinematic) b->body->activate(true);
}

}  // namespace eng
