// Queries on the physics world: rays, box overlaps, and the capsule sweeps of the first-person
// controller. Each query first pushes moved Transforms into the world, so it sees this frame's
// poses even between physics steps.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

using namespace physics_detail;

// The collider pointer is fetched from its Ref once and tested before use, so these accessors
// answer null for a hit that has no collider instead of dereferencing one.
GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}
Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

// Static helpers -------------------------------------------------------------------------------

namespace {
// Looked up on each call, not cached, so the static helpers follow whichever engine is current.
// They need a current engine with a Physics system.
Physics& physics() { return Engine::current().system<Physics>(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return physics().castRay(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return physics().castRay(origin, direction, hit, maxDistance, layerMask, q);
}
// castRay needs somewhere to write its result, so a local record is filled and dropped. The cost
// is that of a full closest-hit query.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    RaycastHit hit;
    return physics().castRay(origin, direction, hit, maxDistance, layerMask, q);
}
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                          const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
    return physics().overlap(center, halfExtents, orientation, layerMask, q);
}
Vector3 Physics::gravity() { return physics().world_->gravity; }
// The world keeps its own copy for gravity() to read back. Bullet's setGravity also writes the new
// value into bodies it already holds, so the loop that zeroes the opted-out ones has to come after
// it.
void Physics::setGravity(const Vector3& g) {
    World& w = *physics().world_;
    w.gravity = g;
    w.dynamics->setGravity(toBt(g));
    // Bodies that opted out of gravity keep none.
    for (auto& b : w.bodies)
        if (b->body && !b->gravity) b->body->setGravity(btVector3(0, 0, 0));
}
bool Physics::queriesHitTriggers() { return physics().world_->hitTriggers; }
void Physics::setQueriesHitTriggers(bool hit) { physics().world_->hitTriggers = hit; }
// True also pushes changed shapes, which the queries skip by calling sync(false).
void Physics::SyncTransforms() { physics().sync(true); }

// Rays -----------------------------------------------------------------------------------------

namespace {

// The first child stands for a body's object: children share its layer and are never triggers.
const ColliderRec* representative(const World& w, const btCollisionObject* obj) { return w.recOf(obj, -1); }

// Bullet asks needsCollision for each object whose box the ray meets, then passes that object's
// hits to addSingleResult. The base's m_closestHitFraction is the bound that later hits must beat.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const World& w;
    int mask;
    bool triggers;
    const ColliderRec* best = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(const World& w, int mask, bool triggers) : w(w), mask(mask), triggers(triggers) {}

