/*
 * Controls when a coroutine's frame is freed and passes its waits to the engine's scheduler.
 * Freeing goes through destroyFrame, which does nothing while the body runs. The waits reach the
 * scheduler through the state's engine pointer, so it must be set before the body first awaits
 * one.
 */
#include "platform/time/Routine.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {

RoutineState::~RoutineState() { destroyFrame(); }

void RoutineState::destroyFrame() {
    if (handle && !running) {
        // The handle is cleared first so a nested call cannot destroy the frame twice. The frame's
        // promise shares ownership of this state, so no member may be touched after destroy.
        auto h = handle;
        handle = nullptr;
        h.destroy();
    }
}

void RoutineState::stop() {
    if (done || stopped) return;
    stopped = true;
    destroyFrame();  // when running, Scheduler::resume frees it once it yields
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to sort the exception by type for the log; it goes no further than this
        // routine.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in routine");
    }
    state->done = true;
}

Routine::~Routine() {
    // A routine that was never started owns its frame.
    if (state_ && !state_->started) state_->destroyFrame();
}

namespace detail {
void scheduleGameWait(const std::shared_ptr<RoutineState>& s, float seconds) {
    // The deadline is absolute, on the clock that time scale affects; the real wait uses the
    // unscaled one.
    s->engine->scheduler().waitGame(s, s->engine->clock().time + double(seconds));
}
void scheduleRealWait(const std::shared_ptr<RoutineState>& s, float seconds) {
    s->engine->scheduler().waitReal(s, s->engine->clock().unscaledTime + double(seconds));
}
void scheduleFrameWait(const std::shared_ptr<RoutineState>& s) { s->engine->scheduler().waitFrame(s); }
void scheduleEndOfFrame(const std::shared_ptr<RoutineState>& s) { s->engine->scheduler().waitEndOfFrame(s); }
void scheduleUntil(const std::shared_ptr<RoutineState>& s, std::function<bool()> pred) {
    // Stored before the scheduler call, which is handed only the state.
    s->until = std::move(pred);
    s->engine->scheduler().waitUntil(s);
}
}  // namespace detail

}  // namespace eng
