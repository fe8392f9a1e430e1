/*
 * Registers the stage's target list under its field name.
 */
#include "toolbox/LevelControllerStage.h"

#include "toolbox/LevelControllerStageRendererMasks.h"

void LevelController::Stage::Reflect(eng::MethodTable& m) {
    m.field("rendererMasks", &LevelController::Stage::rendererMasks);
}
