/*
 * Taps and direct calls share Press, which checks the state before running the listeners.
 */
#include "platform/ui/Button.h"


namespace eng {

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerDown(const PointerEventData& /*e*/) { Press(); }

}  // namespace eng
