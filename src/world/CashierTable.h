#pragma once
// The desk's authoring helper: its camera pose and named places. Nothing reads it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CashierTable : public eng::Component {
    ENGINE_CLASS(CashierTable)
public:
    eng::Ref<eng::GameObject> camPose;
    std::vector<eng::Ref<eng::GameObject>> names;
};
