#pragma once
// The shelves' authoring helper: how their slots were laid out. Nothing reads it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ProductPlaceScript : public eng::Component {
    ENGINE_CLASS(ProductPlaceScript)
public:
    float x_Axis = 1, y_Axis = 1, z_Axis = 1;
    eng::Ref<eng::GameObject> startPose;
    float gaps = 1;
    int xCount = 0, zCount = 0;
};
