#pragma once
// A picture as plain RGBA8 pixels. Row 0 is the top row, so pixel (x, y) lines up with the
// screen pixel (x, y) of a pointer event; a texture painted from Input::mousePosition, which
// counts up from the bottom, sets bottomUp and its row 0 is the bottom row. Code that writes
// pixels calls Apply() once it is done: that uploads them, and renderers draw what was last
// uploaded (uploadedPixels), re-reading it whenever version() has moved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/MethodTable.h"
#include "platform/core/Object.h"

namespace eng {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
    /// Each channel clamped to 0..1 and rounded to the nearest of 256 steps.
    static Color32 From(const Color& c);
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D : public Object {
    ENGINE_CLASS(Texture2D)
public:
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    /// Pixel (x, y) counts rows up from the bottom (row 0 is the bottom row) in SetPixel and
    /// GetPixel. The pixel lists (pixels(), the constructor's, SetPixels32) and sprite
    /// rectangles stay top row first either way.
    bool bottomUp = false;

    /// A width x height texture filled with one colour (sizes below 1 become 1).
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});
    /// A texture over the given pixels (width * height of them, top row first).
    Texture2D(int width, int height, std::vector<Color32> pixels);

    /// One colour everywhere.
    static std::unique_ptr<Texture2D> Solid(std::string name, int width, int height, Color32 c);
    /// Squares of `cell` pixels alternating between a and b, starting with a at the top left.
    static std::unique_ptr<Texture2D> Checker(std::string name, int width, int height, int cell, Color32 a,
                                              Color32 b);
    /// From top (row 0) to bottom, blending top into bottom.
    static std::unique_ptr<Texture2D> VerticalGradient(std::string name, int width, int height, Color32 top,
                                                       Color32 bottom);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Writes one pixel; a pixel outside the texture is ignored.
    void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }
    void SetPixel32(int x, int y, Color32 c);
    /// Reads one pixel; outside the texture reads by the wrap mode.
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).toColor(); }
    Color32 GetPixel32(int x, int y) const;
    /// Replaces every pixel; a list of the wrong length is refused (false).
    bool SetPixels32(const std::vector<Color32>& pixels);
    void Fill(Color32 c);
    const std::vector<Color32>& pixels() const { return pixels_; }

    /// Uploads the pixels as they are now: the renderer draws them from its next frame on.
    void Apply();
    /// Counts uploads: 1 for the pixels the texture was made with, then one per Apply().
    unsigned version() const { return version_; }
    /// The pixels as last uploaded, top row first: what a renderer draws.
    const std::vector<Color32>& uploadedPixels() const { return changed_ ? uploaded_ : pixels_; }

private:
    /// The pixels written so far are those the texture is made with (version 1).
    void madeWithThese();
    /// Keeps the uploaded pixels aside before the first write since the last upload.
    void beforeWrite();
    std::size_t index(int x, int y) const;

    int width_, height_;
    std::vector<Color32> pixels_;
    std::vector<Color32> uploaded_;  // only while pixels_ holds writes not yet uploaded
    bool changed_ = false;
    unsigned version_ = 1;
};

}  // namespace eng
