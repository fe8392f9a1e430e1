#pragma once
// Pictures from PNG bytes: the size and the header are checked before anything is decoded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/render/PngHeader.h"
#include "platform/render/Texture2D.h"

namespace eng {

class ImageConversion {
public:
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    /// A texture of the PNG in bytes (top row first), or nullptr with why: over maxBytes, a
    /// header PngHeader refuses at maxSide, or data that does not decode.
    static std::unique_ptr<Texture2D> LoadPng(std::span<const std::uint8_t> bytes, std::string& why,
                                              std::size_t maxBytes = kMaxBytes, int maxSide = PngHeader::kMaxSide);
    /// The same from the file at path, which is not read past maxBytes.
    static std::unique_ptr<Texture2D> LoadPngFile(const std::string& path, std::string& why,
                                                  std::size_t maxBytes = kMaxBytes,
                                                  int maxSide = PngHeader::kMaxSide);
};

}  // namespace eng
