// Shelves: restoring and saving their contents under their stable ids, fullness, the price
// tag and the price broadcast, and racks with missing shelves.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "support/StoreObjects.h"
#include "core/MoneyText.h"
#include "core/PrefKeys.h"
#include "core/ProductLIst.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace eng;
using storetest::interactable;

namespace {

// Each test builds its own store, writes shelf contents into the preferences through text
// commands, runs a frame so that the shelves restore them, and then reads the shelf, its tag and
// its icon directly. Saving is checked the other way round: a method of the shelf or box is called
// and the preferences are read back. Both directions build their keys from the object id. Stored
// contents have to be written before the first frame, since that is the frame the checks rely on
// for restoring.
constexpr const char* kShelf = "RackDryAShelf0";

// True picks the key of the product name, false the key of the count. Boxes are the same
// component, so their keys are built here too, and only the object id tells them apart from
// shelves.
std::string key(const InteractableObjects& shelf, bool name) {
    return name ? PrefKeys::ShelfProductKey(shelf.objectId()) : PrefKeys::ShelfCountKey(shelf.objectId());
}

// Every stored shelf value, by key (shelf ids are the scene's positive ids).
std::map<std::string, PrefValue> shelfKeys(Engine& e) {
    std::map<std::string, PrefValue> out;
    for (auto* shelf : e.FindObjectsOfType<InteractableObjects>(true)) {
        // Boxes and the bin carry this component as well. Without the filter a box's own saved
        // values would enter the map and upset the before and after comparison.
        if (shelf->type != Interactable::Type::Shelf) continue;
        // A key that was never stored is left out instead of being entered as zero, so a key that
        // newly appears makes two maps differ as well.
        for (bool name : {true, false})
            if (auto v = e.prefs().get(key(*shelf, name))) out.emplace(key(*shelf, name), *v);
    }
    return out;
}

}  // namespace

TEST(ShelfRestoreTest, StoredCountAndNameComeBackWithinTheSlots) {
    struct Case {
        const char* what;
        int count;
        const char* name;
        std::size_t slots;  // 0: as authored
        std::size_t expected;
    };
    // The expected number is the stored count held between 0 and the slots, or 0 when the name is
    // unknown: 9 with 6 slots gives 6, and -4 gives 0.
    const Case cases[] = {
        {"three of a product", 3, "Cereal", 0, 3},
        {"none", 0, "Cereal", 0, 0},
        {"a name no template has", 3, "Caviar", 0, 0},
        {"more than the slots", 9, "Cereal", 6, 6},
        {"a negative count", -4, "Cereal", 0, 0},
    };
    for (const Case& c : cases) {
        // A new store for each case, so that neither the shortened slot list nor the stored values
        // reach the next one.
        StoreSim s;
        InteractableObjects& shelf = interactable(s.sim.engine(), kShelf);
        // The slots have to be cut before the frame below restores the shelf, otherwise the 9
        // products would be measured against the authored number.
        if (c.slots) shelf.productsPlaceHolderShelf.resize(c.slots);
        s.run("setpref int " + key(shelf, false) + " " + std::to_string(c.count));
        s.run("setpref string " + key(shelf, true) + " " + c.name);
        s.run("frames 1");
        ASSERT_EQ(shelf.productPlacedShelf.size(), c.expected) << c.what;
        for (std::size_t i = 0; i < c.expected; ++i) {
            GameObject& p = *shelf.productPlacedShelf[i];
            EXPECT_EQ(p.name, c.name) << c.what;
            EXPECT_EQ(p.transform().parent(), &shelf.transform()) << c.what;
            // Products fill the slots from index 0 upwards, so product i has to stand exactly at
            // slot i.
            EXPECT_EQ(p.transform().position(), shelf.productsPlaceHolderShelf[i]->transform().position()) << c.what;
            EXPECT_EQ(p.transform().rotation(), Quaternion(1, 0, 0, 0)) << "restored products stand unturned";
        }
        // Looked up even for the unknown name, but the result is used only when products are
        // expected.
        const float price = GameManager::instance->productList->GetProductPickedPrice(c.name);
        EXPECT_EQ(shelf.priceTag->text, c.expected ? MoneyText(price) : " - $") << c.what;
        if (c.expected) {
            EXPECT_EQ(shelf.icon->sprite.get(), GameManager::instance->productList->GetProductSprite(c.name));
        }
        EXPECT_EQ(s.text(std::string(kShelf) + "Price"), shelf.priceTag->text) << "the tag reads as a widget";
        // The state named empty means that there is still room: 3 products in a larger shelf
        // report it just as 0 do. Only 6 of 6 reports full.
        EXPECT_EQ(shelf.GetInteractableState(), c.expected == shelf.productsPlaceHolderShelf.size()
                                                    ? Interactable::State::full
                                                    : Interactable::State::empty)
            << c.what;
    }
}

