#pragma once
// A mask in a 2D scene: wherever its sprite's alpha is above alphaCutoff, sprites set to
// VisibleInsideMask show and sprites set to VisibleOutsideMask are hidden (the scratch
// painter hides its targets where the finger has painted).

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace eng {

class SpriteMask : public Component {
    ENGINE_CLASS(SpriteMask)
public:
    Ref<const Sprite> sprite;
    float alphaCutoff = 0.2f;

    Bounds bounds() const;
    /// Whether the mask covers a world point (its sprite's pixel there, as last uploaded, is
    /// above the cutoff).
    bool Covers(const Vector3& world) const;
};

}  // namespace eng
