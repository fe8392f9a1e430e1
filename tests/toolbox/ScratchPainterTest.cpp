// The scratch painter's stamps and gates: which mask pixels a stamp sets (truncated centre,
// integer-divided brush offset, rounding half to even, holes for a Size above 1, nothing
// clamped or wrapped), the mask fitted over the view, and the rules that let a stamp through.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SpriteMask.h"
#include "support/ScratchScene.h"
#include "toolbox/CorvBackend.h"
#include "toolbox/CorvBrushMask.h"

using namespace eng;
using namespace scratchtest;

namespace {

// The defaulted comparison orders pixels by x and then by y, which is what a std::set needs to
// hold them.
struct Pixel {
    int x, y;
    auto operator<=>(const Pixel&) const = default;
};

// A pixel counts as painted when its alpha is not 0, whatever its colour. A fresh mask is
// transparent, so it gives an empty set.
std::set<Pixel> paintedPixels(const Texture2D& mask) {
    std::set<Pixel> out;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.GetPixel32(x, y).a != 0) out.insert({x, y});
    return out;
}

// Keeps the distinct x values only, so a column with a single painted pixel looks the same as a
// full one. The tests therefore also compare the pixel count with columns times rows.
std::set<int> columns(const std::set<Pixel>& pixels) {
    std::set<int> out;
    for (const Pixel& p : pixels) out.insert(p.x);
    return out;
}

std::set<int> rows(const std::set<Pixel>& pixels) {
    std::set<int> out;
    for (const Pixel& p : pixels) out.insert(p.y);
    return out;
}

}  // namespace

