#pragma once
// An outline drawn around an object's renderers while it is highlighted (the aimed-at shelf,
// a product waiting to be scanned). Drawn when highlighted and the component is enabled.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class Highlight : public Component {
    ENGINE_CLASS(Highlight)
public:
    Color outlineColor{1, 1, 1, 1};
    float outlineWidth = 1.f;  // in screen pixels

    /// Switches the outline on or off.
    void SetHighlighted(bool on) { highlighted_ = on; }
    bool highlighted() const { return highlighted_; }
    /// Whether the front end draws the outline now.
    bool drawn() const;

private:
    bool highlighted_ = false;
};

}  // namespace eng
