/*
 * Keeps the live pixels apart from those last uploaded, so that half-finished painting stays out
 * of what renderers draw. The first write after an upload copies the live list aside through
 * beforeWrite; Apply drops that copy and raises the version. Single-pixel access goes through
 * index, which handles bottomUp, while whole-list writes keep their order. Checker and
 * VerticalGradient paint with SetPixel32 and then call madeWithThese, so their painting counts as
 * part of version 1.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
std::uint8_t channel(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    return std::uint8_t(std::lround(v * 255.f));
}
int wrap(int v, int n, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, n - 1);
    // The remainder keeps the sign of v in C++: with n = 4, -1 gives -1, which the next line turns
    // into 3.
    const int m = v % n;
    return m < 0 ? m + n : m;
}
// Stays within a byte only while t is in 0..1, as the gradient's fraction is.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    return std::uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
}
}  // namespace

Color32 Color32::From(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(std::size_t(width_) * std::size_t(height_), fill) {}

Texture2D::Texture2D(int width, int height, std::vector<Color32> pixels) : Texture2D(width, height) {
    // A list of the wrong length is dropped, leaving the transparent black fill of the delegated
    // constructor.
    if (pixels.size() == pixels_.size()) pixels_ = std::move(pixels);
}

std::unique_ptr<Texture2D> Texture2D::Solid(std::string name, int width, int height, Color32 c) {
    auto t = std::make_unique<Texture2D>(width, height, c);
    t->name = std::move(name);
    return t;
}

std::unique_ptr<Texture2D> Texture2D::Checker(std::string name, int width, int height, int cell, Color32 a,
                                              Color32 b) {
    auto t = std::make_unique<Texture2D>(width, height, a);
    t->name = std::move(name);
    cell = std::max(1, cell);
    for (int y = 0; y < t->height_; ++y)
        for (int x = 0; x < t->width_; ++x)
            if (((x / cell) + (y / cell)) % 2 == 1) t->SetPixel32(x, y, b);
    t->madeWithThese();
    return t;
}

std::unique_ptr<Texture2D> Texture2D::VerticalGradient(std::string name, int width, int height, Color32 top,
                                                       Color32 bottom) {
    auto t = std::make_unique<Texture2D>(width, height, top);
    t->name = std::move(name);
    for (int y = 0; y < t->height_; ++y) {
        // Dividing by height - 1 lets the last row reach bottom exactly: three rows get 0, 0.5 and
        // 1. A single row takes top and avoids dividing by zero.
        const float f = t->height_ > 1 ? float(y) / float(t->height_ - 1) : 0.f;
        const Color32 c{mix(top.r, bottom.r, f), mix(top.g, bottom.g, f), mix(top.b, bottom.b, f),
                        mix(top.a, bottom.a, f)};
        for (int x = 0; x < t->width_; ++x) t->SetPixel32(x, y, c);
    }
    t->madeWithThese();
    return t;
}

std::size_t Texture2D::index(int x, int y) const {
    // With bottomUp and a height of 4, y = 0 lands in stored row 3.
    const int row = bottomUp ? height_ - 1 - y : y;
    return std::size_t(row) * std::size_t(width_) + std::size_t(x);
}

void Texture2D::beforeWrite() {
    // Only the first write may copy; a later copy would take in pixels that have not been
    // uploaded.
    if (changed_) return;
    uploaded_ = pixels_;
    changed_ = true;
}

void Texture2D::madeWithThese() {
    changed_ = false;
    uploaded_ = {};
}

void Texture2D::Apply() {
    // Moves even when nothing was written, so a call without changes still makes renderers read
    // the pixels again.
    ++version_;
    changed_ = false;
    uploaded_ = {};  // the live pixels are the uploaded ones again
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color32& p = pixels_[index(x, y)];
    // Leaves before beforeWrite, so repainting a pixel in its own colour does not cost a copy of
    // the whole list.
    if (p == c) return;
    beforeWrite();
    p = c;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    x = wrap(x, width_, wrapMode);
    y = wrap(y, height_, wrapMode);
    return pixels_[index(x, y)];
}

bool Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) return false;
    // Comes after the length check, so a refused list leaves the texture's upload state alone.
    beforeWrite();
    pixels_ = pixels;
    return true;
}

void Texture2D::Fill(Color32 c) {
    beforeWrite();
    std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace eng