TEST(ScratchStamp, ColumnsFollowTheTruncatedCentreAndTheBrushSpacing) {
    struct Case {
        int brushW;
        float size;
        std::set<int> columns;
    };
    // The pointer at 10.5 truncates to 10; w / -2 is -2 for widths 4 and 5.
    const Case cases[] = {
        {5, 1.f, {8, 9, 10, 11, 12}},
        {5, 1.5f, {7, 8, 10, 12, 13}},  // -3, -1.5, 0, 1.5, 3: the halves round to even
        {5, 2.f, {6, 8, 10, 12, 14}},   // holes between the brush's pixels
        {4, 1.f, {8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        // Each case needs a new scene, because a painter that already has a brush keeps it and the
        // next width would be stamped with the old one.
        ScratchScene s;
        const Sprite& brush = s.brush(c.brushW, 5);
        Texture2D& mask = s.mask();
        s.pointTo({10.5f, 10.5f});
        // Read only after the mask exists, since making it uploads as well and would be counted
        // with the stamp.
        const unsigned before = mask.version();
        CorvBrushPainter::DrawShape(&mask, &brush, c.size, 0, {0, 0});
        const auto painted = paintedPixels(mask);
        EXPECT_EQ(columns(painted), c.columns) << "width " << c.brushW << " size " << c.size;
        // Equality means that every listed column is painted in every painted row, so the stamp is
        // a full grid with no pixel missing.
        EXPECT_EQ(painted.size(), c.columns.size() * rows(painted).size());
        EXPECT_EQ(mask.version(), before + 1) << "each stamp uploads the mask";
        // What is stored is the pointer with its fraction, not the truncated centre 10 that the
        // pixels are counted from.
        EXPECT_EQ(CorvVectorHolder::MousePositionStored, std::vector<Vector2>{Vector2(10.5f, 10.5f)});
        EXPECT_EQ(CorvVectorHolder::MouseDelay, Vector2(10.5f, 10.5f));
    }
}

TEST(ScratchStamp, PixelsOffTheMaskAreSkippedNeverClampedOrWrapped) {
    struct Case {
        const char* what;
        Vector2 pointer;
        Vector2 offset;
        std::set<int> columns;
        std::set<int> rows;
    };
    // Converting NaN or 3e38 to an int is undefined in C++, so the last two cases pin down that
    // such a centre paints nothing. 3e38 is still a finite float, as the limit is about 3.4e38.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the first case rounding down would put the centre at -1 and lose column 2. In the corner
    // case 63.9 becomes 63 and the brush reaches 65, so wrapping would show up as columns 0 and 1.
    // Clamping would betray itself in the far left case, where column 0 would be painted.
    const Case cases[] = {
        // -0.7 truncates toward zero, to 0: columns -2 and -1 fall off the left edge.
        {"offset to the left edge", {3, 10}, {-3.7f, 0}, {0, 1, 2}, {8, 9, 10, 11, 12}},
        {"corner", {63.9f, 63.9f}, {0, 0}, {61, 62, 63}, {61, 62, 63}},
        {"bottom left", {0.2f, 0.2f}, {0, 0}, {0, 1, 2}, {0, 1, 2}},
        {"far left", {3, 10}, {-1000, 0}, {}, {}},
        {"beyond any integer", {3, 10}, {3e38f, 0}, {}, {}},
        {"not a number", {3, 10}, {nan, 0}, {}, {}},
    };
    for (const Case& c : cases) {
        ScratchScene s;
        const Sprite& brush = s.brush(5, 5);
        Texture2D& mask = s.mask();
        s.pointTo(c.pointer);
        CorvBrushPainter::DrawShape(&mask, &brush, 1, 0, c.offset);
        const auto painted = paintedPixels(mask);
        EXPECT_EQ(columns(painted), c.columns) << c.what;
        EXPECT_EQ(rows(painted), c.rows) << c.what;
        EXPECT_EQ(painted.size(), c.columns.size() * c.rows.size()) << c.what;
        // The list of stamps can therefore be longer than what is visible on the mask, and its
        // size does not tell whether a pixel was set.
        EXPECT_EQ(CorvVectorHolder::MousePositionStored.size(), 1u) << c.what << ": stored all the same";
    }
}

// The three stamps that paint are centred on (20, 20), (40, 40) and (30, 50), far enough apart not
// to overlap, so the painted count grows by exactly one brush each time.
TEST(ScratchStamp, TheBrushIsTakenOnceAndNoBrushPaintsNothing) {
    ScratchScene s;
    const Sprite& big = s.brush(5, 5);
    const Sprite& small = s.brush(3, 3);
    Texture2D& mask = s.mask();

    // No shape and nothing kept: nothing is painted, stored or uploaded.
    s.pointTo({20.5f, 20.5f});
    const unsigned before = mask.version();
    CorvBrushPainter::DrawShape(&mask, nullptr, 1, 0, {0, 0});
    EXPECT_TRUE(CorvVectorHolder::MousePositionStored.empty());
    EXPECT_TRUE(paintedPixels(mask).empty());
    EXPECT_EQ(mask.version(), before);
    EXPECT_FALSE(CorvHolderTexture::ShapBrush);

    CorvBrushPainter::DrawShape(&mask, &big, 1, 0, {0, 0});
    // Comparing the pointers shows that the texture is shared and not copied.
    EXPECT_EQ(CorvHolderTexture::ShapBrush.get(), big.texture()) << "a sprite over its whole texture lends it";
    EXPECT_EQ(paintedPixels(mask).size(), 25u);

    // Another sprite is remembered, but the stamp stays the first brush's.
    s.pointTo({40.5f, 40.5f});
    CorvBrushPainter::DrawShape(&mask, &small, 1, 0, {0, 0});
    // From here the two fields differ: BrushSprite follows the last sprite passed in, while
    // ShapBrush, which gives the stamp its pixels, stays with the first.
    EXPECT_EQ(CorvHolderTexture::BrushSprite.get(), &small);
    EXPECT_EQ(CorvHolderTexture::ShapBrush.get(), big.texture());
    // 25 more pixels for the big brush. The small one would have added 9 and made it 34.
    EXPECT_EQ(paintedPixels(mask).size(), 50u);

    // With the brush kept, no shape still paints.
    s.pointTo({30.5f, 50.5f});
    CorvBrushPainter::DrawShape(&mask, nullptr, 1, 0, {0, 0});
    EXPECT_EQ(paintedPixels(mask).size(), 75u);
    // A null shape leaves the remembered sprite as it was instead of clearing it.
    EXPECT_EQ(CorvHolderTexture::BrushSprite.get(), &small);
    // Three of the four calls count, because the first had no brush to paint with and stored
    // nothing.
    EXPECT_EQ(CorvVectorHolder::MousePositionStored.size(), 3u);
}

TEST(ScratchStamp, APartOfATextureBecomesABrushOfItsOwn) {
    // One opaque pixel in a transparent sheet marks the place, so a part cut out with the wrong
    // origin would show.
    Texture2D sheet(8, 4, Color32{0, 0, 0, 0});
    sheet.SetPixel32(3, 1, {255, 255, 255, 255});
    sheet.Apply();
    struct Case {
        Rect rect;
        bool ownTexture;
        int width, height;
    };
    const Case cases[] = {
        {{0, 0, 8, 4}, true, 8, 4},
        {{0, 0, 8, 2}, true, 8, 4},   // the full width is enough to lend the whole texture
        {{2, 1, 3, 2}, false, 3, 2},
    };
    // The second case lends a texture 4 high for a rect only 2 high, so a brush from such a sprite
    // also takes in the rows outside its rect.
    for (const Case& c : cases) {
        Sprite sprite(&sheet, c.rect);
        // Filled only when a part has to be cut out, and left null when the sprite's own texture
        // is lent. It owns the new texture, so it has to outlive the use of t.
        std::unique_ptr<Texture2D> copy;
        const Texture2D* t = CorvBackend::textureFromSprite(sprite, copy);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t == &sheet, c.ownTexture);
        EXPECT_EQ(copy != nullptr, !c.ownTexture);
        EXPECT_EQ(t->width(), c.width);
        EXPECT_EQ(t->height(), c.height);
    }
    Sprite part(&sheet, {2, 1, 3, 2});
    std::unique_ptr<Texture2D> copy;
    const Texture2D* t = CorvBackend::textureFromSprite(part, copy);
    EXPECT_EQ(t->GetPixel32(1, 0).a, 255) << "the sheet's pixel (3, 1) is the part's (1, 0)";
    EXPECT_EQ(t->GetPixel32(0, 0).a, 0);
}

TEST(ScratchMask, TheMaskCoversTheViewAndAStampHidesWhatIsUnderThePointer) {
    ScratchScene s(800, 600);
    // Moved off the origin so that the checks below show the mask following the camera in x and y
    // while its z stays 0.
    s.camera->transform().setPosition({2, 1, -10});
    const Sprite& brush = s.brush(16, 16, true);
    Texture2D& mask = s.mask();
    EXPECT_EQ(mask.width(), 800);
    EXPECT_EQ(mask.height(), 600);
    EXPECT_EQ(mask.version(), 2u) << "made transparent and uploaded";
    EXPECT_TRUE(paintedPixels(mask).empty());

    GameObject* go = s.engine.Find("CorvBrushed");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(CorvHolderTexture::RenderMask.get(), go->GetComponent<SpriteRenderer>());
    EXPECT_EQ(go->transform().position(), Vector3(2, 1, 0));
    // The view is 10 units high, and 600 pixels at 100 to the unit make a sprite 6 units high,
    // hence 10 / 6. The same scale stretches the 8 units of width to 13.33, the width of the view.
    EXPECT_NEAR(go->transform().localScale().x, 10.f / 6.f, 1e-5f);
    EXPECT_NEAR(go->transform().localScale().y, 10.f / 6.f, 1e-5f);
    EXPECT_EQ(go->transform().localScale().z, 1.f);
    const auto* r = go->GetComponent<SpriteRenderer>();
    EXPECT_EQ(r->color, (Color{0, 0, 0, 0}));
    const Bounds b = r->bounds();  // exactly the view
    EXPECT_NEAR(b.min().x, 2 - 20.f / 3.f, 1e-4f);
    EXPECT_NEAR(b.max().x, 2 + 20.f / 3.f, 1e-4f);
    EXPECT_NEAR(b.min().y, -4.f, 1e-4f);
    EXPECT_NEAR(b.max().y, 6.f, 1e-4f);
    const auto* m = go->GetComponent<SpriteMask>();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->sprite.get(), r->sprite.get()) << "two sprites of the one texture";
    EXPECT_EQ(m->sprite->texture(), &mask);

    // A stamp at a pointer near the bottom left hides the world just there.
    s.pointTo({100.5f, 150.5f});
    CorvBrushPainter::DrawShape(&mask, &brush, 1, 0, {0, 0});
    // Pointers here count y from the bottom and ScreenToWorldPoint counts it from the top, so y is
    // flipped. The product drops the depth, leaving a point in the mask's plane.
    auto world = [&](float x, float yUp) {
        return s.camera->ScreenToWorldPoint({x, 600.f - yUp, 0}) * Vector3(1, 1, 0);
    };
    // The 16 pixel brush starts 8 below the centre row 150 and covers rows 142 to 157, so 144 is
    // inside and 170 is not.
    EXPECT_TRUE(m->Covers(world(100.5f, 150.5f)));
    EXPECT_TRUE(m->Covers(world(100.5f, 144.5f)));
    EXPECT_FALSE(m->Covers(world(100.5f, 170.5f)));
    EXPECT_FALSE(m->Covers(world(100.5f, 600.f - 150.5f))) << "not mirrored top to bottom";

    // Forgetting everything removes the mask object; the next gate makes both again.
    CorvHolderTexture::RestoreAll();
    EXPECT_FALSE(CorvHolderTexture::mask2D);
    EXPECT_TRUE(CorvVectorHolder::MousePositionStored.empty());
    s.frame();
    EXPECT_EQ(s.engine.Find("CorvBrushed"), nullptr);
    auto& target = s.addSwitchedTarget();
    // The target is already switched to the mask, so this first call is not spent on switching it
    // and can say yes.
    EXPECT_TRUE(CorvBrushMask::ShouldDraw(&target, 1));
    EXPECT_TRUE(CorvHolderTexture::mask2D);
    EXPECT_NE(s.engine.Find("CorvBrushed"), nullptr);
}

