// The banners' strip on every screen shape the store plays on: one centred banner or two corner
// banners, in their bars, never over the balance, the day, the clock, the store's status, the
// level or the buttons beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/StoreFixture.h"

using namespace eng;

namespace {

// The comparison is strict, so rectangles that only share an edge do not overlap: for x spans 0 to
// 10 and 10 to 20 both sides are 10 and the result is false.
bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) && std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

}  // namespace

// Five screen sizes times two banner modes give ten runs, each in a fresh simulator.
TEST(BannerLayoutTest, NoBannerCoversTheHudsTopPanels) {
    struct Screen {
        int w, h;
    };
    const Screen screens[] = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    for (const Screen& screen : screens) {
        for (const bool dual : {false, true}) {
            const std::string name = std::to_string(screen.w) + "x" + std::to_string(screen.h) + (dual ? " dual" : " single");
            sim::SimOptions o;
            o.scene = "first";
            o.online = true;
            o.screenWidth = screen.w;
            o.screenHeight = screen.h;
            StoreSim s(o);
            // The switches are set before any time passes, so the start-up scenes already run with
            // them.
            s.run("setpref int StartShowAds 1");
            s.run("setpref int CanShowBanner 1");
            s.run(std::string("setpref int DualBanner ") + (dual ? "1" : "0"));
            s.advance(0.5);
            s.run("tap playButton");
            s.run("frames 2");
            ASSERT_EQ(s.run("scene"), "3 Store") << name;
            s.advance(1.5);  // the banners loaded
            auto& ui = s.sim.engine().system<UISystem>();
            // Lays the UI out now, so that the rectangles read below are up to date.
            ui.Layout();
            int bars = 0;
            for (const char* bar : {"bannerBarTl", "bannerBarTr", "bannerBarTc"}) {
                // A bar that is off has no place to check. The count of the others is compared at
                // the end, so a run that shows no banner fails instead of passing with nothing
                // tested.
                if (!s.shown(bar)) continue;
                ++bars;
                const Rect& b = ui.Find(bar)->GetComponent<RectTransform>()->screenRect();
                EXPECT_GE(b.y, 0) << name << " " << bar;
                for (const char* panel : {"moneyPanel", "dayPanel", "clockPanel", "storeStatusColor", "levelPanel",
                                          "storeStateBtn", "shopBtn"}) {
                    const Rect& p = ui.Find(panel)->GetComponent<RectTransform>()->screenRect();
                    EXPECT_FALSE(overlap(b, p)) << name << ": " << bar << " over " << panel;
                }
            }
            EXPECT_EQ(bars, dual ? 2 : 1) << name;
        }
    }
}
