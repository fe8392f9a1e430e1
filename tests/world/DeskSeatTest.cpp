// The desk seat: sitting down (the camera's move and turn to the seat, the store opening, the
// controls off), leaving by the button, the K key or a call, and the shortcut from anywhere.
#include <gtest/gtest.h>

#include <string>

#include "content/Game.h"
#include "core/GameManager.h"
#include "hud/UIManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/Camera.h"
#include "support/PlayerHands.h"
#include "support/StoreFixture.h"
#include "support/StoreObjects.h"
#include "world/PlayerInteract.h"

using namespace eng;
using content::Game;
using storetest::angleBetween;
using storetest::desk;

namespace {

// These helpers look the objects up anew through GameManager::instance on each call, so they
// follow the simulator now running. It has to exist, with its player, before they are used.
PlayerInteract& seat() { return *GameManager::instance->player->GetComponent<PlayerInteract>(); }
Transform& camera() { return seat().cam->transform(); }
Transform& pose() { return desk().camPoseCashier->transform(); }

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(DeskSeatTest, SittingDownMovesTheCameraToTheSeatEasingInAndOpensTheStore) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    // Set to true beforehand so that finding it false after sitting down shows that the seat
    // cleared it.
    GameManager::instance->fps->IsIdle = true;
    const Vector3 from = camera().position();
    const Quaternion fromTurn = camera().rotation();
    EXPECT_FALSE(GameManager::instance->isStoreOpen);
    EXPECT_FALSE(Game::seatedAtDesk(e));
    // Asking for the sounds also empties the list, so this drops what was played so far and the
    // next answer holds only the sounds of sitting down.
    s.run("sounds");

    s.runExpectingError("tap dealCustomersBtn");  // hidden until customers wait
    EXPECT_FALSE(Game::seatedAtDesk(e));
    Game::takeDeskSeat(e);
    EXPECT_TRUE(Game::seatedAtDesk(e));
    EXPECT_TRUE(GameManager::instance->isStoreOpen);
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN");
    EXPECT_EQ(s.run("sounds"), "1\nShopOpenClose");
    EXPECT_EQ(camera().parent(), &pose());
    EXPECT_LT(glm::length(camera().position() - from), 1e-5f) << "the world pose is kept on the change of parent";
    EXPECT_FALSE(GameManager::instance->fps->IsIdle);
    EXPECT_FALSE(Game::lookActive(e));
    EXPECT_FALSE(s.shown("_joyStick"));
    EXPECT_TRUE(s.shown("_leaveButton"));
    s.run("frames 1");
    EXPECT_TRUE(s.shown("watingForCustomerText")) << "the desk's caption, seen from the seat";

    // Ease-in quadratic over 0.7 s: a quarter of the way at half time, there at the end.
    s.advance(0.35 - 1.0 / 60);
    // With the single frame run above, 0.35 s have passed, half of the 0.7 s, and 0.5 squared is
    // 0.25. A steady move would be at 0.5 here.
    const float travelled = glm::length(camera().position() - from) / glm::length(pose().position() - from);
    EXPECT_NEAR(travelled, 0.25f, 0.02f);
    const float turned = angleBetween(camera().rotation(), fromTurn) / angleBetween(pose().rotation(), fromTurn);
    // The turn is only held to lag behind a steady one, which would be at 0.5 by now; its exact
    // curve is left open.
    EXPECT_LT(turned, 0.5f);
    // Brings the total to 0.71 s, just past the end of the move.
    s.advance(0.36);
    EXPECT_LT(glm::length(camera().position() - pose().position()), 1e-4f);
    EXPECT_LT(angleBetween(camera().rotation(), pose().rotation()), 0.05f);
}

// Leaving has two stages. The camera is back at the head after 0.7 s, but the player still counts
// as seated, with the controls off, until 0.8 s have passed.
TEST(DeskSeatTest, LeavingTakesTheCameraBackAndTheControlsReturnAfterPointEightSeconds) {
    struct Case {
        const char* how;
        int keyLines;
    };
    // The three ways must end alike. They differ in the log alone, where only the key leaves a
    // line.
    for (const Case& c : {Case{"tap _leaveButton", 0}, Case{"key k", 1}, Case{"call PlayerInteract.UnFocusCam", 0}}) {
        SCOPED_TRACE(c.how);
        StoreSim s;
        Engine& e = s.sim.engine();
        s.run("frames 1");
        s.run("call PlayerInteract.CustomFocus");
        s.advance(1);
        GameManager::instance->fps->IsIdle = true;  // the leave leaves it as it is
        const Quaternion seated = camera().rotation();
        Transform& head = seat().camHolder->transform();
        // Empties the log, so that the count below covers the leave and nothing before it.
        s.run("log");

        s.run(c.how);
        EXPECT_EQ(count(s.run("log"), "info: Key K"), c.keyLines);
        // The camera changes parent at once, and only its position then travels, back to the
        // holder.
        EXPECT_EQ(camera().parent(), &head);
        EXPECT_FALSE(s.shown("_leaveButton"));
        EXPECT_FALSE(s.shown("watingForCustomerText")) << "only seen from the seat";
        EXPECT_TRUE(Game::seatedAtDesk(e));
        s.advance(0.7);
        EXPECT_LT(glm::length(camera().position() - head.position()), 1e-4f);
        EXPECT_LT(angleBetween(camera().rotation(), seated), 1e-3f) << "the turn is not taken back";
        EXPECT_TRUE(Game::seatedAtDesk(e));
        EXPECT_FALSE(s.shown("_joyStick"));
        // 0.7 and 0.12 make 0.82 s, just past the moment at which the controls return.
        s.advance(0.12);
        EXPECT_FALSE(Game::seatedAtDesk(e));
        EXPECT_TRUE(s.shown("_joyStick"));
        EXPECT_TRUE(Game::lookActive(e));
        EXPECT_TRUE(GameManager::instance->fps->IsIdle);
    }
}

