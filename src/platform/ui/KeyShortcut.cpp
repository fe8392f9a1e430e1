/*
 * Polls its key in each Update and forwards a press to the Button beside it, if any.
 */
#include "platform/ui/KeyShortcut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"

namespace eng {

void KeyShortcut::Update() {
    if (key.empty() || !Input::GetKeyDown(key)) return;
    if (auto* b = gameObject().GetComponent<Button>()) b->Press();
}

}  // namespace eng
