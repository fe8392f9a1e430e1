#pragma once
// A text label: the text as written, its colour, font size (in canvas units) and alignment
// within its rectangle. The text wraps at spaces to its rectangle's width; with best fit it
// also shrinks, in whole sizes down to resizeTextMinSize, until every line fits the rectangle,
// as a phone's auto-sizing label does. The layout measures it with TextMetrics and keeps the
// fitted size and lines, which the front end draws.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextMetrics.h"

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
    /// Lines break at spaces to stay within the rectangle's width (else only at line breaks).
    bool wrap = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;

    /// Horizontal alignment as a fraction of the width: 0 left, 0.5 centre, 1 right.
    float horizontalAlign() const;
    /// Vertical alignment as a fraction of the height: 0 top, 0.5 middle, 1 bottom.
    float verticalAlign() const;
    bool bold() const { return fontStyle == FontStyle::Bold; }

    /// Layout step: the rectangle's size in the label's own units.
    void setLayoutBox(Vector2 box) { box_ = box; }
    Vector2 layoutBox() const { return box_; }
    /// The text fitted to the rectangle of the last layout (refitted when the text or its
    /// settings changed since).
    const TextFit& fitted() const;

private:
    struct FitKey {
        std::string text;
        Vector2 box{-1, -1};
        int fontSize = 0, minSize = 0;
        bool bold = false, wrap = false, bestFit = false;
    };
    Vector2 box_{0, 0};
    mutable FitKey key_;
    mutable TextFit fit_;
};

}  // namespace eng
