// The player's hands: the shelf rules (outline, interact button, wrong-shelf message), the
// message's timer, stocking and taking back, what the interact button does by type, throwing,
// the references that outlive their objects, the emptied box leaving the saved list, and the
// carried box staying out of the aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/MoneyText.h"
#include "core/PrefKeys.h"
#include "core/ProductLIst.h"
#include "hud/UIManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Highlight.h"
#include "platform/ui/Text.h"
#include "support/PlayerHands.h"
#include "support/StoreFixture.h"

using namespace eng;
using storetest::angleBetween;
using storetest::boxOf;
using storetest::carry;
using storetest::hands;
using storetest::interactable;
using storetest::kGreen;
using storetest::kRed;
using storetest::standBefore;

namespace {

// Scene names of the two shelves. The same string goes to interactable, standBefore and the "aim"
// command, so a shelf renamed in the scene has to be renamed here too.
constexpr const char* kDryShelf = "RackDryAShelf2";
constexpr const char* kFruitShelf = "FruitRackShelf1";

// Starts the store again on a save with these lines written first (the engine is a new one).
void restartWith(StoreSim& s, const std::vector<std::string>& setprefs) {
    // The lines are written before the restart so that the store loads them as it starts, and one
    // frame then runs on the new engine. References taken before this call belong to the old
    // engine, which is why the tests fetch theirs again afterwards.
    for (const std::string& line : setprefs) s.run("setpref " + line);
    s.run("restart");
    s.run("frames 1");
}

// The saved contents of the dry shelf: count products of name.
std::vector<std::string> dryShelfHolding(StoreSim& s, const std::string& name, int count) {
    // The id is read from the running store but used after the restart, so this relies on the
    // shelf getting the same object id each time. With an id of 12, three Cereal become "string
    // 12product Cereal" and "int 12Count 3".
    const std::string id = std::to_string(interactable(s.sim.engine(), kDryShelf).objectId());
    return {"string " + id + "product " + name, "int " + id + "Count " + std::to_string(count)};
}

// Builds the reply expected from the "sounds" command: the number of sounds, then one name per
// line. For n = 2 that is "2\nItemPlacement\nItemPlacement".
std::string placements(std::size_t n) {
    std::string lines = std::to_string(n);
    for (std::size_t i = 0; i < n; ++i) lines += "\nItemPlacement";
    return lines;
}

Color outline(Engine& e, const std::string& shelf) { return interactable(e, shelf).highlightEffect->outlineColor; }

// A box of product that has filled itself on its first frame, then emptied of everything it held.
InteractableObjects& emptiedBox(StoreSim& s, const std::string& product) {
    // The frame has to run first, because a box has no products until it has filled itself.
    // Destroy takes effect only at the end of a frame, so the list is cleared by hand to make the
    // box count as empty at once.
    Engine& e = s.sim.engine();
    InteractableObjects& box = boxOf(e, product);
    s.run("frames 1");
    for (auto& p : box.productPlacedBox) e.Destroy(p.get());
    box.productPlacedBox.clear();
    return box;
}

}  // namespace

