// Pictures and shapes as data: textures written pixel by pixel, sprites, materials' named
// textures, primitive meshes, and the sprite mask that reads a painted texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

using namespace eng;

TEST(WidgetAssets, TextureWritesPixelsAndCountsUploads) {
    Texture2D t(4, 3);
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{0, 0, 0, 0}));
    const unsigned v0 = t.version();
    t.SetPixel(2, 1, {0, 0, 0, 1});
    t.SetPixel(1, 0, {0.5f, 1.5f, -1.f, 0.2f});  // clamped, rounded to 256 steps
    t.SetPixel(4, 0, {1, 1, 1, 1});              // outside: ignored
    t.SetPixel(-1, 2, {1, 1, 1, 1});
    // SetPixel leaves the version alone and Apply raises it by one, so several writes can share
    // one upload. Code that compares versions sees nothing new until Apply is called.
    EXPECT_EQ(t.version(), v0) << "writing is not uploading";
    t.Apply();
    EXPECT_EQ(t.version(), v0 + 1);
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{0, 0, 0, 255}));
    // Worked through: 0.5 times 255 is 127.5 and rounds to 128, 1.5 clamps to 255, -1 clamps to 0,
    // and 0.2 times 255 is 51.
    EXPECT_EQ(t.GetPixel32(1, 0), (Color32{128, 255, 0, 51}));
    int opaque = 0;
    // Adds one for each pixel with full alpha. Two opaque writes fell outside the texture, so had
    // they wrapped or been clamped onto a real pixel, the count would be above one.
    for (const auto& p : t.pixels()) opaque += p.a == 255;
    EXPECT_EQ(opaque, 1);
    // Five colours do not match the twelve pixels of a 4 by 3 texture, and the call reports that
    // by returning false.
    EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));

    // Cells are two pixels wide. Pixel (1, 1) lies in the first cell and is red, (2, 1) is one
    // cell across and blue, and (3, 3) is one across and one down, so red again.
    auto checker = Texture2D::Checker("c", 4, 4, 2, {255, 0, 0, 255}, {0, 0, 255, 255});
    EXPECT_EQ(checker->GetPixel32(1, 1).r, 255);
    EXPECT_EQ(checker->GetPixel32(2, 1).b, 255);
    EXPECT_EQ(checker->GetPixel32(3, 3).r, 255);
    checker->wrapMode = TextureWrapMode::Repeat;
    // With Repeat, column -2 becomes -2 + 4 = 2, which is blue. Clamping to column 0 would give
    // red, so the two modes cannot be confused here.
    EXPECT_EQ(checker->GetPixel32(-2, 0), checker->GetPixel32(2, 0));
}

TEST(WidgetAssets, SpritesAndMaterialsReferenceTexturesThatMayGoAway) {
    auto sky = Texture2D::Solid("day", 200, 100, {10, 20, 30, 255});
    auto whole = Sprite::Create(*sky);
    EXPECT_EQ(whole->name, "day");
    EXPECT_FLOAT_EQ(whole->aspect(), 2.f);
    EXPECT_TRUE(whole->spansTextureWidth());
    // 200 pixels come out as 2 world units, so a sprite made without a scale uses 100 pixels per
    // unit.
    EXPECT_FLOAT_EQ(whole->worldSize().x, 2.f);
    Sprite part(sky.get(), {10, 0, 50, 50});
    EXPECT_FALSE(part.spansTextureWidth());

    Material m("Sky", "Skybox");
    m.SetTexture("_Tex", sky.get());
    EXPECT_EQ(m.GetTexture("_Tex"), sky.get());
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
    // Setting nullptr removes the entry, which is why HasTexture is asked next and not just
    // GetTexture.
    m.SetTexture("_Tex", nullptr);
    EXPECT_FALSE(m.HasTexture("_Tex"));
    m.SetTexture("_Tex", sky.get());
    // Neither the sprite nor the material keeps the texture alive. This reset destroys it while
    // both still refer to it, and their lookups must then give nullptr, not a dangling pointer.
    sky.reset();
    EXPECT_EQ(m.GetTexture("_Tex"), nullptr) << "a destroyed texture reads as absent";
    EXPECT_EQ(whole->texture(), nullptr);
}

