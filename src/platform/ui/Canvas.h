#pragma once
// The root of a widget tree. A screen-space canvas covers the screen and draws over the 3D
// view (the HUD); a world-space canvas is a flat board placed by its Transform in the store
// (the shelves' price tags): one canvas unit is one local unit of its Transform, its x axis
// the Transform's right and widget-space y (down) its down.
//
// A screen-space canvas scales its units to pixels as a canvas scaler does: with
// ScaleWithScreenSize the layout is authored for referenceResolution and, by screenMatchMode,
// the scale blends the width ratio and the height ratio geometrically by matchWidthOrHeight
// (0: width only, 1: height only), or takes the smaller ratio (Expand: the root rectangle is
// never smaller than the reference, so a layout that fits the reference fits every screen) or
// the larger one (Shrink).
//
// Canvases draw in sortingOrder (higher on top; equal orders in creation order). A canvas
// below another canvas is part of that canvas's tree; with overrideSorting its subtree sorts
// by its own sortingOrder instead.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class Canvas : public Component {
    ENGINE_CLASS(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight only
    float scaleFactor = 1.f;  // ConstantPixelSize only

    /// Pixels per canvas unit on a screen of w x h pixels (1 for a world-space canvas).
    float ScaleFactorFor(int w, int h) const;
    /// Size of the root rectangle in canvas units on a screen of w x h pixels.
    Vector2 RootSizeFor(int w, int h) const;
    /// Whether no canvas lies above this one.
    bool isRootCanvas() const;
    bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
    /// A canvas-plane point (widget space, around the canvas's origin) in world space.
    Vector3 CanvasToWorld(const Vector2& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
