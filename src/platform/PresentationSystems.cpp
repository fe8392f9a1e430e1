#include "PresentationSystems.h"

#include "AnimationSystem.h"
#include "AudioSystem.h"
#include "Engine.h"
#include "TweenSystem.h"
#include "UISystem.h"

namespace eng {

void UsePresentationSystems(Engine& engine) {
    engine.system<UISystem>();
    engine.system<AudioSystem>();
    engine.system<AnimationSystem>();
    engine.system<TweenSystem>();
}

}  // namespace eng
