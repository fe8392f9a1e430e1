/*
 * Gives Detour's tile cache its two callbacks: one stores tile data by plain copying, the other
 * marks the polygons of each tile it builds.
 */
#include "platform/navigation/NavMeshWorld.h"

#include <DetourNavMeshBuilder.h>

#include <cstring>

namespace eng::nav_detail {

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                         const int maxCompressedSize, int* compressedSize) {
    // maxCompressedSize() returns the input size, so a buffer sized by it just fits.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, std::size_t(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                           unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, std::size_t(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void FloorPolys::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // All floor shares one area and so one travel cost; the flag is what the filter set in
        // buildMesh looks for.
        polyAreas[i] = 0;
        polyFlags[i] = kWalkFlag;
    }
}

}  // namespace eng::nav_detail
