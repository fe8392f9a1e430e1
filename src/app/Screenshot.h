#pragma once
// Saves what the current framebuffer shows as a PNG.

#include <string>
#include <vector>

namespace app {

class Screenshot {
public:
    /// Reads the back buffer (width x height pixels) and writes it top row first; false on failure.
    static bool save(const std::string& path, int width, int height);
    /// Turns bottom-up rows (as OpenGL reads them) into top-down rows, in place.
    static void flipRows(std::vector<unsigned char>& rgb, int width, int height, int channels);
};

}  // namespace app
