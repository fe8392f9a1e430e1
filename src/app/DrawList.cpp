#include "app/DrawList.h"

#include <algorithm>
#include <functional>

namespace app {

namespace {
bool seeThrough(const DrawItem& d) { return d.color.a < 0.999f || d.mask != MaskMode::None || d.unlit; }
}  // namespace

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
