#pragma once
// What the front end draws for a 3D scene object: a primitive shape or an authored mesh,
// placed by the object's Transform, in a colour with an optional texture. Plain data; the
// front end keeps whatever it uploads.

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"

namespace eng {

class MeshRenderer : public Component {
    ENGINE_CLASS(MeshRenderer)
public:
    PrimitiveType primitive = PrimitiveType::Box;
    Ref<const Mesh> mesh;  // drawn instead of the primitive when set
    Color color{1, 1, 1, 1};
    Ref<const Texture2D> texture;
    bool castShadows = true;

    /// The mesh drawn: the authored one, else the primitive.
    const Mesh& drawnMesh() const;
    /// The box around the drawn mesh in world space.
    Bounds bounds() const;
};

}  // namespace eng
