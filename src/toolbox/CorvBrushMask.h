#pragma once
// The scratch painter's gates: whether a stamp may be painted on a target now, and whether the
// finger has passed over three quarters of a stage's check points.

#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

class CorvBrushMask {
public:
    CorvBrushMask() = delete;

    /// Whether a stamp may be painted on SpriteTarget now (first rule that decides wins):
    /// 1. without a mask one is made ("Mask CreateSucces"); none can be: false;
    /// 2. a target not yet shown only outside the mask is switched to it: false this time;
    /// 3. without a target the scene's first animated skeleton stands in (none: false), its
    ///    bounds used and, not yet switched, it is switched: false;
    /// 4. otherwise the target's bounds;
    /// 5. the pointer's world position outside the bounds in x or y: false;
    /// 6. the pointer position already among the stored stamps: false;
    /// 7. the pointer where the last stamp was (squared distance below 1e-10): false;
    /// 8. the pointer less than RadiusDrawing pixels from the last stamp: false;
    /// 9. the pointer becomes the last stamp's position: true.
    static bool ShouldDraw(eng::SpriteRenderer* SpriteTarget, float RadiusDrawing);
    /// Whether the pointer has passed over at least three quarters of the check points, placed
    /// relative to Holder (its x and y). A point that coincides with the next one is first
    /// nudged by up to 0.5 in x and y (so the last point never moves); the pointer passes over a
    /// point within the largest distance between neighbouring points (2 when that is 0). With
    /// no stamps stored the points passed are forgotten; false without a brush sprite or a main
    /// camera.
    static bool IsCompletedHidden(std::vector<eng::Vector2>& ListInformationPossible, const eng::Transform* Holder);
};
