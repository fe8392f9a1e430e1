// The toolbox's demo scenes in the simulator at 800 x 600, driven by script lines as a player's
// pointer would: the carousels' arrows, swipes and taps, scratching the card until STAGE DONE,
// and Back to the start screen.
#include <gtest/gtest.h>

#include <string>

#include "support/StoreFixture.h"

namespace {

sim::SimOptions demo(const char* scene) {
    sim::SimOptions o;
    o.scene = scene;
    o.screenWidth = 800;
    o.screenHeight = 600;
    return o;
}

// The carousel whose panel is named `panel`, as `call` and `get` name it.
std::string carousel(StoreSim& s, const char* panel) { return "Scrolling" + s.run(std::string("find ") + panel); }

}  // namespace

TEST(CarouselDemoTest, SwipesAcrossTheLowerPanelAndTapsThatDoNothing) {
    struct Case {
        const char* what;
        const char* panel;
        int startAt;
        const char* down;
        const char* up;
        int centreAfter;
    };
    // The arrows' panel spans y 120 to 290, the swiping one y 365 to 535; both x 200 to 600.
    const Case cases[] = {
        {"swipe left", "swipeCarousel", 0, "300 450", "200 450", 1},
        {"tap", "swipeCarousel", 0, "300 450", "300 450", 0},
        {"swipe right", "swipeCarousel", 2, "250 420", "390 470", 1},
        {"swipe right at the first", "swipeCarousel", 0, "250 420", "390 470", 0},
        {"swipe left at the last", "swipeCarousel", 4, "500 450", "210 450", 4},
        {"the arrows' panel", "arrowCarousel", 0, "300 205", "200 205", 0},
    };
    for (const Case& c : cases) {
        StoreSim s(demo("CarouselDemo"));
        s.run("frames 2");
        const std::string target = carousel(s, c.panel);
        for (int i = 0; i < c.startAt; ++i) s.run("call " + target + ".ClickRight");
        s.run("frames 5");
        s.run(std::string("pointer down ") + c.down);
        s.run("frames 3");
        s.run(std::string("pointer up ") + c.up);
        EXPECT_EQ(s.run("get " + target + ".CenterChild"), std::to_string(c.centreAfter)) << c.what;
        EXPECT_EQ(s.run("get " + target + ".PointerDown"), "false") << c.what;
    }
}

TEST(CarouselDemoTest, TheArrowsWalkTheUpperPanel) {
    StoreSim s(demo("CarouselDemo"));
    s.run("frames 2");  // set up at the end of the first, laid out from the second
    const std::string target = carousel(s, "arrowCarousel");
    EXPECT_TRUE(s.shown("carouselLeft")) << "shown at the first item too, with five items";
    EXPECT_TRUE(s.shown("carouselRight"));
    s.run("tap carouselLeft");
    EXPECT_FALSE(s.shown("carouselLeft"));
    for (int i = 0; i < 4; ++i) s.run("tap carouselRight");
    EXPECT_EQ(s.run("get " + target + ".CenterChild"), "4");
    EXPECT_FALSE(s.shown("carouselRight"));
    EXPECT_TRUE(s.shown("carouselLeft"));
    s.run("advance 3");
    auto item = [&](int i, const char* field) {
        return s.run("get RectTransform" + s.run("find arrowCarouselItem" + std::to_string(i)) + "." + field);
    };
    // The easing closes in on its target to within a float's rounding.
    EXPECT_NEAR(std::stof(item(4, "anchoredPosition.x")), 279.8f, 1e-3f) << "the last item in the middle";
    EXPECT_NEAR(std::stof(item(3, "anchoredPosition.x")), 79.8f, 1e-3f) << "its neighbour on the left edge";
    EXPECT_EQ(item(2, "localScale"), "0 0 0");
    EXPECT_EQ(s.text("arrowCarouselItem4Label"), "Eggs");
}

