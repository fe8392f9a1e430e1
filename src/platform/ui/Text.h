#pragma once
// A text label: the text as written, its colour, font size (in canvas units) and alignment
// within its rectangle.

#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
    ENGINE_CLASS(Text)
public:
    enum class FontStyle { Normal, Bold };

    Text() { color = {50 / 255.f, 50 / 255.f, 50 / 255.f, 1.f}; }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;

    /// Horizontal alignment as a fraction of the width: 0 left, 0.5 centre, 1 right.
    float horizontalAlign() const;
    /// Vertical alignment as a fraction of the height: 0 top, 0.5 middle, 1 bottom.
    float verticalAlign() const;
};

}  // namespace eng