// Runs each row in a store of its own, so no outline, button or message carries over. The outline
// tells whether the kind fits the shelf, while the button also needs the box open: closed Cereal
// at the dry shelf still gives green, but no button.
TEST(ShelfRulesTest, TheOutlineTheInteractButtonAndTheMessageFollowTheBoxAndTheShelf) {
    struct Case {
        const char* what;
        const char* product;  // nullptr: empty hands
        int kind;             // -1: the product's own
        bool open;
        const char* shelf;
        Color outline;
        bool interact;        // shown after the aim (it was shown before)
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {"dry goods, open, dry shelf", "Cereal", -1, true, kDryShelf, kGreen, true, nullptr},
        {"dry goods, closed, dry shelf", "Cereal", -1, false, kDryShelf, kGreen, false, nullptr},
        {"fruit on a dry shelf", "Tomato", -1, true, kDryShelf, kRed, false, "Place These Items In Fruit Rack"},
        {"fridge goods on a dry shelf", "Milk", -1, true, kDryShelf, kRed, false, "Place These Items In Fridge"},
        {"freezer goods, closed, on a dry shelf", "IceCream", -1, false, kDryShelf, kRed, false,
         "Place These Items In Freezer"},
        {"dry goods on a fruit shelf", "Cereal", -1, true, kFruitShelf, kRed, false, "Place These Items In Dry Rack"},
        {"fruit on a fruit shelf", "Tomato", -1, true, kFruitShelf, kGreen, true, nullptr},
        {"goods of no known kind", "Cereal", 9, true, kDryShelf, kRed, false, "Unable To Place These Items"},
        {"empty hands", nullptr, -1, false, kDryShelf, kGreen, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSim s;
        // PlayingFirst at 1 is the state after the first use of a shelf, so the guidance is
        // already over in these cases.
        restartWith(s, {"int ShelfUnlocked1 1", "int PlayingFirst 1"});
        Engine& e = s.sim.engine();
        // Blue is an outline that no row expects, so a green or red one can only have been set by
        // aiming. Without it a shelf that was green from the start would pass unnoticed.
        interactable(e, c.shelf).highlightEffect->outlineColor = Color{0, 0, 1, 1};
        if (c.product) {
            InteractableObjects& box = boxOf(e, c.product);
            // The products exist only after this frame, so it has to come before the loop that
            // changes their type.
            s.run("frames 1");
            // The kind is written to every product in the box, so it does not matter which of them
            // the shelf rule looks at. The value 9 matches no shelf and leads to the general
            // "Unable To Place" message.
            if (c.kind >= 0)
                for (auto& p : box.productPlacedBox) p->GetComponent<Product>()->type = ShelfType(c.kind);
            carry(s, box, c.open);
        }
        standBefore(s, c.shelf);
        // Shown on purpose before the aim: a row with interact false then proves that aiming hides
        // the button, not merely that nothing had shown it yet.
        s.run("call UIManager.ShowButtonInterract");
        s.run("aim " + std::string(c.shelf));
        s.run("frames 1");
        EXPECT_EQ(outline(e, c.shelf), c.outline);
        EXPECT_TRUE(interactable(e, c.shelf).highlightEffect->highlighted());
        EXPECT_EQ(s.shown("_interractButton"), c.interact);
        EXPECT_EQ(s.shown("wrongShelfNotiObject"), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(s.text("wrongShelfNotiText"), c.message);
        }
    }
}

// Checks both sides of the five-second limit, first for a single look and then for two looks that
// overlap in time.
TEST(ShelfRulesTest, TheWrongShelfMessageGoesFiveSecondsAfterTheLastLook) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    carry(s, boxOf(e, "Milk"), true);
    standBefore(s, kDryShelf);
    s.run("aim " + std::string(kDryShelf));
    s.advance(3);
    EXPECT_TRUE(s.shown("wrongShelfNotiObject")) << "up while the player aims there";
    s.run("look 90 0");  // the first frame looking away
    // The time counts from the frame that looks away, not from when the message came up. At 4.9 s
    // it is still there, and the 0.2 s below brings the total to 5.1 s, past the limit.
    s.advance(4.9);
    EXPECT_TRUE(s.shown("wrongShelfNotiObject"));
    s.advance(0.2);
    EXPECT_FALSE(s.shown("wrongShelfNotiObject"));

    // Looking back restarts the one timer: an earlier look does not hide it early.
    s.run("aim " + std::string(kDryShelf));
    // The first look away starts a timer that would end at 5 s. The second comes about 3 s later,
    // so the check after another 4.9 s falls near 7.9 s, where a timer left over from the first
    // look would already have hidden the message.
    s.run("look 90 0");
    s.advance(3);
    s.run("aim " + std::string(kDryShelf));
    s.run("look 90 0");
    s.advance(4.9);
    EXPECT_TRUE(s.shown("wrongShelfNotiObject"));
    s.advance(0.2);
    EXPECT_FALSE(s.shown("wrongShelfNotiObject"));
}

