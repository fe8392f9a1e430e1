#pragma once
// Draws a sprite in a 2D scene, on its object's x-y plane at the object's position, sized by
// the sprite's pixels per unit and the object's scale. The mask interaction decides how a
// sprite mask (SpriteMask.h) cuts it.

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace eng {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
    ENGINE_CLASS(SpriteRenderer)
public:
    Ref<const Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    /// Drawn turned towards the camera (a speech bubble over a head), at the object's position.
    bool faceCamera = false;

    /// The box the sprite covers in world space (zero size without a sprite).
    Bounds bounds() const;
};

/// The world box a sprite covers when drawn by the object at t (shared by renderers and masks).
Bounds SpriteBounds(const Sprite* sprite, const Transform& t);

}  // namespace eng
