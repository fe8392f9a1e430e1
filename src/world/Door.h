#pragma once
// Marks the entrance door in the scene; the door's poses are its InteractableObjects'.

#include "platform/core/Component.h"

class Door : public eng::Component {
    ENGINE_CLASS(Door)
};
