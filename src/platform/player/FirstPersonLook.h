#pragma once
// The look half of the player's controls: hands the frame's look input to the controller on
// the same object. Disabling this component stops all look input, as the HUD does at the desk;
// the controller's input blockers stop it too.

#include "platform/core/Component.h"

namespace eng {

class FirstPersonLook : public Component {
    ENGINE_CLASS(FirstPersonLook)
public:
    float sensitivity = 1.f;  // degrees of view per degree of input
    bool invertY = false;

    void OnEnable() override;
    void Update() override;
};

}  // namespace eng
