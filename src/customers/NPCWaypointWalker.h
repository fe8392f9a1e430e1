#pragma once
// Walks its object back and forth along a list of waypoints, turning at both ends; it moves
// the object directly, without an agent or physics.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class NPCWaypointWalker : public eng::Component {
    ENGINE_CLASS(NPCWaypointWalker)
public:
    /// The points walked, in order (authored).
    std::vector<eng::Ref<eng::GameObject>> waypoints;
    /// Units per second.
    float speed = 3.5f;
    float rotationSpeed = 5;
    /// How near a waypoint counts as reached.
    float waypointTolerance = 0.5f;
    int currentWaypointIndex = 0;
    bool movingForward = true;

    /// One step towards the current waypoint; on reaching it, the next one in the walking direction.
    void Update() override;
};
