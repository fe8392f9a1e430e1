#pragma once
// The phone's two thumbs: a finger put down on the on-screen stick walks (the stick's knob
// follows it), and a finger put down on the view, away from every widget, turns the look as it
// drags. Taps are left as they are, so the widgets and the world still get them.

#include <map>

#include "platform/core/Input.h"
#include "platform/core/MathTypes.h"

namespace eng {
class UISystem;
}

namespace app {

class TouchControls {
public:
    static constexpr const char* kStick = "_joyStick";
    static constexpr const char* kKnob = "_joyStickKnob";
    /// Degrees the view turns for a drag across the whole screen height.
    float degreesPerScreen = 110.f;
    float sensitivity = 1.f;
    bool invert = false;

    /// Adds the stick and the look of the fingers (pointer ids 1 and up) to the frame's input,
    /// using the widget layout of the last frame, and places the stick's knob.
    void apply(eng::FrameInput& in, eng::UISystem& ui, int screenHeight);
    /// Lifts every finger (focus lost); the knob goes back to the middle.
    void reset(eng::UISystem* ui);
    /// The stick's current value, each axis -1..1 (y up).
    eng::Vector2 stick() const { return stick_; }

private:
    enum class Role { Stick, Look, Tap };
    struct Finger {
        Role role = Role::Tap;
        eng::Vector2 last{0, 0};
    };
    void placeKnob(eng::UISystem& ui, eng::Vector2 offsetPixels);

    std::map<int, Finger> fingers_;
    eng::Vector2 stick_{0, 0};
    eng::Vector2 stickCentre_{0, 0};
    float stickRadius_ = 1;
};

}  // namespace app
