/*
 * A graphic takes taps only while flagged, active and enabled.
 */
#include "platform/ui/Graphic.h"

namespace eng {

bool Graphic::takesTaps() const { return raycastTarget && isActiveAndEnabled(); }

}  // namespace eng
