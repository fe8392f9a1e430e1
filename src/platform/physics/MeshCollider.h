#pragma once
// A static triangle mesh for floors and walls. It never moves with a dynamic body: on an object
// with a Rigidbody it still stays where its Transform puts it.

#include <vector>

#include "platform/physics/Collider.h"

namespace eng {

class MeshCollider : public Collider {
    ENGINE_CLASS(MeshCollider)
public:
    MeshCollider();
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles);

    /// Replaces the mesh (three vertex indexes a triangle; bad indexes drop their triangle).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    /// A flat rectangle of the given size centred on the origin, facing up.
    static MeshCollider& AddQuad(GameObject& go, float sizeX, float sizeZ);

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace eng
