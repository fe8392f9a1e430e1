#pragma once
// The checks a PNG passes before anything decodes it: the signature, then an IHDR chunk first
// with a sound CRC, a size from 1 up to a limit on each side, and a valid bit depth and colour
// type. Reading only the first 33 bytes, it bounds what a decoder would allocate.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace eng {

class PngHeader {
public:
    /// Bytes of the signature and the IHDR chunk.
    static constexpr std::size_t kHeaderBytes = 33;
    static constexpr int kMaxSide = 4096;

    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;

    /// Reads the header at the start of bytes; false with why when it is not a PNG within
    /// maxSide pixels a side.
    static bool Read(std::span<const std::uint8_t> bytes, int maxSide, PngHeader& out, std::string& why);
    /// Reads the header of the file at path the same way.
    static bool ReadFile(const std::string& path, int maxSide, PngHeader& out, std::string& why);
};

}  // namespace eng
