/*
 * Paints the scratch card's pictures pixel by pixel from formulas. The draw template asks a
 * sampler for the colour at each pixel's centre in 0..1 coordinates, then stores it as bytes.
 * Samplers layer shapes from back to front: a shape is a signed distance, cover turns that into an
 * opacity, and mix blends the shape's colour in by it. Nothing random or shared is involved, so
 * equal sizes give equal pictures.
 */
#include "content/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Channels run from 0 to 1 but may pass 1 on the way, as the foil's shade can; draw clamps them
// when it writes bytes.
struct Rgba {
    float r, g, b, a;
};

float len(float x, float y) { return std::sqrt(x * x + y * y); }

Rgba mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Edge softness of one pixel's width, from a signed distance (negative inside).
float cover(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.f, 1.f); }

float roundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    return len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// A five-pointed star's signed distance, roughly: its outline between the inner and outer radius.
float star(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx, dy = y - cy;
    // With y running down, atan2 gives minus a quarter turn for straight up; adding the quarter
    // turn makes that angle 0, so one tip of the star faces up.
    const float a = std::atan2(dy, dx) + 1.5707963f;
    const float k = std::fmod(std::fabs(a) + 6.2831853f * 8.f, 1.2566371f) / 1.2566371f;  // 0..1 per point
    // The edge lies at r where k is 0 or 1, a tip, and at 0.45 r where k is 0.5, a notch: 0.16 and
    // 0.072 for a star of radius 0.16.
    const float edge = r * (0.45f + 0.55f * std::fabs(1.f - 2.f * k));
    return len(dx, dy) - edge;
}

