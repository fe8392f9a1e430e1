/*
 * Registers the level's stage list under its field name.
 */
#include "toolbox/LevelController.h"

#include "toolbox/LevelControllerStage.h"

void LevelController::Reflect(eng::MethodTable& m) { m.field("stages", &LevelController::stages); }
