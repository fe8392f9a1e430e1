/*
 * Builds HUD widgets in code and hands each one back by reference, so the caller can adjust it
 * further. Placed widgets go through widget(), which turns a Place into a RectTransform; group,
 * panel and label start there, while button and slider start from a panel and add their behaviour
 * and a child to it. The layer and inset helpers instead tie a rectangle to its parent's edges.
 */
#include "content/WidgetKit.h"

#include <algorithm>

namespace content {

using namespace eng;

namespace {
// Smaller texts are not readable on a 4:3 screen, where a canvas unit is 0.625 pixels.
constexpr int kMinFontSize = 12;
}  // namespace

RectTransform& WidgetKit::widget(const std::string& name, Transform* parent, const Place& p) {
    RectTransform& rt = CreateWidget(e_, name, parent);
    // Both anchors are one point, so sizeDelta is the plain size. With anchor {1, 0}, offset {-10,
    // 10} and size {100, 40} the widget covers x from -110 to -10 and y from 10 to 50, measured
    // from the parent's top right corner.
    rt.anchorMin = rt.anchorMax = p.anchor;
    rt.pivot = p.anchor;
    rt.anchoredPosition = p.offset;
    rt.sizeDelta = p.size;
    return rt;
}

GameObject& WidgetKit::group(const std::string& name, Transform* parent, const Place& p) {
    return widget(name, parent, p).gameObject();
}

Transform* WidgetKit::layer(const std::string& name, Transform* parent) {
    RectTransform& rt = CreateWidget(e_, name, parent);
    rt.Stretch();
    return &rt.transform();
}

Image& WidgetKit::panel(const std::string& name, Transform* parent, const Place& p, Color color) {
    auto& img = widget(name, parent, p).gameObject().AddComponent<Image>();
    img.color = color;
    return img;
}

Text& WidgetKit::label(const std::string& name, Transform* parent, const Place& p, const std::string& text,
                       int fontSize, TextAnchor align, Color color) {
    auto& t = widget(name, parent, p).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = color;
    // A button's caption covers the whole button, so a label that took taps would keep them from
    // it.
    t.raycastTarget = false;
    t.resizeTextForBestFit = true;
    // Size 40 may shrink to 20, but size 22 stops at 12 rather than 11.
    t.resizeTextMinSize = std::max(kMinFontSize, fontSize / 2);
    return t;
}

Button& WidgetKit::button(const std::string& name, Transform* parent, const Place& p, const std::string& caption,
                          const Object* owner, std::function<void()> onClick, Color color, int fontSize) {
    auto& img = panel(name, parent, p, color);
    auto& b = img.gameObject().AddComponent<Button>();
    // Without a handler no listener is added; the caller can still add one to the returned button.
    if (onClick) b.onClick.AddPersistent(owner, std::move(onClick));
    if (!caption.empty()) {
        auto& t = label(name + "Label", &img.transform(), {}, caption, fontSize);
        // The label was made with the default Place; stretching makes it follow the button's own
        // size.
        t.gameObject().GetComponent<RectTransform>()->Stretch();
        t.wrap = false;  // a caption reads better a little smaller than broken over two lines
    }
    return b;
}

RectTransform& WidgetKit::inset(RectTransform& rt, float left, float top, float right, float bottom) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {left, top};
    // With the anchors on opposite corners, sizeDelta is added to the parent's size: left 10 and
    // right 20 in a parent 300 wide give 300 - 30 = 270, from x 10 to 280.
    rt.sizeDelta = {-(left + right), -(top + bottom)};
    return rt;
}

RectTransform& WidgetKit::inset(GameObject& go, float left, float top, float right, float bottom) {
    return inset(*go.GetComponent<RectTransform>(), left, top, right, bottom);
}

Slider& WidgetKit::slider(const std::string& name, Transform* parent, const Place& p, Color fill) {
    auto& track = panel(name, parent, p, Color{0.2f, 0.22f, 0.26f, 0.9f});
    auto& s = track.gameObject().AddComponent<Slider>();
    auto& bar = panel(name + "Fill", &track.transform(), {}, fill);
    auto* rt = bar.gameObject().GetComponent<RectTransform>();
    // Pinned to the left edge over the full height with no width, so the bar starts out empty.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0};
    rt->sizeDelta = {0, 0};
    bar.raycastTarget = false;
    s.fillRect = rt;
    return s;
}

}  // namespace content
