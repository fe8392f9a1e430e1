/*
 * Counts starts of the client and records each with its ordinal, so the first logs 1.
 */
#include "platform/ads/Analytics.h"

#include "platform/ads/AdStandIns.h"

namespace eng {

Analytics& Analytics::get() { return AdStandIns::current().analytics(); }

void Analytics::Start() {
    host_.record("analytics", "Start", std::to_string(starts_ + 1));
    ++starts_;
}

}  // namespace eng
