/*
 * Tests the pointer against a world-space box and converts between textures and sprites for the
 * scratch painter. Reading a sprite back as a texture either lends out the sprite's own texture,
 * with copy left untouched, or cuts the pixels out into a new texture that the caller owns through
 * copy.
 */
#include "toolbox/CorvBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "toolbox/CorvVectorHolder.h"

using namespace eng;

bool CorvBackend::IsInsideBounds(const Bounds& bounds) {
    if (!Camera::main()) return false;
    const Vector2 w = CorvVectorHolder::MouseNowToWorld();
    const Vector3 lo = bounds.min(), hi = bounds.max();
    return w.x >= lo.x && w.x <= hi.x && w.y >= lo.y && w.y <= hi.y;
}

std::unique_ptr<Sprite> CorvBackend::TextureToSprite(const Texture2D& texture) { return Sprite::Create(texture); }

const Texture2D* CorvBackend::textureFromSprite(const Sprite& sprite, std::unique_ptr<Texture2D>& copy) {
    const Texture2D* source = sprite.texture();
    if (!source) return nullptr;
    if (sprite.spansTextureWidth()) return source;
    // The sprite's rectangle counts whole pixels from the top of the texture's pixel list.
    const Rect& r = sprite.rect();
    // The clamps keep the cut-out at least one pixel wide: in a texture 64 wide, x = 60.7 and
    // width = 10 give x0 = 60 and w = 4.
    const int x0 = std::clamp(int(std::floor(r.x)), 0, source->width());
    const int y0 = std::clamp(int(std::floor(r.y)), 0, source->height());
    const int w = std::clamp(int(std::floor(r.width)), 1, std::max(1, source->width() - x0));
    const int h = std::clamp(int(std::floor(r.height)), 1, std::max(1, source->height() - y0));
    std::vector<Color32> pixels(std::size_t(w) * std::size_t(h));
    const auto& from = source->pixels();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // x0 may equal the texture's width while w is still 1, so the source index is pulled
            // back to the last column or row.
            const int sx = std::min(x0 + col, source->width() - 1), sy = std::min(y0 + row, source->height() - 1);
            pixels[std::size_t(row) * std::size_t(w) + std::size_t(col)] =
                from[std::size_t(sy) * std::size_t(source->width()) + std::size_t(sx)];
        }
    copy = std::make_unique<Texture2D>(w, h, std::move(pixels));
    copy->name = sprite.name;
    copy->bottomUp = source->bottomUp;
    return copy.get();
}
