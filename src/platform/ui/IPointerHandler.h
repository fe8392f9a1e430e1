#pragma once
// Pointer events for widget components (a carousel's swipe, a slider's drag, a joystick).
// The widget system hands a pointer-down to the handlers on the topmost widget that takes the
// tap, or on its nearest parent that has handlers; that object then receives the move and up
// events of the same pointer until it lifts, wherever the pointer goes (focus lost lifts it
// where it last was).

#include "platform/core/MathTypes.h"

namespace eng {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};       // screen pixels, origin top left
    Vector2 pressPosition{0, 0};  // where this pointer went down
    Vector2 delta{0, 0};          // since this pointer's previous event
};

/// Implemented by components (alongside Component) that want pointer events on their widget.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& /*e*/) {}
    virtual void OnPointerUp(const PointerEventData& /*e*/) {}
    virtual void OnPointerMove(const PointerEventData& /*e*/) {}
};

}  // namespace eng
