/*
 * Ticks the registered animators and clip players with the frame's delta time, dropping entries
 * whose component is gone.
 */
#include "platform/animation/AnimationSystem.h"

#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

namespace eng {

void AnimationSystem::afterUpdate() {
    const float dt = engine_.clock().deltaTime;
    // Ticking from a copy lets players_ change during the pass; a player added meanwhile waits for
    // the next one.
    std::vector<Ref<Component>> list;
    list.reserve(players_.size());
    for (auto it = players_.begin(); it != players_.end();) {
        if (!it->second) {
            it = players_.erase(it);
        } else {
            list.push_back(it->second);
            ++it;
        }
    }
    for (auto& r : list) {
        Component* c = r.get();
        // Checked just before each tick, as an earlier one may have disabled this component.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* a = dynamic_cast<Animator*>(c)) {
            engine_.safeCall(c, [&] { a->Tick(dt); });
        } else if (auto* p = dynamic_cast<Animation*>(c)) {
            engine_.safeCall(c, [&] { p->Tick(dt); });
        }
    }
}

}  // namespace eng
