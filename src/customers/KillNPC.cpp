#include "customers/KillNPC.h"

#include "core/GameManager.h"
#include "customers/NpcCustomer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

void KillNPC::OnTriggerEnter(eng::Collider& other) { Take(other.gameObject()); }

void KillNPC::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject) Take(*collision.gameObject);
}

void KillNPC::Take(eng::GameObject& other) {
    if (!other.CompareTag("NPC")) return;
    // The customer that came in goes back, never the zone itself; a collider below the
    // customer's root still stands for the whole customer.
    NpcCustomer* customer = other.GetComponentInParent<NpcCustomer>();
    GameManager* gm = GameManager::instance.get();
    if (!customer || !gm || !other.activeInHierarchy()) return;
    gm->CustomersPush(customer->gameObject());
}
