/*
 * Runs one customer's visit as a per-frame loop around a shared target position: racks, desk and
 * exit are all reached by changing target, which Update passes to the agent. While the customer is
 * shopping and stands still, a timer triggers GetProduct, which takes a product or steps on
 * through shelves and racks. Enough products, or no racks left, lead to GotoCashier, or to Leave
 * when empty-handed. CheckKill finally hands the customer to the pool. Start prepares the object
 * once, so ResetDistination has to clear what an earlier visit left.
 */
#include "customers/NpcCustomer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Highlight.h"
#include "world/InteractableObjects.h"
#include "world/ShelfManager.h"

using namespace eng;

namespace {
// Null while there is no game manager, so callers test the result before using it.
GameManager* hub() { return GameManager::instance.get(); }

InteractableObjects* deskOf(GameManager* gm) { return gm ? gm->cashierInteractableScript.get() : nullptr; }

// A standing point of a rack, when the rack has it.
bool standingPoint(const ShelfManager* rack, int index, Vector3& out) {
    // On failure out is left untouched, so a caller passing target keeps the previous destination.
    if (!rack || index < 0 || index >= int(rack->shelfPositions.size())) return false;
    const GameObject* point = rack->shelfPositions[std::size_t(index)].get();
    if (!point) return false;
    out = point->transform().position();
    return true;
}
}  // namespace

// Engine hooks -----------------------------------------------------------------------------------

void NpcCustomer::Start() {
    navAgent = gameObject().GetComponent<NavMeshAgent>();
    // Whatever rack the visit starts at, the first grab looks at the first shelf of the first rack.
    if (const ShelfManager* first = rack(0); first && !first->shelfList.empty()) targetShelf = first->shelfList.front();
    // ShelfIndex may already have been drawn by ResetDistination; the rack is kept, but the place
    // becomes its standing point 0.
    standingPoint(rack(ShelfIndex), 0, target);
    customerState = CustomerState::Shoping;
    // Drawn once per customer object: every later visit wants as many.
    numberProductToBuy = float(Random::Range(1, 4));
    HideEmojies();
}

void NpcCustomer::Update() {
    CheckKill();
    // Back in the pool: nothing more of this frame reaches the agent, the animator or the desk.
    if (!isActiveAndEnabled()) return;
    IMoving();
    // Works from the animState set at the end of the previous frame, so Speed follows a change of
    // movement one frame later.
    AnimtionState();
    if (NavMeshAgent* agent = navAgent.get()) {
        agent->SetDestination(target);
        const Vector3 v = agent->velocity();
        // A zero velocity has no direction and normalizing it would give NaN, so a standing
        // customer keeps its rotation.
        if (glm::dot(v, v) > std::numeric_limits<float>::denorm_min()) {
            const Vector3 dir = glm::normalize(v);
            // A nearly vertical direction is almost parallel to the up vector and gives no usable
            // look rotation.
            if (std::fabs(dir.y) < 0.9999f) {
                Transform& t = transform();
                // The frame time is the blend factor: a frame of 0.02 s turns the customer 2% of
                // the remaining way.
                const float k = std::clamp(Time::deltaTime(), 0.f, 1.f);
                t.setRotation(glm::slerp(t.rotation(), glm::quatLookAtLH(dir, Vector3(0, 1, 0)), k));
            }
        }
    }
    if (isMoving) {
        animState = AnimState::Walk;
        return;
    }
    animState = AnimState::Look;
    if (customerState != CustomerState::Shoping) return;
    // Time adds up only while the customer stands and shops; walking pauses the timer without
    // clearing it. With delayTime 2, the first such frame that finds timer above 2 resets it and
    // grabs.
    if (timer <= delayTime) {
        timer += Time::deltaTime();
    } else {
        timer = 0;
        GetProduct();
    }
}

// What other parts call --------------------------------------------------------------------------

void NpcCustomer::ResetDistination() {
    // The start rack is drawn from all racks and the place from standing points 0 and 1; racks
    // reached later in the walk use point 0.
    ShelfIndex = Random::Range(0, rackCount());
    standingPoint(rack(ShelfIndex), Random::Range(0, 2), target);

    // A customer back from the pool leaves nothing of its last visit in its hands or above its head.
    for (const auto& p : methodPayemet) {
        Highlight(p, false);
        Show(p, false);
    }
    HideEmojies();
    if (anim) anim->SetBool("HandMoney", false);
    // Products still listed were taken off their shelves and never scanned: nobody else has them.
    for (const auto& p : boughtProducts)
        if (p) Destroy(p.get());
    boughtProducts.clear();
}

