#pragma once
// Player input as data: one command per frame, produced alike by the desktop front end,
// the simulator's script and tests.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace eng {

enum class PointerPhase { Down, Move, Up };

/// One pointer event in screen pixels (origin top left).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    float x = 0, y = 0;
    int id = 0;
    bool consumed = false;  // taken by a widget or a collider
};

/// A turn of the mouse wheel with the pointer at a screen point.
struct WheelEvent {
    float x = 0, y = 0;
    float notches = 0;  // > 0: toward the end of a list (the wheel turned toward the player)
    bool consumed = false;  // taken by a scroll view
};

struct FrameInput {
    float moveX = 0, moveY = 0;  // stick, each -1..1
    float lookDx = 0, lookDy = 0;  // degrees this frame
    std::vector<PointerEvent> pointer;  // taps are Down events
    std::vector<WheelEvent> wheel;
    std::vector<std::string> keysDown;  // lower-case key names that went down this frame
    std::vector<std::string> keysHeld;

    void tap(float x, float y) { pointer.push_back({PointerPhase::Down, x, y, 0, false}); }
};

/// Static view of the current frame's input.
class Input {
public:
    /// Whether the key went down this frame.
    static bool GetKeyDown(std::string_view key);
    /// Whether the key is held (or went down this frame).
    static bool GetKey(std::string_view key);
    /// Whether the pointer (button 0) went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Whether the pointer (button 0) went up this frame.
    static bool GetMouseButtonUp(int button);
    /// Where the pointer is: its last event, this frame or before, in screen pixels with the
    /// origin at the bottom left and y up, as the phone's engine reports it (pointer events and
    /// widgets count y down from the top); the origin before any event.
    static Vector2 mousePosition();
    /// The whole command of this frame.
    static const FrameInput& frame();
};

}  // namespace eng