TEST(ShelfRestoreTest, AnEmptiedShelfComesBackEmptyAndKeepsItsName) {
    StoreSim s;
    // A pointer and not a reference, because it is pointed at the new shelf after the restart.
    InteractableObjects* shelf = &interactable(s.sim.engine(), kShelf);
    s.run("setpref int " + key(*shelf, false) + " 3");
    s.run("setpref string " + key(*shelf, true) + " Pasta");
    s.run("frames 1");
    ASSERT_EQ(shelf->productPlacedShelf.size(), 3u);
    // Taken off one by one, the shelf saving after each, as customers take them.
    while (!shelf->productPlacedShelf.empty()) {
        shelf->productPlacedShelf.pop_back();
        // Saving inside the loop makes the last save happen with an empty list, which is the one
        // that must write 0 and still leave the name alone.
        shelf->SaveProducts();
    }
    EXPECT_EQ(s.run("pref int " + key(*shelf, false)), "0");
    EXPECT_EQ(s.run("pref string " + key(*shelf, true)), "Pasta");
    shelf->UpdateProductPrice();
    EXPECT_EQ(shelf->priceTag->text, " - $");
    EXPECT_NE(shelf->icon->sprite.get(), nullptr) << "the icon keeps the picture it showed";

    s.run("restart");
    s.run("frames 1");
    // The scene is set up anew by the restart, so the shelf is looked up by name again before it
    // is read.
    shelf = &interactable(s.sim.engine(), kShelf);
    EXPECT_TRUE(shelf->productPlacedShelf.empty());
    EXPECT_EQ(shelf->priceTag->text, " - $");
    EXPECT_EQ(s.run("pref string " + key(*shelf, true)), "Pasta");
}

TEST(ShelfSaveTest, ABoxSavesUnderItsOwnIdAndLeavesEveryShelfAlone) {
    StoreSim s;
    Engine& e = s.sim.engine();
    for (auto* shelf : e.FindObjectsOfType<InteractableObjects>(true)) {
        if (shelf->type != Interactable::Type::Shelf) continue;
        EXPECT_GT(shelf->objectId(), 0) << shelf->gameObject().name;
        // Each shelf gets known values first, so that a save landing on the wrong key would turn a
        // 2 or a Rice into something else.
        s.run("setpref int " + key(*shelf, false) + " 2");
        s.run("setpref string " + key(*shelf, true) + " Rice");
    }
    s.run("frames 1");
    // Taken after the restoring frame and before the box exists, so that the box is the only new
    // thing between the two maps.
    const auto before = shelfKeys(e);
    GameObject& box = e.Instantiate(*GameManager::instance->boxTemplates.at(2), Vector3(-4.f, 0.05f, 3.f),
                                    Quaternion(1, 0, 0, 0));
    InteractableObjects& io = *box.GetComponent<InteractableObjects>();
    // The product is named before the next frame runs, because the box is expected to be filled
    // once that frame is over.
    io._mainProduct = e.FindTemplate("Milk");
    s.run("frames 1");
    ASSERT_FALSE(io.productPlacedBox.empty()) << "a box is created full";
    // Scene ids are positive and ids given at run time negative, so keys built from them cannot
    // meet.
    EXPECT_LT(box.id(), 0) << "objects made while the game runs never take a scene's id";
    io.SaveProducts();
    EXPECT_EQ(s.run("pref string " + key(io, true)), "Milk");
    EXPECT_EQ(s.run("pref int " + key(io, false)), std::to_string(io.productPlacedBox.size()));
    EXPECT_EQ(shelfKeys(e), before);
}

