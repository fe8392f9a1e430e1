#include "content/ProductMeshes.h"

#include <cmath>
#include <vector>

namespace content {

using namespace eng;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kRings = 8, kSegments = 12;

std::uint32_t vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return std::uint32_t(m.vertices.size() - 1);
}

void triangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, n) < 1e-12f) return;  // the poles' slivers
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A ball of radius 0.5 whose halves are pulled apart by 2 x lift (0: a sphere; 0.5: a capsule).
void round(Mesh& m, float lift) {
    std::vector<std::vector<std::uint32_t>> rows;
    for (int r = 0; r <= kRings; ++r) {
        const bool equator = r == kRings / 2;
        for (int copy = 0; copy < (lift > 0 && equator ? 2 : 1); ++copy) {
            const float phi = kPi * float(r) / float(kRings);
            const bool upper = r < kRings / 2 || (equator && copy == 0);
            std::vector<std::uint32_t> row;
            for (int s = 0; s <= kSegments; ++s) {
                const float theta = 2.f * kPi * float(s) / float(kSegments);
                const Vector3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
                const Vector3 p(n.x * 0.5f, n.y * 0.5f + (upper ? lift : -lift), n.z * 0.5f);
                row.push_back(vertex(m, p, n, {float(s) / float(kSegments), float(r) / float(kRings)}));
            }
            rows.push_back(std::move(row));
        }
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        for (std::size_t s = 0; s < std::size_t(kSegments); ++s) {
            triangle(m, rows[r][s], rows[r + 1][s], rows[r + 1][s + 1]);
            triangle(m, rows[r][s], rows[r + 1][s + 1], rows[r][s + 1]);
        }
}

void cylinder(Mesh& m) {
    auto at = [](int s) {
        const float t = 2.f * kPi * float(s) / float(kSegments);
        return Vector3(std::cos(t), 0, std::sin(t));
    };
    for (int s = 0; s < kSegments; ++s) {
        const Vector3 n0 = at(s), n1 = at(s + 1);
        const float u0 = float(s) / float(kSegments), u1 = float(s + 1) / float(kSegments);
        const auto a = vertex(m, n0 * 0.5f + Vector3(0, 1, 0), n0, {u0, 1});
        const auto b = vertex(m, n1 * 0.5f + Vector3(0, 1, 0), n1, {u1, 1});
        const auto c = vertex(m, n0 * 0.5f - Vector3(0, 1, 0), n0, {u0, 0});
        const auto d = vertex(m, n1 * 0.5f - Vector3(0, 1, 0), n1, {u1, 0});
        triangle(m, a, c, d);
        triangle(m, a, d, b);
    }
    for (float sign : {1.f, -1.f}) {
        const Vector3 n(0, sign, 0);
        const auto centre = vertex(m, n, n, {0.5f, 0.5f});
        for (int s = 0; s < kSegments; ++s) {
            const Vector3 p0 = at(s) * 0.5f + n, p1 = at(s + 1) * 0.5f + n;
            triangle(m, centre, vertex(m, p0, n, {0.5f + p0.x, 0.5f + p0.z}), vertex(m, p1, n, {0.5f + p1.x, 0.5f + p1.z}));
        }
    }
}

}  // namespace

std::unique_ptr<Mesh> MakeProductMesh(PrimitiveShape shape) {
    auto m = std::make_unique<Mesh>();
    switch (shape) {
        case PrimitiveShape::box: return nullptr;
        case PrimitiveShape::sphere: m->name = "ProductSphere"; round(*m, 0.f); break;
        case PrimitiveShape::capsule: m->name = "ProductCapsule"; round(*m, 0.5f); break;
        case PrimitiveShape::cylinder: m->name = "ProductCylinder"; cylinder(*m); break;
    }
    m->OrientTriangles();
    return m;
}

}  // namespace content
