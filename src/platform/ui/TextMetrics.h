#pragma once
// How much room a text takes, without drawing it: the advance widths of the face the desktop
// draws labels with (DejaVu Sans, regular and bold), so the layout can wrap and shrink a label
// to its rectangle headless and the front end draws the same lines. Sizes and widths are in the
// same units (canvas units for a label); a font size is the face's full height, ascent to
// descent, as the desktop's font loader takes it. Letters beyond ASCII count as wide as an M.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace eng {

/// A text laid into a rectangle: the size it is drawn at and its lines, markup removed.
struct TextFit {
    float size = 0;
    std::vector<std::string> lines;
    bool fits = true;  // false when even the smallest size allowed overflows the rectangle
};

class TextMetrics {
public:
    TextMetrics() = delete;

    /// Distance between the tops of two lines, per unit of font size.
    static constexpr float kLineHeight = 1.15f;

    /// The text without rich-text tags (<b>, <i>, <color=...>, <size=...> and their ends).
    static std::string StripMarkup(std::string_view text);
    /// Width of one line of plain text at a font size.
    static float Width(std::string_view line, float size, bool bold);
    /// Height of n lines at a font size.
    static float Height(std::size_t lines, float size) { return float(lines) * size * kLineHeight; }
    /// Plain text broken into lines: at each line break and, with a width, at the last space
    /// that keeps a line within it; a word wider than the width stands on a line of its own.
    static std::vector<std::string> Wrap(std::string_view text, float size, bool bold, float width, bool wrap = true);
    /// Lays text (markup allowed) into a box: at maxSize or, with shrink, at the largest whole
    /// size down to minSize whose lines all fit the box.
    static TextFit Fit(std::string_view text, Vector2 box, float maxSize, float minSize, bool bold, bool wrap,
                       bool shrink);
    /// Whether lines at a size lie within a box.
    static bool FitsBox(const std::vector<std::string>& lines, float size, bool bold, Vector2 box);
};

}  // namespace eng
