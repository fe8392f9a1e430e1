#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "app/DrawList.h"
#include "platform/render/Mesh.h"
#include "app/Screenshot.h"

using app::DrawItem;

namespace {

const eng::Mesh& box() { return eng::Mesh::Primitive(eng::PrimitiveType::Box); }
const eng::Mesh& ball() { return eng::Mesh::Primitive(eng::PrimitiveType::Sphere); }
const eng::Mesh& quad() { return eng::Mesh::Primitive(eng::PrimitiveType::Quad); }

DrawItem item(const eng::Mesh& m, app::TextureId t, float z, float alpha = 1, int order = 0) {
    DrawItem d;
    d.mesh = &m;
    d.texture = t;
    d.model = glm::translate(glm::mat4(1), glm::vec3(0, 0, z));
    d.color.a = alpha;
    d.sortingOrder = order;
    return d;
}

TEST(DrawList, OpaqueItemsGroupByMeshAndTextureThenSeeThroughFarthestFirst) {
    std::vector<DrawItem> items = {
        item(ball(), 0, 1),          item(box(), 7, 2),  item(box(), 3, 9, 0.5f), item(box(), 0, 3),
        item(box(), 7, 4),           item(quad(), 0, 2, 0.5f), item(quad(), 0, 30, 0.5f, 1), item(box(), 0, 5),
    };
    const std::size_t opaque = app::sortForDrawing(items, glm::vec3(0));
    ASSERT_EQ(opaque, 5u);
    auto z = [&](std::size_t i) { return items[i].model[3].z; };
    // Each (mesh, texture) pair is one run, keeping the scene's order within it.
    std::vector<std::pair<const eng::Mesh*, app::TextureId>> runs;
    for (std::size_t i = 0; i < opaque; ++i) {
        const auto key = std::pair{items[i].mesh, items[i].texture};
        if (runs.empty() || runs.back() != key) {
            EXPECT_EQ(std::count(runs.begin(), runs.end(), key), 0) << "pair split into two runs";
            runs.push_back(key);
        } else {
            EXPECT_LT(z(i - 1), z(i));
        }
    }
    EXPECT_EQ(runs.size(), 3u);
    // See-through: lower sorting order first, then the farther one first.
    EXPECT_EQ(z(5), 9);
    EXPECT_EQ(z(6), 2);
    EXPECT_EQ(z(7), 30);
}

TEST(DrawList, OpaqueItemsOfOneDrawGoNearestFirst) {
    // Within each (mesh, texture) run the nearest shape comes first, wherever the camera is,
    // so what it hides is never shaded; runs stay whole.
    for (const float eye : {-10.f, 3.5f, 10.f}) {
        std::vector<DrawItem> items;
        for (const float z : {1.f, 7.f, 3.f, 9.f, 5.f}) {
            items.push_back(item(box(), 0, z));
            items.push_back(item(box(), 4, -z));
            items.push_back(item(ball(), 0, z + 0.5f));
        }
        const std::size_t opaque = app::sortForDrawing(items, glm::vec3(0, 0, eye));
        ASSERT_EQ(opaque, items.size());
        auto dist = [&](std::size_t i) { return std::abs(items[i].model[3].z - eye); };
        int runs = 1;
        for (std::size_t i = 1; i < opaque; ++i) {
            if (items[i].mesh != items[i - 1].mesh || items[i].texture != items[i - 1].texture) {
                ++runs;
                continue;
            }
            EXPECT_LE(dist(i - 1), dist(i)) << "camera at z " << eye << ", item " << i;
        }
        EXPECT_EQ(runs, 3) << "camera at z " << eye;
    }
}

TEST(Screenshot, FlipsRowsTopDown) {
    // Three rows of two RGB pixels, bottom row first as OpenGL reads them.
    std::vector<unsigned char> px = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    app::Screenshot::flipRows(px, 2, 3, 3);
    EXPECT_EQ(px, (std::vector<unsigned char>{5, 5, 5, 6, 6, 6, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2}));
}

}  // namespace
