#include "platform/player/FirstPersonLook.h"

#include "platform/player/FirstPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace eng {

void FirstPersonLook::OnEnable() {
    // Back from the desk the camera may look elsewhere: carry on from there without a jump.
    if (auto* c = gameObject().GetComponent<FirstPersonController>(); c && c->awoken()) c->AdoptCameraView();
}

void FirstPersonLook::Update() {
    auto* c = gameObject().GetComponent<FirstPersonController>();
    if (!c || !c->isActiveAndEnabled() || c->inputBlocked()) return;
    const FrameInput& in = Input::frame();
    c->Look(in.lookDx * sensitivity, in.lookDy * sensitivity * (invertY ? -1.f : 1.f));
}

}  // namespace eng