// The distance is measured in a straight line and the radius itself is enough. (4, 0) passes, (2,
// 2) is 2.83 away and fails, and (-3, -3) is 4.24 away and passes though neither axis reaches 4.
TEST(ScratchGate, AStampNeedsTheRadiusFromTheLastOne) {
    struct Case {
        Vector2 move;
        bool draws;
    };
    const Case cases[] = {
        {{3, 0}, false}, {{4, 0}, true}, {{0, -4}, true}, {{2, 2}, false}, {{-3, -3}, true}, {{0, 0}, false},
    };
    for (const Case& c : cases) {
        ScratchScene s;
        auto& target = s.addSwitchedTarget();
        s.mask();
        // Set by hand with no stamp stored, so that the distance from this point alone decides.
        CorvVectorHolder::MousePrev = {20, 20};
        s.pointTo(Vector2(20, 20) + c.move);
        EXPECT_EQ(CorvBrushMask::ShouldDraw(&target, 4), c.draws) << c.move.x << "," << c.move.y;
        // ShouldDraw is more than a question: a yes moves MousePrev to the pointer, so asking
        // twice at the same place gives yes and then no.
        EXPECT_EQ(CorvVectorHolder::MousePrev, c.draws ? Vector2(20, 20) + c.move : Vector2(20, 20));
    }
}

