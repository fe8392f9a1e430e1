#pragma once
// The frame cap: how long a frame should last, and whether vsync does the waiting itself.
// The cap is the setting's rate, else the display's refresh rate while vsync paces the frames,
// else 120 fps. Vsync counts as pacing until frames that had time to spare show swaps that did
// not wait for the display (software GL under Xvfb takes the swap interval and ignores it).

#include <cstddef>

namespace app {

class FramePacer {
public:
    static constexpr int kFallbackFps = 120;
    static constexpr int kWindow = 30;  // frames judged together

    /// maxFps 0 picks the rate itself; refreshHz 0 when the display does not say.
    void configure(int maxFps, bool vsyncOn, int refreshHz);
    /// Seconds a frame should take.
    double interval() const;
    /// Whether vsync is taken to wait for the display.
    bool vsyncPaces() const { return vsyncOn_ && refreshHz_ > 0 && !vsyncIgnored_; }

    /// After a frame: how long its swap took and how long the frame had left to wait for its
    /// slot (elapsed is from the frame's start to now, swap included). Returns the seconds to sleep.
    double endFrame(double elapsed, double swapSeconds);

private:
    int maxFps_ = 0;
    bool vsyncOn_ = false;
    int refreshHz_ = 0;
    bool vsyncIgnored_ = false;
    int judged_ = 0, idleSwaps_ = 0;
};

}  // namespace app
