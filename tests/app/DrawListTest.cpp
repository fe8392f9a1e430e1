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

// A camera at the origin looking down -z, a quarter turn wide either way.
glm::mat4 viewProj() {
    return glm::perspective(glm::radians(90.f), 1.f, 0.1f, 100.f) *
           glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
}

TEST(DrawList, ShapesWhollyOutsideTheViewAreLeftOutAndTheRestKeepTheirOrder) {
    const struct {
        const char* where;
        glm::vec3 at;
        bool outside;
    } cases[] = {
        {"ahead", {0, 0, -5}, false},
        {"behind", {0, 0, 5}, true},
        {"far to the left", {-20, 0, -5}, true},
        {"across the left edge", {-5.4f, 0, -5}, false},
        {"just past the left edge", {-6.1f, 0, -5}, true},
        {"above", {0, 9, -5}, true},
        {"beyond the far plane", {0, 0, -101}, true},
        {"across the near plane", {0, 0, 0.3f}, false},
    };
    std::vector<DrawItem> items;
    std::vector<float> kept;
    for (const auto& c : cases) {
        // A unit box: half a unit each way.
        const glm::mat4 model = glm::translate(glm::mat4(1), c.at);
        EXPECT_EQ(app::outsideView(glm::vec3(-0.5f), glm::vec3(0.5f), viewProj() * model), c.outside) << c.where;
        DrawItem d = item(box(), 0, 0);
        d.model = model;
        d.color.r = float(items.size());
        items.push_back(d);
        if (!c.outside) kept.push_back(d.color.r);
    }
    app::cullOutsideView(items, viewProj(), [](const eng::Mesh&, glm::vec3& lo, glm::vec3& hi) {
        lo = glm::vec3(-0.5f);
        hi = glm::vec3(0.5f);
        return true;
    });
    std::vector<float> left;
    for (const DrawItem& d : items) left.push_back(d.color.r);
    EXPECT_EQ(left, kept);
}

TEST(DrawList, SmallRoundShapesTakeTheCoarsestStandInThatLooksTheSame) {
    const float pixelsAtUnitDepth = 360;  // a 720-pixel-high view, a quarter turn up and down
    std::size_t lastTriangles = ball().triangles.size();
    bool coarsest = false;
    for (const float depth : {1.f, 3.f, 6.f, 12.f, 25.f, 50.f, 90.f}) {
        // A head-sized ball, stretched a little one way.
        std::vector<DrawItem> items = {item(ball(), 0, -depth), item(box(), 0, -depth)};
        items[0].model = glm::scale(items[0].model, glm::vec3(0.23f, 0.26f, 0.24f));
        app::chooseDetail(items, viewProj(), pixelsAtUnitDepth);
        EXPECT_EQ(items[1].mesh, &box()) << "a box has no stand-in";
        const eng::Mesh* m = items[0].mesh;
        EXPECT_LE(m->triangles.size(), lastTriangles) << "at " << depth << ": farther, never finer";
        lastTriangles = m->triangles.size();
        // The one chosen still looks the same where the ball can come nearest, and the next
        // coarser one would not.
        const float pixelsPerUnit = pixelsAtUnitDepth * 0.26f / (depth - 0.26f);
        const auto& standIns = ball().coarser();
        std::size_t level = 0;
        while (level < standIns.size() && standIns[level].mesh != m) ++level;
        if (m != &ball()) {
            ASSERT_LT(level, standIns.size());
            EXPECT_GE(standIns[level].maxPixelsPerUnit, pixelsPerUnit) << depth;
        }
        const std::size_t next = m == &ball() ? 0 : level + 1;
        if (next < standIns.size()) {
            EXPECT_LT(standIns[next].maxPixelsPerUnit, pixelsPerUnit) << depth;
        }
        coarsest = coarsest || next == standIns.size();
    }
    EXPECT_EQ(lastTriangles, ball().coarser().back().mesh->triangles.size()) << "far away, the coarsest";
    EXPECT_TRUE(coarsest);
    std::vector<DrawItem> near = {item(ball(), 0, -1)};
    app::chooseDetail(near, viewProj(), pixelsAtUnitDepth);
    EXPECT_EQ(near[0].mesh, &ball()) << "near, the mesh itself";
}

TEST(DrawList, TheShapesOfOneObjectOnOneMeshTakeTheSameStandIn) {
    // A can and the label round it, 3 % wider: at some distance the label alone would need the
    // finer stand-in, and its flat faces would cut into the can's corners.
    const float pixelsAtUnitDepth = 360;
    bool split = false;
    for (float depth = 1.f; depth < 40.f && !split; depth *= 1.02f) {
        std::vector<DrawItem> items = {item(ball(), 0, -depth), item(ball(), 0, -depth)};
        items[0].model = glm::scale(items[0].model, glm::vec3(0.066f));
        items[1].model = glm::scale(items[1].model, glm::vec3(0.068f, 0.02f, 0.068f));
        std::vector<DrawItem> apart = items;
        app::chooseDetail(apart, viewProj(), pixelsAtUnitDepth);
        if (apart[0].mesh == apart[1].mesh) continue;
        split = true;
        items[0].group = items[1].group = 7;
        app::chooseDetail(items, viewProj(), pixelsAtUnitDepth);
        EXPECT_EQ(items[0].mesh, items[1].mesh) << "at " << depth;
        EXPECT_EQ(items[0].mesh, apart[1].mesh) << "the finer of the two, which the label needs";
    }
    EXPECT_TRUE(split) << "no distance where the two would part";
}

TEST(Screenshot, FlipsRowsTopDown) {
    // Three rows of two RGB pixels, bottom row first as OpenGL reads them.
    std::vector<unsigned char> px = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
    app::Screenshot::flipRows(px, 2, 3, 3);
    EXPECT_EQ(px, (std::vector<unsigned char>{5, 5, 5, 6, 6, 6, 3, 3, 3, 4, 4, 4, 1, 1, 1, 2, 2, 2}));
}

}  // namespace
