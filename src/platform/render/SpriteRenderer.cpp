/*
 * Boxes a sprite in world space from its four transformed corners; the renderer's flips and
 * faceCamera play no part in it.
 */
#include "platform/render/SpriteRenderer.h"


#include "platform/core/GameObject.h"

namespace eng {

Bounds SpriteBounds(const Sprite* sprite, const Transform& t) {
    if (!sprite) return Bounds(t.position(), Vector3(0));
    const Vector2 size = sprite->worldSize();
    // Sprite pivot is measured from the top left, widget style; world y points up.
    const Vector2 p = sprite->pivot();
    // The corners relative to the pivot: size 2 x 1 with pivot (0, 0) gives lo (0, -1) and hi (2,
    // 0).
    const Vector3 lo(-p.x * size.x, -(1.f - p.y) * size.y, 0), hi((1.f - p.x) * size.x, p.y * size.y, 0);
    const glm::mat4 m = t.localToWorld();
    Vector3 a(0), b(0);
    for (int i = 0; i < 4; ++i) {
        const Vector3 c(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, 0);
        const Vector3 w = Vector3(m * glm::vec4(c, 1.f));
        // Seeded by the first corner so the world origin is not drawn into the box.
        a = i == 0 ? w : glm::min(a, w);
        b = i == 0 ? w : glm::max(b, w);
    }
    return Bounds::FromMinMax(a, b);
}

Bounds SpriteRenderer::bounds() const { return SpriteBounds(sprite.get(), transform()); }

}  // namespace eng
