#pragma once
// Draws FigureRenderers (the customers) as simple jointed figures in the colours of their look,
// posed from their animators: legs and arms swing while walking, the right arm reaches out for
// a product and holds the payment out. Every part is a shared primitive, so the figures batch
// with the rest of the store into a few instanced draws.

#include "app/DrawList.h"

namespace eng {
class FigureRenderer;
}

namespace app {

class CustomerFigures {
public:
    /// Appends the parts of one figure at game time `time` (seconds).
    static void add(const eng::FigureRenderer& look, double time, DrawList& list);
};

}  // namespace app
