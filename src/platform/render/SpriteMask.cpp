#include "platform/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

Bounds SpriteMask::bounds() const { return SpriteBounds(sprite.get(), transform()); }

bool SpriteMask::Covers(const Vector3& world) const {
    const Sprite* s = sprite.get();
    const Texture2D* tex = s ? s->texture() : nullptr;
    if (!tex) return false;
    // Local sprite-plane position in world units, then sprite pixels from its top left.
    const Vector3 local = transform().InverseTransformPoint(world);
    const Vector2 size = s->worldSize();
    if (!(size.x > 0) || !(size.y > 0)) return false;
    const float u = local.x / size.x + s->pivot().x;
    const float v = s->pivot().y - local.y / size.y;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    const Rect& r = s->rect();
    const int px = int(std::floor(r.x + u * r.width)), py = int(std::floor(r.y + v * r.height));
    // As drawn: the pixels last uploaded, whose list is top row first whatever the row order.
    const std::size_t i = std::size_t(std::clamp(py, 0, tex->height() - 1)) * std::size_t(tex->width()) +
                          std::size_t(std::clamp(px, 0, tex->width() - 1));
    return tex->uploadedPixels()[i].toColor().a > alphaCutoff;
}

}  // namespace eng
