#include "app/BoxFaces.h"

#include <cmath>
#include <map>

namespace app {

namespace {

// Which face of an axis shows from a coordinate: 0 none (the eye is between the two), 1 the
// one at +0.5, 2 the one at -0.5. A face seen edge on counts as seen.
int sideOf(float c) {
    constexpr float kEdgeOn = 1e-4f;
    return c > 0.5f - kEdgeOn ? 1 : c < -0.5f + kEdgeOn ? 2 : 0;
}

int partOf(const glm::vec3& eye) { return sideOf(eye.x) + 3 * sideOf(eye.y) + 9 * sideOf(eye.z); }

}  // namespace

const std::array<std::unique_ptr<eng::Mesh>, 27>& BoxFaces::parts() {
    static const std::array<std::unique_ptr<eng::Mesh>, 27> all = [] {
        std::array<std::unique_ptr<eng::Mesh>, 27> out;
        const eng::Mesh& box = eng::Mesh::Primitive(eng::PrimitiveType::Box);
        for (int part = 1; part < 27; ++part) {
            const int side[3] = {part % 3, part / 3 % 3, part / 9};
            auto m = std::make_unique<eng::Mesh>();
            m->name = box.name + "Faces";
            std::map<std::uint32_t, std::uint32_t> moved;
            for (std::size_t i = 0; i + 2 < box.triangles.size(); i += 3) {
                // Each face's vertices carry its normal: along one axis, one way.
                const glm::vec3 n = box.normals[box.triangles[i]];
                bool seen = false;
                for (int a = 0; a < 3; ++a)
                    if (std::fabs(n[a]) > 0.5f) seen = side[a] == (n[a] > 0 ? 1 : 2);
                if (!seen) continue;
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t v = box.triangles[i + k];
                    auto [it, fresh] = moved.emplace(v, std::uint32_t(m->vertices.size()));
                    if (fresh) {
                        m->vertices.push_back(box.vertices[v]);
                        m->normals.push_back(box.normals[v]);
                        if (!box.uv.empty()) m->uv.push_back(box.uv[v]);
                    }
                    m->triangles.push_back(it->second);
                }
            }
            out[std::size_t(part)] = std::move(m);
        }
        return out;
    }();
    return all;
}

const eng::Mesh& BoxFaces::seenFrom(const glm::vec3& eye) {
    const int part = partOf(eye);
    return part == 0 ? eng::Mesh::Primitive(eng::PrimitiveType::Box) : *parts()[std::size_t(part)];
}

void BoxFaces::keepSeenFaces(std::vector<DrawItem>& items, const glm::vec3& eye) {
    const eng::Mesh* box = &eng::Mesh::Primitive(eng::PrimitiveType::Box);
    for (DrawItem& d : items) {
        if (d.mesh != box || isSeeThrough(d)) continue;
        // An affine map keeps which side of each face's plane the eye is on.
        const glm::vec4 local = glm::inverse(d.model) * glm::vec4(eye, 1);
        d.mesh = &seenFrom(glm::vec3(local) / local.w);
    }
}

}  // namespace app
