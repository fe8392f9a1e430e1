#pragma once
// Starts the crash and app services client: its dependency check, and its application object
// once every dependency is there.

#include "platform/ads/AppServices.h"
#include "platform/core/Component.h"

class ServicesSettings : public eng::Component {
    ENGINE_CLASS(ServicesSettings)
public:
    /// The client's default application object, once its dependencies check out.
    const eng::AppServices::App* app = nullptr;

    void Start() override;

    bool HasApp() const { return app != nullptr; }
    static void Reflect(eng::MethodTable& m);
};
