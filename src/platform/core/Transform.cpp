/*
 * Stores an object's pose as local position, rotation and scale, and works out the world pose on
 * demand by recursing through the parents, so there is no cached world value to go stale. World
 * setters convert their input into the parent's space and pass it to the local setters. Those skip
 * bit-identical values; a real change goes through touched(), which tells the engine and raises
 * the version of this transform and its whole subtree.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

Transform* Transform::GetChild(int i) const {
    return (i >= 0 && i < int(children_.size())) ? children_[std::size_t(i)] : nullptr;
}

Transform* Transform::Find(std::string_view name) const {
    for (auto* c : children_)
        if (c->gameObject().name == name) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::detachChild(Transform* c) {
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) children_.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before relinking: afterwards the same getters would answer through the new parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        // A world scale of 6 under a parent scaled 2 becomes a local 3. A zero parent axis cannot
        // be divided out, so there the world value is stored as it is.
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Still needed after the setters above: localScale_ was written directly, and without
    // worldPositionStays nothing has been reported yet.
    touched();
    owner_->hierarchyActiveChanged(wasActive);
}

void Transform::touched() {
    owner_->engine().countPoseChange();
    bumpVersions();
}

void Transform::bumpVersions() {
    ++version_;
    // A child's world pose follows from its ancestors, so descendants have changed too.
    for (auto* c : children_) c->bumpVersions();
}

namespace {
// The same bits: storing them again changes nothing, so nothing below needs to look again (an
// animator sets every bone each frame, most of them to where they already are). -0 and 0 differ.
template <class V>
bool sameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

void Transform::setLocalPosition(const Vector3& p) {
    if (sameBits(localPosition_, p)) return;
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(const Quaternion& q) {
    // Normalized before comparing, because the stored value is normalized as well.
    const Quaternion n = glm::normalize(q);
    if (sameBits(localRotation_, n)) return;
    localRotation_ = n;
    touched();
}
void Transform::setLocalScale(const Vector3& s) {
    if (sameBits(localScale_, s)) return;
    localScale_ = s;
    touched();
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 v = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // The parents undo their part first, from the root down; then translation, rotation and scale
    // come off here, the reverse of TransformPoint. An axis scaled to zero gives 0 instead of a
    // division by zero.
    Vector3 v = parent_ ? parent_->InverseTransformPoint(p) : p;
    v = glm::inverse(localRotation_) * (v - localPosition_);
    return Vector3(localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0,
                   localScale_.z != 0 ? v.z / localScale_.z : 0);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    const float len = glm::length(dir);
    // Written as a negation so that a NaN length returns too.
    if (!(len > 1e-6f) || !std::isfinite(len)) return;
    dir /= len;
    Vector3 up = worldUp;
    // Looking almost along up leaves no usable sideways axis, so another up is used.
    if (std::fabs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = Vector3(0, 0, 1);
    // quatLookAtLH gives a rotation whose +z points along dir.
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    setLocalRotation(localRotation_ * QuaternionEuler(eulerDegrees));
}

}  // namespace eng
