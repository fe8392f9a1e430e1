/*
 * Asks the engine for four systems in turn and drops the returned references, so only the effect
 * of the lookup matters.
 */
#include "platform/PresentationSystems.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/animation/TweenSystem.h"
#include "platform/ui/UISystem.h"

namespace eng {

void UsePresentationSystems(Engine& engine) {
    engine.system<UISystem>();
    engine.system<AudioSystem>();
    engine.system<AnimationSystem>();
    engine.system<TweenSystem>();
}

}  // namespace eng
