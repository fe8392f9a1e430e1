/*
 * Works out where an image is drawn: DrawRect fits the sprite's aspect into the area, and
 * FilledRect cuts that fitted rectangle, not the whole area.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace eng {

// NaN fails the comparison and becomes 0.
void Image::setFillAmount(float f) { fillAmount_ = (f >= 0.f) ? std::min(f, 1.f) : 0.f; }

Rect Image::DrawRect(const Rect& area) const {
    const Sprite* s = sprite.get();
    if (!preserveAspect || !s || area.empty()) return area;
    const float aspect = s->aspect();
    float w = area.width, h = area.height;
    // An area wider than the sprite is limited by its height: 200 x 100 with aspect 1 gives 100 x
    // 100, centred 50 in from the left.
    if (w / h > aspect) {
        w = h * aspect;
    } else {
        h = w / aspect;
    }
    return {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
}

Rect Image::FilledRect(const Rect& area) const {
    Rect r = DrawRect(area);
    if (type != Type::Filled) return r;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        if (fillOrigin == 1) r.x += r.width - w;
        r.width = w;
    } else if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        if (fillOrigin == 0) r.y += r.height - h;  // from the bottom up, in a y-down space
        r.height = h;
    }
    return r;
}

}  // namespace eng
