/*
 * Registers the obstacle with the NavMesh system when enabled and takes it out when it is
 * disabled, destroyed or deleted.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"

namespace eng {

NavMeshObstacle::~NavMeshObstacle() {
    if (nav_) nav_->remove(*this);
}

void NavMeshObstacle::OnEnable() { gameObject().engine().system<NavMesh>().add(*this); }
void NavMeshObstacle::OnDisable() {
    if (nav_) nav_->remove(*this);
}
void NavMeshObstacle::OnDestroy() {
    if (nav_) nav_->remove(*this);
}

}  // namespace eng
