#pragma once
// Keeps its scene object (the whole tree it roots) across scene changes.

#include "platform/core/Component.h"

class DontDestroyCP : public eng::Component {
    ENGINE_CLASS(DontDestroyCP)
public:
    void Awake() override;
};