// Empties a whole box onto an empty shelf one key press at a time, checking the box, the shelf and
// the saved count after each press, and the saved box list at the end.
TEST(StockingTest, EachPressPutsTheLastProductInTheNextSlotAndAnEmptiedBoxLeavesTheSavedList) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    InteractableObjects& shelf = interactable(e, kDryShelf);
    InteractableObjects& box = boxOf(e, "Cereal");
    box.boxId = "8d5a0d63-3c9e-4b8e-9e0a-0b8f7c6d5e4f";
    // The box's entry is the second of three in the saved list.
    const std::string ids[] = {"a", box.boxId, "c"};
    // Whole entries are written at 0, 1 and 2, so the checks at the end can tell the removal of
    // the box's own entry from damage to its neighbours.
    PlayerPrefs::SetInt(PrefKeys::BoxCount, 3);
    for (int i = 0; i < 3; ++i) {
        PlayerPrefs::SetString(PrefKeys::BoxIdKey(i), ids[i]);
        PlayerPrefs::SetFloat(PrefKeys::BoxPosXKey(i), 1);
        PlayerPrefs::SetFloat(PrefKeys::BoxPosYKey(i), 2);
        PlayerPrefs::SetFloat(PrefKeys::BoxPosZKey(i), 3);
        PlayerPrefs::SetString(PrefKeys::BoxProductNameKey(i), "Cereal");
    }
    carry(s, box, true);
    standBefore(s, kDryShelf);
    s.run("aim " + std::string(kDryShelf));
    // Read after the carry and the aim, by which time the box has filled itself. The assert below
    // wants at least two products, so that at least one press leaves the box not yet empty.
    const std::size_t n = box.productPlacedBox.size();
    ASSERT_GT(n, 1u);
    ASSERT_GE(shelf.productsPlaceHolderShelf.size(), n) << "one shelf takes the whole box";
    // Reading the sounds also clears them. This call discards what has played so far, so the one
    // after the loop reports the placements alone.
    s.run("sounds");
    for (std::size_t i = 0; i < n; ++i) {
        // A copy of the reference, taken before the key press, because the press removes this
        // entry from the box's list.
        const Ref<GameObject> last = box.productPlacedBox.back();
        EXPECT_EQ(box.gameObject().tag, "Box") << "not empty yet";
        s.run("key e");
        ASSERT_EQ(shelf.productPlacedShelf.size(), i + 1);
        EXPECT_EQ(shelf.productPlacedShelf.back(), last) << "the box's last product goes first";
        // The shelf starts empty, so the product of press i belongs in slot i. Position, rotation
        // and parent are all compared, since the product has to move with the shelf and not with
        // the box from then on.
        const Transform& slot = shelf.productsPlaceHolderShelf[i]->transform();
        EXPECT_LT(glm::distance(last->transform().position(), slot.position()), 1e-5f) << "at once in its slot";
        EXPECT_LT(angleBetween(last->transform().rotation(), slot.rotation()), 0.01f);
        EXPECT_EQ(last->transform().parent(), &shelf.transform());
        // The saved count is checked inside the loop because it has to be right after every press,
        // not just once the box is empty.
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ShelfCountKey(shelf.objectId())), int(i + 1));
    }
    EXPECT_EQ(s.run("sounds"), placements(n));
    EXPECT_EQ(shelf.priceTag->text, MoneyText(GameManager::instance->productList->GetProductPickedPrice("Cereal")));
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::ShelfProductKey(shelf.objectId())), "Cereal");
    // Emptied while aimed at the shelf: the box is trash at once, and its saved entry is gone.
    EXPECT_TRUE(box.isEmptyNow);
    // The tag changes from "Box" to "PreBox" with the last product; the loop above has checked
    // that it was still "Box" before each press.
    EXPECT_EQ(box.gameObject().tag, "PreBox");
    EXPECT_FALSE(s.shown("_interractButton"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BoxCount), 3) << "the count stays; the entry is a hole";
    // Only index 1 may lose its keys. Code that walks the saved list up to BoxCount therefore has
    // to cope with an index that has no entry.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PlayerPrefs::HasKey(PrefKeys::BoxIdKey(i)), i != 1) << i;
        EXPECT_EQ(PlayerPrefs::HasKey(PrefKeys::BoxPosXKey(i)), i != 1) << i;
        EXPECT_EQ(PlayerPrefs::HasKey(PrefKeys::BoxProductNameKey(i)), i != 1) << i;
    }
    // The entry after the hole keeps its index: "c" is still at 2 and has not moved down to 1.
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::BoxIdKey(2)), "c");
}

