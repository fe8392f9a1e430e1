#pragma once
// The store's fittings that the player uses: the entrance door and the entrance zone, the
// store board by the door, the cashier desk with its places and queue, the laptop and the
// trash bin.

#include "platform/core/Engine.h"

class InteractableObjects;

namespace content {
class ContentStore;

struct StoreFittings {
    eng::Ref<InteractableObjects> door, board, desk, laptop, bin;
    eng::Ref<eng::GameObject> card;  // lies on the desk during a card payment
};

/// Builds the fittings into the scene being built.
StoreFittings BuildFittings(eng::Engine& e, ContentStore& store);

}  // namespace content
