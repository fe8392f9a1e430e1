/*
 * Paints a product's icon on the CPU, pixel by pixel, and keeps no state between calls. A
 * Silhouette fits the product's shape into a square once, in its constructor, and then answers for
 * one point at a time whether the product covers it and in what colour. MakeProductIcon asks it up
 * to nine times per pixel, averages the answers over a tile coloured by ShelfKindColor, and then
 * draws an outline in a second pass. That pass reads the coverage of neighbouring pixels, so it
 * can start only when the first has gone through the whole image.
 */
#include "content/IconArt.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

struct Col {
    float r, g, b;
};

Col ToCol(Rgb c) { return {c.r, c.g, c.b}; }
Col Mix(Col a, Col b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Col Lighten(Col c, float t) { return Mix(c, {1, 1, 1}, t); }
Col Darken(Col c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t)}; }
float Luma(Col c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Signed distance to a rounded rectangle centred at (cx, cy); negative inside.
float RoundRectDistance(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    // qx and qy are measured from the rectangle left after taking the radius off each side. With
    // hw = hh = 30 and radius 12, a point 30 to the right of the centre has qx = 12 and qy = -18,
    // so the result is 12 + 0 - 12 = 0, exactly on the edge.
    const float qx = std::fabs(x - cx) - (hw - radius);
    const float qy = std::fabs(y - cy) - (hh - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return false;
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// Inside a parallelogram spanned from origin o by edge vectors a and b.
bool InParallelogram(float x, float y, float ox, float oy, float ax, float ay, float bx, float by) {
    // Solves p = u * a + v * b by Cramer's rule. A determinant near zero means parallel or
    // zero-length edges, which enclose no area and would make the divisions below meaningless.
    const float det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-9f) return false;
    const float px = x - ox, py = y - oy;
    const float u = (px * by - py * bx) / det;
    const float v = (ax * py - ay * px) / det;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

// A soft white highlight spot, added over the body colour.
Col Highlight(Col c, float x, float y, float cx, float cy, float radius, float strength) {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
    if (d >= 1) return c;
    // The spot fades with the square of the distance: full strength at its centre, three quarters
    // at half the radius and nothing at the rim, so it leaves no visible edge.
    return Lighten(c, strength * (1 - d * d));
}

// The product as drawn in icon space (pixels, y down), centred in a square of side `area`
// around (mid, mid). Returns the colour of a sample, or nothing when it misses the product.
class Silhouette {
public:
    // The product is held by reference and must outlive the Silhouette. Sizes are raised to at
    // least 0.01 so that neither the scale here nor the later divisions by w_ and h_ meet a zero.
    Silhouette(const ProductSpec& p, float mid, float area) : p_(p), body_(ToCol(p.color)), accent_(ToCol(p.accent)) {
        const float w = std::max(p.size.x, 0.01f), h = std::max(p.size.y, 0.01f), d = std::max(p.size.z, 0.01f);
        switch (p.shape) {
            case PrimitiveShape::box: {
                // Oblique view: the top face and the right face show, so flat packs read too.
                const float depth = d * 0.4f;
                // The side and top faces add the depth to both extents. A 1 x 0.5 x 0.5 box has
                // depth 0.2, so s = area / 1.2 and the whole drawing, front face plus side, is
                // exactly area wide.
                const float s = area / std::max(w + depth, h + depth);
                w_ = w * s, h_ = h * s, dep_ = depth * s;
                x0_ = mid - (w_ + dep_) / 2, y0_ = mid - (h_ - dep_) / 2;
                break;
            }
            case PrimitiveShape::cylinder: {
                const float capRatio = 0.28f;
                // The two end ellipses add one cap height in total, half above the body and half
                // below it, hence h + w * capRatio.
                const float s = area / std::max(w, h + w * capRatio);
                w_ = w * s, h_ = h * s, dep_ = w_ * capRatio;
                x0_ = mid - w_ / 2, y0_ = mid - (h_ - dep_) / 2;
                break;
            }
            case PrimitiveShape::sphere: {
                // The product's own size is ignored here. The ball takes 92% of the square and
                // sits 4% low, which puts its bottom on the square's edge and leaves room for the
                // stem above.
                w_ = h_ = area * 0.92f;
                x0_ = mid - w_ / 2, y0_ = mid - h_ / 2 + area * 0.04f;
                break;
            }
            case PrimitiveShape::capsule: {
                const float s = area / std::max(w, h);
                w_ = w * s, h_ = h * s;
                x0_ = mid - w_ / 2, y0_ = mid - h_ / 2;
                break;
            }
        }
    }

    std::optional<Col> Sample(float x, float y) const {
        switch (p_.shape) {
            case PrimitiveShape::box: return Box(x, y);
            case PrimitiveShape::cylinder: return Cylinder(x, y);
            case PrimitiveShape::sphere: return Sphere(x, y);
            case PrimitiveShape::capsule: return Capsule(x, y);
        }
        return std::nullopt;
    }

    // Where the product's shadow falls on the tile.
    float shadowY() const { return y0_ + h_ + (p_.shape == PrimitiveShape::cylinder ? dep_ / 2 : 0); }
    // Only the box has a side face that widens the drawing to the right, so its shadow is centred
    // under front and side together.
    float shadowX() const { return x0_ + (w_ + (p_.shape == PrimitiveShape::box ? dep_ : 0)) / 2; }
    float shadowWidth() const { return w_ + (p_.shape == PrimitiveShape::box ? dep_ : 0); }

private:
    std::optional<Col> Box(float x, float y) const {
        if (x >= x0_ && x <= x0_ + w_ && y >= y0_ && y <= y0_ + h_) {
            const float v = (y - y0_) / h_;
            // The label band covers the middle 40% of the front face and is dropped when that face
            // is 6 pixels high or less.
            Col c = (v > 0.3f && v < 0.7f && h_ > 6) ? accent_ : body_;
            c = Darken(c, 0.12f * v);
            return Highlight(c, x, y, x0_ + w_ * 0.25f, y0_ + h_ * 0.2f, std::max(w_, h_) * 0.45f, 0.3f);
        }
        if (InParallelogram(x, y, x0_, y0_, w_, 0, dep_, -dep_)) return Lighten(body_, 0.25f);
        if (InParallelogram(x, y, x0_ + w_, y0_, dep_, -dep_, 0, h_)) return Darken(body_, 0.3f);
        return std::nullopt;
    }

    std::optional<Col> Cylinder(float x, float y) const {
        const float cx = x0_ + w_ / 2, rx = w_ / 2, ry = dep_ / 2;
        // The lid is tested first because its lower half overlaps the body and has to win there.
        if (InEllipse(x, y, cx, y0_, rx, ry)) return Lighten(accent_, 0.2f);
        const bool inBody = x >= x0_ && x <= x0_ + w_ && y >= y0_ && y <= y0_ + h_;
        if (!inBody && !InEllipse(x, y, cx, y0_ + h_, rx, ry)) return std::nullopt;
        // Round body: brightest a third from the left, darker toward both edges.
        const float u = (x - x0_) / w_;
        // At u = 0.35 light is 1 and the colour is lightened by 0.3; at the right edge, u = 1,
        // light is 0.22 and it is darkened by about 0.27.
        const float light = 1 - std::fabs(u - 0.35f) * 1.2f;
        const float v = (y - y0_) / std::max(h_, 1.0f);
        Col c = (v > 0.3f && v < 0.75f) ? accent_ : body_;
        c = light > 0.75f ? Lighten(c, (light - 0.75f) * 1.2f) : Darken(c, (0.75f - light) * 0.5f);
        return c;
    }

    std::optional<Col> Sphere(float x, float y) const {
        const float r = w_ / 2, cx = x0_ + r, cy = y0_ + r;
        const float dx = (x - cx) / r, dy = (y - cy) / r;
        const float dd = dx * dx + dy * dy;
        // Stem or leaf on top, in the accent colour.
        if (InEllipse(x, y, cx + r * 0.18f, cy - r * 0.95f, r * 0.28f, r * 0.12f)) return accent_;
        // This test follows the stem's because the stem reaches beyond the ball. It also keeps 1 -
        // dd from going negative under the square root below.
        if (dd > 1) return std::nullopt;
        const float nz = std::sqrt(1 - dd);
        // The light comes from the upper left and the viewer's side; y points down, so a negative
        // dy faces up. The centre gets 0.7 and is darkened by 0.135.
        const float lambert = std::clamp(-0.45f * dx - 0.55f * dy + 0.7f * nz, 0.0f, 1.0f);
        Col c = Darken(body_, 0.45f * (1 - lambert));
        return Highlight(c, x, y, cx - r * 0.38f, cy - r * 0.42f, r * 0.35f, 0.65f);
    }

    std::optional<Col> Capsule(float x, float y) const {
        // A radius of half the shorter side turns the ends into full semicircles, whichever way
        // the capsule lies.
        const float r = std::min(w_, h_) / 2;
        const float cx = x0_ + w_ / 2, cy = y0_ + h_ / 2;
        if (RoundRectDistance(x, y, cx, cy, w_ / 2, h_ / 2, r) > 0) {
            // A small tuft or stalk at the top end.
            if (InEllipse(x, y, cx, y0_ - r * 0.1f, r * 0.35f, r * 0.5f)) return accent_;
            return std::nullopt;
        }
        const float u = (x - x0_) / w_;
        const float light = 1 - std::fabs(u - 0.35f) * 1.3f;
        Col c = light > 0.7f ? Lighten(body_, (light - 0.7f) * 1.0f) : Darken(body_, (0.7f - light) * 0.55f);
        return c;
    }

    const ProductSpec& p_;
    Col body_, accent_;
    float x0_ = 0, y0_ = 0, w_ = 0, h_ = 0, dep_ = 0;
};

}  // namespace

Rgb ShelfKindColor(ShelfType shelf) {
    switch (shelf) {
        case ShelfType::dry: return {0.86f, 0.74f, 0.55f};
        case ShelfType::veg: return {0.56f, 0.78f, 0.45f};
        case ShelfType::fridge: return {0.52f, 0.72f, 0.92f};
        case ShelfType::freezer: return {0.84f, 0.93f, 0.98f};
    }
    return {0.8f, 0.8f, 0.8f};
}

PixelImage MakeProductIcon(const ProductSpec& product, int size) {
    size = std::max(size, 8);
    PixelImage img;
    img.width = img.height = size;
    // The zero fill makes each pixel transparent until the first pass writes its alpha.
    img.rgba.assign(std::size_t(size) * size * 4, 0);

    const float n = float(size);
    const float mid = n / 2;
    const float tileHalf = n / 2 - n * 0.03f;
    const float tileRadius = n * 0.19f;
    const Col tile = ToCol(ShelfKindColor(product.shelf));
    const Silhouette shape(product, mid, n * 0.66f);

    constexpr int kSub = 3;  // 3 x 3 samples per pixel: smooth edges at a start-up cost that stays small
    std::vector<float> coverage(std::size_t(size) * size, 0);
    std::vector<Col> bodyColour(std::size_t(size) * size, Col{0, 0, 0});

    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0, hits = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const float x = px + (sx + 0.5f) / kSub, y = py + (sy + 0.5f) / kSub;
                    const float dTile = RoundRectDistance(x, y, mid, mid, tileHalf, tileHalf, tileRadius);
                    if (dTile > 0) continue;
                    // Tile: lighter toward the top, a darker rim, and the product's soft shadow.
                    Col c = Lighten(tile, 0.25f * (1 - y / n));
                    // The rim is the outermost 3.5% of the icon, about 2.2 pixels at size 64, and
                    // replaces the gradient instead of darkening it.
                    if (dTile > -n * 0.035f) c = Darken(tile, 0.22f);
                    if (InEllipse(x, y, shape.shadowX(), shape.shadowY(), shape.shadowWidth() * 0.55f, n * 0.05f))
                        c = Darken(c, 0.25f);
                    if (auto s = shape.Sample(x, y)) {
                        c = *s;
                        hits += 1;
                    }
                    r += c.r, g += c.g, b += c.b, a += 1;
                }
            }
            const std::size_t i = std::size_t(py) * size + px;
            coverage[i] = hits / (kSub * kSub);
            // Dividing by the samples that hit the tile, not by nine, keeps edge colours from
            // mixing with black; the alpha alone carries the partial cover. With 6 of 9 samples
            // inside, alpha is 170.
            if (a > 0) bodyColour[i] = {r / a, g / a, b / a};
            std::uint8_t* o = &img.rgba[i * 4];
            o[3] = ToByte(a / (kSub * kSub));
        }
    }

    // A thin dark outline just outside the product keeps pale products readable on pale tiles.
    const Col outline = Darken(ToCol(product.color), Luma(ToCol(product.color)) > 0.5f ? 0.6f : 0.45f);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const std::size_t i = std::size_t(py) * size + px;
            Col c = bodyColour[i];
            // Only pixels that are mostly tile, with a direct neighbour at least half covered by
            // the product, get the outline. Transparent pixels are passed over, so it never leaves
            // the tile.
            if (coverage[i] < 0.5f && img.rgba[i * 4 + 3] > 0) {
                float nearest = 0;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int qx = px + dx, qy = py + dy;
                    if (qx >= 0 && qy >= 0 && qx < size && qy < size)
                        nearest = std::max(nearest, coverage[std::size_t(qy) * size + qx]);
                }
                // The outline weakens where the product already shows: a pixel with 3 of 9 hits
                // gets 0.75 * 2/3 = 0.5 of it.
                if (nearest >= 0.5f) c = Mix(c, outline, 0.75f * (1 - coverage[i]));
            }
            std::uint8_t* o = &img.rgba[i * 4];
            o[0] = ToByte(c.r), o[1] = ToByte(c.g), o[2] = ToByte(c.b);
        }
    }
    return img;
}