// In each row the shelf and the box must hold as many products after the attempt as before it.
TEST(StockingTest, PlacingIsRefusedOverAWrongFullOrOtherProductsShelf) {
    struct Case {
        const char* what;
        const char* product;
        const char* onShelf;  // what the shelf holds first, or nullptr
        bool fill;            // the shelf is full of it
    };
    const Case cases[] = {
        {"the wrong kind, pressed by a call", "Milk", nullptr, false},
        {"a shelf of another product", "Cereal", "Rice", false},
        {"a full shelf", "Cereal", "Cereal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSim s;
        // A saved count of 99 has to come back as exactly one product per slot, which the assert
        // below requires before the full-shelf row means anything.
        restartWith(s, c.onShelf ? dryShelfHolding(s, c.onShelf, c.fill ? 99 : 2) : std::vector<std::string>{});
        Engine& e = s.sim.engine();
        const std::size_t before = interactable(e, kDryShelf).productPlacedShelf.size();
        if (c.fill) {
            ASSERT_EQ(before, interactable(e, kDryShelf).productsPlaceHolderShelf.size());
        }
        InteractableObjects& box = boxOf(e, c.product);
        carry(s, box, true);
        const std::size_t inBox = box.productPlacedBox.size();
        standBefore(s, kDryShelf);
        s.run("aim " + std::string(kDryShelf));
        // Calls the handler directly instead of pressing the key, so the refusal has to come from
        // the handler itself and not from a hidden button. Even a refused attempt is expected to
        // leave PlayingFirst at 1.
        s.run("call PlayerInteract.IntercatWithObject");
        EXPECT_EQ(interactable(e, kDryShelf).productPlacedShelf.size(), before);
        EXPECT_EQ(box.productPlacedBox.size(), inBox);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::PlayingFirst), 1) << "the first use of a shelf ends the guidance";
    }
}