    // Runs before the costly shape test. The Ignore Raycast layer is checked apart from the mask,
    // so even a mask of all layers cannot hit it. Objects without a record are passed over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* r = representative(w, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return r && r->collider->gameObject().layer != LayerMask::IgnoreRaycast && w.accepts(*r, mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports which child of a compound shape was hit through m_triangleIndex. Without
        // shape info, -1 asks recOf for the object's representative record.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRec* rec = w.recOf(r.m_collisionObject, child);
        // Returning the current fraction leaves the search range as it was. At equal fractions the
        // first hit reported stays the winner.
        if (!rec || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = rec;
        // A local normal is only rotated by the object's basis, since a direction must not pick up
        // its position.
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// How far a ray can go and still meet something: to where it leaves the world's box.
float reachFrom(btDbvtBroadphase& bp, const Vector3& origin, const Vector3& dir) {
    btVector3 mn, mx;
    bp.getBroadphaseAabb(mn, mx);
    // Written as a negated comparison so that NaN bounds fail it as well as inverted ones.
    if (!(mn.x() <= mx.x())) return 0;
    // Clips the ray against the box one axis at a time: enter is the latest entry, leave the
    // earliest exit. From x = 0 along +x, a world spanning x 5 to 10 gives enter 4.99 and leave
    // 10.01, so the result is 10.02.
    float enter = 0, leave = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        const float lo = mn[k] - 0.01f, hi = mx[k] + 0.01f;
        // A ray parallel to this pair of faces never crosses them, and dividing by its near-zero
        // component would give useless values. It either lies between them all the way or misses
        // the box.
        if (std::fabs(dir[k]) < 1e-12f) {
            if (origin[k] < lo || origin[k] > hi) return 0;
            continue;
        }
        // With a negative direction the high face is met first, so the two distances are swapped
        // to keep t0 as the entry.
        float t0 = (lo - origin[k]) / dir[k], t1 = (hi - origin[k]) / dir[k];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Since enter starts at 0, a box wholly behind the origin has leave below enter and yields 0,
    // which castRay takes as a miss. The extra 0.01 puts the ray's end just beyond the last face.
    return leave >= enter ? leave + 0.01f : 0;
}

}  // namespace

bool Physics::castRay(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    World& w = *world_;
    const float len = glm::length(direction);
    // The negated comparisons reject NaN along with zero and negative values, while an infinite
    // maxDistance passes. Adding the three origin components checks them together, because one NaN
    // or infinity makes the sum non-finite.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z))
        return false;
    // Must come before the empty check, because the sync can bring new or enabled colliders into
    // the world.
    sync(false);
    if (w.colliders.empty()) return false;
    const Vector3 dir = direction / len;
    // Bullet needs a finite end point, and the default maxDistance is infinite. Cutting the ray at
    // the world's box supplies one without losing a hit.
    const float reach = std::min(maxDistance, reachFrom(w.broadphase, origin, dir));
    if (!(reach > 0)) return false;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    RayCallback cb(w, layerMask, w.wantTriggers(int(q)));
    w.dynamics->rayTest(from, to, cb);
    if (!cb.best) return false;
    // The fraction is of the shortened ray, so it scales by reach and not maxDistance: with reach
    // 10.02, a hit at fraction 0.5 is 5.01 away.
    const float distance = cb.m_closestHitFraction * reach;
    if (distance > maxDistance) return false;
    // The caller's record is written only from here on, so a miss leaves its old contents in
    // place. Callers must check the return value first.
    hit.collider = Ref<Collider>(cb.best->collider);
    hit.distance = distance;
    hit.point = origin + dir * distance;
    const float nl = cb.normal.length();
    hit.normal = nl > 0 ? toEng(cb.normal / nl) : Vector3(0);
    return true;
}

// Box overlap ----------------------------------------------------------------------------------

namespace {

// Bullet reports contact points, not objects, so one collider can land in found several times.
// Physics::overlap removes the repeats afterwards.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const World& w;
    const btCollisionObject* self;
    int mask;
    bool triggers;
    std::vector<Collider*> found;