bool NpcCustomer::IsArrived() const {
    // Height is ignored, so a target point above or below the customer's own origin can still be
    // reached.
    const Vector3 p = transform().position();
    return target.x == p.x && target.z == p.z;
}

void NpcCustomer::Pay() {
    if (methodPayemet.empty()) return;
    // With the two authored entries this draws 0 for cash or 1 for the card; UnPay relies on the
    // number staying unchanged until then.
    paymentMethodNo = Random::Range(0, int(methodPayemet.size()));
    const auto& offered = methodPayemet[std::size_t(paymentMethodNo)];
    Show(offered, true);
    if (anim) anim->SetBool("HandMoney", true);
    Highlight(offered, true);
}

void NpcCustomer::UnPay() {
    if (anim) anim->SetBool("HandMoney", false);
    // The index is checked again because the list may be empty, in which case Pay returned without
    // drawing one.
    if (paymentMethodNo >= 0 && paymentMethodNo < int(methodPayemet.size()))
        Highlight(methodPayemet[std::size_t(paymentMethodNo)], false);
    if (paymentMethodNo == 1)
        if (GameManager* gm = hub()) Show(gm->dummyDebitCard, true);
}

void NpcCustomer::Leave() {
    GameManager* gm = hub();
    if (InteractableObjects* desk = deskOf(gm); desk && !desk->customersDesk.empty()) {
        auto& queue = desk->customersDesk;
        // Searches for this very object, since the customer may stand anywhere in the queue, or
        // not be in it when it leaves straight from the racks.
        auto it = std::find_if(queue.begin(), queue.end(), [this](const Ref<GameObject>& c) { return c.get() == &gameObject(); });
        if (it != queue.end()) queue.erase(it);
    }
    // Sent out before paying, it takes its bill with it.
    if (gm) gm->ServedCustomerLeft(gameObject());
    // Any state but Shoping stops the grab timer in Update; from here the walk ends when CheckKill
    // finds the customer on the exit point.
    customerState = CustomerState::Leave;
    if (gm) target = gm->KillNPC();
}

// Reactions --------------------------------------------------------------------------------------

void NpcCustomer::ShowHappyEmoji() {
    if (!happyEmojies.empty()) Show(happyEmojies[std::size_t(Random::Range(0, int(happyEmojies.size())))], true);
    // The method is named by text, so renaming HideEmojies means changing this string in all three
    // reactions.
    Invoke("HideEmojies", 2);
}

void NpcCustomer::ShowNormalEmoji() {
    Show(normalEmoji, true);
    Invoke("HideEmojies", 2);
}

void NpcCustomer::ShowAngryEmoji() {
    Show(angryEmoji, true);
    Invoke("HideEmojies", 2);
}

void NpcCustomer::HideEmojies() {
    Show(normalEmoji, false);
    for (std::size_t i = 0; i < 2 && i < happyEmojies.size(); ++i) Show(happyEmojies[i], false);
    Show(angryEmoji, false);
}

// The shopping walk ------------------------------------------------------------------------------

void NpcCustomer::CheckKill() {
    GameManager* gm = hub();
    // Without an exit object there is no position to compare with, so the customer stays in the
    // scene.
    if (!gm || !gm->killNPC) return;
    const Vector3 p = transform().position(), exit = gm->KillNPC();
    if (p.x == exit.x && p.z == exit.z) gm->CustomersPush(gameObject());
}

void NpcCustomer::IMoving() {
    const Vector3 p = transform().position();
    isMoving = p.x != target.x && p.z != target.z;
}

void NpcCustomer::AnimtionState() {
    if (!anim) return;
    // Only Walk and Look set the parameter; the other states leave the last Speed in place.
    if (animState == AnimState::Walk) anim->SetFloat("Speed", 4);
    else if (animState == AnimState::Look) anim->SetFloat("Speed", 0);
}

