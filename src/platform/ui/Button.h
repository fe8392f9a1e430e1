#pragma once
// A button: taps on its widget (or on a child of it that takes taps) run its listeners while
// it is interactable. The tap counts when the pointer goes down, as the game's touch buttons do.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/IPointerHandler.h"

namespace eng {

class Button : public Component, public IPointerHandler {
    ENGINE_CLASS(Button)
public:
    bool interactable = true;
    /// Scene bindings go through AddPersistent; code adds and removes its own with AddListener
    /// and RemoveAllListeners.
    Listeners<> onClick;

    /// Presses the button as a tap does; false (and nothing runs) when it is not interactable,
    /// disabled or hidden.
    bool Press();
    void OnPointerDown(const PointerEventData& e) override;
};

}  // namespace eng