    OverlapCallback(const World& w, const btCollisionObject* self, int mask, bool triggers)
        : w(w), self(self), mask(mask), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* r = representative(w, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return r && w.accepts(*r, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // The probe may arrive as either object of the pair, so the other side and its child index
        // have to be picked together.
        const bool firstIsSelf = w0->getCollisionObject() == self;
        const btCollisionObject* other = firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject();
        const ColliderRec* rec = w.recOf(other, firstIsSelf ? i1 : i0);
        // Bullet can report points that are close but still apart; only a distance of zero or less
        // counts as touching. The filter runs again because needsCollision saw just the object's
        // first child, not the one touched.
        if (rec && cp.getDistance() <= 0 && w.accepts(*rec, mask, triggers)) found.push_back(rec->collider);
        return 0;
    }
};

}  // namespace

std::vector<Collider*> Physics::overlap(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                        int layerMask, QueryTriggerInteraction q) {
    World& w = *world_;
    sync(false);
    std::vector<Collider*> out;
    if (w.colliders.empty()) return out;
    // Negative extents are mirrored and flat ones thickened, so the box always has volume: (1, 0,
    // -2) becomes (1, 0.0001, 2).
    const Vector3 he = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    btBoxShape box(toBt(he));
    // The collision margin must stay smaller than the box itself. A half extent of 1 gets the full
    // 0.001, while one of 0.0001 brings it down to 0.00005.
    box.setMargin(std::min(0.001f, 0.5f * std::min({he.x, he.y, he.z})));
    // The probe is a stack object that is never added to the world; contactTest only compares it
    // with what is there. It must outlive the call, as must the box it points to.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    // Only a unit quaternion gives a pure rotation, so the caller's is normalised first.
    probe.setWorldTransform(btTransform(toBt(glm::normalize(orientation)), toBt(center)));
    OverlapCallback cb(w, &probe, layerMask, w.wantTriggers(int(q)));
    w.dynamics->contactTest(&probe, cb);
    out = std::move(cb.found);
    // Sorting makes the result independent of the order Bullet visits objects. It also brings
    // repeats of a collider together, which std::unique needs, so no two colliders may share an
    // order().
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->order() < b->order(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Capsule sweeps -------------------------------------------------------------------------------

namespace {

// Walks from the collider's own transform up through its parents, so a collider on root itself
// counts as under it. A null root excludes nothing.
bool under(const Collider& c, const Transform* root) {
    if (!root) return false;
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t == root) return true;
    return false;
}

// Solid colliders on the mask's layers, outside the mover's own hierarchy.
bool blocks(const World& w, const ColliderRec* r, int mask, const Transform* ignoreRoot) {
    // The hierarchy walk comes last because it is the dearest test, and the null check first
    // because the others read the record.
    return r && !r->trigger && w.accepts(*r, mask, false) && !under(*r->collider, ignoreRoot);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const World& w;
    int mask;
    const Transform* ignoreRoot;
    btVector3 dir;
    const ColliderRec* best = nullptr;

    SweepCallback(const World& w, const btVector3& from, const btVector3& to, int mask, const Transform* ignoreRoot)
        : ClosestConvexResultCallback(from, to), w(w), mask(mask), ignoreRoot(ignoreRoot), dir(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(w, representative(w, static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask,
                      ignoreRoot);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A world-space normal is needed to compare with dir, where only the sign matters. A
        // surface exactly parallel to the motion gives 0 and still counts as a hit.
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the mover is leaving do not stop it.
        if (n.dot(dir) > 0) return m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRec* rec = w.recOf(r.m_hitCollisionObject, child);
        if (!rec) return m_closestHitFraction;
        // The winning record must change together with the fraction that the base class stores in
        // the next call, or hit.collider and hit.fraction would describe different surfaces.
        best = rec;
        return ClosestConvexResultCallback::addSingleResult(r, true);
    }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const World& w;
    const btCollisionObject* self;
    int mask;
    const Transform* ignoreRoot;
    btVector3 push{0, 0, 0};

    PenetrationCallback(const World& w, const btCollisionObject* self, int mask, const Transform* ignoreRoot)
        : w(w), self(self), mask(mask), ignoreRoot(ignoreRoot) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(w, representative(w, static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, ignoreRoot);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        const bool firstIsSelf = w0->getCollisionObject() == self;
        const ColliderRec* rec = w.recOf(firstIsSelf ? w1->getCollisionObject() : w0->getCollisionObject(),
                                         firstIsSelf ? i1 : i0);
        // The whole filter runs again on the child actually touched, as needsCollision judged the
        // object by its first child.
        if (!blocks(w, rec, mask, ignoreRoot)) return 0;
        // Bullet gives overlap as a negative distance, so a distance of -0.1 is a depth of 0.1.
        const float depth = -cp.getDistance();
        if (depth <= 0) return 0;
        // The normal points from the second object towards the first.
        const btVector3 n = firstIsSelf ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btVector3 want = n * depth;
        // Keep the largest push along each axis so two walls in a corner both count once.
        for (int k = 0; k < 3; ++k) {
            if (want[k] > 0) push[k] = std::max(push[k], want[k]);
            else push[k] = std::min(push[k], want[k]);
        }
        return 0;
    }
};

// Works on the broadphase boxes alone, with no shape test, so an object is recorded when its
// bounding box meets the query box even if its surface does not.
struct AroundCallback : btBroadphaseAabbCallback {
    const World& w;
    int mask;
    const Transform* ignoreRoot;
    SolidsPrint& print;

    AroundCallback(const World& w, int mask, const Transform* ignoreRoot, SolidsPrint& print)
        : w(w), mask(mask), ignoreRoot(ignoreRoot), print(print) {}

    // Returning true keeps the traversal going; rejected objects must return it too, or the print
    // would stop short.
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!blocks(w, representative(w, obj), mask, ignoreRoot)) return true;
        // The address serves only as an identity to compare and is never turned back into a
        // pointer.
        print.objects.push_back(reinterpret_cast<std::uintptr_t>(obj));
        const btTransform& t = obj->getWorldTransform();
        // Nine basis values row by row, then three of the origin, so each entry in objects owns
        // twelve consecutive entries in poses.
        float pose[12];
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) pose[row * 3 + col] = t.getBasis()[row][col];
        for (int k = 0; k < 3; ++k) pose[9 + k] = t.getOrigin()[k];
        for (float f : pose) {
            // Comparing bits makes equality exact: 0.0 and -0.0 count as different, and a NaN
            // equals itself.
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            print.poses.push_back(bits);
        }
        return true;
    }
};

// Bullet's capsule height covers only the straight part between the caps: radius 0.3 and height
// 1.8 give 1.2. A height below twice the radius gives 0, a sphere that is taller than was asked
// for.
btCapsuleShape capsuleFor(float radius, float height) {
    const float r = std::max(1e-3f, radius);
    return btCapsuleShape(r, std::max(0.f, height - 2.f * r));
}

}  // namespace

bool Physics::sweepCapsule(float radius, float height, const Vector3& from, const Vector3& to, int layerMask,
                           const Transform* ignoreRoot, SweepHit& hit) {
    World& w = *world_;
    sync(false);
    // Reset before any return, so a miss reads as fraction 1, the whole sweep free, with no
    // collider.
    hit = {};
    if (w.colliders.empty() || from == to) return false;
    btCapsuleShape cap = capsuleFor(radius, height);
    // Identity rotation at both ends keeps the capsule upright, as Bullet's capsule runs along Y.
    // The positions are centres, not feet.
    const btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
    SweepCallback cb(w, a.getOrigin(), b.getOrigin(), layerMask, ignoreRoot);
    w.dynamics->convexSweepTest(&cap, a, b, cb, 0.f);
    if (!cb.hasHit() || !cb.best) return false;
    hit.fraction = cb.m_closestHitFraction;
    const float nl = cb.m_hitNormalWorld.length();
    hit.normal = nl > 0 ? toEng(cb.m_hitNormalWorld / nl) : Vector3(0);
    hit.collider = cb.best->collider;
    return true;
}

void Physics::solidsAround(const Vector3& lo, const Vector3& hi, int layerMask, const Transform* ignoreRoot,
                           SolidsPrint& print) {
    World& w = *world_;
    // Syncing first makes the shape count and the poses describe the same state of the world.
    sync(false);
    print.shapes = w.shapes;
    // The caller's print is reused: clearing drops the old entries but keeps the vectors' storage
    // for repeated calls.
    print.objects.clear();
    print.poses.clear();
    if (w.colliders.empty()) return;
    AroundCallback cb(w, layerMask, ignoreRoot, print);
    w.broadphase.aabbTest(toBt(lo), toBt(hi), cb);
}

// The result is an offset to add to center, and is zero when nothing solid overlaps the capsule.
// Nothing is moved here.
Vector3 Physics::capsulePenetration(float radius, float height, const Vector3& center, int layerMask,
                                    const Transform* ignoreRoot) {
    World& w = *world_;
    sync(false);
    if (w.colliders.empty()) return Vector3(0);
    btCapsuleShape cap = capsuleFor(radius, height);
    btCollisionObject probe;
    probe.setCollisionShape(&cap);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    PenetrationCallback cb(w, &probe, layerMask, ignoreRoot);
    w.dynamics->contactTest(&probe, cb);
    return toEng(cb.push);
}

}  // namespace eng
