#pragma once
// A generated picture as plain pixels, ready to become a texture.

#include <cstdint>
#include <vector>

struct PixelImage {
    int width = 0;
    int height = 0;
    /// Rows top to bottom, 4 bytes (R, G, B, A) per pixel, not premultiplied.
    std::vector<std::uint8_t> rgba;
};
