// Fuzz target: the PNG header check takes any bytes without crashing and passes only sizes
// within the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/render/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::PngHeader h;
    std::string why;
    if (eng::PngHeader::Read(std::span<const std::uint8_t>(data, size), eng::PngHeader::kMaxSide, h, why)) {
        if (h.width < 1 || h.height < 1 || h.width > eng::PngHeader::kMaxSide || h.height > eng::PngHeader::kMaxSide)
            std::abort();
        if (size < eng::PngHeader::kHeaderBytes) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    return 0;
}