// Each row breaks one condition of a take-back, except the last two, which succeed. A box that
// still holds products takes only its own kind; an emptied one takes any kind and becomes a box of
// it.
TEST(TakeBackTest, OneProductComesBackIntoACarriedBoxThatTakesIt) {
    struct Case {
        const char* what;
        const char* box;      // nullptr: empty hands
        int emptyBy;          // products taken out of the box first (all: -1)
        const char* onShelf;  // the shelf's product, or nullptr for an empty shelf
        bool aimAtShelf;
        bool takes;
    };
    const Case cases[] = {
        {"empty hands", nullptr, 0, "Cereal", true, false},
        {"aimed at no shelf", "Cereal", 1, "Cereal", false, false},
        {"an empty shelf", "Cereal", 1, nullptr, true, false},
        {"a box of another product", "Rice", 1, "Cereal", true, false},
        {"a full box", "Cereal", 0, "Cereal", true, false},
        {"a box with room", "Cereal", 1, "Cereal", true, true},
        {"an emptied box, even of another product", "Rice", -1, "Cereal", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreSim s;
        restartWith(s, c.onShelf ? dryShelfHolding(s, c.onShelf, 3) : std::vector<std::string>{});
        Engine& e = s.sim.engine();
        InteractableObjects* box = nullptr;
        if (c.box) {
            box = &boxOf(e, c.box);
            s.run("frames 1");
            // An emptyBy of -1 stands for the whole box, whose size is known only once the frame
            // above has filled it.
            const std::size_t out = c.emptyBy < 0 ? box->productPlacedBox.size() : std::size_t(c.emptyBy);
            // Products leave from the back, so those that remain fill the first slots and the next
            // free slot is the one at index size().
            for (std::size_t i = 0; i < out; ++i) {
                e.Destroy(box->productPlacedBox.back().get());
                box->productPlacedBox.pop_back();
            }
            carry(s, *box, true);
        }
        standBefore(s, kDryShelf);
        s.run(c.aimAtShelf ? "aim " + std::string(kDryShelf) : "look 0 -60");
        const std::size_t onShelf = interactable(e, kDryShelf).productPlacedShelf.size();
        const std::size_t inBox = box ? box->productPlacedBox.size() : 0;
        // Being carried empty to a shelf has already marked this box as trash. The take-back has
        // to undo both the flag and the tag, which the end of the loop checks.
        if (box && c.emptyBy < 0) {
            ASSERT_TRUE(box->isEmptyNow) << "marked the moment it was aimed at a shelf";
            ASSERT_EQ(box->gameObject().tag, "PreBox");
        }
        // The button's visibility and the method's own decision are checked separately: the call
        // below is made even when the button is hidden, and must then change nothing.
        EXPECT_EQ(s.shown("takeBackBtn"), c.takes);
        s.run("call PlayerInteract.TakeBackPlacedProducts");
        InteractableObjects& now = interactable(e, kDryShelf);
        EXPECT_EQ(now.productPlacedShelf.size(), c.takes ? onShelf - 1 : onShelf);
        if (c.onShelf) {
            // The saved count has to follow the shelf: from 3 to 2 when a product is taken, and
            // still 3 when the take-back is refused.
            EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ShelfCountKey(now.objectId())), int(c.takes ? onShelf - 1 : onShelf));
        }
        if (!box) continue;
        ASSERT_EQ(box->productPlacedBox.size(), c.takes ? inBox + 1 : inBox);
        if (!c.takes) continue;
        const GameObject& back = *box->productPlacedBox.back();
        EXPECT_EQ(back.name, "Cereal");
        EXPECT_EQ(back.transform().parent(), &box->transform());
        // The list has already grown by one, so the returned product's slot is at size() - 1. A
        // box with one product out gets its last slot filled again; an emptied box gets slot 0.
        EXPECT_LT(glm::distance(back.transform().position(),
                                box->productsPlaceHolderBox[box->productPlacedBox.size() - 1]->transform().position()),
                  1e-5f);
        // A box holding products again is a box like any other: it is saved with them.
        EXPECT_EQ(box->gameObject().tag, "Box");
        EXPECT_FALSE(box->isEmptyNow);
        // The box's main product follows what came back: the emptied Rice box now counts as a
        // Cereal box.
        ASSERT_NE(box->_mainProduct, nullptr);
        EXPECT_EQ(box->_mainProduct->name, "Cereal");
    }
}

TEST(TakeBackTest, TheLastProductTakenBackLeavesTheShelfCountAtZero) {
    StoreSim s;
    restartWith(s, dryShelfHolding(s, "Cereal", 1));
    Engine& e = s.sim.engine();
    // Kept as text before anything moves, to compare with the tag once the shelf is empty.
    const std::string tag = interactable(e, kDryShelf).priceTag->text;
    InteractableObjects& box = boxOf(e, "Cereal");
    s.run("frames 1");
    e.Destroy(box.productPlacedBox.back().get());
    box.productPlacedBox.pop_back();
    carry(s, box, true);
    standBefore(s, kDryShelf);
    s.run("aim " + std::string(kDryShelf));
    s.run("key t");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::ShelfCountKey(interactable(e, kDryShelf).objectId())), 0);
    EXPECT_EQ(interactable(e, kDryShelf).priceTag->text, tag) << "a take-back leaves the tag as it was";
    // The box was one product short, so a single take-back has to fill every slot again.
    EXPECT_EQ(box.productPlacedBox.size(), box.productsPlaceHolderBox.size());
}