void NpcCustomer::GetProduct() {
    // At most three products are held: with three in hand the shelf is left alone and only the
    // check at the end runs.
    if (boughtProducts.size() <= 2) {
        InteractableObjects* shelf = targetShelf.get();
        if (shelf && !shelf->productPlacedShelf.empty()) {
            Ref<GameObject> taken = shelf->productPlacedShelf.back();
            shelf->productPlacedShelf.pop_back();
            // Saved after the removal, so the stored shelf contents no longer include the product
            // taken. The object itself is only deactivated and stays alive in boughtProducts.
            shelf->SaveProducts();
            boughtProducts.push_back(taken);
            if (taken) taken->SetActive(false);
            if (anim) anim->Play("Pick Up Medium");
        } else {
            // An empty shelf, and a shelf that is not there, both send the customer on.
            GoNextSection();
        }
    }
    // Someone wanting 2 goes to the desk right after the second grab. Start draws at least 1, so a
    // customer that GoNextSection has just sent out empty-handed is not pulled back into the queue
    // here.
    if (numberProductToBuy <= float(boughtProducts.size())) GotoCashier();
}

void NpcCustomer::GoNextSection() {
    const ShelfManager* r = rack(ShelfIndex);
    const int shelves = r ? int(r->shelfList.size()) : 0;
    // SectionIndex is the next shelf to try, not the current one. On a rack with two shelves,
    // successive calls pick shelf 0, then shelf 1, then move to the next rack and restart at 0. A
    // missing rack counts as having no shelves and is passed at once.
    if (SectionIndex < shelves) {
        targetShelf = r->shelfList[std::size_t(SectionIndex)];
        SectionIndex += 1;
    } else {
        GoNextShelf();
        SectionIndex = 0;
    }
}

void NpcCustomer::GoNextShelf() {
    // The walk only goes up from the start rack. With three racks, index 2 becomes 3 and GotoShelf
    // then ends the shopping; the other branch covers an index already past the last rack.
    if (ShelfIndex < rackCount()) {
        ShelfIndex += 1;
        GotoShelf();
    } else {
        QueueOrLeave();
    }
}

void NpcCustomer::GotoShelf() {
    if (ShelfIndex >= rackCount()) {
        QueueOrLeave();
        return;
    }
    // A rack without a standing point is tried from where the customer stands.
    standingPoint(rack(ShelfIndex), 0, target);
}

void NpcCustomer::GotoCashier() {
    if (InteractableObjects* desk = deskOf(hub())) {
        // The customer joins before the positions are updated, so that the update can give it a
        // queue place as its target.
        desk->AddCustomerToCashier(gameObject());
        desk->UpdateCustomerPosition();
    }
    // Set even when there is no desk, which ends the grabbing in either case.
    customerState = CustomerState::CheckOut;
}

void NpcCustomer::QueueOrLeave() {
    if (!boughtProducts.empty()) {
        GotoCashier();
    } else {
        Leave();
    }
}

// Null for an index out of range, a missing hub or an empty entry; callers treat these alike, as a
// rack with no shelves and no standing points.
ShelfManager* NpcCustomer::rack(int index) const {
    const GameManager* gm = hub();
    if (!gm || index < 0 || index >= int(gm->shelfes.size())) return nullptr;
    return gm->shelfes[std::size_t(index)].get();
}

int NpcCustomer::rackCount() const {
    const GameManager* gm = hub();
    return gm ? int(gm->shelfes.size()) : 0;
}

// Accepts an empty reference, so bubbles and payment objects not assigned in the scene are simply
// skipped.
void NpcCustomer::Show(const Ref<GameObject>& o, bool on) const {
    if (o) o->SetActive(on);
}

void NpcCustomer::Highlight(const Ref<GameObject>& o, bool on) const {
    if (!o) return;
    // The eng:: qualifier is needed: inside this class plain Highlight names the method, not the
    // component.
    if (auto* h = o->GetComponent<eng::Highlight>()) h->SetHighlighted(on);
}

// Other code reaches these members by the quoted text, so the spellings must stay as they are even
// if a C++ name changes.
void NpcCustomer::Reflect(MethodTable& m) {
    m.add("ResetDistination", &NpcCustomer::ResetDistination);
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
    m.add("HideEmojies", &NpcCustomer::HideEmojies);
    m.add("CheckKill", &NpcCustomer::CheckKill);
    m.add("IMoving", &NpcCustomer::IMoving);
    m.add("AnimtionState", &NpcCustomer::AnimtionState);
    m.add("GetProduct", &NpcCustomer::GetProduct);
    m.add("GoNextSection", &NpcCustomer::GoNextSection);
    m.add("GoNextShelf", &NpcCustomer::GoNextShelf);
    m.add("GotoShelf", &NpcCustomer::GotoShelf);
    m.add("GotoCashier", &NpcCustomer::GotoCashier);
}