TEST(WidgetAssets, PrimitiveMeshesAreClosedOutwardFacingShapesOfTheirSize) {
    struct Case {
        PrimitiveType type;
        // Half sizes, as in Bounds: the cylinder and capsule with 1 on the y axis are 2 units tall
        // and 1 unit across.
        Vector3 extents;
        bool closed;  // every triangle faces away from the centre
    };
    const std::vector<Case> cases = {
        {PrimitiveType::Box, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveType::Cylinder, {0.5f, 1.f, 0.5f}, true},
        {PrimitiveType::Capsule, {0.5f, 1.f, 0.5f}, true},
        {PrimitiveType::Quad, {0.5f, 0.5f, 0.f}, false},
    };
    for (const auto& c : cases) {
        const Mesh& m = Mesh::Primitive(c.type);
        ASSERT_TRUE(m.valid()) << m.name;
        EXPECT_GT(m.triangles.size(), 0u) << m.name;
        const Bounds b = m.bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.extents[k], c.extents[k], 1e-4f) << m.name << " axis " << k;
            EXPECT_NEAR(b.center[k], 0.f, 1e-4f) << m.name;
        }
        for (std::size_t i = 0; i < m.triangles.size(); i += 3) {
            const Vector3 a = m.vertices[m.triangles[i]], bb = m.vertices[m.triangles[i + 1]],
                          cc = m.vertices[m.triangles[i + 2]];
            // The order of the three corners decides which way this normal points, so a triangle
            // with reversed winding gives a negative dot product below. One with no area gives
            // zero and fails as well.
            const Vector3 face = glm::cross(bb - a, cc - a);
            // The triangle's centroid serves as the outward direction. That works because these
            // closed shapes are convex and centred on the origin, as checked just above. The quad
            // has no inside, so it is expected to face -Z.
            const Vector3 out = c.closed ? (a + bb + cc) / 3.f : Vector3(0, 0, -1);
            ASSERT_GT(glm::dot(face, out), 0.f) << m.name << " triangle " << i / 3;
        }
    }
}

