#pragma once
// A walking character on the navigation mesh. Set a destination (every frame is fine: the
// same point again changes nothing); the agent walks there with the crowd and, on arrival,
// stands exactly on the destination's x and z, as the game tests positions for equality.
// The agent should be a root object, so its world position is what it writes.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class NavMesh;

class NavMeshAgent : public Component {
    ENGINE_CLASS(NavMeshAgent)
public:
    float speed = 3.5f;
    float angularSpeed = 120.f;  // degrees per second, when updateRotation
    float acceleration = 8.f;
    float stoppingDistance = 0.f;
    float radius = 0.3f;
    float height = 1.8f;
    float baseOffset = 0.f;  // height of the object's origin above the mesh
    bool updateRotation = true;
    /// While true the agent keeps its destination but does not move.
    bool isStopped = false;

    ~NavMeshAgent() override;

    /// Sends the agent to target; on an inactive agent it is kept for when it wakes.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    /// Forgets the destination; the agent stops where it is.
    void ResetPath();
    /// Puts the agent at a position at once.
    bool Warp(const Vector3& position);
    Vector3 velocity() const { return velocity_; }
    /// Distance left along the path (0 once arrived).
    float remainingDistance() const { return remaining_; }
    /// Whether a path is still being looked for.
    bool pathPending() const;
    bool hasPath() const;
    /// Whether the agent stands on its destination's x and z.
    bool hasArrived() const { return arrived_; }
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMesh;
    NavMesh* nav_ = nullptr;
    int crowdIndex_ = -1;
    int generation_ = -1;      // mesh build the agent was placed on
    bool placed_ = false;
    Vector3 written_{0, 0, 0};  // the position the agent last gave its Transform
    bool hasDestination_ = false;
    Vector3 destination_{0, 0, 0};
    bool requested_ = false;    // the crowd was given the destination
    bool arrived_ = false;
    float pinPos_[3] = {0, 0, 0};  // where the crowd keeps an arrived agent
    unsigned pinRef_ = 0;
    Vector3 velocity_{0, 0, 0};
    float remaining_ = 0;
    float noProgressTime_ = 0;
    float bestRemaining_ = 0;
    bool ghost_ = false;
    // Parameters as the crowd last got them.
    float appliedSpeed_ = -1, appliedAccel_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
    bool appliedGhost_ = false;
    bool appliedArrived_ = false;
};

}  // namespace eng
