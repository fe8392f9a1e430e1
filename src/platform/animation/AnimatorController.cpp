/*
 * Looks up states and parameters by linear search, where the first of several equal names wins.
 */
#include "platform/animation/AnimatorController.h"

namespace eng {

int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return int(i);
    return -1;
}

// Gives -1 only when there are no states; a default name that matches none falls back to state 0.
int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    const int i = defaultState.empty() ? 0 : FindState(defaultState);
    return i < 0 ? 0 : i;
}

}  // namespace eng
