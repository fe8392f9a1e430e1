// The cashier desk: its queue, serving the head of it, scanning products with a tap, and the
// cash and card a customer holds out.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "support/StoreObjects.h"
#include "core/ProductLIst.h"
#include "hud/UIManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Highlight.h"
#include "world/CreditCard.h"
#include "world/Money.h"
#include "world/Product.h"

#include <algorithm>

using namespace eng;
using storetest::customerAt;
using storetest::desk;
using storetest::queuePlace;

namespace {

// Counts the places where the search text begins, overlaps included, because the search resumes
// one character after each match: "aa" in "aaa" gives 2.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The player's camera taken to the desk seat, as sitting down does.
Camera& seatCamera() {
    Camera* cam = Camera::main();
    cam->transform().SetParent(&desk().camPoseCashier->transform(), false);
    // With no local offset and an identity rotation (w comes first), the camera takes exactly the
    // pose of camPoseCashier, whatever pose it had before.
    cam->transform().setLocalPosition({0, 0, 0});
    cam->transform().setLocalRotation(Quaternion(1, 0, 0, 0));
    return *cam;
}

// Gives the screen point to tap for a product, aiming 0.03 above its position and dropping the
// depth in z. The point goes stale when the camera or the product moves, so take it after the desk
// has laid the product out.
Vector2 onScreen(const Camera& cam, const GameObject& product) {
    const Vector3 p = cam.WorldToScreenPoint(product.transform().position() + Vector3(0, 0.03f, 0));
    return {p.x, p.y};
}

}  // namespace

TEST(DeskQueueTest, CustomersTakeTheirPlacesAndTheExtraOnesWaitOnTheLast) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    const std::size_t places = desk().customerPlaceHolderDesk.size();
    ASSERT_GE(places, 10u);
    std::vector<NpcCustomer*> queue;
    // Three customers more than there are places, so the clamp to the last one is exercised: with
    // 10 places, customers 9 to 12 share place 9.
    for (std::size_t i = 0; i < places + 3; ++i) {
        NpcCustomer& c = customerAt(e, "Customer" + std::to_string(i), {-5, 0, 15.f + float(i)});
        desk().AddCustomerToCashier(c.gameObject());
        desk().AddCustomerToCashier(c.gameObject());  // already queued: not added twice
        queue.push_back(&c);
    }
    NpcCustomer& browsing = customerAt(e, "Browsing", {-5, 0, 12});
    // Queued but still shopping, it must keep its own starting point as its target. Being last in
    // the list, it does not shift the places of the others.
    browsing.customerState = NpcCustomer::CustomerState::Shoping;
    desk().AddCustomerToCashier(browsing.gameObject());
    ASSERT_EQ(desk().customersDesk.size(), places + 4);
    s.run("frames 1");
    for (std::size_t i = 0; i < queue.size(); ++i)
        EXPECT_EQ(queue[i]->target, queuePlace(std::min(i, places - 1))) << "customer " << i;
    EXPECT_EQ(browsing.target, Vector3(-5, 0, 12)) << "only customers at the checkout are placed";

    // The head leaves: everyone moves up a place on the desk's next frame.
    desk().customersDesk.erase(desk().customersDesk.begin());
    s.run("frames 1");
    // Starts at 1 because customer 0 is no longer in the desk's list. With 10 places, customer 10
    // moves up to place 9, and customers 11 and 12 stay on it.
    for (std::size_t i = 1; i < queue.size(); ++i)
        EXPECT_EQ(queue[i]->target, queuePlace(std::min(i - 1, places - 1))) << "customer " << i;
}

