/*
 * Looks up the target's sprite renderer afresh on each call.
 */
#include "toolbox/LevelControllerStageRendererMasks.h"

#include "platform/core/GameObject.h"

eng::SpriteRenderer* LevelController::Stage::RendererMasks::target() const {
    return gameObject().GetComponent<eng::SpriteRenderer>();
}
