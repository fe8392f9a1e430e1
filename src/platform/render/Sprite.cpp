/*
 * Builds sprites from a texture and works out the box they cover around their pivot.
 */
#include "platform/render/Sprite.h"

namespace eng {

// A zero, negative or NaN pixelsPerUnit becomes 100, so worldSize does not divide by zero.
Sprite::Sprite(const Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f) {}

std::unique_ptr<Sprite> Sprite::Create(const Texture2D& texture, float pixelsPerUnit) {
    return Create(texture, {0, 0, float(texture.width()), float(texture.height())}, {0.5f, 0.5f}, pixelsPerUnit);
}

std::unique_ptr<Sprite> Sprite::Create(const Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_unique<Sprite>(&texture, rect, pivot, pixelsPerUnit);
    s->name = texture.name;
    return s;
}

Bounds Sprite::bounds() const {
    // A 2 x 1 sprite with pivot (0, 0) gets its centre at (1, -0.5), to the right of and below the
    // pivot.
    const Vector2 size = worldSize();
    // The pivot is measured from the top left, widget style; y points up here.
    const Vector3 centre((0.5f - pivot_.x) * size.x, (pivot_.y - 0.5f) * size.y, 0);
    return Bounds(centre, Vector3(size.x, size.y, 0));
}

bool Sprite::spansTextureWidth() const {
    const Texture2D* t = texture();
    // Only the columns are compared, so a sprite using just some of the rows still counts.
    return t && rect_.x == 0 && rect_.width == float(t->width());
}

}  // namespace eng
