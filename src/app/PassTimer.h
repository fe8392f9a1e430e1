#pragma once
// Where a frame's time goes, pass by pass. While on, each pass starts once everything before it
// is drawn and ends once it is drawn itself, on the CPU's clock: software GL draws the whole
// frame tile by tile when it is shown, and its timer queries there time only the last tile each
// thread drew, not the pass.

#include <array>
#include <chrono>
#include <cstddef>

namespace app {

enum class Pass { Opaque, Sky, SeeThrough, Outlines, Texts, Hud, Present };

class PassTimer {
public:
    static constexpr std::size_t kPasses = 7;
    static const char* name(Pass p);

    /// Off, next() and stop() do nothing.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    /// Ends the pass being timed, if any, and starts timing p once the GPU is idle.
    void next(Pass p);
    /// Ends the pass being timed, once the GPU has drawn it.
    void stop();
    /// Seconds spent in a pass since the last reset.
    double seconds(Pass p) const { return seconds_[std::size_t(p)]; }
    void reset() { seconds_.fill(0); }

private:
    using Clock = std::chrono::steady_clock;
    bool enabled_ = false;
    int current_ = -1;
    Clock::time_point start_;
    std::array<double, kPasses> seconds_{};
};

}  // namespace app
