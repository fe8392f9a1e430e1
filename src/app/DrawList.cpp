#include "app/DrawList.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/render/Mesh.h"

namespace app {

namespace {
bool seeThrough(const DrawItem& d) { return d.color.a < 0.999f || d.mask != MaskMode::None || d.unlit; }
}  // namespace

bool outsideView(const glm::vec3& boxMin, const glm::vec3& boxMax, const glm::mat4& modelViewProj) {
    // Outside when all eight corners are beyond the same plane of the clip volume.
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p(i & 1 ? boxMax.x : boxMin.x, i & 2 ? boxMax.y : boxMin.y, i & 4 ? boxMax.z : boxMin.z);
        const glm::vec4 c = modelViewProj * glm::vec4(p, 1);
        beyond[0] += c.x < -c.w;
        beyond[1] += c.x > c.w;
        beyond[2] += c.y < -c.w;
        beyond[3] += c.y > c.w;
        beyond[4] += c.z < -c.w;
        beyond[5] += c.z > c.w;
    }
    for (int n : beyond)
        if (n == 8) return true;
    return false;
}

void chooseDetail(std::vector<DrawItem>& items, const glm::mat4& viewProj, float pixelsAtUnitDepth) {
    // How far down its mesh's stand-ins each item may go (0: the mesh itself).
    std::vector<std::size_t> level(items.size(), 0);
    // Shapes of one object on one mesh go down together, as far as the nearest of them may: a
    // label round a can or hair over a head is a shell a little larger than what it covers, and
    // only faces in step keep the one outside the other.
    std::map<std::pair<std::uint64_t, const eng::Mesh*>, std::size_t> together;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        if (!d.mesh || d.mesh->coarser().empty()) continue;
        const float scale = std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                                      glm::length(glm::vec3(d.model[2]))});
        // The nearest the shape can come: the primitives lie within one unit of their centre.
        const float depth = (viewProj * d.model[3]).w - scale;
        if (depth > 0) {
            const float pixelsPerUnit = pixelsAtUnitDepth * scale / depth;
            const auto& coarser = d.mesh->coarser();
            while (level[i] < coarser.size() && coarser[level[i]].mesh && coarser[level[i]].maxPixelsPerUnit >= pixelsPerUnit)
                ++level[i];
        }
        if (d.group) {
            auto [it, fresh] = together.emplace(std::pair{d.group, d.mesh}, level[i]);
            if (!fresh) it->second = std::min(it->second, level[i]);
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        DrawItem& d = items[i];
        if (!d.mesh || d.mesh->coarser().empty()) continue;
        const std::size_t l = d.group ? together[{d.group, d.mesh}] : level[i];
        if (l > 0) d.mesh = d.mesh->coarser()[l - 1].mesh;
    }
}

std::size_t sortForDrawing(std::vector<DrawItem>& items, const glm::vec3& cameraPosition) {
    auto mid = std::stable_partition(items.begin(), items.end(), [](const DrawItem& d) { return !seeThrough(d); });
    auto dist = [&](const DrawItem& d) {
        const glm::vec3 p(d.model[3]);
        const glm::vec3 v = p - cameraPosition;
        return glm::dot(v, v);
    };
    // Nearest first within a draw: what they hide is never shaded.
    std::stable_sort(items.begin(), mid, [&](const DrawItem& a, const DrawItem& b) {
        if (a.mesh != b.mesh) return std::less<const eng::Mesh*>()(a.mesh, b.mesh);
        if (a.texture != b.texture) return a.texture < b.texture;
        return dist(a) < dist(b);
    });
    std::stable_sort(mid, items.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return dist(a) > dist(b);
    });
    return std::size_t(mid - items.begin());
}

}  // namespace app
