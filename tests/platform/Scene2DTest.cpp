// The engine's pieces for 2D scenes: pixels written apart from those uploaded, rows counted
// from the bottom, the pointer where it last was with y up, screen points into the world of an
// orthographic camera, a sprite's own box and the skeleton stand-in's.
#include <gtest/gtest.h>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture2D.h"

using namespace eng;

namespace {
constexpr Color32 kInk{0, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};

FrameInput pointer(PointerPhase phase, float x, float y) {
    FrameInput in;
    in.pointer.push_back({phase, x, y, 0, false});
    return in;
}
}  // namespace

TEST(Scene2D, RenderersSeeOnlyWhatWasUploaded) {
    Texture2D t(4, 2);
    EXPECT_EQ(t.version(), 1u);
    t.SetPixel32(1, 0, kInk);
    EXPECT_EQ(t.GetPixel32(1, 0), kInk);
    EXPECT_EQ(t.uploadedPixels()[1], kClear) << "written, not uploaded";
    t.Apply();
    EXPECT_EQ(t.version(), 2u);
    EXPECT_EQ(t.uploadedPixels()[1], kInk);

    // A clear that is never uploaded leaves the picture as it was drawn.
    t.Fill(kClear);
    EXPECT_EQ(t.pixels()[1], kClear);
    EXPECT_EQ(t.uploadedPixels()[1], kInk);
    EXPECT_EQ(t.version(), 2u);
    t.SetPixels32(std::vector<Color32>(8, kInk));
    t.Apply();
    EXPECT_EQ(t.uploadedPixels(), std::vector<Color32>(8, kInk));

    // Pictures made by the factories are uploaded as made.
    auto checker = Texture2D::Checker("c", 4, 4, 2, {255, 0, 0, 255}, {0, 0, 255, 255});
    EXPECT_EQ(checker->uploadedPixels(), checker->pixels());
    EXPECT_EQ(checker->version(), 1u);
}

TEST(Scene2D, ABottomUpTextureCountsRowsFromTheBottom) {
    Texture2D t(3, 4);
    t.bottomUp = true;
    t.SetPixel32(2, 0, kInk);
    EXPECT_EQ(t.pixels()[std::size_t(3 * 3 + 2)], kInk) << "row 0 is the last of the top-first list";
    EXPECT_EQ(t.GetPixel32(2, 0), kInk);
    EXPECT_EQ(t.GetPixel32(2, 3), kClear);
    t.SetPixel32(0, 4, kInk);  // outside: ignored, never wrapped
    t.SetPixel32(-1, 0, kInk);
    int inked = 0;
    for (const auto& p : t.pixels()) inked += p == kInk;
    EXPECT_EQ(inked, 1);

    // A mask over it covers the bottom right of its sprite once uploaded.
    t.Apply();
    Engine e;
    auto sprite = Sprite::Create(t, 1.f);  // 3 x 4 units around the object
    auto& mask = e.CreateGameObject("mask").AddComponent<SpriteMask>();
    mask.sprite = sprite.get();
    EXPECT_TRUE(mask.Covers({1.0f, -1.5f, 0}));
    EXPECT_FALSE(mask.Covers({1.0f, 1.5f, 0}));
}

TEST(Scene2D, ThePointerIsWhereItLastWasCountedUpFromTheBottom) {
    EngineConfig c;
    c.screenWidth = 800;
    c.screenHeight = 600;
    Engine e(c);
    EXPECT_EQ(Input::mousePosition(), Vector2(0, 0)) << "before any event";
    e.Step(pointer(PointerPhase::Down, 100, 150));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 450));
    e.Step();  // no event: still there
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 450));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    e.Step(pointer(PointerPhase::Up, 120, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(120, 600));
}

TEST(Scene2D, ScreenPointsReachTheWorldAndBack) {
    EngineConfig c;
    c.screenWidth = 800;
    c.screenHeight = 600;
    Engine e(c);
    auto& go = e.CreateGameObject("cam");
    go.transform().setPosition({2, 1, -10});
    auto& cam = go.AddComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    const Case cases[] = {
        {{400, 300, 0}, {2, 1, -10}},          // the middle, on the camera's plane
        {{0, 0, 10}, {2 - 6.6666665f, 6, 0}},  // top left, 10 along the view
        {{800, 600, 0}, {2 + 6.6666665f, -4, -10}},
    };
    for (const Case& k : cases) {
        const Vector3 w = cam.ScreenToWorldPoint(k.screen);
        EXPECT_NEAR(w.x, k.world.x, 1e-4f);
        EXPECT_NEAR(w.y, k.world.y, 1e-4f);
        EXPECT_NEAR(w.z, k.world.z, 1e-4f);
        const Vector3 back = cam.WorldToScreenPoint(w);
        EXPECT_NEAR(back.x, k.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, k.screen.y, 1e-2f);
    }
    cam.orthographic = false;
    const Vector3 ahead = cam.ScreenToWorldPoint({400, 300, 3});
    EXPECT_NEAR(ahead.z, -7.f, 1e-5f);
    const Vector3 corner = cam.ScreenToWorldPoint({0, 0, 3});
    const Vector3 seen = cam.WorldToScreenPoint(corner);
    EXPECT_NEAR(seen.x, 0.f, 1e-2f);
    EXPECT_NEAR(seen.y, 0.f, 1e-2f);
}

TEST(Scene2D, SpritesAndSkeletonsKnowTheirBoxes) {
    Texture2D tex(200, 100);
    struct Case {
        Vector2 pivot;
        Vector3 centre;
    };
    const Case cases[] = {{{0.5f, 0.5f}, {0, 0, 0}}, {{0, 0}, {1, -0.5f, 0}}, {{1, 1}, {-1, 0.5f, 0}}};
    for (const Case& k : cases) {
        auto s = Sprite::Create(tex, {0, 0, 200, 100}, k.pivot);
        const Bounds b = s->bounds();
        EXPECT_EQ(b.center, k.centre);
        EXPECT_EQ(b.extents, Vector3(1, 0.5f, 0));
    }

    Engine e;
    auto& go = e.CreateGameObject("hero");
    go.transform().setPosition({3, 2, 0});
    go.transform().setLocalScale({2, -1, 1});
    auto& skeleton = go.AddComponent<SkeletonAnimation>();
    skeleton.size = {1.5f, 4};
    const Bounds b = skeleton.bounds();
    EXPECT_EQ(b.center, Vector3(3, 2, 0));
    EXPECT_EQ(b.extents, Vector3(1.5f, 2, 0));
}
