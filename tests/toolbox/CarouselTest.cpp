// The carousel: the easing of the centre item and its neighbours, items entering from outside,
// the arrows, swipes and taps, a finger held down, and items taken away under it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "toolbox/Scrolling.h"

using namespace eng;

namespace {

EngineConfig config(double dt) {
    EngineConfig c;
    c.screenWidth = 800;
    c.screenHeight = 600;
    c.fixedStep = dt;
    return c;
}

// A 400 x 160 panel in the middle of an 800 x 600 screen (one canvas unit a pixel), its items
// authored at scale 1, and the two arrows beside it.
struct Carousel {
    Engine e;
    Scrolling* scroll = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    std::vector<RectTransform*> items;

    explicit Carousel(int n, double dt = 0.1, TypeScroll mode = TypeScroll::buttons) : e(config(dt)) {
        auto& canvasObj = e.CreateGameObject("canvas");
        auto& canvas = canvasObj.AddComponent<Canvas>();
        canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        canvasObj.AddComponent<RectTransform>();
        left = &arrow("left", canvasObj.transform(), {-260, 0});
        right = &arrow("right", canvasObj.transform(), {260, 0});
        auto& panel = CreateWidget(e, "panel", &canvasObj.transform());
        panel.sizeDelta = {400, 160};
        for (int i = 0; i < n; ++i) {
            auto& item = CreateWidget(e, "item" + std::to_string(i), &panel.transform());
            item.anchorMin = item.anchorMax = {0, 0.5f};
            item.sizeDelta = {120, 120};
            item.anchoredPosition = {0, 5};
            item.gameObject().AddComponent<Image>();
            items.push_back(&item);
        }
        scroll = &panel.gameObject().AddComponent<Scrolling>();
        scroll->Mode = mode;
        scroll->Left = left;
        scroll->Right = right;
    }
    Button& arrow(const char* name, Transform& parent, Vector2 at) {
        auto& rt = CreateWidget(e, name, &parent);
        rt.sizeDelta = {60, 60};
        rt.anchoredPosition = at;
        rt.gameObject().AddComponent<Image>();
        return rt.gameObject().AddComponent<Button>();
    }
    float x(int i) const { return items[std::size_t(i)]->anchoredPosition.x; }
    float scale(int i) const { return items[std::size_t(i)]->transform().localScale().x; }
    bool shown(const Button* b) const { return b->gameObject().activeSelf(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.Step();
    }
    void pointer(PointerPhase phase, Vector2 at) {
        FrameInput in;
        in.pointer.push_back({phase, at.x, at.y, 0, false});
        e.Step(std::move(in));
    }
};

}  // namespace

TEST(Carousel, ItemsEaseIntoTheirPlaces) {
    Carousel c(5, 0.1);
    c.frames(1);  // the arrows are set up at the end of the first frame
    EXPECT_FALSE(c.scroll->StartChecking);
    EXPECT_EQ(c.x(0), 0.f);
    EXPECT_EQ(c.scroll->ContentContainer, &c.scroll->transform());

    struct Frame {
        float centreX, rightX, rightScale;
    };
    // At dt 0.1 a position step goes the whole way; a scale step goes 0.2 in straight-line
    // distance, 0.2 / sqrt(3) in each axis.
    const Frame frames[] = {{279.8f, 479.8f, 0.884530f}, {279.8f, 479.8f, 0.769060f}, {279.8f, 479.8f, 0.7f},
                            {279.8f, 479.8f, 0.7f}};
    for (const Frame& f : frames) {
        c.frames(1);
        EXPECT_NEAR(c.x(0), f.centreX, 1e-4f);
        EXPECT_NEAR(c.x(1), f.rightX, 1e-4f);
        EXPECT_NEAR(c.scale(1), f.rightScale, 1e-6f);
        EXPECT_EQ(c.scale(0), 1.f);
        EXPECT_EQ(c.items[1]->anchoredPosition.y, 5.f) << "y stays as authored";
        for (int i = 2; i < 5; ++i) EXPECT_EQ(c.items[std::size_t(i)]->transform().localScale(), Vector3(0));
    }
    EXPECT_TRUE(c.scroll->StartChecking);
    EXPECT_EQ(c.scroll->CenterChild, 0);
}

TEST(Carousel, NeighboursEnterFromOutside) {
    Carousel c(5, 0.05);
    c.frames(40);
    // The next item was collapsed: it comes in five spacing units beyond the right slot.
    ASSERT_TRUE(c.right->Press());
    EXPECT_EQ(c.scroll->CenterChild, 1);
    c.frames(1);
    EXPECT_NEAR(c.x(2), 679.3f, 1e-3f);  // 878.8 halfway to 479.8
    EXPECT_NEAR(c.scale(2), 0.7f, 1e-6f);
    EXPECT_GT(c.x(0), 79.8f) << "the old centre was not collapsed: it slides, it does not jump";

    ASSERT_TRUE(c.right->Press());
    c.frames(40);
    EXPECT_EQ(c.scale(0), 0.f);
    // Back one: the first item enters from one spacing unit left of the panel.
    ASSERT_TRUE(c.left->Press());
    EXPECT_EQ(c.scroll->CenterChild, 1);
    c.frames(1);
    EXPECT_NEAR(c.x(0), 0.f, 1e-4f);  // -79.8 halfway to 79.8
    EXPECT_NEAR(c.scale(0), 0.7f, 1e-6f);
    EXPECT_EQ(c.scale(3), 0.f);
}

TEST(Carousel, ArrowsByTheNumberOfItems) {
    struct Case {
        int items;
        bool left, right;            // shown after set-up
        bool pressRight;             // then one press of an arrow
        int centreAfter;
        bool leftAfter, rightAfter;  // shown after the press
    };
    const Case cases[] = {
        {1, false, false, true, 0, false, false},
        {2, false, true, true, 1, true, false},
        {3, true, true, false, 0, false, true},  // at index 0 the left arrow shows; a press only hides it
        {5, true, true, true, 1, true, true},
    };
    for (const Case& k : cases) {
        Carousel c(k.items);
        c.frames(1);
        EXPECT_EQ(c.shown(c.left), k.left) << k.items << " items";
        EXPECT_EQ(c.shown(c.right), k.right) << k.items << " items";
        if (k.pressRight) {
            c.scroll->ClickRight();
        } else {
            ASSERT_TRUE(c.left->Press());
        }
        EXPECT_EQ(c.scroll->CenterChild, k.centreAfter) << k.items << " items";
        EXPECT_EQ(c.shown(c.left), k.leftAfter) << k.items << " items";
        EXPECT_EQ(c.shown(c.right), k.rightAfter) << k.items << " items";
    }

    // To the end and back: the right arrow goes at the last item, the left one at the first.
    Carousel c(5);
    c.frames(1);
    for (int i = 0; i < 6; ++i) c.right->Press();
    EXPECT_EQ(c.scroll->CenterChild, 4);
    EXPECT_FALSE(c.shown(c.right));
    for (int i = 0; i < 6; ++i) c.left->Press();
    EXPECT_EQ(c.scroll->CenterChild, 0);
    EXPECT_FALSE(c.shown(c.left));
    EXPECT_TRUE(c.shown(c.right));
}

TEST(Carousel, SwipesMoveTapsDoNot) {
    struct Case {
        const char* what;
        TypeScroll mode;
        Vector2 from, to;
        int centreAfter;
    };
    // The panel spans x 200 to 600 and y 220 to 380; every case starts on item 2.
    const Case cases[] = {
        {"swipe left", TypeScroll::gesture, {300, 300}, {200, 300}, 3},
        {"swipe right", TypeScroll::gesture, {300, 300}, {420, 320}, 1},
        {"tap", TypeScroll::gesture, {300, 300}, {300, 300}, 2},
        {"a thousandth of a pixel is a swipe", TypeScroll::gesture, {300, 300}, {299.999f, 300}, 3},
        {"straight down", TypeScroll::gesture, {300, 300}, {300, 360}, 2},
        {"on an item", TypeScroll::gesture, {400, 300}, {250, 300}, 3},
        {"buttons mode", TypeScroll::buttons, {300, 300}, {200, 300}, 2},
    };
    for (const Case& k : cases) {
        Carousel c(5, 0.1, k.mode);
        c.frames(2);
        c.scroll->ClickRight();
        c.scroll->ClickRight();
        c.frames(5);
        c.pointer(PointerPhase::Down, k.from);
        EXPECT_EQ(c.scroll->PointerDown, k.mode == TypeScroll::gesture) << k.what;
        c.pointer(PointerPhase::Up, k.to);
        EXPECT_FALSE(c.scroll->PointerDown) << k.what;
        EXPECT_EQ(c.scroll->CenterChild, k.centreAfter) << k.what;
    }
    Carousel c(5, 0.1, TypeScroll::gesture);
    c.frames(1);
    const auto* image = c.scroll->gameObject().GetComponent<Image>();
    ASSERT_NE(image, nullptr) << "gesture mode makes the whole panel take touches";
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0}));
}