// A cheap hash of a cell, 0..1, for confetti and sparkles that stay put from run to run.
float hash(int x, int y) {
    // Unsigned arithmetic wraps on overflow with a defined result; signed integers here would make
    // it undefined.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Sampling at pixel centres keeps u and v strictly between 0 and 1: a width of 4 gives 0.125,
// 0.375, 0.625 and 0.875. Grid cells such as int(u * 40) therefore stay within 0 to 39.
template <class Sample>
PixelImage draw(int width, int height, Sample sample) {
    PixelImage img;
    img.width = width;
    img.height = height;
    img.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = sample((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height));
            std::uint8_t* p = &img.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
            p[1] = std::uint8_t(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
            p[2] = std::uint8_t(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
            p[3] = std::uint8_t(std::lround(std::clamp(c.a, 0.f, 1.f) * 255));
        }
    return img;
}

constexpr Rgba kNavy{0.09f, 0.12f, 0.32f, 1};
constexpr Rgba kViolet{0.30f, 0.13f, 0.45f, 1};
constexpr Rgba kCream{0.99f, 0.95f, 0.82f, 1};
constexpr Rgba kGold{0.98f, 0.76f, 0.18f, 1};
constexpr Rgba kGoldDark{0.78f, 0.52f, 0.08f, 1};
constexpr Rgba kRed{0.9f, 0.16f, 0.2f, 1};
constexpr Rgba kRedLight{1.f, 0.5f, 0.45f, 1};

}  // namespace

PixelImage MakeScratchPrize(int width, int height) {
    // One pixel's width in units of the shorter side; the inner max keeps a size of 0 from
    // dividing by zero.
    const float px = 1.f / float(std::max(1, std::min(width, height)));
    const float aspect = float(width) / float(std::max(1, height));
    return draw(width, height, [&](float u, float v) {
        Rgba c = mix(kNavy, kViolet, u * 0.6f + v * 0.4f);
        // Confetti on the card, one dot in some cells of a 40-cell grid.
        const int gx = int(u * 40.f), gy = int(v * 30.f);
        const float h = hash(gx, gy);
        if (h > 0.78f) {
            // Cells of a 40 by 30 grid are square at an aspect of 4:3; for other shapes the factor
            // rescales x so that the dots stay round.
            const float dx = (u * 40.f - float(gx) - 0.5f) * aspect / 1.333f, dy = v * 30.f - float(gy) - 0.5f;
            // The hash that chose the cell also picks the colour: 0.95 gives gold, 0.90 light blue
            // and 0.80 pink.
            const Rgba dot = h > 0.93f ? kGold : h > 0.86f ? Rgba{0.4f, 0.8f, 1.f, 1} : Rgba{1.f, 0.45f, 0.7f, 1};
            c = mix(c, dot, cover(len(dx, dy) - 0.16f, 0.08f));
        }
        for (int i = 0; i < 2; ++i) {
            const CardWindow& w = kCardWindows[i];
            // Window coordinates with x scaled to the picture's aspect, so circles stay round.
            const float x = (u - w.cx) * aspect, y = v - w.cy;
            const float frame = roundRect(x, y, 0, 0, w.hw * aspect + 0.012f, w.hh + 0.012f, 0.03f);
            if (frame > 0) continue;
            c = mix(c, kGold, cover(frame, px));
            const float inside = roundRect(x, y, 0, 0, w.hw * aspect, w.hh, 0.025f);
            c = mix(c, kCream, cover(inside, px));
            // The border is painted by now, so stopping here keeps the coin or star from spilling
            // over it.
            if (inside > 0) continue;
            if (i == 0) {
                const float d = len(x, y) - 0.14f;  // a coin with a rim and a raised middle
                c = mix(c, kGoldDark, cover(d, px));
                c = mix(c, kGold, cover(d + 0.018f, px));
                // The fabs turns a circle of radius 0.085 into a ring reaching 0.008 to either
                // side, from 0.077 to 0.093.
                c = mix(c, kGoldDark, cover(std::fabs(len(x, y) - 0.085f) - 0.008f, px));
                // The highlight's centre is at (-0.05, -0.05), up and to the left because y grows
                // downward.
                c = mix(c, Rgba{1.f, 0.93f, 0.6f, 1}, cover(len(x + 0.05f, y + 0.05f) - 0.025f, px) * 0.8f);
            } else {
                const float d = star(x, y, 0, 0.01f, 0.16f);
                c = mix(c, kRed, cover(d, px * 1.5f));
                c = mix(c, kRedLight, cover(star(x + 0.03f, y + 0.035f, 0, 0.01f, 0.05f), px * 1.5f) * 0.7f);
            }
        }
        return c;
    });
}

PixelImage MakeScratchFoil(int width, int height) {
    const float px = 1.f / float(std::max(1, std::min(width, height)));
    const float aspect = float(width) / float(std::max(1, height));
    return draw(width, height, [&](float u, float v) {
        const float x = (u - 0.5f) * aspect, y = v - 0.5f;
        const float body = roundRect(x, y, 0, 0, 0.5f * aspect, 0.5f, 0.04f);
        // Brushed silver: fine vertical streaks and a broad diagonal sheen.
        const float streak = hash(int(u * float(width) / 2.f), 7) * 0.06f;
        // The sheen peaks where u + 0.8 v = 0.75, for example at u = 0.35, v = 0.5, and fades to
        // both sides of that diagonal.
        const float sheen = std::exp(-std::pow((u + v * 0.8f - 0.75f) * 4.f, 2.f)) * 0.28f;
        const float shade = 0.62f + 0.12f * (1.f - v) + streak + sheen;
        Rgba c{shade, shade * 1.01f, shade * 1.04f, 1};
        // A darker rim and a thin bright bevel inside it.
        c = mix(c, Rgba{0.42f, 0.43f, 0.47f, 1}, cover(-(body + 0.035f), px));
        // The rim fills the outer 0.035 of the foil and this band runs from 0.036 to 0.044 inside
        // the edge, so the two sit side by side.
        c = mix(c, Rgba{0.92f, 0.93f, 0.96f, 1}, cover(std::fabs(body + 0.04f) - 0.004f, px) * 0.8f);
        // Sparkles.
        const int gx = int(u * 12.f), gy = int(v * 16.f);
        // The offset of 101 reads other hash cells than the prize's confetti, whose x stays below
        // 40.
        if (hash(gx + 101, gy) > 0.82f) {
            const float sx = u * 12.f - float(gx) - 0.5f, sy = v * 16.f - float(gy) - 0.5f;
            // The smaller of two thin diamonds, one upright and one lying, makes a four-pointed
            // sparkle whose arms reach 0.35 of a cell.
            const float d = std::min(std::fabs(sx) * 6.f + std::fabs(sy), std::fabs(sx) + std::fabs(sy) * 6.f);
            c = mix(c, Rgba{1, 1, 1, 1}, cover(d - 0.35f, 0.1f));
        }
        // Alpha is set last because the blends above mix in opaque colours and would fill the
        // clear corners again.
        c.a = cover(body, px);
        return c;
    });
}

PixelImage MakeRoundBrush(int size) {
    return draw(size, size, [](float u, float v) {
        const bool inside = len(u - 0.5f, v - 0.5f) <= 0.5f;
        // Clear pixels stay white, so filtering between pixels brings no dark fringe. At size 2
        // all four centres lie 0.354 from the middle and are opaque; at size 4 the corners lie
        // 0.53 away and are clear.
        return inside ? Rgba{1, 1, 1, 1} : Rgba{1, 1, 1, 0};
    });
}
