/*
 * Requests the dependency check at start and fills app from its callback; on another status app
 * stays null and HasApp false.
 */
#include "ads/ServicesSettings.h"

#include "platform/core/Log.h"

using namespace eng;

void ServicesSettings::Start() {
    Ref<ServicesSettings> self(this);
    AppServices& services = AppServices::get();
    services.CheckAndFixDependencies([self, &services](int status) {
        // The component may be gone before the answer arrives; the captured Ref is then empty.
        if (!self) return;
        if (status == AppServices::kDependenciesAvailable) {
            self->app = services.DefaultInstance();
        } else {
            Log::Error("Could not resolve all app services dependencies: " + AppServices::StatusName(status));
        }
    });
}

void ServicesSettings::Reflect(MethodTable& m) { m.property("app", &ServicesSettings::HasApp); }
