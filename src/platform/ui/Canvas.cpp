/*
 * Derives a canvas's scale and root size from the screen, and keeps it registered with the widget
 * system while it is enabled. RootSizeFor divides the pixels by ScaleFactorFor, so root size times
 * scale gives the screen size back.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace eng {

float Canvas::ScaleFactorFor(int w, int h) const {
    if (worldSpace()) return 1.f;
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // The negated comparisons also catch NaN; falling back to 1 keeps the divisions and logarithms
    // below valid.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || w <= 0 || h <= 0) return 1.f;
    const float rw = float(w) / referenceResolution.x, rh = float(h) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    const float logW = std::log2(rw);
    const float logH = std::log2(rh);
    // Blending logarithms gives a geometric mean: ratios 2 and 1 with m 0.5 give logs 1 and 0,
    // blended to 0.5, so the scale is about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

Vector2 Canvas::RootSizeFor(int w, int h) const {
    if (worldSpace()) {
        auto* rt = gameObject().GetComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vector2(0);
    }
    const float s = ScaleFactorFor(w, h);
    return {float(w) / s, float(h) / s};
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// Widget y points down and the Transform's y up, hence the sign change.
Vector3 Canvas::CanvasToWorld(const Vector2& p) const { return transform().TransformPoint(Vector3(p.x, -p.y, 0)); }

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { gameObject().engine().system<UISystem>().registerCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* ui = gameObject().engine().findSystem<UISystem>()) ui->unregisterCanvas(*this);
}

}  // namespace eng
