// Boxes drawn with only the faces the eye sees: the same faces the back-face test would keep.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <set>

#include "app/BoxFaces.h"

namespace {

using app::BoxFaces;

// Tests compare addresses with this shared mesh to tell whether a box was left whole or swapped
// for a part.
const eng::Mesh& box() { return eng::Mesh::Primitive(eng::PrimitiveType::Box); }

// The outward normals of a mesh's faces whose front the eye is in front of.
std::set<std::tuple<int, int, int>> facesFacing(const eng::Mesh& m, const glm::vec3& eye, bool all = false) {
    // A box's normals are 0 or ±1 on each axis, so the cast to int is exact. The set folds the two
    // triangles of a face into one entry.
    std::set<std::tuple<int, int, int>> out;
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        // Box faces are flat, so the first corner speaks for the whole triangle. An eye exactly in
        // a face's plane gives 0 and does not count as seeing it.
        const glm::vec3 n = m.normals[m.triangles[i]], p = m.vertices[m.triangles[i]];
        if (all || glm::dot(n, eye - p) > 0) out.insert({int(n.x), int(n.y), int(n.z)});
    }
    return out;
}

TEST(BoxFaces, FromOutsideOnlyTheFacesTurnedToTheEye) {
    int checked = 0;
    // Of the 45 positions only three lie inside the box: x of -0.2, 0 or 0.4 with y 0.1 and z 0.3.
    // The other 42 are checked face by face.
    for (float x : {-3.f, -0.2f, 0.f, 0.4f, 2.f})
        for (float y : {-5.f, 0.1f, 0.7f})
            for (float z : {-1.f, 0.3f, 4.f}) {
                const glm::vec3 eye(x, y, z);
                const eng::Mesh& part = BoxFaces::seenFrom(eye);
                const bool inside = std::abs(x) < 0.5f && std::abs(y) < 0.5f && std::abs(z) < 0.5f;
                if (inside) {
                    EXPECT_EQ(&part, &box()) << "inside, the whole box";
                    continue;
                }
                ASSERT_TRUE(part.valid());
                EXPECT_EQ(facesFacing(part, eye, true), facesFacing(box(), eye)) << x << "," << y << "," << z;
                // A face is two triangles of three indices, so three faces make 18.
                EXPECT_LE(part.triangles.size(), 18u) << "three faces at most";
                ++checked;
            }
    EXPECT_GT(checked, 30);
}

TEST(BoxFaces, OpaqueBoxesTakeTheFacesTheirOwnSpaceSeesAndNothingElseChanges) {
    const glm::vec3 eye(0, 1.6f, 0);
    app::DrawItem turned;
    turned.mesh = &box();
    // A rack side, turned a quarter round, stretched and set ahead of the eye.
    turned.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1), glm::vec3(3, 1, 5)), glm::radians(90.f),
                                          glm::vec3(0, 1, 0)),
                              glm::vec3(0.04f, 2.f, 0.66f));
    app::DrawItem clear = turned;
    clear.color.a = 0.3f;
    app::DrawItem ball = turned;
    ball.mesh = &eng::Mesh::Primitive(eng::PrimitiveType::Sphere);
    std::vector<app::DrawItem> items = {turned, clear, ball};
    BoxFaces::keepSeenFaces(items, eye);
    // The faces are picked in the box's own space. Undoing shift, turn and stretch puts the eye
    // near (125, 0.3, -4.5): beyond two sides but between top and bottom, so two faces remain.
    const glm::vec3 local = glm::vec3(glm::inverse(turned.model) * glm::vec4(eye, 1));
    EXPECT_EQ(items[0].mesh, &BoxFaces::seenFrom(local));
    EXPECT_NE(items[0].mesh, &box());
    EXPECT_EQ(facesFacing(*items[0].mesh, local, true), facesFacing(box(), local));
    EXPECT_EQ(items[1].mesh, &box()) << "see-through boxes show their far side too";
    EXPECT_EQ(items[2].mesh, ball.mesh);
}

}  // namespace
