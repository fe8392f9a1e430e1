#pragma once
// The frame clock: scaled game time, unscaled real time, frame count.

namespace eng {

/// Clock state of one engine.
struct Clock {
    static constexpr double kMaxDelta = 1.0 / 3.0;  // a stall or a resume never jumps the game further
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    long frameCount = 0;
};

/// Static view of the current engine's clock, as game code reads it.
class Time {
public:
    /// Game seconds of this frame (real seconds times the time scale).
    static float deltaTime();
    /// Real seconds of this frame.
    static float unscaledDeltaTime();
    /// Game seconds since the engine started.
    static float time();
    /// Real seconds since the engine started.
    static float unscaledTime();
    /// How fast game time runs against real time (0 stands it still); never below 0.
    static float timeScale();
    static void setTimeScale(float s);
    /// Frames run so far.
    static long frameCount();
};

}  // namespace eng
