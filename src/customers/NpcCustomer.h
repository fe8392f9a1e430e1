#pragma once
// A customer: walks from rack to rack taking products off the shelves, queues at the desk,
// pays, reacts to its change and walks out to the exit point, where the hub takes it back into
// the pool.
//
// Sections: fields · engine hooks · what other parts call · the shopping walk · reactions.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumName.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"

namespace eng {
class Animator;
class NavMeshAgent;
}  // namespace eng
class InteractableObjects;
class ShelfManager;

class NpcCustomer : public eng::Component {
    ENGINE_CLASS(NpcCustomer)
public:
    enum class CustomerState : int { Shoping = 0, Leave = 1, CheckOut = 2, Pay = 3 };
    enum class AnimState : int { Walk = 0, Pickup = 1, Look = 2, Expensive = 3, HandMoney = 4 };
    enum class GenderType : int { Male = 0, Female = 1 };
    friend constexpr std::string_view EnumName(CustomerState s) {
        return eng::EnumNameIn(s, {"Shoping", "Leave", "CheckOut", "Pay"});
    }
    friend constexpr std::string_view EnumName(AnimState s) {
        return eng::EnumNameIn(s, {"Walk", "Pickup", "Look", "Expensive", "HandMoney"});
    }
    friend constexpr std::string_view EnumName(GenderType g) { return eng::EnumNameIn(g, {"Male", "Female"}); }

    // Fields in the game's order; "authored" ones are set with the scene.
    /// Chooses the voice of the reactions (authored).
    GenderType genderType = GenderType::Male;
    /// Reaction bubbles (authored): exact change, good payment (two of them), short change.
    eng::Ref<eng::GameObject> normalEmoji;
    std::vector<eng::Ref<eng::GameObject>> happyEmojies;
    eng::Ref<eng::GameObject> angryEmoji;
    /// Products taken off shelves and not yet scanned, in the order taken.
    std::vector<eng::Ref<eng::GameObject>> boughtProducts;
    /// 500 while the customer still has to pay; 0 once it has handed its payment over.
    float _money = 0;
    eng::Ref<eng::Animator> anim;
    /// Where the customer is sent; the desk sets it to the customer's queue place.
    eng::Vector3 target{0, 0, 0};
    eng::Ref<InteractableObjects> targetShelf;
    /// The payment held out: entry 0 the cash, entry 1 the card (authored).
    std::vector<eng::Ref<eng::GameObject>> methodPayemet;
    AnimState animState = AnimState::Walk;
    int ShelfIndex = 0;
    int SectionIndex = 0;
    bool isMoving = false;
    eng::Ref<eng::NavMeshAgent> navAgent;
    CustomerState customerState = CustomerState::Shoping;
    /// Seconds between two grabs.
    float delayTime = 2;
    float timer = 0;
    /// How many products the customer came for: 1, 2 or 3, kept in a float.
    float numberProductToBuy = 0;
    /// Index in methodPayemet of the payment offered.
    int paymentMethodNo = 0;

    // Engine hooks.
    /// The first visit: agent, first shelf and place, the number of products wanted.
    void Start() override;
    /// Exit check, movement test, animation, walking, and the grab timer while shopping.
    void Update() override;

    // What other parts call.
    /// Picks the rack and standing point a visit starts at; a reused customer also starts
    /// clean (nothing held out, no bubble, no product left from an earlier visit).
    void ResetDistination();
    /// Whether the customer stands exactly on its target (x and z compared for equality).
    bool IsArrived() const;
    /// Holds out the cash or the card.
    void Pay();
    /// Lowers the hand that held the payment out; a card then lies on the desk.
    void UnPay();
    /// Leaves the desk queue and walks out to the exit point.
    void Leave();
    void ShowHappyEmoji();
    void ShowNormalEmoji();
    void ShowAngryEmoji();
    /// Hides every reaction bubble.
    void HideEmojies();

    // The shopping walk.
    /// Returns the customer to the pool once it stands on the exit point.
    void CheckKill();
    /// Moving unless x or z already equals the target's.
    void IMoving();
    void AnimtionState();
    /// Takes the last product off the target shelf, or moves on to the next shelf.
    void GetProduct();
    void GoNextSection();
    void GoNextShelf();
    void GotoShelf();
    void GotoCashier();

    static void Reflect(eng::MethodTable& m);

private:
    /// Queues when holding something, else walks out.
    void QueueOrLeave();
    ShelfManager* rack(int index) const;
    int rackCount() const;
    void Show(const eng::Ref<eng::GameObject>& o, bool on) const;
    void Highlight(const eng::Ref<eng::GameObject>& o, bool on) const;
};
