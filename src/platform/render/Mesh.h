#pragma once
// Triangle geometry as data: positions, normals, texture coordinates and indices. A triangle
// (a, b, c) faces the side cross(b - a, c - a) points to, which is clockwise seen from that
// side in the engine's left-handed world (x right, y up, z forward).
//
// Primitive shapes come ready-made, sized as engines usually make them: a box of 1 on each
// side, a sphere of diameter 1, a cylinder and a capsule of diameter 1 and height 2 standing
// on y, and a quad of 1 x 1 in the x-y plane facing -z (towards a camera looking down +z),
// all centred on the origin.

#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/MathTypes.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace eng {

enum class PrimitiveType { Box, Cylinder, Sphere, Capsule, Quad };

class Mesh : public Object {
    ENGINE_CLASS(Mesh)
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex
    std::vector<Vector2> uv;       // one per vertex, or none
    std::vector<std::uint32_t> triangles;  // three indices per triangle

    /// Normals from the faces meeting at each vertex.
    void RecalculateNormals();
    /// Turns each triangle so it faces the way its vertices' normals point.
    void OrientTriangles();
    /// The box around every vertex.
    Bounds bounds() const;
    /// Whether every index points at a vertex and the per-vertex lists match.
    bool valid() const;

    /// A coarser stand-in for the mesh where it is drawn small.
    struct Detail {
        /// The largest size on screen, in pixels per unit of the mesh's own space along its most
        /// stretched axis, at which the stand-in's outline keeps within half a pixel of the shape's.
        float maxPixelsPerUnit = 0;
        const Mesh* mesh = nullptr;
    };
    /// The coarser stand-ins, finest first; MakePrimitive makes them for the round shapes.
    const std::vector<Detail>& coarser() const { return coarser_; }

    /// The shared mesh of a primitive shape.
    static const Mesh& Primitive(PrimitiveType type);
    /// A new mesh of a primitive shape in the given detail: rings from pole to pole (spheres and
    /// capsules) and segments around (those and cylinders); boxes and quads ignore both. Round
    /// shapes come with coarser stand-ins of themselves.
    static std::unique_ptr<Mesh> MakePrimitive(PrimitiveType type, int rings, int segments);

private:
    std::vector<std::unique_ptr<Mesh>> coarserMeshes_;
    std::vector<Detail> coarser_;
};

}  // namespace eng
