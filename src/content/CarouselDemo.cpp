/*
 * Builds a demo scene with two carousels of the same five items, one moved by arrow buttons and
 * one by swiping. BuildCarouselDemo() makes the camera and the screen, then calls carousel() once
 * for each mode. That helper lays out the widgets and returns the Scrolling component, so the
 * caller can attach the buttons. Positions are offsets from the screen's middle with y growing
 * downwards.
 */
#include "content/CarouselDemo.h"

#include <string>

#include "content/ContentStore.h"
#include "content/DemoScreen.h"
#include "content/WidgetKit.h"
#include "platform/render/Camera.h"
#include "toolbox/Scrolling.h"

namespace content {

using namespace eng;

namespace {

constexpr float kPanelWidth = 400, kPanelHeight = 170, kItemSize = 150;

struct Item {
    const char* label;
    Color color;
};
constexpr Item kItems[5] = {
    {"Apples", {0.86f, 0.24f, 0.22f, 1}}, {"Bread", {0.80f, 0.58f, 0.30f, 1}},
    {"Cheese", {0.95f, 0.80f, 0.25f, 1}}, {"Dates", {0.50f, 0.30f, 0.20f, 1}},
    {"Eggs", {0.93f, 0.89f, 0.78f, 1}},
};

// One carousel: a faint frame, the panel with its five items, and a caption under it. The
// items' anchor sits one spacing unit left of the panel, so the centre slot is the panel's
// middle and the neighbours' slots are its edges.
Scrolling& carousel(Engine& e, Transform& screen, const std::string& name, float centreY, TypeScroll mode,
                    const std::string& caption) {
    WidgetKit k(e);
    auto& frame = k.panel(name + "Frame", &screen, {{0.5f, 0.5f}, {0, centreY}, {kPanelWidth + 40, kPanelHeight + 10}},
                          Color{1, 1, 1, 0.07f});
    // The frame is decoration and should not catch the pointer in place of the panel.
    frame.raycastTarget = false;
    GameObject& panel = k.group(name, &screen, {{0.5f, 0.5f}, {0, centreY}, {kPanelWidth, kPanelHeight}});
    auto& scroll = panel.AddComponent<Scrolling>();
    scroll.Mode = mode;
    // Anchors are fractions of the parent's width, so an Offset of 200 in the 400 wide panel gives
    // -0.5. Reading it from the component keeps the layout in step with the scrolling.
    const float anchorX = -scroll.Offset / kPanelWidth;
    // Marks the pale tiles, Cheese and Eggs, which get dark text. The order must match kItems.
    const bool light[5] = {false, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        const std::string itemName = name + "Item" + std::to_string(i);
        auto& tile = k.panel(itemName, &panel.transform(), {{0.5f, 0.5f}, {0, 0}, {kItemSize, kItemSize}}, kItems[i].color);
        auto* rt = tile.gameObject().GetComponent<RectTransform>();
        // Replaces the centred anchor given just above. With both anchors equal the tile keeps its
        // own size instead of stretching. All five get the same anchor; nothing here spreads them
        // out.
        rt->anchorMin = rt->anchorMax = {anchorX, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        k.label(itemName + "Label", &tile.transform(), {{0.5f, 0.5f}, {0, 0}, {kItemSize - 16, 48}}, kItems[i].label,
                28, TextAnchor::MiddleCenter, light[i] ? Color{0.2f, 0.16f, 0.1f, 1} : kWhite);
    }
    // Half the panel plus 16 puts the caption below it: for a centre at -95 that is -95 + 85 + 16
    // = 6.
    k.label(name + "Caption", &screen, {{0.5f, 0.5f}, {0, centreY + kPanelHeight / 2 + 16}, {440, 24}}, caption, 18,
            TextAnchor::MiddleCenter, Color{0.85f, 0.88f, 0.95f, 1});
    return scroll;
}

}  // namespace

void BuildCarouselDemo(Engine& e, ContentStore& /*store*/) {
    auto& camObj = e.CreateGameObject("Main Camera");
    camObj.transform().setPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographic = true;
    cam.backgroundColor = {0.10f, 0.13f, 0.22f, 1};

    Transform& screen = BuildDemoScreen(e, "Carousel", "Move through the items with the arrows, or swipe below");
    WidgetKit k(e);
    Scrolling& arrows = carousel(e, screen, "arrowCarousel", -95, TypeScroll::buttons, "Arrows");
    // The buttons can only be attached once the carousel exists. They sit 300 from the middle,
    // clear of the frame, which ends at 220.
    arrows.Left = &k.button("carouselLeft", &screen, {{0.5f, 0.5f}, {-300, -95}, {56, 56}}, "<", nullptr, {});
    arrows.Right = &k.button("carouselRight", &screen, {{0.5f, 0.5f}, {300, -95}, {56, 56}}, ">", nullptr, {});
    // Gesture mode gets no buttons, so the returned component is not needed.
    carousel(e, screen, "swipeCarousel", 150, TypeScroll::gesture, "Swipe left or right");
}

}  // namespace content
