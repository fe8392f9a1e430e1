/*
 * Owns a triangle mesh and lends it to the base shape by pointer, with a version number that tells
 * readers when the content behind those unchanged pointers is new.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"

namespace eng {

MeshCollider::MeshCollider() : Collider(ColliderShape::Kind::Mesh) {
    shape_.vertices = &vertices_;
    shape_.triangles = &triangles_;
}

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles) : MeshCollider() {
    SetMesh(std::move(vertices), std::move(triangles));
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_.clear();
    const int n = int(vertices_.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Later readers index the vertices without a range check and rely on this filter.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        triangles_.insert(triangles_.end(), {a, b, c});
    }
    ++shape_.meshVersion;
}

MeshCollider& MeshCollider::AddQuad(GameObject& go, float sizeX, float sizeZ) {
    const float x = sizeX * 0.5f, z = sizeZ * 0.5f;
    // The order 0, 1, 2 runs along +z and then +x, so the cross product of its edges points to +y.
    return go.AddComponent<MeshCollider>(
        std::vector<Vector3>{{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, std::vector<int>{0, 1, 2, 0, 2, 3});
}


}  // namespace eng
