#pragma once
// The scratch painter's helpers over the engine: whether the pointer is over a box, and
// turning textures into sprites and back.

#include <memory>

#include "platform/core/Bounds.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

class CorvBackend {
public:
    CorvBackend() = delete;

    /// Whether the pointer's world position lies inside the bounds in x and y (edges included);
    /// false without a main camera.
    static bool IsInsideBounds(const eng::Bounds& bounds);
    /// A sprite over the whole texture, pivot at its centre.
    static std::unique_ptr<eng::Sprite> TextureToSprite(const eng::Texture2D& texture);
    /// The sprite's own texture when the sprite spans the texture's full width; otherwise a new
    /// texture holding a copy of the sprite's pixels, handed over in `copy`. nullptr when the
    /// sprite's texture is gone.
    static const eng::Texture2D* textureFromSprite(const eng::Sprite& sprite, std::unique_ptr<eng::Texture2D>& copy);
};