TEST(Carousel, AFingerDownFreezesEverything) {
    Carousel c(5, 0.05, TypeScroll::gesture);
    c.frames(2);
    c.pointer(PointerPhase::Down, {300, 300});
    const float centre = c.x(0), right = c.x(1), rightScale = c.scale(1);
    c.scroll->ClickRight();
    c.frames(10);
    EXPECT_EQ(c.x(0), centre);
    EXPECT_EQ(c.x(1), right);
    EXPECT_EQ(c.scale(1), rightScale);
    EXPECT_EQ(c.scale(0), 1.f) << "the old centre keeps its size";
    EXPECT_EQ(c.scale(2), 0.f) << "and the next one does not enter";

    // Focus lost with the finger down lifts it where it was: a tap, and things move again.
    c.e.SendFocus(false);
    EXPECT_FALSE(c.scroll->PointerDown);
    EXPECT_EQ(c.scroll->CenterChild, 1);
    c.frames(1);
    EXPECT_NE(c.x(1), right);
}

TEST(Carousel, ItemsTakenAwayNeverLeaveTheCentrePastTheEnd) {
    Carousel c(5);
    c.frames(2);
    for (int i = 0; i < 4; ++i) c.scroll->ClickRight();
    c.frames(5);
    ASSERT_EQ(c.scroll->CenterChild, 4);
    c.e.Destroy(&c.items[3]->gameObject());
    c.e.Destroy(&c.items[4]->gameObject());
    c.frames(1);  // gone at the end of this frame
    c.frames(1);
    EXPECT_EQ(c.scroll->CenterChild, 2);
    EXPECT_NEAR(c.scale(2), 0.11547f, 1e-5f) << "the last item left grows from nothing to the centre";
    EXPECT_NEAR(c.x(2), 279.8f, 1e-4f);

    for (int i = 0; i < 3; ++i) c.e.Destroy(&c.items[std::size_t(i)]->gameObject());
    c.frames(3);
    EXPECT_EQ(c.scroll->CenterChild, 0);
    EXPECT_EQ(c.scroll->transform().childCount(), 0);

    // New items are laid out again from the first.
    auto& item = CreateWidget(c.e, "late", &c.scroll->transform());
    c.frames(1);
    EXPECT_NEAR(item.anchoredPosition.x, 279.8f, 1e-4f);
}

TEST(Carousel, DisablingLetsGoOfTheFingerAndKeepsThePlace) {
    Carousel c(5, 0.1, TypeScroll::gesture);
    c.frames(2);
    c.scroll->ClickRight();
    c.pointer(PointerPhase::Down, {300, 300});
    ASSERT_TRUE(c.scroll->PointerDown);
    c.scroll->setEnabled(false);
    EXPECT_FALSE(c.scroll->PointerDown);
    c.pointer(PointerPhase::Up, {200, 300});  // a disabled carousel hears nothing
    EXPECT_EQ(c.scroll->CenterChild, 1);

    c.scroll->Mode = TypeScroll::buttons;
    c.scroll->setEnabled(true);
    c.frames(1);  // arrows set up again at the frame's end, their listeners once
    EXPECT_EQ(c.scroll->CenterChild, 1);
    EXPECT_TRUE(c.shown(c.left));
    ASSERT_TRUE(c.right->Press());
    EXPECT_EQ(c.scroll->CenterChild, 2);
}