TEST(InteractTest, TheButtonDoesWhatTheObjectAimedAtIsFor) {
    struct Case {
        const char* target;
        float distance;  // in front of it, along its -z (negative: behind, inside the store)
    };
    // One store serves all three targets, unlike the tables above, so each press acts on what the
    // earlier ones left behind.
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("setpref int PlayingFirst 1");
    s.run("frames 1");
    for (const Case& c : {Case{"StoreBoard", -1.2f}, Case{"Door", -1.2f}, Case{"Laptop", 1.f}}) {
        SCOPED_TRACE(c.target);
        standBefore(s, c.target, c.distance);
        s.run(std::string("aim ") + c.target);
        s.run("frames 1");  // the first frame on a new target only lets go of the last one
        // Read just before the press, because the door's turn is measured as the angle between its
        // rotation before and after, not against a fixed direction.
        const Quaternion doorTurn = interactable(e, "Door").transform().rotation();
        s.run("key e");
        if (std::string(c.target) == "StoreBoard") {
            EXPECT_EQ(GameManager::instance->storeState, GameManager::StoreState::open);
        } else if (std::string(c.target) == "Door") {
            EXPECT_NEAR(angleBetween(doorTurn, interactable(e, "Door").transform().rotation()), 120.f, 0.1f);
        } else {
            EXPECT_TRUE(s.shown("shopPanel")) << "the market screen";
            s.run("call UIManager.HideShopPanel");
        }
    }
}

// Follows one box from the aim to the hands and then opens it, checking which buttons are offered
// at each stage.
TEST(InteractTest, AimingAtABoxOffersItAndPickingItUpHoldsItInFrontOfTheCamera) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    InteractableObjects& box = boxOf(e, "Cereal", {-1.25f, 0.02f, 4.6f});
    s.run("frames 1");
    s.run("aim @" + std::to_string(box.gameObject().id()));
    EXPECT_TRUE(s.shown("_interractButton"));
    EXPECT_TRUE(box.highlightEffect->highlighted());
    s.run("sounds");
    s.run("key e");
    PlayerInteract& p = hands();
    ASSERT_EQ(p.pickedObject.get(), &box.gameObject());
    // The box becomes a child of the holder and sits exactly on it, so it moves along with the
    // holder.
    EXPECT_EQ(box.transform().parent(), &p.placeHolder->transform());
    EXPECT_LT(glm::distance(box.transform().position(), p.placeHolder->transform().position()), 1e-5f);
    // A kinematic body is not moved by gravity or forces, so physics cannot pull the box off the
    // holder while it is carried.
    EXPECT_TRUE(box.gameObject().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(s.run("sounds"), "1\nBoxPick");
    EXPECT_TRUE(s.shown("_throwButton"));
    EXPECT_TRUE(s.shown("_openBoxButton"));
    // Despite its name, the flag is not set for every carried box: one with products leaves it
    // false, and only an empty one sets it, as the throwing test shows.
    EXPECT_FALSE(box.isBeingCarried) << "it holds products";
    s.run("frames 1");
    EXPECT_EQ(p.state, Interactable::State::full);
    s.run("key f");
    EXPECT_TRUE(box.isBoxOpen);
    EXPECT_TRUE(s.shown("_closeBoxButton"));
}

