/*
 * Turns PNG bytes or a PNG file into a texture, giving nullptr and a reason in why on failure. The
 * file path checks size and header on disk first, then hands the bytes it read to LoadPng, which
 * repeats both checks on them before decoding.
 */
#include "platform/render/ImageConversion.h"

#include <cstdio>
#include <filesystem>
#include <vector>

// The decoder is private to this file (static), so other programs may link their own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// The decoder itself refuses larger sides, whatever maxSide a caller passes.
#define STBI_MAX_DIMENSIONS 4096
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace eng {

std::unique_ptr<Texture2D> ImageConversion::LoadPng(std::span<const std::uint8_t> bytes, std::string& why,
                                                    std::size_t maxBytes, int maxSide) {
    if (bytes.size() > maxBytes) return why = "the picture is over " + std::to_string(maxBytes) + " bytes", nullptr;
    PngHeader header;
    // Checked before decoding, so a small file that claims a huge picture costs no pixel memory.
    if (!PngHeader::Read(bytes, maxSide, header, why)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why the copy below steps four
    // bytes per pixel; channels only reports the file's own count.
    stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!px) return why = std::string("the PNG does not decode: ") + stbi_failure_reason(), nullptr;
    if (w != header.width || h != header.height) {
        // The decoder's buffer is released by hand, so each return after a successful decode has
        // to free it first.
        stbi_image_free(px);
        return why = "the PNG decodes to another size than its header's", nullptr;
    }
    std::vector<Color32> pixels(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {px[i * 4], px[i * 4 + 1], px[i * 4 + 2], px[i * 4 + 3]};
    stbi_image_free(px);
    return std::make_unique<Texture2D>(w, h, std::move(pixels));
}

std::unique_ptr<Texture2D> ImageConversion::LoadPngFile(const std::string& path, std::string& why,
                                                        std::size_t maxBytes, int maxSide) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return why = "cannot read " + path, nullptr;
    if (size > maxBytes) return why = "the picture is over " + std::to_string(maxBytes) + " bytes", nullptr;
    // Checked before the rest is read.
    PngHeader header;
    if (!PngHeader::ReadFile(path, maxSide, header, why)) return nullptr;
    std::vector<std::uint8_t> bytes(size);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return why = "cannot read " + path, nullptr;
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // The file may have shrunk since its size was taken; only the bytes that arrived are decoded,
    // not the zeros after them.
    bytes.resize(n);
    return LoadPng(bytes, why, maxBytes, maxSide);
}

}  // namespace eng
