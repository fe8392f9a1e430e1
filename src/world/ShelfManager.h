#pragma once
// A rack: its shelves in the order customers try them, where customers stand in front of it,
// and the collider that stands for its floor space while racks are being moved. Plain data.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class InteractableObjects;

class ShelfManager : public eng::Component {
    ENGINE_CLASS(ShelfManager)
public:
    /// The rack's shelves, in the order customers try them.
    std::vector<eng::Ref<InteractableObjects>> shelfList;
    /// Standing points for customers in front of the rack; at least two.
    std::vector<eng::Ref<eng::GameObject>> shelfPositions;
    /// An object on the "Unplaceable" layer with the collider of the rack's floor space.
    eng::Ref<eng::GameObject> unPlaceableCol;

    static void Reflect(eng::MethodTable& m);
};