// The first leave would hand the controls back 0.8 s after the key, which is 0.5 s into the second
// sitting. The last full second runs past that moment, so a leave still pending would show up as a
// lost seat or as a camera drawn away from it.
TEST(DeskSeatTest, SittingDownAgainWhileLeavingKeepsTheSeat) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    s.run("call PlayerInteract.CustomFocus");
    s.advance(1);
    s.run("key k");
    s.advance(0.3);
    s.run("call PlayerInteract.CustomFocus");
    s.advance(1);
    EXPECT_TRUE(Game::seatedAtDesk(e));
    EXPECT_FALSE(Game::lookActive(e));
    EXPECT_TRUE(s.shown("_leaveButton"));
    EXPECT_LT(glm::length(camera().position() - pose().position()), 1e-4f);
}

TEST(DeskSeatTest, TheShortcutDropsTheCarriedBoxAtTheDesk) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    s.run("setpref int PlayingFirst 1");
    // An empty box in the player's hands.
    GameObject& box = e.Instantiate(*GameManager::instance->boxTemplates.at(0), Vector3(0), Quaternion(1, 0, 0, 0),
                                    &GameManager::instance->player->transform());
    // Together with the parent above and pickedObject below, this makes up by hand the state of a
    // carried box, and sitting down has to undo all three.
    box.GetComponent<Rigidbody>()->isKinematic = true;
    seat().pickedObject = &box;
    s.run("frames 1");
    s.run("sounds");

    s.run("call PlayerInteract.CustomFocus");
    EXPECT_TRUE(Game::seatedAtDesk(e));
    EXPECT_FALSE(seat().pickedObject);
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_FALSE(box.GetComponent<Rigidbody>()->isKinematic);
    // The order matters too: the store opens before the box is thrown.
    EXPECT_EQ(s.run("sounds"), "2\nShopOpenClose\nBoxThrow");
    ASSERT_EQ(GameManager::instance->trashBoxes.size(), 1u) << "an empty box thrown joins the trash";
    EXPECT_EQ(GameManager::instance->trashBoxes[0].get(), &box);
    // The hands are empty at once, but state is only brought up to date when a frame runs.
    s.run("frames 1");
    EXPECT_EQ(seat().state, Interactable::State::empty);
}

TEST(DeskSeatTest, FromTheSeatTheProductsAndThePaymentAreInSight) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    Game::takeDeskSeat(e);
    s.advance(1);
    GameObject& milk = storetest::product(e, "Milk");
    GameObject& eggs = storetest::product(e, "Eggs");
    NpcCustomer& c = storetest::customerAt(e, "Customer", storetest::queuePlace(0), {&milk, &eggs});
    storetest::givePayment(e, c);
    // The customer already stands at the front with goods and a payment, yet the desk shows
    // nothing until the customer is added to it.
    EXPECT_TRUE(Game::deskView(e).products.empty()) << "no customer served yet";
    desk().AddCustomerToCashier(c.gameObject());
    s.run("frames 1");
    content::DeskView view = Game::deskView(e);
    // An assertion that stops the test, because products[0] is read below.
    ASSERT_EQ(view.products.size(), 2u);
    EXPECT_FALSE(view.paymentHeldOut);
    // A tap on the first point scans the milk.
    s.run("tapat " + std::to_string(view.products[0].x) + " " + std::to_string(view.products[0].y));
    ASSERT_EQ(c.boughtProducts.size(), 1u);
    // boughtProducts holds what is still to be scanned, so scanning the milk leaves the eggs, and
    // the view loses a point with it.
    EXPECT_EQ(c.boughtProducts[0].get(), &eggs);
    EXPECT_EQ(Game::deskView(e).products.size(), 1u);

    // The same customer pays both ways in turn. The tap takes the payment and opens the matching
    // panel, which has to be closed again before the next round holds out the other kind.
    for (const bool cash : {true, false}) {
        storetest::holdOut(c, cash);
        view = Game::deskView(e);
        ASSERT_TRUE(view.paymentHeldOut);
        s.run("tapat " + std::to_string(view.payment.x) + " " + std::to_string(view.payment.y));
        EXPECT_TRUE(s.shown(cash ? "_cashierChange" : "_cashierCard"));
        EXPECT_FALSE(Game::deskView(e).paymentHeldOut);
        s.run(cash ? "call UIManager.HideChnagePanel" : "call UIManager.HideCardPanel");
    }
}

