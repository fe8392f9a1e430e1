#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace eng {

namespace {
// Screen pixels per widget unit down the view: offsets are in widget units, pointers in pixels.
float pixelsPerUnit(const RectTransform* view) { return view && view->scale().y > 0 ? view->scale().y : 1.f; }
}  // namespace

void ScrollRect::setOffset(float offset) {
    if (!std::isfinite(offset)) return;
    // Before the first layout the extents are unknown: kept as asked, clamped when they are.
    offset_ = haveExtents_ ? std::clamp(offset, 0.f, max_) : std::max(0.f, offset);
    if (auto* c = content.get()) c->anchoredPosition.y = -offset_;
}

void ScrollRect::Scroll(float notches) { setOffset(offset_ + notches * scrollSensitivity); }

void ScrollRect::ScrollIntoView(const RectTransform& widget) {
    auto* view = gameObject().GetComponent<RectTransform>();
    if (!view) return;
    const Rect& v = view->screenRect();
    const Rect& w = widget.screenRect();
    const float perUnit = pixelsPerUnit(view);
    if (w.yMin() < v.yMin()) {
        setOffset(offset_ - (v.yMin() - w.yMin()) / perUnit);
    } else if (w.yMax() > v.yMax()) {
        // A widget taller than the view shows its top.
        const float down = std::min(w.yMax() - v.yMax(), w.yMin() - v.yMin());
        setOffset(offset_ + down / perUnit);
    }
}

void ScrollRect::OnPointerDown(const PointerEventData& e) {
    dragPointer_ = e.pointerId;
    lastY_ = e.position.y;
}

void ScrollRect::OnPointerMove(const PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    const float perUnit = pixelsPerUnit(gameObject().GetComponent<RectTransform>());
    // The content follows the finger: dragging up shows what lies further down.
    setOffset(offset_ - (e.position.y - lastY_) / perUnit);
    lastY_ = e.position.y;
}

void ScrollRect::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == dragPointer_) dragPointer_ = -1;
}

void ScrollRect::applyExtents(float viewportHeight, float contentHeight) {
    max_ = std::max(0.f, contentHeight - viewportHeight);
    haveExtents_ = true;
    if (auto* c = content.get()) {
        c->anchorMin.y = c->anchorMax.y = 0;
        c->pivot.y = 0;
    }
    setOffset(offset_);
}

}  // namespace eng