TEST(DeskServingTest, TheHeadIsServedOnlyWhenItStandsExactlyOnItsPlace) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    s.run("call PlayerInteract.CustomFocus");  // the waiting caption is seen from the seat
    GameObject& milk = storetest::product(e, "Milk", {-5, 0, 10});
    GameObject& bread = storetest::product(e, "Bread", {-5, 0, 10});
    milk.SetActive(false);  // a customer hides what it takes
    bread.SetActive(false);
    const Vector3 place = queuePlace(0);
    // A thousandth off along x is enough to keep IsArrived false, which rules out an arrival test
    // with a tolerance of that size.
    NpcCustomer& head = customerAt(e, "Head", place + Vector3(0.001f, 0, 0), {&milk, &bread});
    desk().AddCustomerToCashier(head.gameObject());
    s.run("advance 1");
    EXPECT_FALSE(head.IsArrived());
    EXPECT_FALSE(milk.activeSelf()) << "0.001 off its place: not served";
    EXPECT_FALSE(desk().targetCustomer);
    EXPECT_TRUE(s.shown("watingForCustomerText"));
    EXPECT_FALSE(GameManager::instance->deskIndicator->activeSelf());

    head.transform().setPosition(place);
    s.run("frames 1");
    EXPECT_EQ(desk().targetCustomer.get(), &head.gameObject());
    EXPECT_FALSE(s.shown("watingForCustomerText"));
    EXPECT_TRUE(GameManager::instance->deskIndicator->activeSelf());
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject& p = *head.boughtProducts[i];
        EXPECT_TRUE(p.activeSelf()) << p.name;
        EXPECT_EQ(p.transform().position(), desk().productsPlaceHolderDesk[i]->transform().position()) << p.name;
        EXPECT_TRUE(p.GetComponent<Product>()->highlightEffect->highlighted()) << p.name;
        EXPECT_TRUE(p.GetComponent<Collider>()->enabled()) << "tappable: " << p.name;
    }
    // Turned to face the player's camera, level.
    const Vector3 cam = Camera::main()->transform().position();
    // Height is left out of the direction, so a camera above or below the customer must not tilt
    // it. Both vectors have unit length, so a dot product near 1 means they point the same way.
    const Vector3 toCam = glm::normalize(Vector3(cam.x - place.x, 0, cam.z - place.z));
    EXPECT_NEAR(glm::dot(head.transform().forward(), toCam), 1.f, 1e-4f);
    EXPECT_NEAR(head.transform().forward().y, 0.f, 1e-6f);

    // Scanned products leave the list; the rest close up onto the first place.
    head.boughtProducts.erase(head.boughtProducts.begin());
    s.run("frames 1");
    EXPECT_EQ(bread.transform().position(), desk().productsPlaceHolderDesk[0]->transform().position());
}

TEST(DeskServingTest, ACustomerWithNothingLeftIsAskedForPaymentOnce) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    // Reading the log also empties it, so this query discards the startup lines and the next one
    // sees just what serving produced.
    s.run("log");
    NpcCustomer& head = customerAt(e, "Head", queuePlace(0));
    desk().AddCustomerToCashier(head.gameObject());
    s.run("advance 2");
    EXPECT_EQ(count(s.run("log"), "info: Give me my money man"), 1);
    EXPECT_EQ(head._money, 0.f);
    head._money = 0;
    // The amount is still zero after the request, so zero money alone must not set the request off
    // again on later frames.
    s.run("advance 1");
    EXPECT_EQ(count(s.run("log"), "Give me my money man"), 0);
}

