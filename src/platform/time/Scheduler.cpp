/*
 * Delayed calls and routine waits sit in two heaps, one per clock, and in three plain lists for
 * the next frame, the end of the frame and conditions. Cancelling leaves queued entries in place:
 * a call carries the generation of its owner-and-name record, a wait carries its routine's serial,
 * and an entry whose number no longer matches is dropped when its turn comes. runDue handles frame
 * waits, then conditions, then the game heap, then the real one; runEndOfFrame drains its own
 * list.
 */
#include "platform/time/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace eng {

void Scheduler::invoke(Component& owner, const std::string& name, const MethodTable::Method* method, double due,
                       double period, bool realTime) {
    auto& info = invokes_[{owner.order(), name}];
    info.count++;
    Entry e;
    e.due = due;
    e.seq = seq_++;
    // fire tests this shared token before it touches the raw target pointer, which may outlive the
    // component.
    e.owner = owner.life();
    e.target = &owner;
    e.ownerOrder = owner.order();
    e.name = name;
    e.method = method;
    e.period = period;
    e.gen = info.gen;
    (realTime ? real_ : game_).push(std::move(e));
}

void Scheduler::cancel(const Component& owner, const std::string& name) {
    auto it = invokes_.find(std::pair<std::uint64_t, std::string>{owner.order(), name});
    if (it == invokes_.end()) return;
    // Queued entries hold the old generation and so go stale. The record is kept because a fresh
    // one would restart at 0 and could match them again.
    it->second.gen++;
    it->second.count = 0;
}

void Scheduler::cancelAll(const Component& owner) {
    // Keys sort by owner first, so one owner's records are adjacent and the loop ends at the next
    // owner's key.
    for (auto it = invokes_.lower_bound(std::pair<std::uint64_t, std::string>{owner.order(), std::string()});
         it != invokes_.end() && it->first.first == owner.order(); ++it) {
        it->second.gen++;
        it->second.count = 0;
    }
}

bool Scheduler::isInvoking(const Component& owner, const std::string& name) const {
    auto it = invokes_.find(std::pair<std::uint64_t, std::string>{owner.order(), name});
    // A repeating call is not counted down when it fires, so it reads as invoking until cancelled.
    return it != invokes_.end() && it->second.count > 0;
}

void Scheduler::forget(const Component& owner) {
    auto it = invokes_.lower_bound(std::pair<std::uint64_t, std::string>{owner.order(), std::string()});
    while (it != invokes_.end() && it->first.first == owner.order()) it = invokes_.erase(it);
}

void Scheduler::waitGame(const std::shared_ptr<RoutineState>& s, double due) {
    // Raising the serial voids the routine's earlier waits in whatever queue they sit; just the
    // latest can wake it.
    game_.push(Entry{due, seq_++, {}, nullptr, 0, {}, nullptr, -1, 0, s, ++s->serial});
}

void Scheduler::waitReal(const std::shared_ptr<RoutineState>& s, double due) {
    real_.push(Entry{due, seq_++, {}, nullptr, 0, {}, nullptr, -1, 0, s, ++s->serial});
}

void Scheduler::waitFrame(const std::shared_ptr<RoutineState>& s) { nextFrame_.emplace_back(s, ++s->serial); }
void Scheduler::waitEndOfFrame(const std::shared_ptr<RoutineState>& s) { endOfFrame_.emplace_back(s, ++s->serial); }
void Scheduler::waitUntil(const std::shared_ptr<RoutineState>& s) { until_.emplace_back(s, ++s->serial); }

void Scheduler::resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || !s->handle) return;
    if (s->owner && !s->owner->alive) {
        s->stop();
        return;
    }
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle && s->handle.done()) s->done = true;
    // Done after resume has returned, since destroying a coroutine that is not suspended is
    // undefined behaviour.
    if (s->done || s->stopped) s->destroyFrame();
}

void Scheduler::fire(Entry& e, Heap& heap) {
    if (e.routine) {
        if (e.routine->serial == e.serial) resume(e.routine);
        return;
    }
    auto it = invokes_.find(std::pair<std::uint64_t, std::string>{e.ownerOrder, e.name});
    if (it == invokes_.end() || it->second.gen != e.gen || !e.owner->alive) return;
    // Counted down before the call, so a method that asks isInvoking does not see its own finished
    // run.
    if (e.period < 0) it->second.count--;
    if (e.period >= 0) {
        // The repeat is queued before the method runs, so a cancel from inside the method makes it
        // stale too.
        Entry next = e;
        // Counted from the due time, not from now, so lateness does not add up: due 2.0 with
        // period 0.5, run at 2.1, is next due at 2.5.
        next.due = e.due + (e.period > 0 ? e.period : 0);
        next.seq = seq_++;
        heap.push(std::move(next));
    }
    Engine::current().safeCall(e.target, [&] { e.method->invoke(*e.target, {}); });
}

void Scheduler::runHeap(Heap& heap, double now, std::uint64_t cutoff) {
    std::vector<Entry> deferred;
    while (!heap.empty() && heap.top().due <= now) {
        // Copied out because fire may push onto this heap, which would invalidate a reference to
        // its top.
        Entry e = heap.top();
        heap.pop();
        if (e.seq >= cutoff) {
            deferred.push_back(std::move(e));  // scheduled during this pass: next frame
            continue;
        }
        fire(e, heap);
    }
    // Put back after the loop; pushed back inside it, an entry already due would be popped again
    // without end.
    for (auto& e : deferred) heap.push(std::move(e));
}

void Scheduler::runDue(double gameNow, double realNow) {
    // Taken before anything runs, so timers set by routines or calls in this pass wait for the
    // next, and a repeat fires at most once per pass.
    const std::uint64_t cutoff = seq_;
    // Moved out first, so waits added by the resumed routines land in the emptied list for the
    // next frame.
    auto frames = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& [s, serial] : frames)
        if (s->serial == serial) resume(s);
    // Taken after the frame waits have run, so a routine woken above that now waits on a condition
    // has it tested in this same pass.
    auto waits = std::move(until_);
    until_.clear();
    for (auto& [s, serial] : waits) {
        if (s->serial != serial || s->done || s->stopped) continue;
        bool ready = false;
        const auto& state = s;  // a lambda may not name a structured binding before clang 16
        Engine::current().safeCall(nullptr, [&] { ready = !state->until || state->until(); });
        if (ready) {
            resume(s);
        } else {
            // Goes back with its old serial, so it stays valid unless the routine starts another
            // wait.
            until_.emplace_back(s, serial);
        }
    }
    runHeap(game_, gameNow, cutoff);
    // Real seconds add up as doubles of the frame step: a wait due "now" may sit a rounding error
    // beyond this frame's clock, and would otherwise run a frame late.
    runHeap(real_, realNow + kRealSlack, cutoff);
}

void Scheduler::runEndOfFrame() {
    auto list = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& [s, serial] : list)
        if (s->serial == serial) resume(s);
}

std::size_t Scheduler::pending() const {
    return game_.size() + real_.size() + nextFrame_.size() + endOfFrame_.size() + until_.size();
}

}  // namespace eng
