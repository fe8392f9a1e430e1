#include "customers/NpcCustomer.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "world/InteractableObjects.h"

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
    m.field("genderType", &NpcCustomer::genderType);
    m.field("normalEmoji", &NpcCustomer::normalEmoji);
    m.field("happyEmojies", &NpcCustomer::happyEmojies);
    m.field("angryEmoji", &NpcCustomer::angryEmoji);
    m.field("boughtProducts", &NpcCustomer::boughtProducts);
    m.field("_money", &NpcCustomer::_money);
    m.field("anim", &NpcCustomer::anim);
    m.field("target", &NpcCustomer::target);
    m.field("targetShelf", &NpcCustomer::targetShelf);
    m.field("methodPayemet", &NpcCustomer::methodPayemet);
    m.field("animState", &NpcCustomer::animState);
    m.field("ShelfIndex", &NpcCustomer::ShelfIndex);
    m.field("SectionIndex", &NpcCustomer::SectionIndex);
    m.field("isMoving", &NpcCustomer::isMoving);
    m.field("navAgent", &NpcCustomer::navAgent);
    m.field("customerState", &NpcCustomer::customerState);
    m.field("delayTime", &NpcCustomer::delayTime);
    m.field("timer", &NpcCustomer::timer);
    m.field("numberProductToBuy", &NpcCustomer::numberProductToBuy);
    m.field("paymentMethodNo", &NpcCustomer::paymentMethodNo);
}