TEST(ProductScanTest, ATapBillsTheProductOnceAndSendsItToTheCheckout) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    GameObject& milk = storetest::product(e, "Milk");
    GameObject& eggs = storetest::product(e, "Eggs");
    NpcCustomer& head = customerAt(e, "Head", queuePlace(0), {&milk, &eggs});
    desk().AddCustomerToCashier(head.gameObject());
    s.run("frames 1");
    const Camera& cam = seatCamera();
    s.run("sounds");

    // Two taps on the milk in one frame: the first scans it, the second finds nothing to tap.
    const Vector2 at = onScreen(cam, milk);
    // Both taps are queued for the same frame, so the second meets the state the first left
    // behind, with the collider already off. Billing twice would show as 2.58$.
    s.sim.nextInput().tap(at.x, at.y);
    s.sim.nextInput().tap(at.x, at.y);
    s.run("frames 1");
    const float milkPrice = GameManager::instance->productList->GetProductPickedPrice("Milk");
    EXPECT_EQ(GameManager::instance->_total, milkPrice);
    EXPECT_EQ(s.text("textTotalMoeny"), "1.29$");
    EXPECT_EQ(s.text("textTotalCashierCard"), "1.29$");
    EXPECT_EQ(s.run("sounds"), "1\nItemScan");
    EXPECT_FALSE(milk.GetComponent<Collider>()->enabled());
    EXPECT_FALSE(milk.GetComponent<Product>()->highlightEffect->highlighted());
    ASSERT_EQ(head.boughtProducts.size(), 1u);
    EXPECT_EQ(head.boughtProducts[0].get(), &eggs);

    // It flies to the checkout for 0.7 s and is gone a second after the tap.
    s.run("advance 0.75");
    EXPECT_EQ(milk.transform().position(), GameManager::instance->CheckOutPos());
    // The Ref turns false once the object is destroyed, so it is taken while the milk still
    // exists; the plain reference must not be used after that.
    const Ref<GameObject> scanned(milk);
    // 0.75 + 0.2 makes 0.95 s, still inside the second; the 0.1 s that follows passes it at 1.05.
    s.run("advance 0.2");
    EXPECT_TRUE(scanned);
    s.run("advance 0.1");
    EXPECT_FALSE(scanned);

    // The last product: the customer is asked for its payment on the desk's next frame.
    s.run("log");
    // Worked out only now, because the eggs moved to the first place when the milk left the list
    // and an earlier point would miss them.
    const Vector2 eggsAt = onScreen(cam, eggs);
    s.run("tapat " + std::to_string(eggsAt.x) + " " + std::to_string(eggsAt.y));
    EXPECT_TRUE(head.boughtProducts.empty());
    s.run("frames 1");
    EXPECT_EQ(count(s.run("log"), "Give me my money man"), 1);
    EXPECT_FLOAT_EQ(GameManager::instance->_total, milkPrice + 2.99f);
}

// The queue is empty here, so billing and removal must not depend on finding the product in a
// customer's list. Calling OnMouseDown directly also spares the test a camera and a screen point.
TEST(ProductScanTest, AProductTheServedCustomerDoesNotListIsStillBilled) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    GameObject& stray = storetest::product(e, "Cheese", {5, 1.04f, 3.3f});
    stray.GetComponent<Collider>()->setEnabled(true);
    stray.GetComponent<Product>()->OnMouseDown();
    EXPECT_EQ(GameManager::instance->_total, 3.99f);
    const Ref<GameObject> scanned(stray);
    s.run("advance 1.1");
    EXPECT_FALSE(scanned);
}

TEST(PaymentTapTest, CashAndCardHideAndOpenTheirPanels) {
    struct Case {
        bool cash;
        const char* panel;
        const char* mark;
        const char* otherMark;
    };
    // A new store for each kind of payment, so a panel opened by the first case cannot affect the
    // second.
    for (const Case& c : {Case{true, "_cashierChange", "cashierCash", "cashierCard"},
                          Case{false, "_cashierCard", "cashierCard", "cashierCash"}}) {
        StoreSim s;
        Engine& e = s.sim.engine();
        s.run("frames 1");
        GameObject& held = e.CreateGameObject(c.cash ? "Cash" : "Card");
        held.AddComponent<BoxCollider>();
        if (c.cash) {
            held.AddComponent<Money>();
        } else {
            held.AddComponent<CreditCard>();
        }
        // The leave button is put up first; otherwise the later check that it is hidden could pass
        // without the tap having done anything.
        s.run("call UIManager.ShowButtonLeaveDesk");
        s.run("sounds");
        // The tap goes to each component, the collider included, so one loop serves both kinds
        // without naming the component that reacts.
        for (auto& comp : held.components()) comp->OnMouseDown();
        EXPECT_FALSE(held.activeSelf()) << c.panel;
        EXPECT_TRUE(s.shown(c.panel));
        EXPECT_TRUE(s.shown(c.mark));
        EXPECT_FALSE(s.shown(c.otherMark));
        EXPECT_FALSE(s.shown("_leaveButton"));
        EXPECT_EQ(s.run("sounds"), "1\nCashTrayOpen");
    }
}
