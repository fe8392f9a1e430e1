// Anchored layout: rectangles follow the screen size through the canvas scale.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "support/WidgetTestUtil.h"

using namespace eng;
using namespace widgettest;

namespace {

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST(WidgetLayout, AnchoredRectanglesAtTwoScreenSizes) {
    Engine e;
    auto& canvas = makeCanvas(e, "hud");
    Transform& root = canvas.transform();
    // The five pairs are lower anchor, upper anchor, pivot, position and size, with y running down
    // from the top.
    widget(e, "topLeft", root, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    // Position places the pivot, here the lower right corner, relative to the anchor: left is 1280
    // - 10 - 200 = 1070 and top is 720 - 10 - 40 = 670.
    widget(e, "bottomRight", root, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 40});
    // With the anchors apart, the size is added to the stretched span: 1280 - 40 = 1240 by 720 -
    // 40 = 680, which the centred pivot leaves 20 from every edge.
    auto& panel = widget(e, "panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    widget(e, "centered", panel.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {100, 100});
    widget(e, "topBar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60});
    // The pivot lies at the panel's corner plus 100, so at (120, 120). Half scale makes 80 x 40
    // into 40 x 20 around that point, which starts at (100, 110).
    auto& scaled = widget(e, "scaled", panel.transform(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {80, 40});
    scaled.transform().setLocalScale({0.5f, 0.5f, 1});
    widget(e, "insideScaled", scaled.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Anchors are fractions of the parent, not of the screen: half of the panel's 1240 is 620,
    // starting at 20 + 620 = 640.
    widget(e, "rightHalf", panel.transform(), {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});

    struct Case {
        const char* widget;
        Rect at1280x720;
        Rect at1920x1080;  // the same layout at 1.5 pixels per unit
    };
    const std::vector<Case> cases = {
        {"hud", {0, 0, 1280, 720}, {0, 0, 1920, 1080}},
        {"topLeft", {10, 20, 100, 50}, {15, 30, 150, 75}},
        {"bottomRight", {1070, 670, 200, 40}, {1605, 1005, 300, 60}},
        {"panel", {20, 20, 1240, 680}, {30, 30, 1860, 1020}},
        {"centered", {590, 360, 100, 100}, {885, 540, 150, 150}},
        {"topBar", {0, 0, 1280, 60}, {0, 0, 1920, 90}},
        {"scaled", {100, 110, 40, 20}, {150, 165, 60, 30}},
        {"insideScaled", {100, 110, 40, 20}, {150, 165, 60, 30}},
        {"rightHalf", {640, 20, 620, 680}, {960, 30, 930, 1020}},
    };
    auto& ui = e.system<UISystem>();
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass reuses the widgets of the first, so rectangles left over from 1280 x 720
        // would fail it.
        e.setScreenSize(pass == 0 ? 1280 : 1920, pass == 0 ? 720 : 1080);
        ui.Layout();
        for (const auto& c : cases) {
            GameObject* go = ui.Find(c.widget);
            ASSERT_NE(go, nullptr) << c.widget;
            const auto* rt = go->GetComponent<RectTransform>();
            expectRect(rt->screenRect(), pass == 0 ? c.at1280x720 : c.at1920x1080,
                       std::string(c.widget) + (pass == 0 ? " at 1280x720" : " at 1920x1080"));
        }
    }
    // The size read on demand agrees with the layout, in the widget's own units.
    EXPECT_NEAR(panel.size().x, 1240, 1e-3f);
    EXPECT_NEAR(ui.Find("rightHalf")->GetComponent<RectTransform>()->size().x, 620, 1e-3f);
}

TEST(WidgetLayout, ScaleModes) {
    constexpr auto kBlend = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    constexpr auto kExpand = Canvas::ScreenMatchMode::Expand;
    struct Case {
        const char* name;
        Canvas::ScaleMode mode;
        Canvas::ScreenMatchMode matchMode;
        float match;
        float constantScale;
        int w, h;
        // For a scaled side s the rectangle starts at x = w - s and y = (h - s) / 2. With 1000 x
        // 500 at scale 2, s is 200 and the start is (800, 150).
        Rect want;  // a 100x100 widget anchored to the right edge's middle, pivot there too
    };
    // Ratios are taken against 1280 x 720. The blend of 2 and 1 at match 0.5 is 2^0.5 * 1^0.5 =
    // 1.41421, not the average 1.5. The Expand and Shrink rows off the reference set a match that
    // would pick the other ratio: on 800 x 600 the ratios are 0.625 and 0.83333, and Expand must
    // give 62.5 although match 1 asks for the height.
    const std::vector<Case> cases = {
        {"height match on a wide phone", Canvas::ScaleMode::ScaleWithScreenSize, kBlend, 1.f, 1, 2160, 1080, {2010, 465, 150, 150}},
        {"width match on a wide phone", Canvas::ScaleMode::ScaleWithScreenSize, kBlend, 0.f, 1, 2560, 1080, {2360, 440, 200, 200}},
        {"blend of 2x wide and 1x tall", Canvas::ScaleMode::ScaleWithScreenSize, kBlend, 0.5f, 1, 2560, 720,
         {2560 - 141.42136f, 360 - 70.71068f, 141.42136f, 141.42136f}},
        {"constant pixel size", Canvas::ScaleMode::ConstantPixelSize, kBlend, 0.5f, 2, 1000, 500, {800, 150, 200, 200}},
        // Expand takes the smaller ratio whatever the match: 4:3 by the width, 21:9 by the height.
        {"expand on 4:3", Canvas::ScaleMode::ScaleWithScreenSize, kExpand, 1.f, 1, 800, 600, {737.5f, 268.75f, 62.5f, 62.5f}},
        {"expand on 21:9", Canvas::ScaleMode::ScaleWithScreenSize, kExpand, 0.f, 1, 2560, 1080, {2410, 465, 150, 150}},
        {"expand on the reference", Canvas::ScaleMode::ScaleWithScreenSize, kExpand, 0.5f, 1, 1280, 720, {1180, 310, 100, 100}},
        {"shrink on 4:3", Canvas::ScaleMode::ScaleWithScreenSize, Canvas::ScreenMatchMode::Shrink, 0.f, 1, 800, 600,
         {800 - 83.33333f, 300 - 41.66667f, 83.33333f, 83.33333f}},
    };
    for (const auto& c : cases) {
        EngineConfig cfg;
        cfg.screenWidth = c.w;
        cfg.screenHeight = c.h;
        Engine e(cfg);
        auto& canvas = makeCanvas(e, "hud");
        canvas.scaleMode = c.mode;
        canvas.screenMatchMode = c.matchMode;
        canvas.matchWidthOrHeight = c.match;
        canvas.scaleFactor = c.constantScale;
        auto& rt = widget(e, "w", canvas.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100});
        e.system<UISystem>().Layout();
        expectRect(rt.screenRect(), c.want, c.name);
    }
}

TEST(WidgetLayout, HiddenWidgetsLeaveTheDrawListAndWorldCanvasesMapToTheirPlane) {
    Engine e;
    auto& hud = makeCanvas(e, "hud");
    auto& a = box(e, "a", hud.transform(), {0, 0}, {10, 10});
    box(e, "aChild", a.transform(), {0, 0}, {5, 5});
    box(e, "b", hud.transform(), {20, 0}, {10, 10});

    auto& tagGo = e.CreateGameObject("priceTagCanvas");
    auto& tag = tagGo.AddComponent<Canvas>();
    tag.renderMode = Canvas::RenderMode::WorldSpace;
    tagGo.transform().setPosition({1, 2, 3});
    // One canvas unit becomes 0.01 world units, so 100 x 50 spans 1 by 0.5 around (1, 2, 3).
    tagGo.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    tagGo.GetComponent<RectTransform>()->sizeDelta = {100, 50};
    auto& label = widget(e, "priceText", tagGo.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.gameObject().AddComponent<Text>().text = "1.25";

    auto& ui = e.system<UISystem>();
    a.gameObject().SetActive(false);
    ui.Layout();
    std::vector<std::string> names;
    for (auto& item : ui.screenItems()) names.push_back(item.widget->gameObject().name);
    // The canvas itself is an item and comes before its children. The world canvas must not show
    // up in this list.
    EXPECT_EQ(names, (std::vector<std::string>{"hud", "b"}));
    EXPECT_FALSE(ui.IsShown(*ui.Find("aChild")));
    EXPECT_TRUE(ui.IsShown(*ui.Find("b")));

    ASSERT_EQ(ui.worldItems().size(), 2u);
    Vector3 corners[4];
    label.GetWorldCorners(corners);
    // Corners go clockwise from the top left. World y runs up, so the top is the larger value: 2 +
    // 0.25 = 2.25.
    const Vector3 want[4] = {{0.5f, 2.25f, 3}, {1.5f, 2.25f, 3}, {1.5f, 1.75f, 3}, {0.5f, 1.75f, 3}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(corners[i][k], want[i][k], 1e-5f) << "corner " << i;
}
