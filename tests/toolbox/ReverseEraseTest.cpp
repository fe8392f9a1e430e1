// The reverse erase after the finger lifts: one stamp every 0.2 / n seconds of game time from
// the last to the first, an upload after every third and after the last, then the mask cleared
// without an upload and the stamps forgotten; and what ends it early.
#include <gtest/gtest.h>

#include <vector>

#include "support/ScratchScene.h"

using namespace eng;
using namespace scratchtest;

namespace {

constexpr double kStep = 1.0 / 64.0;

// The k-th stamp's pointer: ten to a row, 6 pixels apart, so no two stamps overlap.
Vector2 stampPoint(int k) { return {3.f + 6.f * float(k % 10), 10.f + 10.f * float(k / 10)}; }

// Paints n stamps with a drag over a target covering the view; the finger is still down.
void paintStamps(ScratchScene& s, const Sprite& brush, int n) {
    s.addSwitchedTarget();
    s.painter(brush, 1);
    s.frame(PointerPhase::Down, stampPoint(0));
    for (int k = 1; k < n; ++k) s.frame(PointerPhase::Move, stampPoint(k));
    ASSERT_EQ(int(CorvVectorHolder::MousePositionStored.size()), n);
}

// Frames, counted from the one the finger lifts in (0), in which something happened.
struct EraseLog {
    std::vector<int> erases, uploads;
    int emptied = -1;     // the stamps forgotten and the routine over
    bool clearUploaded = false;
};

EraseLog liftAndWatch(ScratchScene& s, int lastStamp, int frames) {
    EraseLog log;
    Texture2D& mask = *CorvHolderTexture::mask2D;
    int painted = ScratchScene::painted(mask.pixels());
    unsigned version = mask.version();
    for (int f = 0; f <= frames; ++f) {
        if (f == 0) {
            s.frame(PointerPhase::Up, stampPoint(lastStamp));
        } else {
            s.frame();
        }
        const int now = ScratchScene::painted(mask.pixels());
        if (now < painted) log.erases.push_back(f);
        painted = now;
        if (mask.version() != version) {
            log.uploads.push_back(f);
            EXPECT_EQ(mask.uploadedPixels(), mask.pixels()) << "frame " << f;
        }
        version = mask.version();
        if (log.emptied < 0 && CorvVectorHolder::MousePositionStored.empty() &&
            !CorvBrushPainter::CourotineReverseRuning) {
            log.emptied = f;
            log.clearUploaded = !log.uploads.empty() && log.uploads.back() == f;
        }
    }
    return log;
}

}  // namespace

TEST(ReverseErase, StampsGoLastFirstWithUploadsEveryThirdAndAfterTheLast) {
    struct Case {
        int n;
        std::vector<int> erases, uploads;
        int emptied;
    };
    // With frames of 1/64 s a wait of 0.2 / n seconds lasts the first whole number of frames
    // that reaches it: 13, 7, 5, 4, 2 and 1 frames.
    const Case cases[] = {
        {1, {0}, {0}, 13},
        {2, {0, 7}, {7}, 14},
        {3, {0, 5, 10}, {10}, 15},
        {4, {0, 4, 8, 12}, {8, 12}, 16},
        {10, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}, {4, 10, 16, 18}, 20},
        // At least one frame per stamp however short the wait.
        {20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {2, 5, 8, 11, 14, 17, 19}, 20},
    };
    for (const Case& c : cases) {
        ScratchScene s(64, 64, kStep);
        paintStamps(s, s.brush(5, 5), c.n);
        const EraseLog log = liftAndWatch(s, c.n - 1, c.emptied + 3);
        EXPECT_EQ(log.erases, c.erases) << "n = " << c.n;
        EXPECT_EQ(log.uploads, c.uploads) << "n = " << c.n;
        EXPECT_EQ(log.emptied, c.emptied) << "n = " << c.n;
        EXPECT_FALSE(log.clearUploaded) << "n = " << c.n << ": the final clear is not uploaded";
        EXPECT_EQ(ScratchScene::painted(CorvHolderTexture::mask2D->pixels()), 0);
        EXPECT_EQ(ScratchScene::painted(CorvHolderTexture::mask2D->uploadedPixels()), 0);
    }
}