TEST(WidgetAssets, RoundMeshesComeWithCoarserStandInsWhoseOutlineStaysWithinHalfAPixel) {
    struct Case {
        const char* name;
        const Mesh* mesh;
        std::size_t standIns;
    };
    // These two are owned by the test, and the table below holds raw pointers into them, so they
    // must stay alive until the loop is done.
    const std::unique_ptr<Mesh> productBall = Mesh::MakePrimitive(PrimitiveType::Sphere, 8, 12);
    const std::unique_ptr<Mesh> productCan = Mesh::MakePrimitive(PrimitiveType::Cylinder, 8, 12);
    const Case cases[] = {
        {"sphere", &Mesh::Primitive(PrimitiveType::Sphere), 4},
        {"cylinder", &Mesh::Primitive(PrimitiveType::Cylinder), 4},
        {"capsule", &Mesh::Primitive(PrimitiveType::Capsule), 4},
        {"coarse sphere", productBall.get(), 2},
        {"coarse cylinder", productCan.get(), 2},
        {"box", &Mesh::Primitive(PrimitiveType::Box), 0},
        {"quad", &Mesh::Primitive(PrimitiveType::Quad), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.mesh->coarser().size(), c.standIns);
        // Taken from the mesh's own name and not from the table's label, so the coarse variants
        // can get the same roundness check as the standard shapes.
        const bool sphere = c.mesh->name == "Sphere", cylinder = c.mesh->name == "Cylinder";
        float lastPixels = 1e9f;
        std::size_t lastTriangles = c.mesh->triangles.size();
        for (const Mesh::Detail& d : c.mesh->coarser()) {
            ASSERT_TRUE(d.mesh && d.mesh->valid());
            EXPECT_TRUE(d.mesh->coarser().empty());
            EXPECT_LT(d.maxPixelsPerUnit, lastPixels) << "finest first";
            EXPECT_LT(d.mesh->triangles.size(), lastTriangles);
            lastPixels = d.maxPixelsPerUnit;
            lastTriangles = d.mesh->triangles.size();
            for (int k = 0; k < 3; ++k) {
                // Corners on the round surface: no larger, and a little smaller where none falls on an axis.
                EXPECT_LE(d.mesh->bounds().extents[k], c.mesh->bounds().extents[k] + 1e-4f);
                EXPECT_GE(d.mesh->bounds().extents[k], c.mesh->bounds().extents[k] * 0.85f);
            }
            // The capsule stops here, as its faces do not lie at one common distance from the
            // origin or the axis, which the measure below relies on.
            if (!sphere && !cylinder) continue;
            // How far the faces stand inside the round surface, at the stand-in's largest size.
            float worst = 0;
            const Mesh& m = *d.mesh;
            for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                              e = m.vertices[m.triangles[i + 2]];
                const Vector3 n = glm::normalize(glm::cross(b - a, e - a));
                // The ends of the cylinder have normals along y, with n.y at 1 or -1, while the
                // side has normals near the horizontal. The ends are flat anyway and have no round
                // surface to fall short of.
                if (cylinder && std::fabs(n.y) > 0.5f) continue;  // the flat ends
                // For a unit normal n, the dot product with any corner is the distance of the
                // face's plane from the origin. The radius is 0.5, so the rest is the gap to the
                // round surface, here turned into pixels. A plane 0.49 away at 50 pixels per unit
                // gives 0.01 * 50 = 0.5.
                worst = std::max(worst, (0.5f - std::fabs(glm::dot(n, a))) * d.maxPixelsPerUnit);
            }
            EXPECT_LE(worst, 0.5f + 1e-3f);
            // Together with the upper bound this holds maxPixelsPerUnit in a narrow band. Too high
            // a value would show corners, and too low a value would keep finer meshes in use for
            // no visible gain.
            EXPECT_GT(worst, 0.4f) << "no coarser than it needs to be";
        }
    }
}

TEST(WidgetAssets, RenderersReportWorldBoundsAndTheMaskReadsItsTexture) {
    Engine e;
    auto& cube = e.CreateGameObject("shelf").AddComponent<MeshRenderer>();
    cube.transform().setPosition({2, 0, 0});
    cube.transform().setLocalScale({2, 1, 1});
    const Bounds cb = cube.bounds();
    EXPECT_NEAR(cb.center.x, 2.f, 1e-5f);
    // The unit cube reaches 0.5 from its centre, and the x scale of 2 doubles that to 1.
    EXPECT_NEAR(cb.extents.x, 1.f, 1e-5f);

    // A 4x2 pixel mask at 1 pixel per unit, centred on (10, 20); pixel (3, 0) is the top right.
    Texture2D tex(4, 2);
    tex.SetPixel(3, 0, {0, 0, 0, 1});
    tex.Apply();
    auto sprite = Sprite::Create(tex, 1.f);
    auto& go = e.CreateGameObject("CorvBrushed");
    go.transform().setPosition({10, 20, 0});
    auto& mask = go.AddComponent<SpriteMask>();
    mask.sprite = sprite.get();
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = sprite.get();
    // Four pixels by two at one pixel per unit, centred on (10, 20), span x from 8 to 12 and y
    // from 19 to 21.
    const Bounds b = sr.bounds();
    EXPECT_NEAR(b.min().x, 8.f, 1e-5f);
    EXPECT_NEAR(b.max().y, 21.f, 1e-5f);
    // Here x is 3.5 units from the left edge, so column 3, and y is 0.5 below the top, so row 0:
    // the one painted pixel. The points after it hit row 1, then column 0, then fall beyond the
    // right edge at 12.
    EXPECT_TRUE(mask.Covers({11.5f, 20.5f, 0}));
    EXPECT_FALSE(mask.Covers({11.5f, 19.5f, 0}));
    EXPECT_FALSE(mask.Covers({8.5f, 20.5f, 0}));
    EXPECT_FALSE(mask.Covers({13.f, 20.5f, 0}));
}
