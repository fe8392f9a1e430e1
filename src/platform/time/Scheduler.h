#pragma once
// Deferred work: delayed and repeating calls by method name, and routine wake-ups.
// Two heaps (game time, real time) keep thousands of timers at O(log n) each.

#include <cstdint>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/MethodTable.h"
#include "platform/time/Routine.h"

namespace eng {

class Component;

class Scheduler {
public:
    /// Real-time calls and waits due within this many seconds after now are due now.
    static constexpr double kRealSlack = 1e-9;
    /// Schedules a call; period < 0 means once. A real-time call is due on the unscaled clock.
    void invoke(Component& owner, const std::string& name, const MethodTable::Method* method, double due,
                double period, bool realTime = false);
    void cancel(const Component& owner, const std::string& name);
    void cancelAll(const Component& owner);
    bool isInvoking(const Component& owner, const std::string& name) const;
    /// Forgets the bookkeeping of a destroyed component.
    void forget(const Component& owner);

    void waitGame(const std::shared_ptr<RoutineState>& s, double due);
    void waitReal(const std::shared_ptr<RoutineState>& s, double due);
    void waitFrame(const std::shared_ptr<RoutineState>& s);
    void waitEndOfFrame(const std::shared_ptr<RoutineState>& s);
    void waitUntil(const std::shared_ptr<RoutineState>& s);

    /// Runs everything due by now that was scheduled before this pass began.
    void runDue(double gameNow, double realNow);
    void runEndOfFrame();
    /// Timers and waits not yet run.
    std::size_t pending() const;

    /// Resumes a routine unless it was stopped or its owner is gone.
    static void resume(const std::shared_ptr<RoutineState>& s);

private:
    struct Entry {
        double due;
        std::uint64_t seq;
        // invoke
        std::shared_ptr<LifeToken> owner;
        Component* target = nullptr;
        std::uint64_t ownerOrder = 0;
        std::string name;
        const MethodTable::Method* method = nullptr;
        double period = -1;
        std::uint64_t gen = 0;
        // routine
        std::shared_ptr<RoutineState> routine;
        std::uint64_t serial = 0;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };
    struct InvokeInfo {
        std::uint64_t gen = 0;
        int count = 0;
    };
    using Heap = std::priority_queue<Entry, std::vector<Entry>, Later>;
    void runHeap(Heap& heap, double now, std::uint64_t cutoff);
    void fire(Entry& e, Heap& heap);

    Heap game_, real_;
    std::vector<std::pair<std::shared_ptr<RoutineState>, std::uint64_t>> nextFrame_, endOfFrame_, until_;
    std::map<std::pair<std::uint64_t, std::string>, InvokeInfo, std::less<>> invokes_;
    std::uint64_t seq_ = 0;
};

}  // namespace eng
