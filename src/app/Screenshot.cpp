/*
 * Reads the back buffer, turns the rows over and writes them as an RGB PNG. It must run before the
 * buffers are swapped, after which the back buffer's content is undefined.
 */
#include "app/Screenshot.h"

#include <algorithm>

#include <stb_image_write.h>

#include "app/Gl.h"

namespace app {

void Screenshot::flipRows(std::vector<unsigned char>& px, int width, int height, int channels) {
    const std::size_t row = std::size_t(width) * std::size_t(channels);
    // With an odd height the middle row stays put: of 5 rows, 0 swaps with 4 and 1 with 3.
    for (int y = 0; y < height / 2; ++y) {
        auto a = px.begin() + std::ptrdiff_t(std::size_t(y) * row);
        auto b = px.begin() + std::ptrdiff_t(std::size_t(height - 1 - y) * row);
        std::swap_ranges(a, a + std::ptrdiff_t(row), b);
    }
}

bool Screenshot::save(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> px(std::size_t(width) * std::size_t(height) * 3);
    // Rows must come without padding: the default alignment of 4 would stretch a 3-pixel row from
    // 9 bytes to 12 and overrun px.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    flipRows(px, width, height, 3);
    return stbi_write_png(path.c_str(), width, height, 3, px.data(), width * 3) != 0;
}

}  // namespace app
