/*
 * Keeps the agent's requests as flags and values that NavMesh, a friend of the class, can read and
 * change. Enabling registers the agent with that system, and disabling, destroying or deleting it
 * takes it out again. A new destination clears requested_ and arrived_, so pathPending() reports
 * true until the request is marked as made, unless the agent is stopped.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"

namespace eng {

NavMeshAgent::~NavMeshAgent() {
    if (nav_) nav_->remove(*this);
}

void NavMeshAgent::OnEnable() {
    // Wherever it was put while asleep is where it starts.
    placed_ = false;
    requested_ = false;
    arrived_ = false;
    noProgressTime_ = 0;
    ghost_ = false;
    velocity_ = Vector3(0);
    gameObject().engine().system<NavMesh>().add(*this);
}
void NavMeshAgent::OnDisable() {
    if (nav_) nav_->remove(*this);
}
void NavMeshAgent::OnDestroy() {
    if (nav_) nav_->remove(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // A NaN never equals itself, so the same-point test below would miss it and restart the
    // request on every call.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return false;
    if (hasDestination_ && target == destination_) return nav_ != nullptr;
    hasDestination_ = true;
    destination_ = target;
    requested_ = false;
    arrived_ = false;
    noProgressTime_ = 0;
    bestRemaining_ = std::numeric_limits<float>::infinity();
    ghost_ = false;
    return nav_ != nullptr;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    requested_ = false;
    arrived_ = false;
    ghost_ = false;
    remaining_ = 0;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    transform().setPosition(position);
    placed_ = false;
    return nav_ != nullptr;
}

bool NavMeshAgent::pathPending() const {
    if (!hasDestination_ || arrived_ || isStopped) return false;
    return !requested_ || (nav_ && nav_->agentPathPending(*this));
}

bool NavMeshAgent::hasPath() const { return hasDestination_ && !arrived_ && requested_; }

}  // namespace eng
