#pragma once
// A scratch level: its stages, each with the targets the brush scratches away. The painter's
// reverse erase runs as a routine of this component.

#include <vector>

#include "platform/core/Component.h"

class LevelController : public eng::Component {
    ENGINE_CLASS(LevelController)
public:
    class Stage;
    std::vector<eng::Ref<Stage>> stages;

    static void Reflect(eng::MethodTable& m);
};