TEST(ReverseErase, ANewTouchStopsItAndKeepsWhatIsLeft) {
    ScratchScene s(64, 64, kStep);
    paintStamps(s, s.brush(5, 5), 10);
    s.frame(PointerPhase::Up, stampPoint(9));
    for (int f = 0; f < 4; ++f) s.frame();  // stamps 9, 8 and 7 erased
    EXPECT_EQ(ScratchScene::painted(CorvHolderTexture::mask2D->pixels()), 7 * 25);

    s.frame(PointerPhase::Down, {40, 50});
    EXPECT_FALSE(CorvBrushPainter::CourotineReverseRuning);
    for (int f = 0; f < 30; ++f) s.frame();  // held: nothing more is erased
    EXPECT_EQ(ScratchScene::painted(CorvHolderTexture::mask2D->pixels()), 8 * 25);
    EXPECT_EQ(CorvVectorHolder::MousePositionStored.size(), 11u);

    // The next lift erases everything, the new stamp first.
    s.frame(PointerPhase::Up, {40, 50});
    for (int f = 0; f < 30; ++f) s.frame();
    EXPECT_TRUE(CorvVectorHolder::MousePositionStored.empty());
    EXPECT_EQ(ScratchScene::painted(CorvHolderTexture::mask2D->uploadedPixels()), 0);
}

TEST(ReverseErase, ForgettingTheMaskOrTheStampsMidwayEndsItSafely) {
    struct Case {
        const char* what;
        void (*forget)();
        std::size_t storedAfter;
    };
    const Case cases[] = {
        {"RestoreAll", [] { CorvHolderTexture::RestoreAll(); }, 0},
        {"ClearMask", [] { CorvHolderTexture::ClearMask(); }, 10},
    };
    for (const Case& c : cases) {
        ScratchScene s(64, 64, kStep);
        paintStamps(s, s.brush(5, 5), 10);
        Texture2D* mask = CorvHolderTexture::mask2D.get();
        s.frame(PointerPhase::Up, stampPoint(9));
        s.frame();
        s.frame();
        ASSERT_TRUE(CorvBrushPainter::CourotineReverseRuning);
        c.forget();
        for (int f = 0; f < 40; ++f) s.frame();
        EXPECT_FALSE(CorvBrushPainter::CourotineReverseRuning) << c.what;
        EXPECT_EQ(CorvVectorHolder::MousePositionStored.size(), c.storedAfter) << c.what;
        EXPECT_FALSE(CorvHolderTexture::mask2D) << c.what;
        (void)mask;  // kept or dropped by the painter; never touched again
    }
}

TEST(ReverseErase, NothingStoredOrNoBrushEndsAtOnce) {
    ScratchScene s(64, 64, kStep);
    Texture2D& mask = s.mask();
    const unsigned version = mask.version();

    // No brush yet: it ends before looking at the stamps.
    s.level->StartCoroutine(CorvBrushPainter::ReversDrawing(1));
    EXPECT_FALSE(CorvBrushPainter::CourotineReverseRuning);

    // No stamps: straight to the clear, in the same frame.
    CorvHolderTexture::ShapBrush = s.brush(5, 5).texture();
    mask.SetPixel32(5, 5, {0, 0, 0, 255});
    s.level->StartCoroutine(CorvBrushPainter::ReversDrawing(1));
    EXPECT_FALSE(CorvBrushPainter::CourotineReverseRuning);
    EXPECT_EQ(ScratchScene::painted(mask.pixels()), 0);
    EXPECT_EQ(mask.version(), version) << "nothing uploaded";
}
