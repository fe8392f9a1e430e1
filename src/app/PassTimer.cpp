/*
 * Charges a frame's time to its passes: next() closes the running pass and opens another, and
 * stop() closes the last, so a pass entered twice between resets adds up.
 */
#include "app/PassTimer.h"

#include "app/Gl.h"

namespace app {

const char* PassTimer::name(Pass p) {
    switch (p) {
        case Pass::Opaque: return "opaque";
        case Pass::Sky: return "sky";
        case Pass::SeeThrough: return "see-through";
        case Pass::Outlines: return "outlines";
        case Pass::Texts: return "texts";
        case Pass::Hud: return "HUD";
        case Pass::Present: return "present";
    }
    return "?";
}

void PassTimer::setEnabled(bool on) {
    if (!on) stop();
    enabled_ = on;
}

void PassTimer::next(Pass p) {
    if (!enabled_) return;
    // stop() already waits for the GPU; only a start with nothing running needs its own wait.
    if (current_ >= 0) stop();
    else glFinish();
    current_ = int(p);
    start_ = Clock::now();
}

void PassTimer::stop() {
    if (!enabled_ || current_ < 0) return;
    glFinish();
    seconds_[std::size_t(current_)] += std::chrono::duration<double>(Clock::now() - start_).count();
    current_ = -1;
}

}  // namespace app
