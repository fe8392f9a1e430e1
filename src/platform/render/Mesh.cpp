/*
 * Builds the primitive shapes as vertex and triangle lists, and offers the upkeep a mesh needs:
 * normals, winding, bounds and a validity check. Shape builders append vertices with correct
 * normals but do not care about triangle order; buildPrimitive() then runs OrientTriangles(),
 * which settles the winding from those normals. MakePrimitive() adds coarser copies of the round
 * shapes for drawing at small sizes, and Primitive() shares one finished mesh per shape.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;

void addTri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The cross product is twice the triangle's area long, and its squared length is compared, so
    // anything under about 1e-6 is dropped. The vertices stay, unused by that triangle.
    const Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, n) < 1e-12f) return;  // nothing to see at a pole
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

std::uint32_t addVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return std::uint32_t(m.vertices.size() - 1);
}

// Each face has four vertices of its own, 24 in all, because corners shared between faces could
// not keep flat normals. For a = 0 and sign 1 the first corner is (0.5, -0.5, -0.5). Faces with
// sign -1 come out wound backwards and are turned by OrientTriangles().
void box(Mesh& m) {
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.f, -1.f}) {
            const Vector3 n = axes[a] * sign;
            const Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const std::uint32_t base = std::uint32_t(m.vertices.size());
            addVertex(m, (n - u - v) * 0.5f, n, {0, 0});
            addVertex(m, (n + u - v) * 0.5f, n, {1, 0});
            addVertex(m, (n + u + v) * 0.5f, n, {1, 1});
            addVertex(m, (n - u + v) * 0.5f, n, {0, 1});
            addTri(m, base, base + 1, base + 2);
            addTri(m, base, base + 2, base + 3);
        }
}

// A sphere of radius 0.5 whose upper half is lifted by lift and lower half lowered by as much
// (lift 0: a sphere; lift 0.5: a capsule of height 2).
void roundShape(Mesh& m, float lift, int rings, int segments) {
    std::vector<std::vector<std::uint32_t>> grid;
    for (int r = 0; r <= rings; ++r) {
        const int half = rings / 2;
        // the equator ring appears twice when lifted, once for each half
        for (int copy = 0; copy < ((lift > 0 && r == half) ? 2 : 1); ++copy) {
            const float phi = kPi * float(r) / float(rings);
            const float y = std::cos(phi) * 0.5f;
            // Copy 0 of the equator goes up with the upper half and copy 1 down with the lower.
            // With lift 0.5 they sit at y 0.5 and -0.5, and the strip between them is the
            // capsule's straight wall.
            const bool upper = (r < half) || (r == half && copy == 0);
            const float dy = upper ? lift : -lift;
            std::vector<std::uint32_t> row;
            // The last column repeats the first position with u at 1; sharing the vertex would run
            // the texture backwards across the final segment.
            for (int s = 0; s <= segments; ++s) {
                const float theta = 2.f * kPi * float(s) / float(segments);
                const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
                const Vector3 p(n.x * 0.5f, y + dy, n.z * 0.5f);
                row.push_back(addVertex(m, p, n, {float(s) / float(segments), float(r) / float(rings)}));
            }
            grid.push_back(std::move(row));
        }
    }
    // Two triangles fill each cell between neighbouring rows. In the top row a and b coincide, in
    // the bottom row c and d, so addTri() drops one of the two there.
    for (std::size_t r = 0; r + 1 < grid.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = grid[r][std::size_t(s)], b = grid[r][std::size_t(s) + 1];
            const auto c = grid[r + 1][std::size_t(s)], d = grid[r + 1][std::size_t(s) + 1];
            addTri(m, a, c, d);
            addTri(m, a, d, b);
        }
}

// Radius 0.5, from y -1 to 1. Side vertices are not shared between segments, but their normals
// point straight out from the axis, so the wall still shades round.
void cylinder(Mesh& m, int segments) {
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.f * kPi * float(s) / float(segments), t1 = 2.f * kPi * float(s + 1) / float(segments);
        const Vector3 n0(std::cos(t0), 0, std::sin(t0)), n1(std::cos(t1), 0, std::sin(t1));
        const float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
        const auto a = addVertex(m, n0 * 0.5f + Vector3(0, 1, 0), n0, {u0, 1});
        const auto b = addVertex(m, n1 * 0.5f + Vector3(0, 1, 0), n1, {u1, 1});
        const auto c = addVertex(m, n0 * 0.5f - Vector3(0, 1, 0), n0, {u0, 0});
        const auto d = addVertex(m, n1 * 0.5f - Vector3(0, 1, 0), n1, {u1, 0});
        addTri(m, a, c, d);
        addTri(m, a, d, b);
    }
    // The caps need their own vertices, since their normals point up or down rather than outward.
    // Both use the same order, which leaves the top one for OrientTriangles() to turn.
    for (float sign : {1.f, -1.f}) {
        const Vector3 n(0, sign, 0);
        const auto centre = addVertex(m, n, n, {0.5f, 0.5f});
        for (int s = 0; s < segments; ++s) {
            const float t0 = 2.f * kPi * float(s) / float(segments), t1 = 2.f * kPi * float(s + 1) / float(segments);
            const Vector3 p0(std::cos(t0) * 0.5f, sign, std::sin(t0) * 0.5f), p1(std::cos(t1) * 0.5f, sign, std::sin(t1) * 0.5f);
            const auto a = addVertex(m, p0, n, {0.5f + p0.x, 0.5f + p0.z});
            const auto b = addVertex(m, p1, n, {0.5f + p1.x, 0.5f + p1.z});
            addTri(m, centre, a, b);
        }
    }
}

// Faces -z. The indices are fixed at 0 to 3, so the mesh must be empty on entry.
void quad(Mesh& m) {
    const Vector3 n(0, 0, -1);
    addVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    addVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    addVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    addVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    addTri(m, 0, 1, 2);
    addTri(m, 0, 2, 3);
}

void buildPrimitive(Mesh& m, PrimitiveType type, int rings, int segments) {
    switch (type) {
        case PrimitiveType::Box: m.name = "Cube"; box(m); break;
        case PrimitiveType::Sphere: m.name = "Sphere"; roundShape(m, 0.f, rings, segments); break;
        case PrimitiveType::Capsule: m.name = "Capsule"; roundShape(m, 0.5f, rings, segments); break;
        case PrimitiveType::Cylinder: m.name = "Cylinder"; cylinder(m, segments); break;
        case PrimitiveType::Quad: m.name = "Quad"; quad(m); break;
    }
    // Has to follow the shape builder, as it reads the finished normals.
    m.OrientTriangles();
}

}  // namespace

std::unique_ptr<Mesh> Mesh::MakePrimitive(PrimitiveType type, int rings, int segments) {
    auto owned = std::make_unique<Mesh>();
    buildPrimitive(*owned, type, rings, segments);
    if (type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder) {
        // Faces a steps around and b steps from pole to pole stand inside the round shape of
        // radius 0.5 by up to 0.5 (1 - cos(a / 2) cos(b / 2)); half a pixel of it is
        // 1 / (1 - cos(a / 2) cos(b / 2)) pixels per unit. A cylinder is round one way only.
        auto pixelsPerUnit = [&](int r, int s) {
            const float around = std::cos(kPi / float(s));
            const float across = type == PrimitiveType::Cylinder ? 1.f : std::cos(kPi / float(2 * r));
            // For a sphere at 12 rings and 16 segments this is 1 / (1 - 0.981 * 0.991), about 36
            // pixels per unit; at 4 and 6 it is about 5.
            return 1.f / (1.f - around * across);
        };
        constexpr int kLevels[][2] = {{12, 16}, {8, 12}, {6, 8}, {4, 6}};
        for (const auto& [r, s] : kLevels) {
            // Keeps only levels with fewer segments than the full mesh and no more rings. A sphere
            // of 8 rings and 12 segments gets just {6, 8} and {4, 6}; a cylinder ignores rings.
            if (s >= segments || (type != PrimitiveType::Cylinder && r > rings)) continue;
            owned->coarserMeshes_.push_back(std::make_unique<Mesh>());
            Mesh& c = *owned->coarserMeshes_.back();
            buildPrimitive(c, type, r, s);
            c.name = owned->name + "Coarse";
            // The bare pointer stays good while coarserMeshes_ grows, because each mesh is its own
            // heap object and only the owning pointers move.
            owned->coarser_.push_back({pixelsPerUnit(r, s), &c});
        }
    }
    return owned;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised on purpose of weighting: a larger triangle pulls the normals of its
        // corners harder.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex in no triangle, or one whose faces cancel out, gets straight up instead of a
        // division by zero.
        n = len > 0 ? n / len : Vector3(0, 1, 0);
    }
}

// Swaps two corners wherever the face's cross product points against the sum of its corner
// normals, so normals must be right beforehand. Without one normal per vertex it changes nothing.
void Mesh::OrientTriangles() {
    if (normals.size() != vertices.size()) return;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        auto& a = triangles[i];
        auto& b = triangles[i + 1];
        auto& c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(face, normals[a] + normals[b] + normals[c]) < 0) std::swap(b, c);
    }
}

Bounds Mesh::bounds() const {
    // With no vertices there is no first one to start from, so a default Bounds is returned.
    if (vertices.empty()) return {};
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Bounds::FromMinMax(lo, hi);
}

// Texture coordinates may be missing altogether but not partly; a wholly empty mesh counts as
// valid.
bool Mesh::valid() const {
    if (triangles.size() % 3 != 0) return false;
    if (normals.size() != vertices.size() || (!uv.empty() && uv.size() != vertices.size())) return false;
    return std::all_of(triangles.begin(), triangles.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

const Mesh& Mesh::Primitive(PrimitiveType type) {
    constexpr int kRings = 16, kSegments = 24;
    // Built on the first call and shared by later ones. The enum's number is the index, so the
    // entries must follow the enum's order; a number outside 0 to 4 gives the box.
    static const std::unique_ptr<Mesh> all[] = {
        MakePrimitive(PrimitiveType::Box, kRings, kSegments), MakePrimitive(PrimitiveType::Cylinder, kRings, kSegments),
        MakePrimitive(PrimitiveType::Sphere, kRings, kSegments), MakePrimitive(PrimitiveType::Capsule, kRings, kSegments),
        MakePrimitive(PrimitiveType::Quad, kRings, kSegments)};
    const int i = int(type);
    return *all[(i >= 0 && i < 5) ? i : 0];
}

}  // namespace eng
