/*
 * Registers the engine's systems by type in one fixed run of calls, whose sequence sets both
 * creation and frame order.
 */
#include "platform/EngineSystems.h"

#include "platform/ads/AdStandIns.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/TweenSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/net/WebRequests.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WorldTaps.h"
#include "platform/ui/UISystem.h"

namespace eng {

void addEngineSystems(Engine& engine) {
    // UISystem has to stay ahead of WorldTaps: both handle taps before Update, and a widget must
    // claim one first.
    engine.addSystem<UISystem>();
    engine.addSystem<TweenSystem>();
    engine.addSystem<AnimationSystem>();
    engine.addSystem<AudioSystem>();
    engine.addSystem<Physics>();
    engine.addSystem<WorldTaps>();
    engine.addSystem<NavMesh>();
    engine.addSystem<WebRequests>();
    engine.addSystem<AdStandIns>();
}

}  // namespace eng
