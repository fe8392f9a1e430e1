/*
 * Picks the mesh to draw and boxes it in world space by transforming the eight corners of its
 * local box, so a rotated mesh can get a looser box than its vertices need.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace eng {

const Mesh& MeshRenderer::drawnMesh() const {
    if (const Mesh* m = mesh.get()) return *m;
    return Mesh::Primitive(primitive);
}

Bounds MeshRenderer::bounds() const {
    const Bounds local = drawnMesh().bounds();
    const glm::mat4 m = transform().localToWorld();
    Vector3 lo(0), hi(0);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner = local.center + local.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vector3 w = Vector3(m * glm::vec4(corner, 1.f));
        // The first corner seeds both ends; starting from the zero vectors would stretch the box
        // to the world origin.
        lo = i == 0 ? w : glm::min(lo, w);
        hi = i == 0 ? w : glm::max(hi, w);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace eng
