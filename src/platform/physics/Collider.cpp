/*
 * Puts a collider into the physics world while its component is switched on, and works out
 * world-space geometry from the object-space shape. Enabling attaches it to Physics, which fills
 * in the record and back pointer; disabling and destruction go back through that pointer. The
 * bounds and triangle calls read the Transform afresh and need no registration.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

// Physics clears both pointers in detach() and in its own destructor, so a collider that outlives
// the world does not call into it.
Collider::~Collider() {
    if (rec_ && physics_) physics_->detach(*this);
}

void Collider::OnEnable() { gameObject().engine().system<Physics>().attach(*this); }
void Collider::OnDisable() {
    if (physics_) physics_->detach(*this);
}
void Collider::OnDestroy() {
    if (physics_) physics_->detach(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent. It
    // takes a Rigidbody whether or not it is registered with Physics.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
    return nullptr;
}

namespace {

// The eight corners of a box in the object's space.
void boxCorners(const Vector3& c, const Vector3& size, Vector3 out[8]) {
    const Vector3 h = glm::abs(size) * 0.5f;
    // AppendWorldTriangles() indexes its faces by this corner order, so the two must change
    // together.
    for (int i = 0; i < 8; ++i) out[i] = c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
}

// A sphere or capsule as the object-space box around it.
void roundBox(const ColliderShape& s, const Vector3& scale, Vector3& center, Vector3& size) {
    const Vector3 sc = glm::abs(scale);
    center = s.center;
    if (s.kind == ColliderShape::Kind::Sphere) {
        const float r = std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z});
        // The caller's matrix multiplies the scale back in, so it is divided out here. Radius 0.5
        // at scale (2,1,1) gives r 1 and size (1,2,2), which is 2 wide on each axis in the world.
        // The floor avoids dividing by a zero scale.
        size = Vector3(2 * r) / glm::max(sc, Vector3(1e-6f));
        return;
    }
    const int axis = std::clamp(s.direction, 0, 2);
    const float radial = std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
    const float r = std::fabs(s.radius) * radial;
    Vector3 world(2 * r);
    world[axis] = std::max(std::fabs(s.height) * sc[axis], 2 * r);
    size = world / glm::max(sc, Vector3(1e-6f));
}

}  // namespace

Bounds Collider::bounds() const {
    const ColliderShape s = shape();
    const Transform& t = transform();
    const glm::mat4 m = t.localToWorld();
    auto world = [&m](const Vector3& p) { return Vector3(m * glm::vec4(p, 1.f)); };
    bool any = false;
    Vector3 mn(0), mx(0);
    auto add = [&](const Vector3& p) {
        mn = any ? glm::min(mn, p) : p;
        mx = any ? glm::max(mx, p) : p;
        any = true;
    };
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 c[8];
            boxCorners(s.center, s.size, c);
            for (auto& p : c) add(world(p));
            break;
        }
        case ColliderShape::Kind::Sphere: {
            const Vector3 sc = glm::abs(t.lossyScale());
            const float r = std::fabs(s.radius) * std::max({sc.x, sc.y, sc.z});
            const Vector3 c = world(s.center);
            add(c - Vector3(r));
            add(c + Vector3(r));
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const Vector3 sc = glm::abs(t.lossyScale());
            const int axis = std::clamp(s.direction, 0, 2);
            const float r = std::fabs(s.radius) * std::max(sc[(axis + 1) % 3], sc[(axis + 2) % 3]);
            // Distance from the centre to each end sphere's centre: height 2 and radius 0.5 at
            // scale 1 give 0.5. It is 0 when the capsule is shorter than its width, leaving a
            // sphere.
            const float half = std::max(std::fabs(s.height) * sc[axis] * 0.5f - r, 0.f);
            Vector3 axisDir(0);
            axisDir[axis] = 1;
            const Vector3 c = world(s.center);
            // Only the rotation is applied, since half already includes the scale.
            const Vector3 d = t.rotation() * axisDir * half;
            for (const Vector3& e : {c + d, c - d}) {
                add(e - Vector3(r));
                add(e + Vector3(r));
            }
            break;
        }
        case ColliderShape::Kind::Mesh:
            if (s.vertices && s.triangles)
                for (int i : *s.triangles) add(world((*s.vertices)[std::size_t(i)]));
            break;
    }
    // A mesh without triangles adds no point and gets a zero-size box at the object's position.
    if (!any) return Bounds(t.position(), Vector3(0));
    return Bounds::FromMinMax(mn, mx);
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const {
    const ColliderShape s = shape();
    const glm::mat4 m = transform().localToWorld();
    auto world = [&m](const Vector3& p) { return Vector3(m * glm::vec4(p, 1.f)); };
    if (s.kind == ColliderShape::Kind::Mesh) {
        if (!s.vertices || !s.triangles) return;
        // Indexes are shifted past the vertices already in the list, so several colliders can be
        // appended to the same pair of vectors.
        const int base = int(vertices.size());
        for (const auto& v : *s.vertices) vertices.push_back(world(v));
        for (int i : *s.triangles) triangles.push_back(base + i);
        return;
    }
    Vector3 center = s.center, size = s.size;
    if (s.kind != ColliderShape::Kind::Box) roundBox(s, transform().lossyScale(), center, size);
    Vector3 c[8];
    boxCorners(center, size, c);
    const int base = int(vertices.size());
    for (auto& p : c) vertices.push_back(world(p));
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : kFaces) {
        triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2]});
        triangles.insert(triangles.end(), {base + f[0], base + f[2], base + f[3]});
    }
}

}  // namespace eng
