#pragma once
// One stage of a scratch level: the targets the brush scratches away in it.

#include <vector>

#include "platform/core/Component.h"
#include "toolbox/LevelController.h"

class LevelController::Stage : public eng::Component {
    ENGINE_CLASS(LevelController::Stage)
public:
    class RendererMasks;
    std::vector<eng::Ref<RendererMasks>> rendererMasks;

    static void Reflect(eng::MethodTable& m);
};