// Sitting down and opening the store are separate steps: once the day is over the seat is still
// taken, but the store stays closed and the opening sound is not played.
TEST(DeskSeatTest, AfterTheDayHasEndedTheSeatDoesNotOpenTheStore) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    s.run("call GameManager.SetClockHours 22");
    s.run("frames 1");
    ASSERT_EQ(s.run("call GameManager.IsDayEnded"), "true");
    ASSERT_TRUE(s.shown("dayEndSummryPanel"));
    s.run("sounds");
    Game::takeDeskSeat(e);
    EXPECT_TRUE(Game::seatedAtDesk(e));
    EXPECT_FALSE(GameManager::instance->isStoreOpen);
    EXPECT_EQ(GameManager::instance->storeState, GameManager::StoreState::closed);
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED");
    EXPECT_EQ(s.run("sounds"), "0");
    // The next morning the seat opens the store again.
    s.run("call PlayerInteract.UnFocusCam");
    s.run("tap OnSummaryClickOkay");
    // A full second outlasts the 0.8 s that leaving takes, so the player has really left the seat
    // before taking it again.
    s.advance(1);
    Game::takeDeskSeat(e);
    EXPECT_TRUE(GameManager::instance->isStoreOpen);
}

// Here the seat is taken by aiming at the desk and pressing the interact key instead of by the
// shortcut, and the box must be let go in the same way.
TEST(DeskSeatTest, InteractingWithTheDeskWhileCarryingDropsTheBoxThereAndSeatsThePlayer) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("setpref int PlayingFirst 1");
    s.run("frames 1");
    InteractableObjects& box = storetest::boxOf(e, "Cereal");
    storetest::carry(s, box, false);
    storetest::standBefore(s, "CashierDesk", -1.3f);  // on the seat's side
    s.run("aim CashierDesk");
    // The aim takes effect on the buttons only when a frame has run, so the interact button is
    // looked for after it.
    s.run("frames 1");
    ASSERT_TRUE(s.shown("_interractButton"));
    EXPECT_TRUE(s.shown("shopBtn"));
    s.run("sounds");
    s.run("key e");
    EXPECT_TRUE(Game::seatedAtDesk(e));
    EXPECT_FALSE(seat().pickedObject);
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_FALSE(box.gameObject().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(s.run("sounds"), "2\nShopOpenClose\nBoxThrow");
    EXPECT_TRUE(GameManager::instance->trashBoxes.empty()) << "a box holding products is not trash";
    // The key seats the player at once, while the buttons follow with the next frame.
    s.run("frames 1");
    EXPECT_FALSE(s.shown("shopBtn")) << "hidden at the desk";
    EXPECT_FALSE(s.shown("_throwButton"));
}

// The button needs a customer who has been added to the desk and has arrived, and a player who is
// not seated. The steps below change one of these at a time.
TEST(DeskSeatTest, TheServeButtonShowsWhileACustomerWaitsAndThePlayerIsAway) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    NpcCustomer& c = storetest::customerAt(e, "Customer", storetest::queuePlace(0), {&storetest::product(e, "Milk")});
    s.run("frames 1");
    // Standing at the queue's first place is not enough without having been added to the desk.
    EXPECT_FALSE(s.shown("dealCustomersBtn")) << "nobody queues yet";
    desk().AddCustomerToCashier(c.gameObject());
    s.run("frames 1");
    EXPECT_TRUE(s.shown("dealCustomersBtn"));
    EXPECT_TRUE(s.shown("customersWatingNoti"));
    // About 0.71 units off the place, which is enough to count as still on the way. The position
    // is looked at again as frames run, so the button goes and comes back with it.
    c.transform().setPosition(storetest::queuePlace(0) + Vector3(0.5f, 0, 0.5f));  // not there yet
    s.run("frames 1");
    EXPECT_FALSE(s.shown("dealCustomersBtn"));
    c.transform().setPosition(storetest::queuePlace(0));
    s.run("frames 1");
    s.run("tap dealCustomersBtn");
    EXPECT_TRUE(Game::seatedAtDesk(e));
    s.run("frames 1");
    EXPECT_FALSE(s.shown("dealCustomersBtn")) << "the player is there";
    EXPECT_FALSE(s.shown("customersWatingNoti"));
}
