#pragma once
// A key that presses the button on its object, as a tap on it would (Backspace for a Back
// button). Only while the button can be pressed: shown, enabled and interactable.

#include <string>

#include "platform/core/Component.h"

namespace eng {

class KeyShortcut : public Component {
    ENGINE_CLASS(KeyShortcut)
public:
    /// The engine's lower-case key name ("backspace").
    std::string key;

    void Update() override;
};

}  // namespace eng
