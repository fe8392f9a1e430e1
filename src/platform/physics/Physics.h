#pragma once
// Physics over Bullet: one world of colliders and rigid bodies, stepped at a fixed rate from the
// frame's duration, so a headless run replays bit for bit. The subsystem runs before Update:
// sync moved objects -> fixed steps -> poses written back -> contact events (taps on the world
// follow, in WorldTaps).
//
// Sections: query results · contact record · the subsystem (static helpers as game code calls
// them; members used by the engine layer) · internals.
//
// Contact events: "enter" once per pair of colliders until they separate, collected during the
// step and delivered after it to every enabled component of both objects. Trigger events need
// one side to have a Rigidbody (kinematic is enough); collision events need a dynamic one.
// A hook may destroy or deactivate anything: later deliveries to it are skipped.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace eng {

class Collider;
class Rigidbody;

/// Whether a query reports triggers: as the global setting, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// The closest hit of a ray.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

/// What OnCollisionEnter is told: the other side of the contact, seen from the receiver.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its body, if any
    Vector3 point{0, 0, 0};            // a contact point, world space
    Vector3 normal{0, 0, 0};           // from the other object towards the receiver
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus the receiver's, before the step

    Transform* transform() const;
};

/// What a mover's capsule queries in a box could meet: the solid colliders that pass their
/// filters there, in the order the world keeps them, with their poses, and the count of the
/// world's changes of shape. Two equal prints: those queries in that box answer alike.
struct SolidsPrint {
    std::uint64_t shapes = 0;
    std::vector<std::uintptr_t> objects;
    std::vector<std::uint32_t> poses;  // the bits of each pose's floats
    bool operator==(const SolidsPrint&) const = default;
};

/// A hit of the first-person controller's capsule sweep.
struct SweepHit {
    float fraction = 1;  // of the sweep, 0..1
    Vector3 normal{0, 0, 0};
    Collider* collider = nullptr;
};

namespace physics_detail {
struct World;
}

class Physics : public Subsystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics(Engine& engine);
    ~Physics() override;
    /// Steps the world by the frame's game time, then delivers the contact events.
    void beforeUpdate(FrameInput& input) override;

    // --- Static helpers over the current engine, as game code calls them ---------------------
    /// Closest hit along a ray within maxDistance on the mask's layers ("Ignore Raycast" never).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether anything is hit, without the hit record.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching a box turned by orientation, triggers included, in creation order.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                             int layerMask = LayerMask::AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The world's gravity; setting it leaves bodies that opted out of gravity without any.
    static Vector3 gravity();
    static void setGravity(const Vector3& g);
    /// Whether queries report triggers when they do not say (true, as engines usually have it).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    /// Pushes every moved Transform and changed collider into the world now. Queries push moved,
    /// new, enabled and disabled colliders themselves; a later change of a collider's size, centre
    /// or trigger flag reaches them at the next physics step or through this.
    static void SyncTransforms();

    // --- Members --------------------------------------------------------------------------------
    /// Seconds of one internal step, and the most steps one frame may take.
    double fixedTimeStep = 1.0 / 60.0;
    int maxSubSteps = 20;

    /// Advances the simulation by dt seconds of game time (whole fixed steps; the rest carries over).
    void simulate(float dt);
    /// Delivers the contact events collected since the last delivery.
    void deliverContacts();
    /// Sweeps an upright capsule (feet-to-top height) from one centre to another, skipping
    /// triggers, layers outside the mask and colliders under ignoreRoot; the closest hit wins.
    bool sweepCapsule(float radius, float height, const Vector3& from, const Vector3& to, int layerMask,
                      const Transform* ignoreRoot, SweepHit& hit);
    /// How to move an upright capsule at center out of the solid colliders it overlaps.
    Vector3 capsulePenetration(float radius, float height, const Vector3& center, int layerMask,
                               const Transform* ignoreRoot);
    /// The print of what capsule queries within the box lo..hi with these filters could meet.
    void solidsAround(const Vector3& lo, const Vector3& hi, int layerMask, const Transform* ignoreRoot, SolidsPrint& print);
    /// Colliders and bodies in the world now (for tests).
    int colliderCount() const;
    int bodyCount() const;
    Engine& engine() const { return *engine_; }

    // Used by the components.
    void attach(Collider& c);
    void detach(Collider& c);
    void attach(Rigidbody& rb);
    void detach(Rigidbody& rb);
    Vector3 bodyVelocity(const Rigidbody& rb) const;
    void setBodyVelocity(Rigidbody& rb, const Vector3& v);
    Vector3 bodyAngularVelocity(const Rigidbody& rb) const;
    void setBodyAngularVelocity(Rigidbody& rb, const Vector3& w);
    bool bodySleeping(const Rigidbody& rb) const;
    void wakeBody(Rigidbody& rb);

private:
    /// Pushes moved Transforms, and changed shapes too when asked. Before a step, the step boxes
    /// the awake objects itself, so the sync leaves their boxes to it.
    void sync(bool shapes, bool stepFollows = false);
    /// The queries behind Raycast and OverlapBox, on this world.
    bool castRay(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<Collider*> overlap(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                   int layerMask, QueryTriggerInteraction triggers);
    Engine* engine_;
    std::unique_ptr<physics_detail::World> world_;
};

}  // namespace eng
