#include "world/TrashBin.h"

#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace eng;

namespace {
// A box in the player's hands: its body is kinematic and it hangs under the hold point.
bool held(const GameObject& box) {
    const Rigidbody* rb = box.GetComponent<Rigidbody>();
    return rb && rb->isKinematic && box.transform().parent() != nullptr;
}
}  // namespace

void TrashBin::OnTriggerEnter(Collider& other) { Swallow(other.gameObject()); }

void TrashBin::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject) Swallow(*collision.gameObject);
}

void TrashBin::Swallow(GameObject& other) {
    if (!other.CompareTag("Box") && !other.CompareTag("PreBox")) return;
    // Carried over the bin it stays in the hands; thrown, it goes in. Touching the bin twice
    // in one step swallows it once.
    if (held(other) || other.destroying()) return;
    if (anim) anim->Play("DumpsterAnim");
    Destroy(&other);
    Invoke("CheckForEmptyBin", 1.5f);
}

void TrashBin::CheckForEmptyBin() {
    if (GameManager* gm = GameManager::instance.get()) gm->CheckForEmptyBoxes();
}

void TrashBin::Reflect(MethodTable& m) {
    m.add("CheckForEmptyBin", &TrashBin::CheckForEmptyBin);
    m.field("anim", &TrashBin::anim);
}
