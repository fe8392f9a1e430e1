#pragma once
// Marks a cardboard box in the scene; nothing reads it.

#include "platform/core/Component.h"

class BoxScript : public eng::Component {
    ENGINE_CLASS(BoxScript)
};
