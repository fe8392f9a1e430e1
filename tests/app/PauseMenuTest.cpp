/*
 * Checks which window sizes the pause menu offers for a display, and what back returns when the
 * menu is closed and when it is open.
 */
#include <gtest/gtest.h>

#include "app/PauseMenu.h"

using app::PauseMenu;
using app::WindowSize;

namespace {

TEST(PauseMenu, OffersWindowSizesFromEightHundredBySixHundredUpToTheDisplay) {
    const struct {
        WindowSize display;
        WindowSize largest;
    } cases[] = {
        {{1280, 720}, {1280, 720}},   {{1920, 1080}, {1920, 1080}}, {{1366, 768}, {1366, 768}},
        {{1440, 900}, {1366, 768}},   {{1024, 768}, {1024, 768}},   {{3840, 2160}, {3840, 2160}},
        {{800, 600}, {800, 600}},     {{640, 480}, {800, 600}},
    };
    for (const auto& c : cases) {
        const std::vector<WindowSize> sizes = PauseMenu::sizeChoices(c.display);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.front(), (WindowSize{800, 600}));
        EXPECT_EQ(sizes.back(), c.largest) << c.display.w << "x" << c.display.h;
        for (const WindowSize& s : sizes) {
            EXPECT_GE(s.w, 800);
            EXPECT_GE(s.h, 600);
            // The 640 x 480 display cannot hold even the smallest choice and is still offered 800
            // x 600, so the upper bound applies only to displays of at least that size.
            if (c.display.w >= 800 && c.display.h >= 600) {
                EXPECT_LE(s.w, c.display.w);
                EXPECT_LE(s.h, c.display.h);
            }
        }
    }
}

TEST(PauseMenu, BackLeavesTheSettingsThenTheMenu) {
    PauseMenu m;
    // With the menu closed, back has nothing to leave and must say so, not report a resume.
    EXPECT_EQ(m.back(), PauseMenu::Result::None);
    m.setOpen(true);
    EXPECT_EQ(m.back(), PauseMenu::Result::Resume);
    EXPECT_FALSE(m.open());
}

}  // namespace
