/*
 * Keeps a number inside its limits and translates between it, a pointer's place and the anchors of
 * the fill and handle. Changes by value, fraction or drag end in set(), which clamps, stores,
 * moves the visuals and only then tells the listeners, so these already see the new state.
 * SetRangeWithoutNotify writes the value itself and stays silent.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace eng {

float Slider::clampValue(float v) const {
    // Minimum first, then maximum: with an inverted range the maximum wins.
    if (v < min_) {
        v = min_;
    } else if (v > max_) {
        v = max_;
    }
    if (whole_) v = std::nearbyint(v);  // ties to even
    return v;
}

void Slider::set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    const float nv = clampValue(v);
    if (nv == value_) return;
    value_ = nv;
    updateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::setMinValue(float v) {
    if (v == min_ || !std::isfinite(v)) return;
    min_ = v;
    set(value_, true);
    // The fraction depends on the limits too: value 5 in 0 to 10 stands at 0.5, and after a new
    // minimum of 4 at 1/6, though set() saw no change.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    if (v == max_ || !std::isfinite(v)) return;
    max_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::SetRangeWithoutNotify(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = min;
    max_ = max;
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::setWholeNumbers(bool w) {
    if (w == whole_) return;
    whole_ = w;
    set(value_, true);
    updateVisuals();
}

float Slider::value() const { return whole_ ? std::nearbyint(value_) : value_; }

float Slider::normalizedValue() const {
    // Guards the division below. The tolerance grows with the limits: with a maximum of 100, a gap
    // under 0.0001 counts as empty.
    if (std::fabs(max_ - min_) < 1e-6f * std::max({1.f, std::fabs(min_), std::fabs(max_)})) return 0.f;
    return std::clamp((value() - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::dragTo(const Vector2& screen) {
    if (!interactable || !isActiveAndEnabled()) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || !(rt->screenRect().width > 0)) return;
    const Rect& r = rt->screenRect();
    float t = std::clamp((screen.x - r.x) / r.width, 0.f, 1.f);
    // A pointer a quarter of the way from the left means 0.75 here.
    if (direction == Direction::RightToLeft) t = 1.f - t;
    setNormalizedValue(t);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool ltr = direction == Direction::LeftToRight;
    if (auto* f = fillRect.get()) {
        f->anchorMin = {ltr ? 0.f : 1.f - t, 0.f};
        f->anchorMax = {ltr ? t : 1.f, 1.f};
    }
    if (auto* h = handleRect.get()) {
        const float x = ltr ? t : 1.f - t;
        h->anchorMin = {x, 0.f};
        h->anchorMax = {x, 1.f};
    }
}

}  // namespace eng
