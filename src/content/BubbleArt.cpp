/*
 * Paints a speech bubble by asking, for points of a unit square, which colour lies there.
 * MakeBubble() walks the pixels and averages nine calls of sample() for each, which is what
 * smooths the edges. sample() decides from the outside in: bubble outline, paper, face outline,
 * then the features of the chosen face, and the first match wins. The shape helpers are pure tests
 * in the same coordinates, so the picture scales to any size.
 */
#include "content/BubbleArt.h"

#include <algorithm>
#include <cmath>

namespace {

// Channels run 0 to 1 and the colour is not multiplied by alpha.
struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kInk{0.22f, 0.16f, 0.12f, 1};
constexpr Rgba kPaper{1, 1, 1, 1};
constexpr Rgba kYellow{1.f, 0.83f, 0.22f, 1};
constexpr Rgba kRed{0.93f, 0.33f, 0.2f, 1};
constexpr Rgba kTongue{0.95f, 0.45f, 0.5f, 1};
constexpr Rgba kHeart{0.92f, 0.15f, 0.3f, 1};

float len(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from (x, y) to the segment a-b.
float segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // t is the nearest point's place along the segment, held to its ends. The ends must differ, or
    // this divides by zero.
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return len(px - dx * t, py - dy * t);
}

// Signed distance to a rounded rectangle with half sizes hw and hh: negative inside, 0 on the
// edge. At the centre of the bubble's body it is -0.19 - 0.2 = -0.39, its half height.
float roundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
    return len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

bool inTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [](float px, float py, float qx, float qy, float rx, float ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
    // Three equal signs mean inside, so the corners may come in either winding; points on an edge
    // count as inside.
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// An arc of a circle, as a stroke: the part below the centre (smile) or above it (frown).
bool arc(float x, float y, float cx, float cy, float r, float width, bool lower) {
    // y grows downwards, so a smaller y is above the centre.
    if (lower ? y < cy : y > cy) return false;
    return std::fabs(len(x - cx, y - cy) - r) <= width / 2;
}

bool heart(float x, float y, float cx, float cy, float s) {
    // Flips y so that the lobes point up, and shifts the curve a little to sit better around (cx,
    // cy); s is its scale.
    const float u = (x - cx) / s, v = -(y - cy) / s + 0.25f;
    const float k = u * u + v * v - 1;
    return k * k * k - u * u * v * v * v <= 0;
}

// One sample of the picture in unit coordinates (y down).
Rgba sample(BubbleFace face, float x, float y) {
    // The bubble: a rounded body and a tail towards the speaker's head below.
    const float body = roundRect(x, y, 0.5f, 0.43f, 0.45f, 0.39f, 0.2f);
    const bool tail = inTriangle(x, y, 0.36f, 0.76f, 0.56f, 0.76f, 0.4f, 0.97f);
    // The smaller inner triangle reaches up into the body. It is both the tail's paper and the gap
    // in the body's outline.
    const bool tailInside = inTriangle(x, y, 0.395f, 0.74f, 0.525f, 0.74f, 0.415f, 0.9f);
    if (body > 0 && !tail) return kClear;
    // Ink fills the last 0.03 inside the edge except at the tail's mouth. At y = 0.81 the distance
    // is -0.01: x = 0.45 lies in the inner triangle and ends up paper, x = 0.6 becomes ink.
    if (body > -0.03f && !tailInside) return kInk;
    if (body > 0) return tailInside ? kPaper : kInk;

    const float fx = 0.5f, fy = 0.43f, fr = 0.29f;
    const float d = len(x - fx, y - fy);
    if (d > fr) return kPaper;
    if (d > fr - 0.022f) return kInk;
    const Rgba skin = face == BubbleFace::Angry ? kRed : kYellow;
    const float ex = 0.095f, ey = fy - 0.06f;
    switch (face) {
        case BubbleFace::Smile:
            // s mirrors the feature to both sides of the face. Dividing by the two radii turns the
            // ellipse test into a unit circle.
            for (float s : {-1.f, 1.f})
                if (len((x - (fx + s * ex)) / 0.028f, (y - ey) / 0.045f) <= 1) return kInk;
            // The second condition trims the upper ends of the half circle, leaving a shorter
            // smile.
            if (arc(x, y, fx, fy, 0.15f, 0.03f, true) && y > fy + 0.05f) return kInk;
            return skin;
        case BubbleFace::Grin:
            // Eyes shut with joy, a wide open laugh.
            for (float s : {-1.f, 1.f})
                if (arc(x, y, fx + s * ex, ey + 0.02f, 0.045f, 0.024f, false)) return kInk;
            if (y >= fy + 0.03f && len(x - fx, y - (fy + 0.03f)) <= 0.16f) {
                // Ink makes the mouth's rim: the outer 0.02 of the half disc and a bar 0.02 high
                // along its flat top.
                if (len(x - fx, y - (fy + 0.03f)) > 0.14f || y < fy + 0.05f) return kInk;
                return y > fy + 0.12f ? kTongue : Rgba{0.45f, 0.1f, 0.12f, 1};
            }
            return skin;
        case BubbleFace::HeartEyes:
            for (float s : {-1.f, 1.f})
                if (heart(x, y, fx + s * ex, ey, 0.055f)) return kHeart;
            if (arc(x, y, fx, fy + 0.01f, 0.16f, 0.035f, true) && y > fy + 0.07f) return kInk;
            return skin;
        case BubbleFace::Angry:
            // Brows pulled down towards the nose, a frown.
            for (float s : {-1.f, 1.f}) {
                if (segment(x, y, fx + s * 0.04f, ey - 0.03f, fx + s * 0.15f, ey - 0.08f) <= 0.018f) return kInk;
                if (len((x - (fx + s * ex)) / 0.026f, (y - (ey + 0.02f)) / 0.03f) <= 1) return kInk;
            }
            // The circle's centre lies below the mouth, so its top forms the frown; the limit on y
            // cuts off the sides.
            if (arc(x, y, fx, fy + 0.22f, 0.13f, 0.03f, false) && y < fy + 0.15f) return kInk;
            return skin;
    }
    return skin;
}

// Clamped before rounding, so the value cannot wrap around in 8 bits; 0.5 becomes 128.
std::uint8_t byte(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

PixelImage MakeBubble(BubbleFace face, int size) {
    PixelImage img;
    // A size of zero or less still gives one pixel, which keeps the divisions below defined.
    img.width = img.height = std::max(1, size);
    img.rgba.resize(std::size_t(img.width) * std::size_t(img.height) * 4);
    constexpr int kSub = 3;  // samples a side, for smooth edges
    for (int py = 0; py < img.height; ++py) {
        for (int px = 0; px < img.width; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba c = sample(face, (float(px) + (float(sx) + 0.5f) / kSub) / float(img.width),
                                          (float(py) + (float(sy) + 0.5f) / kSub) / float(img.height));
                    // Colours are summed weighted by alpha and divided by the alpha sum later, so
                    // clear samples do not darken the edge. With 3 ink samples of 9, red is 0.66 /
                    // 3 = 0.22, stored as 56, and alpha is 3 / 9, stored as 85.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            std::uint8_t* out = &img.rgba[(std::size_t(py) * std::size_t(img.width) + std::size_t(px)) * 4];
            const float n = float(kSub * kSub);
            out[0] = byte(a > 0 ? r / a : 0);
            out[1] = byte(a > 0 ? g / a : 0);
            out[2] = byte(a > 0 ? b / a : 0);
            out[3] = byte(a / n);
        }
    }
    return img;
}
