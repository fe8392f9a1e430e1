/*
 * Paints a sky panorama pixel by pixel, with azimuth running across the width and elevation down
 * the height. LookOf picks the colours and settings for the kind of sky, and MakeSky layers them
 * in a fixed order: gradient, clouds, stars, then the disc and its halo. Clouds and stars come
 * from an integer hash rather than a random generator, so the same arguments give the same
 * picture. Colours stay as floats that may pass 1 until ToByte clamps them.
 */
#include "content/SkyArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;

struct Col {
    float r, g, b;
};
Col Mix(Col a, Col b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Adds light instead of blending, so a channel can exceed 1.
Col Add(Col a, Col b, float t) { return {a.r + b.r * t, a.g + b.g * t, a.b + b.b * t}; }

struct Look {
    Col zenith, horizon, ground;
    Col sun;            // disc colour (the moon's at night)
    float sunAzimuth;   // degrees around the panorama
    float sunElevation; // degrees above the horizon
    float discRadius;   // degrees
    float glow;         // strength of the halo around the disc
    float glowWidth;    // degrees
    bool stars;
    bool clouds;
};

Look LookOf(SkyKind kind) {
    switch (kind) {
        case SkyKind::sunrise:
            return {{0.26f, 0.36f, 0.62f}, {0.98f, 0.68f, 0.46f}, {0.34f, 0.29f, 0.33f}, {1.0f, 0.86f, 0.55f},
                    90, 5, 4.0f, 0.85f, 18, false, false};
        case SkyKind::day:
            return {{0.18f, 0.44f, 0.86f}, {0.70f, 0.85f, 0.97f}, {0.52f, 0.57f, 0.60f}, {1.0f, 0.98f, 0.88f},
                    160, 55, 3.5f, 0.45f, 10, false, true};
        case SkyKind::sunset:
            return {{0.22f, 0.19f, 0.45f}, {0.99f, 0.45f, 0.18f}, {0.28f, 0.18f, 0.24f}, {1.0f, 0.62f, 0.30f},
                    270, 3, 4.5f, 0.9f, 22, false, false};
        case SkyKind::night:
            return {{0.01f, 0.02f, 0.07f}, {0.06f, 0.09f, 0.21f}, {0.02f, 0.02f, 0.04f}, {0.92f, 0.93f, 0.86f},
                    200, 35, 3.0f, 0.12f, 8, true, false};
    }
    // Reached only when kind matches no case; the day look stands in.
    return LookOf(SkyKind::day);
}

// Fixed integer hash: the same pixel always gets the same value.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1; converting all
// 32 could round up to 1.
float Unit(std::uint32_t h) { return float(h >> 8) / float(1u << 24); }

// Smooth value noise over a grid that wraps every `period` cells in x, so clouds meet at the seam.
float ValueNoise(float x, float y, int period, std::uint32_t salt) {
    // Rounds down for negatives too: x = -0.25 falls in cell -1 with tx 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = x - fx, ty = y - fy;
    // Eases the blend so that its slope is zero at cell edges and no grid lines show; 0.25 becomes
    // about 0.16.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](int cx, int cy) {
        // The second modulo brings negatives into range: with period 16, cell -1 becomes 15 and
        // cell 16 becomes 0.
        const int wx = ((cx % period) + period) % period;
        return Unit(Hash(std::uint32_t(wx), std::uint32_t(cy + 1000), salt));
    };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

PixelImage MakeSky(SkyKind kind, int width, int height) {
    // The minimums also keep the divisions by width and height below away from zero.
    width = std::max(width, 4);
    height = std::max(height, 2);
    const Look look = LookOf(kind);
    PixelImage img;
    img.width = width;
    img.height = height;
    img.rgba.resize(std::size_t(width) * height * 4);

    const float sunAz = look.sunAzimuth * kDeg, sunEl = look.sunElevation * kDeg;
    // Unit vector towards the disc, y up; it must use the same axes as dx, dy and dz below for the
    // angle to be right.
    const float sx = std::cos(sunEl) * std::cos(sunAz), sy = std::sin(sunEl), sz = std::cos(sunEl) * std::sin(sunAz);

    for (int py = 0; py < height; ++py) {
        // Sampled at pixel centres: with height 2 the rows lie at +45 and -45 degrees.
        const float elevation = (0.5f - (py + 0.5f) / height) * kPi;  // +pi/2 at the top
        for (int px = 0; px < width; ++px) {
            const float azimuth = (px + 0.5f) / width * 2 * kPi;
            Col c;
            if (elevation >= 0) {
                // Most of the colour change happens close to the horizon.
                const float t = std::pow(1 - elevation / (kPi / 2), 3.0f);
                // At 45 degrees up t is 0.5 cubed, 0.125, so the colour is already seven eighths
                // zenith.
                c = Mix(look.zenith, look.horizon, t);
            } else {
                // The factor 6 completes the change to ground colour 15 degrees below the horizon.
                const float t = std::min(1.0f, -elevation / (kPi / 2) * 6);
                c = Mix(look.horizon, look.ground, t);
            }

            // Angle between this direction and the sun (or moon).
            const float dx = std::cos(elevation) * std::cos(azimuth), dy = std::sin(elevation),
                        dz = std::cos(elevation) * std::sin(azimuth);
            // Rounding can push the dot product just past 1, where acos would return NaN.
            const float cosAngle = std::clamp(dx * sx + dy * sy + dz * sz, -1.0f, 1.0f);
            const float angle = std::acos(cosAngle) / kDeg;

            if (look.clouds && elevation > 0.03f) {
                // The 16 cells across match the period of 16, and the doubled layer its 32; change
                // them together or a seam appears.
                const float u = float(px) / width * 16, v = float(py) / height * 10;
                const float n = 0.65f * ValueNoise(u, v, 16, 7) + 0.35f * ValueNoise(u * 2, v * 2, 32, 11);
                // Noise up to 0.58 leaves clear sky and 0.83 gives full cover; clouds also thin
                // out below 0.25 radians, about 14 degrees.
                const float cover = std::clamp((n - 0.58f) * 4, 0.0f, 1.0f) * std::min(1.0f, elevation * 4);
                c = Mix(c, {0.97f, 0.98f, 1.0f}, cover * 0.85f);
            }
            if (look.stars && elevation > 0.05f) {
                const float h = Unit(Hash(std::uint32_t(px), std::uint32_t(py), 3));
                // Lights roughly 1.5 percent of the pixels.
                if (h > 0.985f) {
                    // Uses another salt because h is above 0.985 for every star and would make
                    // them all equally bright.
                    const float bright = 0.35f + 0.65f * Unit(Hash(std::uint32_t(px), std::uint32_t(py), 5));
                    const float fade = std::min(1.0f, elevation * 3);
                    c = Mix(c, {0.95f, 0.95f, 1.0f}, bright * fade);
                }
            }
            if (elevation > -0.02f) {
                // Disc first, halo over it, so the disc is never darker than its own glow.
                if (angle < look.discRadius) {
                    // Softens the outer 1.2 degrees: a disc of radius 3.5 is solid out to 2.3.
                    const float edge = std::clamp((look.discRadius - angle) / 1.2f, 0.0f, 1.0f);
                    c = Mix(c, look.sun, edge);
                }
                // The halo drops to about 37 percent of its strength at glowWidth degrees from the
                // centre.
                c = Add(c, look.sun, look.glow * std::exp(-angle / look.glowWidth));
            }

            std::uint8_t* o = &img.rgba[(std::size_t(py) * width + px) * 4];
            o[0] = ToByte(c.r), o[1] = ToByte(c.g), o[2] = ToByte(c.b), o[3] = 255;
        }
    }
    return img;
}