// If the held box lay in the aim ray, the player would target it instead of the shelf or object
// behind it. Each carton template is tried looking level and 60 degrees to either side of level.
TEST(InteractTest, TheCarriedBoxNeverLiesInTheAim) {
    // Every carton, held, hangs under the aim ray wherever the player looks.
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    const std::size_t cartons = GameManager::instance->boxTemplates.size();
    ASSERT_GT(cartons, 1u);
    for (std::size_t i = 0; i < cartons; ++i) {
        SCOPED_TRACE(GameManager::instance->boxTemplates[i]->name);
        GameObject& go = e.Instantiate(*GameManager::instance->boxTemplates[i], Vector3(-4, 0.02f, 5), Quaternion(1, 0, 0, 0));
        carry(s, *go.GetComponent<InteractableObjects>(), true);
        for (float pitch : {-60.f, 0.f, 60.f}) {
            s.run("look 0 " + std::to_string(pitch));
            const Transform& cam = hands().cam->transform();
            RaycastHit hit;
            // The ray runs from the camera along its view for 5 units on the layer used for
            // targets. It may hit other things; only a hit on the held box fails, and the hit is
            // read only if there was one.
            const bool any = Physics::Raycast(cam.position(), cam.forward(), hit, 5.f, hands().targetLayer);
            EXPECT_FALSE(any && hit.gameObject() == &go) << "looking " << pitch;
            // The look command turns by an amount rather than to an angle, so the opposite turn
            // brings the view back to level before the next pitch.
            s.run("look 0 " + std::to_string(-pitch));
        }
        // Throws the carton so that the hands are free for the next one.
        s.run("key q");
    }
}

TEST(ThrowTest, TabDropsTheBoxWithOneStepOfPushAndAnEmptyOneJoinsTheThrownBoxes) {
    StoreSim s;
    s.run("frames 1");
    InteractableObjects& box = emptiedBox(s, "Cereal");
    carry(s, box, false);
    EXPECT_TRUE(box.isBeingCarried) << "empty, it is spared when the trash is emptied";
    // Taken while the box is still held, because its direction may change once it is thrown and
    // physics moves it.
    const Vector3 forward = box.transform().forward();
    s.run("sounds");
    s.run("key tab");
    EXPECT_FALSE(hands().pickedObject);
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_FALSE(box.isBeingCarried);
    EXPECT_FALSE(s.shown("_throwButton"));
    EXPECT_FALSE(s.shown("_openBoxButton"));
    EXPECT_EQ(s.run("sounds"), "1\nBoxThrow");
    ASSERT_EQ(GameManager::instance->trashBoxes.size(), 1u);
    // The push acts in the next physics step only: 10 N on 2 kg for 1/60 s.
    s.run("frames 1");
    const Vector3 v = box.gameObject().GetComponent<Rigidbody>()->velocity();
    // 10 N on 2 kg is 5 m/s², and over 1/60 s that gives about 0.083 m/s. Only the horizontal part
    // is compared, since gravity changes the vertical speed in the same step.
    EXPECT_NEAR(glm::dot(Vector3(v.x, 0, v.z), glm::normalize(Vector3(forward.x, 0, forward.z))), 10.f / 2.f / 60.f,
                0.005f);
    s.run("frames 1");
    const Vector3 later = box.gameObject().GetComponent<Rigidbody>()->velocity();
    // A push that went on for a second step would add about another 0.083 m/s, well over the 0.01
    // allowed here.
    EXPECT_NEAR(glm::length(Vector3(later.x, 0, later.z)), glm::length(Vector3(v.x, 0, v.z)), 0.01f)
        << "no push after the first step";
    s.advance(3);
    EXPECT_LT(glm::length(box.gameObject().GetComponent<Rigidbody>()->velocity()), 0.05f) << "it comes to rest";
    EXPECT_LT(box.transform().position().y, 0.05f) << "on the floor";
}

