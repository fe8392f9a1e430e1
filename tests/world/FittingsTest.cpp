// The store board, the door, the aim highlight and the box lid.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "support/StoreObjects.h"
#include "hud/UIManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/render/Highlight.h"
#include "platform/ui/Image.h"

using namespace eng;
using storetest::angleBetween;
using storetest::interactable;

namespace {

bool lit(const InteractableObjects::Obj& face) { return face->GetComponent<Highlight>()->highlighted(); }

}  // namespace

TEST(StoreBoardTest, UsedTwiceTheStoreIsClosedAgainAndTheBoardStaysTurned) {
    StoreSim s;
    s.run("frames 1");
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED") << "every start finds the store closed";
    // The start itself plays this sound once. Reading the sounds also clears them, so the later
    // counts cover one use of the board apiece.
    EXPECT_EQ(s.run("sounds"), "1\nShopOpenClose");
    InteractableObjects& board = interactable(s.sim.engine(), "StoreBoard");
    GameManager& gm = *GameManager::instance;
    // The command picks the board by its object id, because other objects, such as the door and
    // the shelves, carry an InteractableObjects component too.
    const std::string call = "call InteractableObjects@" + std::to_string(board.objectId()) + ".BoardInteract";
    auto* attention = UIManager::instance->storeStateBtn->GetComponent<Animator>();
    // Switched on by hand, so that finding it off after the call shows that using the board
    // stopped it.
    attention->setEnabled(true);

    s.run(call);
    EXPECT_EQ(gm.storeState, GameManager::StoreState::open);
    EXPECT_TRUE(gm.isStoreOpen);
    EXPECT_EQ(s.text("storeStatusText"), "STORE OPEN");
    EXPECT_EQ(UIManager::instance->storeStatusColor->color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(gm.openDoorSign->activeSelf());
    EXPECT_FALSE(gm.closeDoorSign->activeSelf());
    EXPECT_FALSE(attention->enabled()) << "the store button stops calling for attention";
    EXPECT_EQ(s.run("sounds"), "1\nShopOpenClose");
    // Half a second in, the board must be under way but not finished; the wide bounds, 20 to 178
    // degrees, leave the pace of the turn open.
    s.run("advance 0.5");
    const float halfway = board.transform().eulerAngles().y;
    EXPECT_GT(halfway, 20.f);
    EXPECT_LT(halfway, 178.f) << "it turns over a second";
    s.run("advance 0.6");
    // 1.1 s have passed, more than the turn takes. Rotations are compared by the angle between
    // them, because one orientation can have several Euler readings.
    EXPECT_NEAR(angleBetween(board.transform().rotation(), QuaternionEuler({0, 180, 0})), 0.f, 0.05f);

    s.run(call);
    EXPECT_EQ(gm.storeState, GameManager::StoreState::closed);
    EXPECT_FALSE(gm.isStoreOpen);
    EXPECT_EQ(s.text("storeStatusText"), "STORE CLOSED");
    EXPECT_FALSE(gm.openDoorSign->activeSelf());
    EXPECT_TRUE(gm.closeDoorSign->activeSelf());
    EXPECT_EQ(s.run("sounds"), "1\nShopOpenClose");
    // Longer than the one-second turn, so a turn back would be complete, and noticed, by now.
    s.run("advance 1.5");
    EXPECT_NEAR(angleBetween(board.transform().rotation(), QuaternionEuler({0, 180, 0})), 0.f, 0.05f)
        << "closing does not turn the board back";
}

TEST(AimHighlightTest, TheBoardLightsTheFaceThatMatchesTheStore) {
    StoreSim s;
    s.run("frames 1");
    InteractableObjects& board = interactable(s.sim.engine(), "StoreBoard");
    board.Interact();
    EXPECT_TRUE(lit(board.closedSign));
    EXPECT_FALSE(lit(board.openSign));
    board.UnInteract();
    EXPECT_FALSE(lit(board.closedSign));
    // The store starts closed, so this one use opens it, and the face to light changes from
    // closedSign to openSign.
    board.BoardInteract();
    board.Interact();
    EXPECT_TRUE(lit(board.openSign));
    EXPECT_FALSE(lit(board.closedSign));
    board.UnInteract();
    EXPECT_FALSE(lit(board.openSign));

    InteractableObjects& shelf = interactable(s.sim.engine(), "RackDryBShelf2");
    shelf.Interact();
    EXPECT_TRUE(shelf.highlightEffect->drawn());
    shelf.UnInteract();
    EXPECT_FALSE(shelf.highlightEffect->highlighted());
}

TEST(DoorTest, UsedTwiceTheDoorIsBackInItsStartingPose) {
    StoreSim s;
    s.run("frames 1");
    InteractableObjects& door = interactable(s.sim.engine(), "Door");
    EXPECT_EQ(door.GetInteractableType(), Interactable::Type::door);
    const Quaternion closed = door.transform().rotation();
    const Vector3 hinge = door.transform().position();
    door.Close();  // already closed: stays
    EXPECT_EQ(door.transform().rotation(), closed);
    door.Open();
    // Turned at once by -120 degrees about its own vertical axis: the leaf swings into the store.
    EXPECT_NEAR(angleBetween(door.transform().rotation(), closed * QuaternionEuler({0, -120, 0})), 0.f, 0.01f);
    // A point 2.4 out from the hinge on an unscaled leaf ends about 2.08 (2.4 × sin 120°) off the
    // closed line. The sign of z tells the inward swing from the outward one, which the angle
    // above cannot show on its own.
    EXPECT_GT(door.transform().TransformPoint({2.4f, 0, 0}).z, 1.f);
    s.run("advance 1");
    EXPECT_NEAR(angleBetween(door.transform().rotation(), closed * QuaternionEuler({0, -120, 0})), 0.f, 0.01f);
    // A second Open, not Close, brings the door back: Open undoes its own turn when the door
    // already stands open.
    door.Open();
    EXPECT_NEAR(angleBetween(door.transform().rotation(), closed), 0.f, 0.01f);
    EXPECT_EQ(door.transform().position(), hinge);
}

TEST(BoxLidTest, TheHudButtonsOpenAndCloseTheCarriedBox) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    GameObject& boxObj = e.Instantiate(*GameManager::instance->boxTemplates.at(1), Vector3(-4.f, 0.05f, 3.f),
                                       Quaternion(1, 0, 0, 0));
    InteractableObjects& box = *boxObj.GetComponent<InteractableObjects>();
    // The product is set before the next frame runs, because the box must have its places filled
    // with it by the end of that frame.
    box._mainProduct = e.FindTemplate("Bread");
    s.run("frames 1");
    ASSERT_EQ(box.productPlacedBox.size(), box.productsPlaceHolderBox.size());
    for (std::size_t i = 0; i < box.productPlacedBox.size(); ++i) {
        const GameObject& p = *box.productPlacedBox[i];
        EXPECT_EQ(p.name, "Bread");
        // The products are children of the box, so they move along when it is carried.
        EXPECT_EQ(p.transform().parent(), &boxObj.transform());
        EXPECT_LT(glm::distance(p.transform().position(), box.productsPlaceHolderBox[i]->transform().position()), 1e-5f);
    }
    UIManager& ui = *UIManager::instance;
    ui.ShowBoxOpenButton();
    // Ties the two HUD buttons to this box; the taps below reach it through these listeners until
    // RemoveListeners is called.
    ui.AddListeners(box);
    s.run("sounds");
    s.run("tap _openBoxButton");
    EXPECT_TRUE(box.isBoxOpen);
    EXPECT_TRUE(box.anim->IsPlaying("Open"));
    EXPECT_TRUE(s.shown("_closeBoxButton"));
    EXPECT_FALSE(s.shown("_openBoxButton"));
    EXPECT_EQ(s.run("sounds"), "1\nBoxOpening");
    s.run("advance 0.5");
    for (const char* flap : {"LidL", "LidR"}) {
        // Folded down the box's sides: the whole flap lies outside the opening, below its rim.
        const Vector3 tip = boxObj.transform().Find(flap)->Find(std::string(flap) + "Panel")->position();
        const Vector3 hinge = boxObj.transform().Find(flap)->position();
        // The flaps lie on opposite sides of the box, so distances from its centre along x are
        // compared without sign, and one check serves both. This relies on the box having been
        // created unrotated, with its x axis along the world's.
        EXPECT_GT(std::fabs(tip.x - boxObj.transform().position().x), std::fabs(hinge.x - boxObj.transform().position().x))
            << flap << " stands open outside the box";
        EXPECT_LT(tip.y, hinge.y) << flap << " hangs down the side";
    }
    s.run("tap _closeBoxButton");
    EXPECT_FALSE(box.isBoxOpen);
    EXPECT_TRUE(box.anim->IsPlaying("Close"));
    EXPECT_TRUE(s.shown("_openBoxButton"));
    EXPECT_EQ(s.run("sounds"), "1\nBoxOpening");

    ui.RemoveListeners();
    // The open button is still on screen after the close, so this tap has something to hit; the
    // box staying shut and silent shows that the listener is gone.
    s.run("tap _openBoxButton");
    EXPECT_FALSE(box.isBoxOpen) << "the buttons let go of the box when it is thrown";
    EXPECT_EQ(s.run("sounds"), "0");
}
