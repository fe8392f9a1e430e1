#pragma once
// Base of the widgets that draw (images and text labels): a colour, and whether the widget
// takes taps. A graphic takes taps even when fully transparent, so an invisible panel can
// catch touches.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class Graphic : public Component {
public:
    const char* className() const override { return "Graphic"; }
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    /// Whether a tap at a point of this widget's rectangle stops here.
    bool takesTaps() const;
};

}  // namespace eng
