/*
 * Checks the first 33 bytes of a PNG in stages: signature, chunk length and name, checksum, size,
 * then pixel format. The first failure ends the check and leaves its reason in why. ReadFile only
 * fetches the bytes; Read does the checking for both. The output header is written after the last
 * check, so a failed call leaves it as it was.
 */
#include "platform/render/PngHeader.h"

#include <array>
#include <cstdio>

namespace eng {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Table-driven CRC-32, lowest bit first: the table is built on the first call and replaces eight
// shift steps per byte with one lookup.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

bool validDepth(int colorType, int depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

}  // namespace

bool PngHeader::Read(std::span<const std::uint8_t> bytes, int maxSide, PngHeader& out, std::string& why) {
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin()))
        return why = "not a PNG (no PNG signature)", false;
    // Has to precede the fixed offsets below, which reach h + 24, the 33rd byte.
    if (bytes.size() < kHeaderBytes) return why = "the PNG ends inside its header", false;
    const std::uint8_t* h = bytes.data() + 8;
    if (bigEndian(h) != 13 || h[4] != 'I' || h[5] != 'H' || h[6] != 'D' || h[7] != 'R')
        return why = "the PNG does not start with its IHDR header", false;
    // The checksum covers the 4 name bytes and the 13 data bytes, 17 in all, but not the length
    // field before them.
    if (crc32(h + 4, 17) != bigEndian(h + 21)) return why = "the PNG header's checksum is wrong", false;
    const std::uint32_t w = bigEndian(h + 8), ht = bigEndian(h + 12);
    const int depth = h[16], color = h[17];
    if (w == 0 || ht == 0) return why = "the PNG has no pixels", false;
    // Compared unsigned, so a side with its top bit set counts as huge instead of negative, and
    // the int casts below stay in range for a non-negative maxSide.
    if (w > std::uint32_t(maxSide) || ht > std::uint32_t(maxSide))
        return why = "the PNG is " + std::to_string(w) + " x " + std::to_string(ht) + ", over " +
                     std::to_string(maxSide) + " pixels a side",
               false;
    // PNG defines only method 0 for compression and for filtering, and 0 or 1 for interlacing.
    if (!validDepth(color, depth) || h[18] != 0 || h[19] != 0 || h[20] > 1)
        return why = "the PNG header names no valid pixel format", false;
    out.width = int(w);
    out.height = int(ht);
    out.bitDepth = depth;
    out.colorType = color;
    return true;
}

bool PngHeader::ReadFile(const std::string& path, int maxSide, PngHeader& out, std::string& why) {
    std::uint8_t head[kHeaderBytes];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return why = "cannot read " + path, false;
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // Passing the count really read makes a short file fail the length check, so the unset rest of
    // head is not looked at.
    return Read(std::span<const std::uint8_t>(head, n), maxSide, out, why);
}

}  // namespace eng
