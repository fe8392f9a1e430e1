// The Bullet world of one engine and the lookups from Bullet's objects back to the records.

#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace eng::physics_detail {

namespace {

// Static colliders never pair with each other; nothing pairs with the body it rides on. Two
// solid objects neither of which the simulation moves (static or kinematic) raise no event and
// push nothing, so they are not paired either: walking characters cost nothing among
// themselves and the fittings.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int oa = a->getUserIndex2(), ob = b->getUserIndex2();
        if (oa != 0 && oa == ob) return false;
        const auto moved = [](const btBroadphaseProxy* p) { return (p->m_collisionFilterGroup & kDynamic) != 0; };
        const auto trigger = [](const btCollisionObject* o) { return o->hasContactResponse() == false; };
        return moved(p0) || moved(p1) || trigger(a) || trigger(b);
    }
};

}  // namespace

World::World(Engine& e) : engine(&e) {
    filter = std::make_unique<PairFilter>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    dynamics->setGravity(toBt(gravity));
    // Static objects get their boxes updated when they move, not every step.
    dynamics->setForceUpdateAllAabbs(false);
}

World::~World() {
    // Bullet's world walks its objects when it goes; take them out while they still exist.
    for (auto& b : bodies)
        if (b->body) dynamics->removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->object) dynamics->removeCollisionObject(c->object.get());
    dynamics.reset();
}

ColliderRec* World::recOf(const btCollisionObject* obj, int childIndex) const {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == kUserCollider) return static_cast<ColliderRec*>(obj->getUserPointer());
    if (obj->getUserIndex() == kUserBody) {
        auto* b = static_cast<BodyRec*>(obj->getUserPointer());
        if (b->children.empty()) return nullptr;
        if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[std::size_t(childIndex)];
        return b->children.front();
    }
    return nullptr;
}

bool World::wantTriggers(int q) const {
    switch (QueryTriggerInteraction(q)) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        default: return hitTriggers;
    }
}

bool World::accepts(const ColliderRec& r, int layerMask, bool wantTrig) const {
    if (r.trigger && !wantTrig) return false;
    return LayerMask::Contains(layerMask, r.collider->gameObject().layer);
}

btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

}  // namespace eng::physics_detail
