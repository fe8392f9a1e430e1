/*
 * Moves the object straight towards one waypoint per frame and turns it gradually to face that
 * way. The index and direction flag carry the walk from frame to frame.
 */
#include "customers/NPCWaypointWalker.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

using namespace eng;

void NPCWaypointWalker::Update() {
    if (waypoints.empty()) return;
    const int last = int(waypoints.size()) - 1;
    // Keeps the index valid if the list or the public index was changed between frames.
    currentWaypointIndex = std::clamp(currentWaypointIndex, 0, last);
    const GameObject* point = waypoints[std::size_t(currentWaypointIndex)].get();
    if (!point) return;
    Transform& t = transform();
    const Vector3 goal = point->transform().position();
    const Vector3 d = goal - t.position();
    const float len = glm::length(d);
    const Vector3 dir = len > 0.00001f ? d / len : Vector3(0);
    const float dt = Time::deltaTime();
    // Looking along no direction keeps the rotation.
    if (len > 0.00001f && std::fabs(dir.y) < 0.9999f)
        t.setRotation(glm::slerp(t.rotation(), glm::quatLookAtLH(dir, Vector3(0, 1, 0)),
                                 std::clamp(rotationSpeed * dt, 0.f, 1.f)));
    t.setPosition(t.position() + dir * speed * dt);
    if (glm::length(goal - t.position()) >= waypointTolerance) return;
    if (movingForward) {
        // With three points, index 2 becomes 3, is put back to 2 and the direction flips; the next
        // time the point counts as reached, the index drops to 1.
        if (++currentWaypointIndex > last) {
            currentWaypointIndex = last;
            movingForward = false;
        }
    } else if (--currentWaypointIndex < 0) {
        currentWaypointIndex = 0;
        movingForward = true;
    }
}
