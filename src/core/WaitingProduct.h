#pragma once
// One ordered box not yet delivered: the product, what was paid for it, its order number and
// the delivery routine that brings it, so a speed-up can stop that routine.

#include <string>

#include "platform/time/Routine.h"

namespace eng {
class MethodTable;
class Prefab;
}  // namespace eng

struct WaitingProduct {
    const eng::Prefab* product = nullptr;
    /// Paid for the box; 0 for an order restored from an earlier run.
    float price = 0;
    /// The HUD's order number at the time of the order.
    int no = 0;
    eng::RoutineHandle cor;

    /// "running", "ended" (delivered or refused) or "stopped" (a speed-up), for `get`.
    std::string corState() const;

    static constexpr const char* kClassName = "WaitingProduct";
    /// Its fields, for the simulator's `get`.
    static void Reflect(eng::MethodTable& m);
};
