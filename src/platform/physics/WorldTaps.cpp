#include "platform/physics/WorldTaps.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace eng {

bool WorldTaps::Cast(const Camera& camera, const Vector2& screen, RaycastHit& hit) {
    return Physics::Raycast(camera.ScreenPointToRay(screen), hit, camera.farClipPlane, LayerMask::DefaultRaycastLayers,
                            QueryTriggerInteraction::UseGlobal);
}

void WorldTaps::beforeUpdate(FrameInput& input) {
    for (std::size_t i = 0; i < input.pointer.size(); ++i) {
        if (input.pointer[i].phase != PointerPhase::Down || input.pointer[i].consumed) continue;
        Camera* cam = Camera::main();
        if (!cam) return;
        RaycastHit hit;
        if (!Cast(*cam, {input.pointer[i].x, input.pointer[i].y}, hit)) continue;
        input.pointer[i].consumed = true;
        Ref<Collider> col = hit.collider;
        if (!col) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : col->gameObject().components()) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            // A hook may switch the collider off (a scanned product): from then on it takes no
            // tap, neither on its other components nor from a later tap of this frame.
            if (!col || !col->isActiveAndEnabled()) break;
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            engine_->safeCall(c, [c] { c->OnMouseDown(); });
        }
    }
}

}  // namespace eng
