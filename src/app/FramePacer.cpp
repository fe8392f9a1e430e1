#include "app/FramePacer.h"

namespace app {

void FramePacer::configure(int maxFps, bool vsyncOn, int refreshHz) {
    if (vsyncOn != vsyncOn_ || refreshHz != refreshHz_) {
        vsyncIgnored_ = false;
        judged_ = idleSwaps_ = 0;
    }
    maxFps_ = maxFps;
    vsyncOn_ = vsyncOn;
    refreshHz_ = refreshHz;
}

double FramePacer::interval() const {
    if (maxFps_ > 0) return 1.0 / maxFps_;
    return 1.0 / (vsyncPaces() ? refreshHz_ : kFallbackFps);
}

double FramePacer::endFrame(double elapsed, double swapSeconds) {
    const double slot = interval();
    const double spare = slot - elapsed;
    if (vsyncPaces() && !vsyncIgnored_) {
        // A swap that waits for the display leaves little of the slot over; one that returns at
        // once with a quarter of the slot to spare did not wait.
        if (spare > 0.25 * slot && swapSeconds < 0.1 * slot) ++idleSwaps_;
        if (++judged_ == kWindow) {
            vsyncIgnored_ = idleSwaps_ * 3 > kWindow * 2;
            judged_ = idleSwaps_ = 0;
        }
    }
    return spare > 0 ? spare : 0;
}

}  // namespace app
