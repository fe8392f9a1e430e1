#pragma once
// The store's racks: the two that are always there and the eight that unlock, each a
// ShelfManager with its shelves (slots, price tag, outline), standing points for customers and
// its unplaceable floor-space collider.
//
// Built first in the store scene, and every rack's root and shelves before any other object:
// a shelf's id keys its saved contents, so nothing authored later may shift it.

#include <vector>

#include "platform/core/Engine.h"

class ShelfManager;

namespace content {

/// The racks that unlock, numbered from 0.
inline constexpr int kLockableRacks = 8;

struct StoreRacks {
    /// The racks always in the store, in the order customers visit them.
    std::vector<eng::Ref<ShelfManager>> always;
    /// The lockable racks by rack number, 0 to kLockableRacks - 1.
    std::vector<eng::Ref<eng::GameObject>> lockable;
};

/// Builds every rack into the scene being built.
StoreRacks BuildRacks(eng::Engine& e);

}  // namespace content
