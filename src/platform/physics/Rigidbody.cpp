/*
 * Routes velocity, sleep and wake calls to Physics while physics_ is set; otherwise velocities use
 * the body's own fields, and the rest do nothing or answer false. Enabling attaches the body,
 * while disabling or destroying it detaches it. Forces add up here whether attached or not.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace eng {

Rigidbody::~Rigidbody() {
    if (rec_ && physics_) physics_->detach(*this);
}

void Rigidbody::OnEnable() { gameObject().engine().system<Physics>().attach(*this); }
void Rigidbody::OnDisable() {
    if (physics_) physics_->detach(*this);
}
void Rigidbody::OnDestroy() {
    if (physics_) physics_->detach(*this);
}

Vector3 Rigidbody::velocity() const { return physics_ ? physics_->bodyVelocity(*this) : velocity_; }
void Rigidbody::setVelocity(const Vector3& v) {
    if (physics_) physics_->setBodyVelocity(*this, v);
    else velocity_ = v;
}
Vector3 Rigidbody::angularVelocity() const { return physics_ ? physics_->bodyAngularVelocity(*this) : angularVelocity_; }
void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (physics_) physics_->setBodyAngularVelocity(*this, w);
    else angularVelocity_ = w;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Each mode has its own sum because the units differ: Force calls of 3 and 4 along x leave 7
    // in pendingForce_.
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingAccel_ += force; break;
        case ForceMode::Impulse: pendingImpulse_ += force; break;
        case ForceMode::VelocityChange: pendingVelocity_ += force; break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Uses the rotation at the time of the call; turning the body later does not redirect what was
    // added.
    AddForce(transform().rotation() * force, mode);
}

bool Rigidbody::IsSleeping() const { return physics_ && physics_->bodySleeping(*this); }
void Rigidbody::WakeUp() {
    if (physics_) physics_->wakeBody(*this);
}

}  // namespace eng
