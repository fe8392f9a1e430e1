#include <gtest/gtest.h>

#include "app/FramePacer.h"

using app::FramePacer;

namespace {

TEST(FramePacer, TheCapIsTheSettingElseTheDisplayElseAHundredAndTwenty) {
    const struct {
        int maxFps;
        bool vsync;
        int refresh;
        double fps;
    } cases[] = {
        {0, true, 60, 60},   {0, true, 144, 144}, {0, false, 60, 120}, {0, true, 0, 120},
        {90, true, 60, 90},  {30, false, 0, 30},  {240, false, 144, 240},
    };
    for (const auto& c : cases) {
        FramePacer p;
        p.configure(c.maxFps, c.vsync, c.refresh);
        EXPECT_DOUBLE_EQ(p.interval(), 1.0 / c.fps) << c.maxFps << " " << c.vsync << " " << c.refresh;
    }
}

TEST(FramePacer, AFrameSleepsOutTheRestOfItsSlot) {
    FramePacer p;
    p.configure(100, false, 0);
    EXPECT_NEAR(p.endFrame(0.004, 0.0001), 0.006, 1e-12);
    EXPECT_EQ(p.endFrame(0.012, 0.0001), 0);  // late: straight on
}

TEST(FramePacer, VsyncThatDoesNotWaitFallsBackToAHundredAndTwenty) {
    // Swaps that return at once although the frame had time to spare: the driver ignores vsync.
    FramePacer ignored;
    ignored.configure(0, true, 60);
    ASSERT_TRUE(ignored.vsyncPaces());
    for (int i = 0; i < FramePacer::kWindow; ++i) ignored.endFrame(0.002, 0.0002);
    EXPECT_FALSE(ignored.vsyncPaces());
    EXPECT_DOUBLE_EQ(ignored.interval(), 1.0 / 120);
    // Another vsync setting is judged afresh.
    ignored.configure(0, false, 60);
    ignored.configure(0, true, 60);
    EXPECT_TRUE(ignored.vsyncPaces());

    // Swaps that wait for the display leave nothing to sleep: vsync does the pacing.
    FramePacer honoured;
    honoured.configure(0, true, 60);
    for (int i = 0; i < FramePacer::kWindow * 3; ++i) EXPECT_LT(honoured.endFrame(1.0 / 60 - 0.0002, 0.012), 0.001);
    EXPECT_TRUE(honoured.vsyncPaces());
    EXPECT_DOUBLE_EQ(honoured.interval(), 1.0 / 60);

    // Heavy frames, short swaps and nothing to spare say nothing against vsync either.
    FramePacer busy;
    busy.configure(0, true, 60);
    for (int i = 0; i < FramePacer::kWindow * 3; ++i) busy.endFrame(0.02, 0.0002);
    EXPECT_TRUE(busy.vsyncPaces());
}

}  // namespace
