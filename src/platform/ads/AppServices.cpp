/*
 * Answers a dependency check with the host's scripted status, passed to the caller's continuation
 * through the host's queue and not from inside the call.
 */
#include "platform/ads/AppServices.h"

#include "platform/ads/AdStandIns.h"

namespace eng {

AppServices& AppServices::get() { return AdStandIns::current().services(); }

void AppServices::CheckAndFixDependencies(std::function<void(int)> continuation) {
    host_.record("services", "CheckAndFixDependencies");
    // Read before posting, so a status changed on the host in the meantime does not alter this
    // check's answer.
    const int status = host_.depsStatus();
    host_.post([continuation = std::move(continuation), status] {
        if (continuation) continuation(status);
    });
}

std::string AppServices::StatusName(int status) {
    switch (status) {
        case 0: return "available";
        case 1: return "disabled";
        case 2: return "invalid";
        case 3: return "missing";
        case 4: return "no permission";
        case 5: return "update required";
        case 6: return "updating";
        case 7: return "unavailable";
        default: return "status " + std::to_string(status);
    }
}

}  // namespace eng
