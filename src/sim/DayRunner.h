#pragma once
// Plays whole days unattended: opens the store every morning, serves the customers at the desk
// with the built-in cashier while the day runs to its end, confirms the summary, and reports
// one JSON line per day plus a total line. With the stock option the store scene starts again
// every morning after the first, its shelves filled first.

#include <iosfwd>

#include "sim/Simulator.h"

namespace sim {

/// Plays `days` days; returns 0, or 1 when a day got stuck (not ended after 24 game hours).
int runDays(Simulator& simulator, int days, std::ostream& out);

}  // namespace sim
