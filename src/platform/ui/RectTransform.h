#pragma once
// The rectangle of a widget, anchored to its parent's rectangle so the layout follows any
// screen size.
//
// Widget space: x right, y down, origin at the parent rectangle's top-left corner (as screen
// pixels and pointer events are). anchorMin/anchorMax are fractions of the parent's rectangle
// ((0, 0) its top-left corner, (1, 1) its bottom-right one); pivot is a fraction of this
// rectangle. anchoredPosition places the pivot relative to the anchor point (the anchors
// blended by the pivot); sizeDelta is the size beyond the anchors' span (the plain size when
// both anchors coincide). The object's Transform localScale (x and y) scales the widget and its
// children around the pivot; the Transform's position and rotation are not used by widgets.
//
// The canvas at the root of the tree gives the root rectangle: the screen in canvas units for
// a screen-space canvas, the canvas's own sizeDelta for a world-space one (Canvas.h).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Rect.h"

namespace eng {

class Canvas;
class Engine;

class RectTransform : public Component {
    ENGINE_CLASS(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    static void Reflect(MethodTable& m);
    /// The object's local scale, which scales the widget around its pivot.
    Vector3 localScale() const;

    /// Both anchors at one point, with a fixed size.
    void SetAnchor(Vector2 anchor, Vector2 size) {
        anchorMin = anchorMax = anchor;
        sizeDelta = size;
    }
    /// Anchors spanning the whole parent, inset by nothing.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }

    /// Size in this widget's own units, computed from the parents now.
    Vector2 size() const;
    /// Rectangle in canvas space from the last layout: screen pixels for a screen-space canvas,
    /// canvas-plane units around the canvas's origin for a world-space one. Scale is included.
    const Rect& screenRect() const { return screenRect_; }
    /// Canvas-space units per own unit, from the last layout (the canvas scale times the scales
    /// of this widget and its parents).
    Vector2 scale() const { return scale_; }
    /// Whether a scroll view above this widget clipped it at the last layout; then only the part
    /// within clipRect() is drawn and takes taps.
    bool clipped() const { return clipped_; }
    /// The visible area of the scroll views above it, in canvas space (last layout).
    const Rect& clipRect() const { return clip_; }
    /// The part of screenRect() that is drawn: all of it, or its part within clipRect().
    Rect visibleRect() const;
    /// The canvas this widget was last laid out under, or nullptr.
    Canvas* canvas() const { return canvas_.get(); }
    /// The four corners in world space (top-left, top-right, bottom-right, bottom-left) for a
    /// widget of a world-space canvas; for a screen-space one, the screen rectangle at z 0.
    void GetWorldCorners(Vector3 out[4]) const;

    /// Layout step: places this widget in its parent frame. Used by the widget system.
    struct Frame {
        Vector2 pivotPoint{0, 0};  // canvas-space position of the pivot
        Vector2 scale{1, 1};       // canvas-space units per own unit
        Vector2 size{0, 0};        // own units
        Vector2 pivot{0, 0};
    };
    Frame place(const Frame& parent) const;
    void storeLayout(const Frame& f, Canvas* canvas, const Rect* clip = nullptr);

private:
    Rect screenRect_;
    Rect clip_;
    bool clipped_ = false;
    Vector2 scale_{1, 1};
    Ref<Canvas> canvas_;
};

/// Creates a widget object (a scene object with a RectTransform) under parent.
RectTransform& CreateWidget(Engine& engine, std::string name, Transform* parent);

}  // namespace eng