// The list of thrown boxes depends on where the player aims at the moment of the throw, and it
// does not look for entries it already holds.
TEST(ThrowTest, AnEmptyBoxThrownAtTheBinIsNotListedAndOneThrownTwiceIsListedTwice) {
    StoreSim s;
    s.run("frames 1");
    InteractableObjects& box = emptiedBox(s, "Cereal");
    carry(s, box, false);
    standBefore(s, "TrashBin", 1.1f);
    s.run("aim TrashBin");
    s.run("log");
    s.run("key q");
    EXPECT_NE(s.run("log").find("info: Can't Add"), std::string::npos);
    EXPECT_TRUE(GameManager::instance->trashBoxes.empty());

    // Thrown twice elsewhere, it is listed twice.
    InteractableObjects& again = emptiedBox(s, "Rice");
    for (int i = 0; i < 2; ++i) {
        carry(s, again, false);
        // Turns away from the bin before each throw, because a box thrown while aiming at it is
        // left out of the list.
        s.run("look 90 0");
        s.run("key q");
    }
    ASSERT_EQ(GameManager::instance->trashBoxes.size(), 2u);
    // Both entries refer to the same box, so code that goes through the list has to expect
    // duplicates.
    EXPECT_EQ(GameManager::instance->trashBoxes[0].get(), &again.gameObject());
    EXPECT_EQ(GameManager::instance->trashBoxes[1].get(), &again.gameObject());
    EXPECT_TRUE(s.shown("emptyTrashBtn"));
}

// Destroys objects that the hands and the trash list still refer to. Each such reference has to
// read as null afterwards, and the player's actions have to cope with that.
TEST(DestroyedTest, ReferencesToDestroyedObjectsReadAsAbsent) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    PlayerInteract& p = hands();

    // The aimed box goes: the interact button goes with it.
    InteractableObjects& aimed = boxOf(e, "Cereal", {-1.25f, 0.02f, 4.6f});
    s.run("frames 1");
    s.run("aim @" + std::to_string(aimed.gameObject().id()));
    ASSERT_EQ(p.newtarget.get(), &aimed.gameObject());
    ASSERT_TRUE(s.shown("_interractButton"));
    // From here on the C++ reference aimed must not be used, since its object goes away; only the
    // player's own references are checked.
    e.Destroy(&aimed.gameObject());
    s.run("frames 2");  // gone at the end of the first
    EXPECT_FALSE(p.newtarget);
    EXPECT_FALSE(p.oldtarget);
    EXPECT_FALSE(s.shown("_interractButton"));
    s.run("call PlayerInteract.IntercatWithObject");
    EXPECT_FALSE(p.pickedObject) << "nothing to pick up";

    // A box destroyed in the hands leaves them empty, buttons gone, and throwing does nothing.
    InteractableObjects& held = boxOf(e, "Rice");
    carry(s, held, true);
    // Listed by hand while still held, so that the trash list too ends up with an entry whose
    // object is destroyed.
    GameManager::instance->trashBoxes.emplace_back(held.gameObject());
    EXPECT_TRUE(s.shown("_throwButton"));
    e.Destroy(&held.gameObject());
    s.run("frames 2");  // gone at the end of the first
    EXPECT_FALSE(p.pickedObject);
    EXPECT_EQ(p.state, Interactable::State::empty);
    EXPECT_FALSE(s.shown("_throwButton"));
    EXPECT_FALSE(s.shown("_closeBoxButton"));
    s.run("sounds");
    // With nothing in the hands, both the throw and the take-back have to return without a sound
    // and without adding to the trash list.
    s.run("key tab");
    s.run("call PlayerInteract.TakeBackPlacedProducts");
    EXPECT_EQ(s.run("sounds"), "0") << "nothing thrown";
    EXPECT_EQ(GameManager::instance->trashBoxes.size(), 1u) << "the destroyed entry waits for the clean-up";
    // The entry reads as null but still counts towards the size, so the list has to be checked
    // entry by entry before its objects are used.
    EXPECT_FALSE(GameManager::instance->trashBoxes[0]);
    EXPECT_TRUE(s.shown("emptyTrashBtn")) << "shown while the list holds entries";
    // The clean-up drops the dead entry, and by the end of the next frame the button is hidden
    // because the list is empty.
    s.run("call GameManager.CheckForEmptyBoxes");
    s.run("frames 1");
    EXPECT_FALSE(s.shown("emptyTrashBtn"));
}
