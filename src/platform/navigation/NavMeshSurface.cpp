/*
 * Marks the navigation mesh as out of date when a surface is enabled or disabled, and selects the
 * colliders that a build reads. The selection is made afresh on each call, so it follows the
 * components' state at that moment.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

void NavMeshSurface::OnEnable() { gameObject().engine().system<NavMesh>().markDirty(); }
void NavMeshSurface::OnDisable() {
    // There may be no NavMesh to tell, so a null result is skipped.
    if (auto* nav = gameObject().engine().findSystem<NavMesh>()) nav->markDirty();
}

std::vector<Collider*> NavMeshSurface::CollectColliders() {
    std::vector<Collider*> out;
    const auto all = includeChildren ? gameObject().GetComponentsInChildren<Collider>() : gameObject().GetComponents<Collider>();
    for (Collider* c : all) {
        if (!c->isActiveAndEnabled() || c->isTrigger) continue;
        if (!LayerMask::Contains(layerMask, c->gameObject().layer)) continue;
        if (c->attachedRigidbody()) continue;
        if (c->gameObject().GetComponentInParent<NavMeshObstacle>()) continue;
        out.push_back(c);
    }
    return out;
}

}  // namespace eng
