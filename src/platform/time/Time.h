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
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float s);
    static long frameCount();
};

}  // namespace eng
