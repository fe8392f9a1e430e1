/*
 * Turns anchors into canvas-space rectangles. place derives a widget's frame from its parent's,
 * and storeLayout keeps the resulting rectangle, scale, clip and canvas for the getters. size()
 * instead walks up the parents when called, so it can differ from the stored rectangle until the
 * next layout.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"

namespace eng {

void RectTransform::Reflect(MethodTable& m) {
    m.field("anchorMin", &RectTransform::anchorMin);
    m.field("anchorMax", &RectTransform::anchorMax);
    m.field("pivot", &RectTransform::pivot);
    m.field("anchoredPosition", &RectTransform::anchoredPosition);
    m.field("sizeDelta", &RectTransform::sizeDelta);
    m.property("localScale", &RectTransform::localScale);
}

Vector3 RectTransform::localScale() const { return transform().localScale(); }

Vector2 RectTransform::size() const {
    if (auto* c = gameObject().GetComponent<Canvas>(); c && c->isRootCanvas()) {
        const Engine& e = gameObject().engine();
        return c->RootSizeFor(e.screenWidth(), e.screenHeight());
    }
    // Recurses up to the root canvas or to a parent without a rectangle: anchors 0 to 1 in a
    // parent 400 wide with sizeDelta -20 give 380.
    if (Transform* p = transform().parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>()) return (anchorMax - anchorMin) * prt->size() + sizeDelta;
    return sizeDelta;
}

RectTransform::Frame RectTransform::place(const Frame& parent) const {
    Frame f;
    const Vector2 a0 = anchorMin * parent.size, a1 = anchorMax * parent.size;
    f.size = (a1 - a0) + sizeDelta;
    const Vector2 inParent = a0 + (a1 - a0) * pivot + anchoredPosition;  // from the parent's top-left
    const Vector2 parentTopLeft = -parent.pivot * parent.size;           // from the parent's pivot
    const Vector3 ls = transform().localScale();
    // Only the parent's scale moves the pivot; this widget's own scale affects its extent and
    // children. With a parent 400 wide, all anchors and pivots 0.5 and anchoredPosition 10, the
    // offset is -200 + 210 = 10 units times the parent's scale.
    f.pivotPoint = parent.pivotPoint + parent.scale * (parentTopLeft + inParent);
    f.scale = parent.scale * Vector2(ls.x, ls.y);
    f.pivot = pivot;
    return f;
}

void RectTransform::storeLayout(const Frame& f, Canvas* canvas, const Rect* clip) {
    clipped_ = clip != nullptr;
    clip_ = clip ? *clip : Rect{};
    const Vector2 p0 = f.pivotPoint + f.scale * (-f.pivot * f.size);
    const Vector2 p1 = f.pivotPoint + f.scale * ((Vector2(1) - f.pivot) * f.size);
    // A negative scale swaps the two corners, so min and max put them back in order.
    screenRect_ = Rect::MinMax(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y));
    scale_ = f.scale;
    if (canvas_.get() != canvas) canvas_ = canvas;
}

Rect RectTransform::visibleRect() const {
    return clipped_ ? screenRect_.Intersect(clip_) : screenRect_;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect& r = screenRect_;
    const Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Canvas* cv = canvas();
    // Without a canvas, the corners are returned as for a screen-space one.
    for (int i = 0; i < 4; ++i) out[i] = (cv && cv->worldSpace()) ? cv->CanvasToWorld(c[i]) : Vector3(c[i], 0);
}

RectTransform& CreateWidget(Engine& engine, std::string name, Transform* parent) {
    return engine.CreateGameObject(std::move(name), parent).AddComponent<RectTransform>();
}

}  // namespace eng
