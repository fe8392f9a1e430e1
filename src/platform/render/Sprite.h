#pragma once
// A picture cut from a texture: the texture, the rectangle of its pixels used (top-left origin,
// like the texture) and the pivot, normalised over that rectangle ((0.5, 0.5) is its centre,
// (0, 0) its top-left corner). In 2D scenes pixelsPerUnit turns pixels into world units.

#include <memory>
#include <string>

#include "platform/core/Bounds.h"
#include "platform/core/MathTypes.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"
#include "platform/core/Rect.h"
#include "platform/render/Texture2D.h"

namespace eng {

class Sprite : public Object {
    ENGINE_CLASS(Sprite)
public:
    std::string name;

    /// A sprite over rect of texture; the texture must outlive it (it reads as absent otherwise).
    Sprite(const Texture2D* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);
    /// A sprite over the whole texture, pivot at its centre.
    static std::unique_ptr<Sprite> Create(const Texture2D& texture, float pixelsPerUnit = 100.f);
    static std::unique_ptr<Sprite> Create(const Texture2D& texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.f);

    const Texture2D* texture() const { return texture_.get(); }
    /// The pixels used, within the texture.
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Width over height of the used pixels (1 for an empty rectangle).
    float aspect() const { return rect_.height > 0 ? rect_.width / rect_.height : 1.f; }
    /// Size in world units at scale 1.
    Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
    /// The box the sprite covers in its own space at scale 1, in world units around its pivot
    /// (world y up); zero deep.
    Bounds bounds() const;
    /// Whether the sprite spans its texture's full width (then its pixels are the texture's own rows).
    bool spansTextureWidth() const;

private:
    Ref<const Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace eng
