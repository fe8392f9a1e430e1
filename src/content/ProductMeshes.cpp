/*
 * Runs the engine's own primitive generator at a lower ring and segment count and names the result
 * after its shape; the caller owns the mesh.
 */
#include "content/ProductMeshes.h"

namespace content {

using namespace eng;

std::unique_ptr<Mesh> MakeProductMesh(PrimitiveShape shape) {
    // Half the engine primitives' detail each way: a quarter of the triangles.
    constexpr int kRings = 8, kSegments = 12;
    // Stays null if shape matches none of the cases below, so a caller has to handle null for more
    // than boxes.
    std::unique_ptr<Mesh> m;
    switch (shape) {
        case PrimitiveShape::box: return nullptr;
        case PrimitiveShape::sphere:
            m = Mesh::MakePrimitive(PrimitiveType::Sphere, kRings, kSegments);
            m->name = "ProductSphere";
            break;
        case PrimitiveShape::capsule:
            m = Mesh::MakePrimitive(PrimitiveType::Capsule, kRings, kSegments);
            m->name = "ProductCapsule";
            break;
        case PrimitiveShape::cylinder:
            m = Mesh::MakePrimitive(PrimitiveType::Cylinder, kRings, kSegments);
            m->name = "ProductCylinder";
            break;
    }
    return m;
}

}  // namespace content