TEST(ScratchDemoTest, ScratchingBothFoilsFinishesTheStage) {
    StoreSim s(demo("ScratchDemo"));
    s.run("frames 1");
    EXPECT_FALSE(s.shown("stageDone"));
    EXPECT_EQ(s.run("find CorvBrushed"), "absent") << "the mask comes with the first touch";

    // Across the left foil (x 100 to 364), the gap, and the right foil (436 to 700).
    s.run("pointer down 120 318");
    for (int x = 130; x <= 680; x += 10) s.run("pointer move " + std::to_string(x) + " 318");
    EXPECT_NE(s.run("find CorvBrushed"), "absent");
    const int stamps = std::stoi(s.run("get ScratchDemoLevel.stamps"));
    EXPECT_GE(stamps, 40) << "a stamp every 10 pixels over the foils";
    EXPECT_LE(stamps, 50) << "none over the gap";
    EXPECT_EQ(s.run("get ScratchDemoLevel.stageDone"), "true");
    EXPECT_TRUE(s.shown("stageDone"));
    EXPECT_EQ(s.text("stageDoneLabel"), "STAGE DONE");

    // Lifting erases the strokes, one a frame at least; the stage stays done.
    s.run("pointer up 680 318");
    s.run("frames " + std::to_string(stamps + 1));
    EXPECT_EQ(s.run("get ScratchDemoLevel.stamps"), "0");
    EXPECT_TRUE(s.shown("stageDone"));
}

TEST(ScratchDemoTest, OneFoilIsNotEnough) {
    StoreSim s(demo("ScratchDemo"));
    s.run("frames 1");
    s.run("pointer down 120 318");
    for (int x = 130; x <= 300; x += 10) s.run("pointer move " + std::to_string(x) + " 318");
    EXPECT_EQ(s.run("get ScratchDemoLevel.passed"), "6");
    EXPECT_EQ(s.run("get ScratchDemoLevel.stageDone"), "false");
    EXPECT_FALSE(s.shown("stageDone"));
}

TEST(ScratchDemoTest, BackLeadsToTheStartScreenAndTheCardStartsCleanAgain) {
    for (const char* how : {"tap backButton", "key backspace"}) {
        StoreSim s(demo("ScratchDemo"));
        s.run("frames 1");
        s.run("pointer down 200 318");
        s.run("pointer move 240 318");
        ASSERT_NE(s.run("get ScratchDemoLevel.stamps"), "0");
        s.run(how);
        s.run("frames 1");
        EXPECT_EQ(s.run("scene"), "2 Menu") << how;
        EXPECT_TRUE(s.shown("scratchDemoButton")) << how;
        EXPECT_EQ(s.run("find CorvBrushed"), "absent") << how;

        // Started again at the demo, the card is clean and takes strokes as before.
        s.run("restart");
        s.run("frames 1");
        EXPECT_EQ(s.run("get ScratchDemoLevel.stamps"), "0") << how;
        EXPECT_EQ(s.run("find CorvBrushed"), "absent") << how;
        s.run("pointer down 200 318");
        s.run("pointer move 240 318");
        EXPECT_EQ(s.run("get ScratchDemoLevel.stamps"), "1") << how;
    }
}

TEST(DemoScenesTest, TheStartScreenOpensEachDemoAndBackReturnsToIt) {
    struct Case {
        const char* button;
        const char* scene;
        const char* back;
    };
    const Case cases[] = {
        {"scratchDemoButton", "4 ScratchDemo", "tap backButton"},
        {"carouselDemoButton", "5 CarouselDemo", "key backspace"},
    };
    StoreSim s(demo("Menu"));
    s.run("frames 1");
    for (const Case& c : cases) {
        s.run(std::string("tap ") + c.button);
        s.run("frames 1");
        EXPECT_EQ(s.run("scene"), c.scene) << c.button;
        s.run(c.back);
        s.run("frames 1");
        EXPECT_EQ(s.run("scene"), "2 Menu") << c.button;
    }
    // And PLAY from there still opens the store.
    s.run("tap playButton");
    s.run("frames 1");
    EXPECT_EQ(s.run("scene"), "3 Store");
}
