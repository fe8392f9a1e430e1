#pragma once
// A vertical scroll view: its own rectangle is the viewport, which clips every widget below it
// (drawn and tapped only where it lies inside), and `content`, a child, slides up and down under
// it. The content hangs from the viewport's top edge (the view sets its vertical anchors and
// pivot to the top) and scrolls from 0 (its top at the viewport's top) down to the point where
// its bottom meets the viewport's bottom, never further.
//
// The mouse wheel over the view scrolls it by scrollSensitivity widget units a notch. A drag that
// starts on the view scrolls it with the pointer, also one that starts on a button inside it:
// there the widget system holds the press back, and presses the button when the pointer lifts
// without having moved dragThreshold pixels, or hands the press to the view once it does (the
// button is then not pressed), as a phone's list does. The view needs a graphic that takes taps
// (a clear image will do) so that a drag on its empty part reaches it.

#include "platform/core/Component.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class ScrollRect : public Component, public IPointerHandler {
    ENGINE_CLASS(ScrollRect)
public:
    Ref<RectTransform> content;
    float scrollSensitivity = 60.f;
    /// Screen pixels a press inside the view moves before it is a drag.
    static constexpr float kDragThreshold = 10.f;

    /// How far the content is scrolled: widget units of its top above the viewport's top.
    float offset() const { return offset_; }
    /// Scrolls to offset, kept within the extents of the last layout.
    void setOffset(float offset);
    /// The largest offset at the last layout (0 while the content fits the view).
    float maxOffset() const { return max_; }
    /// Scrolls by notches of the wheel (> 0 toward the end).
    void Scroll(float notches);
    /// Scrolls as little as needed for a widget below the content to lie within the view,
    /// from the last layout (the widget system lays out again before the next tap).
    void ScrollIntoView(const RectTransform& widget);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    /// Layout step: the viewport's and the content's heights in widget units; the offset is
    /// kept within them and the content placed by it.
    void applyExtents(float viewportHeight, float contentHeight);

private:
    float offset_ = 0, max_ = 0;
    bool haveExtents_ = false;
    int dragPointer_ = -1;
    float lastY_ = 0;
};

}  // namespace eng
