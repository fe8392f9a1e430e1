#pragma once
// The trash bin: a box dropped or thrown into it is swallowed, products and all.

#include "platform/core/Component.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class TrashBin : public eng::Component {
    ENGINE_CLASS(TrashBin)
public:
    /// Plays the bin's "DumpsterAnim" when it swallows a box (authored).
    eng::Ref<eng::Animator> anim;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    /// Drops the swallowed boxes from the hub's list of thrown boxes.
    void CheckForEmptyBin();

    static void Reflect(eng::MethodTable& m);

private:
    void Swallow(eng::GameObject& other);
};
