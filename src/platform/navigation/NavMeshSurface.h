#pragma once
// Marks static navigation geometry: the enabled solid colliders of this object (and its
// children) on the mask's layers go into the mesh. Up-facing surfaces where an agent fits are
// walkable; everything else blocks. Colliders with a Rigidbody or under a NavMeshObstacle are
// left out: they move. The mesh is rebuilt when a surface comes or goes, not when it moves.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"

namespace eng {

class Collider;

class NavMeshSurface : public Component {
    ENGINE_CLASS(NavMeshSurface)
public:
    bool includeChildren = true;
    int layerMask = LayerMask::AllLayers;

    /// The colliders this surface puts into the mesh now.
    std::vector<Collider*> CollectColliders();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