TEST(ScratchGate, RulesInTheirOrder) {
    ScratchScene s;
    // The 64 pixels of the view span 10 world units, so a box from -5 to 0 covers pixels 0 to 32.
    auto& target = s.addTarget({-2.5f, 0}, {5, 10});  // the left half of the view: x 0 to 32
    s.pointTo({10, 20});

    // The first frame over a target only switches it.
    EXPECT_FALSE(CorvBrushMask::ShouldDraw(&target, 4));
    EXPECT_TRUE(s.engine.log().contains("Mask CreateSucces"));
    EXPECT_EQ(target.maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    // The refused call leaves the last stamp where it was, which is why the next call at the same
    // pointer can pass: (10, 20) is about 22 from the origin.
    EXPECT_EQ(CorvVectorHolder::MousePrev, Vector2(0, 0));
    EXPECT_TRUE(CorvBrushMask::ShouldDraw(&target, 4));

    // Off the target, nothing.
    s.pointTo({40, 20});
    // The pointer is 30 pixels from the last stamp, well over the radius, so it is the target's
    // edge that refuses it.
    EXPECT_FALSE(CorvBrushMask::ShouldDraw(&target, 4));
    EXPECT_EQ(CorvVectorHolder::MousePrev, Vector2(10, 20));

    // The last stamp starts at the origin: near it the first stamp is refused too.
    resetPainter();
    s.mask();
    s.pointTo({3, 3});
    // (3, 3) is 4.24 from the origin, under a radius of 6 but over 4. The target stays switched
    // through resetPainter, so neither call is used up by that.
    EXPECT_FALSE(CorvBrushMask::ShouldDraw(&target, 6));
    EXPECT_TRUE(CorvBrushMask::ShouldDraw(&target, 4));

    // Stored stamps carry the offset and the pointer is compared as it is: a pointer where an
    // offset stamp lies is refused though it is far enough from the last stamp.
    resetPainter();
    s.mask();
    const Sprite& brush = s.brush(5, 5);
    s.pointTo({20, 20});
    ASSERT_TRUE(CorvBrushMask::ShouldDraw(&target, 4));
    CorvBrushPainter::DrawShape(CorvHolderTexture::mask2D.get(), &brush, 1, 0, {5, 0});
    EXPECT_EQ(CorvVectorHolder::MousePositionStored, std::vector<Vector2>{Vector2(25, 20)});
    s.pointTo({25, 20});
    // The last stamp is still (20, 20), 5 pixels away and beyond the radius of 4, so the refusal
    // comes from the stored (25, 20). Only the same point is refused: one pixel further on, the
    // next call passes.
    EXPECT_FALSE(CorvBrushMask::ShouldDraw(&target, 4));
    s.pointTo({26, 20});
    EXPECT_TRUE(CorvBrushMask::ShouldDraw(&target, 4));
}

TEST(ScratchGate, WithoutATargetTheScenesSkeletonStandsIn) {
    ScratchScene s;
    s.mask();
    s.pointTo({16, 32});  // world (-2.5, 0)
    EXPECT_FALSE(CorvBrushMask::ShouldDraw(nullptr, 1)) << "no skeleton either";

    auto& go = s.engine.CreateGameObject("hero");
    go.transform().setPosition({-2.5f, 0, 0});
    auto& skeleton = go.AddComponent<SkeletonAnimation>();
    skeleton.size = {2, 2};
    // As with a sprite target, the first call only switches the skeleton to the mask, and the
    // second may draw.
    EXPECT_FALSE(CorvBrushMask::ShouldDraw(nullptr, 1));
    EXPECT_EQ(skeleton.maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_TRUE(CorvBrushMask::ShouldDraw(nullptr, 1));
    s.pointTo({48, 32});
    // Pixel 48 is world x 2.5, while the 2 unit box about -2.5 ends at -1.5. The radius is not the
    // reason, as the last stamp is 32 pixels away.
    EXPECT_FALSE(CorvBrushMask::ShouldDraw(nullptr, 1)) << "outside its box";
}

TEST(ScratchGate, NoMaskWithoutAScreenOrAnOrthographicView) {
    struct Case {
        const char* what;
        int width;
        bool camera;
        bool orthographic;
    };
    const Case cases[] = {
        {"no screen", 0, true, true},
        {"no camera", 64, false, true},
        {"a perspective camera", 64, true, false},
    };
    for (const Case& c : cases) {
        ScratchScene s(c.width, 64, 1.0 / 60.0, c.orthographic);
        if (!c.camera) s.camera->gameObject().SetActive(false);
        // With the target switched and the pointer some 14 pixels from the origin, the other rules
        // are met and only the mask is wanting.
        auto& target = s.addSwitchedTarget();
        s.pointTo({10, 10});
        EXPECT_FALSE(CorvBrushMask::ShouldDraw(&target, 1)) << c.what;
        EXPECT_FALSE(CorvHolderTexture::mask2D) << c.what;
        EXPECT_EQ(s.engine.Find("CorvBrushed"), nullptr) << c.what;
        // The line is logged even though no mask was made, so its presence in the log does not
        // prove that there is one.
        EXPECT_TRUE(s.engine.log().contains("Mask CreateSucces")) << c.what;
    }
}

// With a radius of 6 the drag stamps at 12, refuses 17 because it is 5 away, and stamps at 18,
// which is exactly 6 away.
TEST(ScratchUpdate, ADragPaintsAStampEveryRadiusAndOnlyOverTargets) {
    ScratchScene s;
    s.addTarget({-2.5f, 0}, {5, 10});  // x 0 to 32
    const Sprite& brush = s.brush(5, 5);
    s.painter(brush, 6);

    s.frame(PointerPhase::Down, {10, 32});
    EXPECT_TRUE(CorvBrushPainter::IsMouseDown);
    EXPECT_TRUE(CorvVectorHolder::MousePositionStored.empty()) << "the first frame switches the target";
    s.frame(PointerPhase::Move, {12, 32});
    EXPECT_EQ(CorvVectorHolder::MousePositionStored.size(), 1u);
    s.frame();  // held still: nothing more
    s.frame(PointerPhase::Move, {17, 32});
    EXPECT_EQ(CorvVectorHolder::MousePositionStored.size(), 1u) << "5 pixels is under the radius";
    s.frame(PointerPhase::Move, {18, 32});
    s.frame(PointerPhase::Move, {40, 32});  // off the target
    EXPECT_EQ(CorvVectorHolder::MousePositionStored, (std::vector<Vector2>{{12, 32}, {18, 32}}));
    EXPECT_EQ(CorvHolderTexture::BrushSprite.get(), &brush);

    // Lifting stops painting and starts the erase.
    s.frame(PointerPhase::Up, {20, 32});
    EXPECT_FALSE(CorvBrushPainter::IsMouseDown);
    EXPECT_TRUE(CorvBrushPainter::CourotineReverseRuning);
    // Erasing takes pixels off the mask first. The stamps stay in the list until the whole erase
    // is over, so both are still there.
    EXPECT_EQ(CorvVectorHolder::MousePositionStored.size(), 2u);
}
