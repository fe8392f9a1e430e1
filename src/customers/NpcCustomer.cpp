#include "customers/NpcCustomer.h"

#include "platform/core/GameObject.h"

bool NpcCustomer::IsArrived() const {
    const eng::Vector3 p = transform().position();
    return target.x == p.x && target.z == p.z;
}

// The customer's side of paying and leaving comes with its behaviour; until then the checkout's
// calls reach these and change nothing.
void NpcCustomer::Pay() {}
void NpcCustomer::UnPay() {}
void NpcCustomer::Leave() {}
void NpcCustomer::ShowHappyEmoji() {}
void NpcCustomer::ShowNormalEmoji() {}
void NpcCustomer::ShowAngryEmoji() {}

void NpcCustomer::Reflect(eng::MethodTable& m) {
    m.add("IsArrived", &NpcCustomer::IsArrived);
    m.add("Pay", &NpcCustomer::Pay);
    m.add("UnPay", &NpcCustomer::UnPay);
    m.add("Leave", &NpcCustomer::Leave);
    m.add("ShowHappyEmoji", &NpcCustomer::ShowHappyEmoji);
    m.add("ShowNormalEmoji", &NpcCustomer::ShowNormalEmoji);
    m.add("ShowAngryEmoji", &NpcCustomer::ShowAngryEmoji);
}