TEST(ShelfFullnessTest, AFullShelfOrBoxRefusesAProductBeforeAnythingChanges) {
    StoreSim s;
    Engine& e = s.sim.engine();
    InteractableObjects& shelf = interactable(e, kShelf);
    const std::size_t slots = shelf.productsPlaceHolderShelf.size();
    // Also keeps the subtraction below from wrapping around, since the number of slots is
    // unsigned.
    ASSERT_GE(slots, 12u);
    // Leaves exactly one slot free: with 12 slots, 11 products are restored and the next one fills
    // the shelf.
    s.run("setpref int " + key(shelf, false) + " " + std::to_string(slots - 1));
    s.run("setpref string " + key(shelf, true) + " Chips");
    s.run("frames 1");
    // Reading the sounds also empties their list, so the later reading holds only what the
    // placement played.
    s.run("sounds");
    EXPECT_EQ(shelf.GetInteractableState(), Interactable::State::empty);

    GameObject& last = storetest::product(e, "Chips");
    // One accepted placement appends the product, moves it to the last slot, saves the new count
    // and plays a single sound. The checks below take these one at a time.
    EXPECT_TRUE(shelf.PlaceTheProductOnTheShelf(last));
    EXPECT_EQ(shelf.productPlacedShelf.back().get(), &last);
    EXPECT_EQ(last.transform().position(), shelf.productsPlaceHolderShelf.back()->transform().position());
    // A placed product takes the rotation of its slot, unlike a restored one, which stands
    // unturned.
    EXPECT_EQ(last.transform().rotation(), shelf.productsPlaceHolderShelf.back()->transform().rotation());
    EXPECT_EQ(s.run("pref int " + key(shelf, false)), std::to_string(slots));
    EXPECT_EQ(s.run("sounds"), "1\nItemPlacement");
    EXPECT_EQ(shelf.GetInteractableState(), Interactable::State::full);

    // An odd position away from the shelf, so that even a brief move by the refused placement
    // would show.
    GameObject& extra = storetest::product(e, "Chips", {1, 2, 3});
    s.run("setpref int " + key(shelf, false) + " 99");  // a save that changed would overwrite this
    EXPECT_FALSE(shelf.PlaceTheProductOnTheShelf(extra));
    EXPECT_EQ(shelf.productPlacedShelf.size(), slots);
    EXPECT_EQ(extra.transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(extra.transform().parent(), nullptr);
    EXPECT_EQ(s.run("pref int " + key(shelf, false)), "99");
    EXPECT_EQ(s.run("sounds"), "0");

    GameObject& box = e.Instantiate(*GameManager::instance->boxTemplates.at(0), Vector3(-4.f, 0.05f, 3.f),
                                    Quaternion(1, 0, 0, 0));
    InteractableObjects& io = *box.GetComponent<InteractableObjects>();
    io._mainProduct = e.FindTemplate("Detergent");
    s.run("frames 1");
    const std::size_t full = io.productPlacedBox.size();
    ASSERT_EQ(full, io.productsPlaceHolderBox.size());
    EXPECT_FALSE(io.PlaceTheProductOnTheBox(extra));
    EXPECT_EQ(io.productPlacedBox.size(), full);
    // The key being absent also shows that filling the box at its creation saved nothing.
    EXPECT_FALSE(e.prefs().HasKey(key(io, false))) << "nothing saved for the refused product";
}

TEST(PriceTagTest, ShelvesFollowThePriceBroadcastUntilDisabled) {
    StoreSim s;
    Engine& e = s.sim.engine();
    InteractableObjects& shelf = interactable(e, kShelf);
    InteractableObjects& other = interactable(e, "RackDryBShelf0");
    for (InteractableObjects* io : {&shelf, &other}) {
        s.run("setpref int " + key(*io, false) + " 2");
        s.run("setpref string " + key(*io, true) + " Cola");
    }
    s.run("frames 1");
    GameManager& gm = *GameManager::instance;
    // The starting number, against which leaving the broadcast is measured below.
    const std::size_t subscribed = gm.UpdatePrice.size();
    EXPECT_EQ(subscribed, 8u) << "every shown shelf joins at creation, and only those";
    EXPECT_EQ(shelf.priceTag->text, "0.89$");

    s.run("call ProductLIst.SaveProProductPickedPrice Cola 1.1");
    EXPECT_EQ(shelf.priceTag->text, "0.89$") << "tags change when the price is confirmed";
    // Storing the price leaves the tags alone; raising the event is what makes them read it, so
    // 1.1 appears only now, with two decimals.
    gm.UpdatePrice.raise();
    EXPECT_EQ(shelf.priceTag->text, "1.10$");
    EXPECT_EQ(other.priceTag->text, "1.10$");

    shelf.gameObject().SetActive(false);
    // Checked without running a frame: disabling takes the shelf off the broadcast at once, 8 to
    // 7.
    EXPECT_EQ(gm.UpdatePrice.size(), subscribed - 1);
    shelf.gameObject().SetActive(true);
    // The frame gives the enabled shelf its chance to join again before the number is checked.
    s.run("frames 1");
    EXPECT_EQ(gm.UpdatePrice.size(), subscribed - 1) << "enabling again does not rejoin";
    s.run("call ProductLIst.SaveProProductPickedPrice Cola 1.25");
    gm.UpdatePrice.raise();
    // The shelf that left keeps the last price it heard, while the other one moves on to 1.25.
    EXPECT_EQ(shelf.priceTag->text, "1.10$");
    EXPECT_EQ(other.priceTag->text, "1.25$");
}

TEST(RackContentsTest, AMissingShelfOrRackCountsAsEmpty) {
    StoreSim s;
    Engine& e = s.sim.engine();
    InteractableObjects& a = interactable(e, "RackDryAShelf1");
    InteractableObjects& b = interactable(e, "RackDryBShelf2");
    s.run("setpref int " + key(a, false) + " 4");
    s.run("setpref string " + key(a, true) + " Bread");
    s.run("setpref int " + key(b, false) + " 5");
    s.run("setpref string " + key(b, true) + " Bread");
    s.run("frames 1");
    EXPECT_EQ(s.run("call GameManager.GetTotalProducts"), "9");
    GameManager& gm = *GameManager::instance;
    // One gap inside a rack and one in place of a whole rack, so the count has to pass over both
    // kinds.
    gm.shelfes[0]->shelfList.emplace_back(nullptr);
    gm.shelfes.emplace_back(nullptr);
    e.Destroy(&b.gameObject());
    // The destroyed shelf is counted as missing after this frame: its 5 products drop out and 9
    // becomes 4.
    s.run("frames 1");
    EXPECT_EQ(s.run("call GameManager.GetTotalProducts"), "4");
    EXPECT_EQ(gm.availableProducts, 4);
}
