/*
 * Decides whether the outline shows, from the switch and the component's state.
 */
#include "platform/render/Highlight.h"

namespace eng {

bool Highlight::drawn() const { return highlighted_ && isActiveAndEnabled(); }

}  // namespace eng
