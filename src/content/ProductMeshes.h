#pragma once
// Round product shapes in fewer triangles than the engine's primitives: a stocked store shows
// hundreds of apples and cans, and software renderers pay for every vertex. Sized like the
// primitives (1 across; cylinders and capsules 2 tall), centred on the origin.

#include <memory>

#include "content/CatalogueData.h"
#include "platform/render/Mesh.h"

namespace content {

/// The lighter mesh of a round shape; nullptr for boxes, whose primitive is already cheap.
std::unique_ptr<eng::Mesh> MakeProductMesh(PrimitiveShape shape);

}  // namespace content
