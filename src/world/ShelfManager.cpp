/*
 * Registers the rack's three fields by name with the engine's method table.
 */
#include "world/ShelfManager.h"

#include "world/InteractableObjects.h"

void ShelfManager::Reflect(eng::MethodTable& m) {
    m.field("shelfList", &ShelfManager::shelfList);
    m.field("shelfPositions", &ShelfManager::shelfPositions);
    m.field("unPlaceableCol", &ShelfManager::unPlaceableCol);
}
