// The completion test over a stage's check points: three quarters of them passed over, within
// the largest distance between neighbouring points, relative to the holder.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/ScratchScene.h"
#include "toolbox/CorvBrushMask.h"

using namespace eng;
using namespace scratchtest;

namespace {

// A 100 x 100 screen over the view of size 5: 10 pixels a unit, the world origin at (50, 50).
Vector2 pixelOf(Vector2 world) { return world * 10.f + Vector2(50, 50); }

// A painted stroke and a brush sprite, which the test needs before it looks at the points.
void strokeSoFar(ScratchScene& s) {
    CorvVectorHolder::MousePositionStored = {{1, 1}};
    CorvHolderTexture::BrushSprite = &s.brush(4, 4);
}

}  // namespace

TEST(Completion, ThreeQuartersOfThePointsPassedOver) {
    struct Case {
        int points;
        int needed;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}};
    for (const Case& c : cases) {
        ScratchScene s(100, 100);
        strokeSoFar(s);
        // Points 2 apart, so the radius is 2 (the fallback for one point) and the pointer just
        // above a point passes over that one alone.
        std::vector<Vector2> points;
        for (int k = 0; k < c.points; ++k) points.push_back({-3.f + 2.f * float(k), 0});
        int passed = 0;
        for (const Vector2& p : std::vector<Vector2>(points)) {
            s.pointTo(pixelOf(p + Vector2(0, 0.5f)));
            ++passed;
            if (CorvBrushMask::IsCompletedHidden(points, nullptr)) break;
        }
        EXPECT_EQ(passed, c.needed) << c.points << " points";
        EXPECT_EQ(int(CorvVectorHolder::CheckedAreas.size()), c.needed) << c.points << " points";
    }
}

TEST(Completion, PointsAreThePointersWithinTheRadiusOnceEach) {
    ScratchScene s(100, 100);
    strokeSoFar(s);
    auto& holder = s.engine.CreateGameObject("stage");
    holder.transform().setPosition({1, 1, 5});
    std::vector<Vector2> points = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};  // the radius is 3
    s.pointTo(pixelOf({1, 0.5f}));
    EXPECT_FALSE(CorvBrushMask::IsCompletedHidden(points, &holder.transform()));
    EXPECT_EQ(CorvVectorHolder::CheckedAreas, std::vector<Vector2>{Vector2(1, 1)}) << "placed by the holder";
    EXPECT_FALSE(CorvBrushMask::IsCompletedHidden(points, &holder.transform()));
    EXPECT_EQ(CorvVectorHolder::CheckedAreas.size(), 1u) << "a point counts once";

    s.pointTo(pixelOf({2.5f, 2.5f}));  // 2.12 from each of the four
    EXPECT_TRUE(CorvBrushMask::IsCompletedHidden(points, &holder.transform()));
    EXPECT_EQ(CorvVectorHolder::CheckedAreas.size(), 4u);

    // Once every stroke is erased, the points passed are forgotten.
    CorvVectorHolder::MousePositionStored.clear();
    EXPECT_FALSE(CorvBrushMask::IsCompletedHidden(points, &holder.transform()));
    EXPECT_TRUE(CorvVectorHolder::CheckedAreas.empty());
}

TEST(Completion, CoincidingPointsAreNudgedButTheLastStays) {
    ScratchScene s(100, 100);
    strokeSoFar(s);
    std::vector<Vector2> points(4, Vector2(1, 1));
    s.pointTo(pixelOf({1, 1}));
    CorvBrushMask::IsCompletedHidden(points, nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(std::fabs(points[std::size_t(k)].x - 1), 0.5f);
        EXPECT_LE(std::fabs(points[std::size_t(k)].y - 1), 0.5f);
        EXPECT_NE(points[std::size_t(k)], Vector2(1, 1)) << "point " << k;
    }
    EXPECT_EQ(points[3], Vector2(1, 1));
}

TEST(Completion, NotWithoutABrushSpriteOrAMainCamera) {
    ScratchScene s(100, 100);
    std::vector<Vector2> points = {{0, 0}};
    s.pointTo(pixelOf({0, 0}));
    CorvVectorHolder::MousePositionStored = {{1, 1}};
    EXPECT_FALSE(CorvBrushMask::IsCompletedHidden(points, nullptr)) << "no brush sprite";
    strokeSoFar(s);
    s.camera->gameObject().SetActive(false);
    EXPECT_FALSE(CorvBrushMask::IsCompletedHidden(points, nullptr)) << "no main camera";
    EXPECT_TRUE(CorvVectorHolder::CheckedAreas.empty());
    s.camera->gameObject().SetActive(true);
    EXPECT_TRUE(CorvBrushMask::IsCompletedHidden(points, nullptr));
}
