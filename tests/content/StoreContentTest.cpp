// The authored store as the game needs it: racks and shelves with their pinned ids, slots
// that take every product of their kind, standing points and queue places apart, the desk,
// the fittings, and the product and box templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/BuiltStore.h"
#include "content/Catalogue.h"
#include "content/Game.h"
#include "content/StoreScene.h"
#include "core/GameManager.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Highlight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "world/InteractableObjects.h"
#include "world/PlayerInteract.h"
#include "world/Product.h"
#include "world/ShelfManager.h"
#include "world/ShelfRewardCheck.h"
#include "world/TrashBin.h"

using namespace eng;
using Type = Interactable::Type;

namespace {

// A store scene as it stands once built, before its first frame.
struct Store : storetest::BuiltStore {
    using BuiltStore::BuiltStore;
    // The true argument takes in inactive objects. It matters because locked racks are inactive on
    // a fresh save and would otherwise drop out of the checks.
    std::vector<ShelfManager*> racks() { return engine.FindObjectsOfType<ShelfManager>(true); }
    // Filters the interactables by kind, again counting inactive ones, so shelves on locked racks
    // are included.
    std::vector<InteractableObjects*> all(Type t) {
        std::vector<InteractableObjects*> out;
        for (auto* io : engine.FindObjectsOfType<InteractableObjects>(true))
            if (io->type == t) out.push_back(io);
        return out;
    }
    // Returns the first object whose name matches exactly, or null when none does, so a renamed
    // scene object shows up here as a null pointer.
    GameObject* named(const std::string& name) {
        for (auto& o : engine.objects())
            if (o->name == name) return o.get();
        return nullptr;
    }
};

// Throws on an unknown name because a reference cannot be null. GoogleTest reports the exception
// as a failure of the running test, so a template whose name has no catalogue row fails there.
const ProductSpec& specOf(const std::string& name) {
    const ProductSpec* p = FindProductSpec(name);
    if (!p) throw std::runtime_error("no product " + name);
    return *p;
}

// The boxes must overlap on all three axes, and the strict comparisons let faces touch. With a
// spanning 0 to 1 and b spanning 1 to 2 on x, bmin.x < amax.x is 1 < 1, so the result is false.
bool overlaps(const Bounds& a, const Bounds& b) {
    const Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y && amin.z < bmax.z &&
           bmin.z < amax.z;
}

}  // namespace

// Builds the store under two different saves and compares every shelf name and id with one table.
// The ids are not a plain count of shelves: they skip a number between racks, as from 1000005 to
// 1000007.
TEST(StoreContentTest, ShelfIdsArePinned) {
    // A shelf's saved contents are keyed by its id: these must never move.
    const std::map<std::string, int> pinned = {
        {"RackDryAShelf0", 1000002},     {"RackDryAShelf1", 1000003},     {"RackDryAShelf2", 1000004},
        {"RackDryAShelf3", 1000005},     {"RackDryBShelf0", 1000007},     {"RackDryBShelf1", 1000008},
        {"RackDryBShelf2", 1000009},     {"RackDryBShelf3", 1000010},     {"GroceryRackShelf0", 1000012},
        {"GroceryRackShelf1", 1000013},  {"GroceryRackShelf2", 1000014},  {"GroceryRackShelf3", 1000015},
        {"FruitRackShelf0", 1000017},    {"FruitRackShelf1", 1000018},    {"FruitRackShelf2", 1000019},
        {"FridgeShelf0", 1000021},       {"FridgeShelf1", 1000022},       {"FridgeShelf2", 1000023},
        {"FridgeShelf3", 1000024},       {"FreezerShelf0", 1000026},      {"GroceryRack2Shelf0", 1000028},
        {"GroceryRack2Shelf1", 1000029}, {"GroceryRack2Shelf2", 1000030}, {"GroceryRack2Shelf3", 1000031},
        {"FruitRack2Shelf0", 1000033},   {"FruitRack2Shelf1", 1000034},   {"FruitRack2Shelf2", 1000035},
        {"Fridge2Shelf0", 1000037},      {"Fridge2Shelf1", 1000038},      {"Fridge2Shelf2", 1000039},
        {"Fridge2Shelf3", 1000040},      {"Freezer2Shelf0", 1000042},
    };
    // One fresh save and one with a rack unlocked: an id must not depend on which racks happen to
    // be active.
    for (const auto& unlocked : {std::map<std::string, int>{}, std::map<std::string, int>{{"ShelfUnlocked3", 1}}}) {
        Store s(unlocked);
        std::map<std::string, int> found;
        for (auto* shelf : s.all(Type::Shelf)) found[shelf->gameObject().name] = shelf->objectId();
        // Comparing whole maps also catches a missing, extra or renamed shelf, so a new shelf
        // needs its own row in the table.
        EXPECT_EQ(found, pinned);
    }
}

TEST(StoreContentTest, RacksHaveShelvesStandingPointsAndAFloorSpace) {
    Store s;
    const auto racks = s.racks();
    // Eight of these are inactive on a fresh save, so the count also proves that the search
    // reaches locked racks.
    ASSERT_EQ(racks.size(), 10u);
    std::set<ShelfType> reachable;
    for (ShelfManager* rack : racks) {
        const std::string& name = rack->gameObject().name;
        // Has to stop the test here, since the loop and the later checks call front() on this
        // list, which is undefined when it is empty.
        ASSERT_FALSE(rack->shelfList.empty()) << name;
        for (const auto& shelf : rack->shelfList) {
            ASSERT_TRUE(shelf) << "no missing shelf on " << name;
            EXPECT_EQ(shelf->type, Type::Shelf) << name;
            // Each shelf points back to the rack object that lists it, so the link has to agree in
            // both directions.
            EXPECT_EQ(shelf->shelfModel.get(), &rack->gameObject()) << name;
            EXPECT_EQ(shelf->shelfType, rack->shelfList.front()->shelfType) << "one kind per rack: " << name;
            EXPECT_TRUE(shelf->highlightEffect) << name;
            EXPECT_TRUE(shelf->priceTag && shelf->icon) << name;
            EXPECT_EQ(shelf->priceTag->text, " - $") << name;
            EXPECT_TRUE(shelf->gameObject().GetComponent<Collider>()) << "the aim finds it: " << name;
        }
        EXPECT_GE(rack->shelfPositions.size(), 2u) << name;
        ASSERT_TRUE(rack->unPlaceableCol) << name;
        EXPECT_EQ(rack->unPlaceableCol->layer, LayerMask::NameToLayer("Unplaceable")) << name;
        ASSERT_TRUE(rack->unPlaceableCol->GetComponent<Collider>()) << name;
        EXPECT_TRUE(rack->unPlaceableCol->GetComponent<Collider>()->isTrigger) << "it stops nothing: " << name;
        EXPECT_EQ(rack->unPlaceableCol->transform().parent(), &rack->transform()) << "it moves with the rack";
    }
    // Every kind is on offer from a fresh game or after the first four unlocks.
    for (const auto& rack : s.hub().shelfes) reachable.insert(rack->shelfList.front()->shelfType);
    // The lockable racks are taken in list order, 0 to 3. Reordering shelfs_new can therefore fail
    // this check even though no rack was removed.
    for (int n = 0; n < 4; ++n)
        reachable.insert(s.hub().shelfs_new[std::size_t(n)]->GetComponent<ShelfManager>()->shelfList.front()->shelfType);
    // Set equality needs each of the four kinds at least once and allows no other. Duplicates
    // among the racks make no difference.
    EXPECT_EQ(reachable, (std::set<ShelfType>{ShelfType::dry, ShelfType::veg, ShelfType::fridge, ShelfType::freezer}));
}

TEST(StoreContentTest, EveryShelfHoldsTwelveOfTheLargestProductOfItsKind) {
    Store s;
    for (ShelfManager* rack : s.racks()) {
        std::vector<Bounds> fixtures;
        // Collects the bounds of each mesh on the rack, the boards included, so a slot is tested
        // against the whole rack and not just its own shelf.
        for (auto* r : rack->gameObject().GetComponentsInChildren<MeshRenderer>(true)) fixtures.push_back(r->bounds());
        for (const auto& shelf : rack->shelfList) {
            const std::string& name = shelf->gameObject().name;
            const float foot = content::LargestFootprint(shelf->shelfType);
            const float tall = content::TallestProduct(shelf->shelfType);
            // A footprint of zero would make the spacing test below pass for any two slots, since
            // every distance is at least 0.
            ASSERT_GT(foot, 0) << name;
            const auto& slots = shelf->productsPlaceHolderShelf;
            EXPECT_GE(slots.size(), 12u) << name;
            const Transform& t = shelf->transform();
            for (std::size_t i = 0; i < slots.size(); ++i) {
                // Measured in the shelf's own space, so the spacing is compared along its width
                // and depth however the rack is turned in the store.
                const Vector3 a = t.InverseTransformPoint(slots[i]->transform().position());
                for (std::size_t j = i + 1; j < slots.size(); ++j) {
                    const Vector3 b = t.InverseTransformPoint(slots[j]->transform().position());
                    // Two squares of side foot stay apart if they are a full side apart on either
                    // axis. With foot 0.2, offsets of 0.2 and 0 pass, while 0.15 and 0.15 fail
                    // although the diagonal is about 0.21.
                    EXPECT_TRUE(std::fabs(a.x - b.x) >= foot || std::fabs(a.z - b.z) >= foot)
                        << name << " slots " << i << " and " << j << " are closer than " << foot;
                }
                // The largest product, either way round, stands there touching no part of the rack.
                const Vector3 p = slots[i]->transform().position();
                // The space is trimmed by 0.001 at the sides and the bottom, so resting on a board
                // or rounding in the positions does not count as contact. With foot 0.2 it reaches
                // 0.099 to each side of the slot. The top keeps the full height.
                const Bounds room = Bounds::FromMinMax(p + Vector3(-foot / 2 + 1e-3f, 1e-3f, -foot / 2 + 1e-3f),
                                                       p + Vector3(foot / 2 - 1e-3f, tall, foot / 2 - 1e-3f));
                for (const Bounds& f : fixtures)
                    EXPECT_FALSE(overlaps(room, f)) << name << " slot " << i << " meets the rack";
            }
        }
    }
}

TEST(StoreContentTest, StandingPointsAndQueuePlacesNeverShareACoordinate) {
    Store s;
    struct Spot {
        std::string what;
        Vector3 at;
    };
    std::vector<Spot> spots;
    // Points of locked racks are included too, so unlocking a rack cannot bring in a clash that a
    // fresh store would hide.
    for (ShelfManager* rack : s.racks())
        for (std::size_t i = 0; i < rack->shelfPositions.size(); ++i)
            spots.push_back({rack->gameObject().name + " point " + std::to_string(i),
                             rack->shelfPositions[i]->transform().position()});
    const InteractableObjects& desk = *s.hub().cashierInteractableScript;
    for (std::size_t i = 0; i < desk.customerPlaceHolderDesk.size(); ++i)
        spots.push_back({"queue place " + std::to_string(i), desk.customerPlaceHolderDesk[i]->transform().position()});
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Vector3 a = spots[i].at;
        // The limits are exclusive and describe the shop floor in world units. A layout that grows
        // past them needs new numbers here.
        EXPECT_TRUE(a.x > -7.3f && a.x < 7.3f && a.z > 0.3f && a.z < 19.8f) << spots[i].what << " is in the store";
        // Starting at i + 1 visits each pair once and never compares a spot with itself.
        for (std::size_t j = i + 1; j < spots.size(); ++j) {
            const Vector3 b = spots[j].at;
            // Both axes must differ, which is stricter than a minimum distance. Spots at (1, 2)
            // and (1, 5) are 3 apart but still fail, because they share x.
            EXPECT_GT(std::fabs(a.x - b.x), 0.005f) << spots[i].what << " and " << spots[j].what << " share x";
            EXPECT_GT(std::fabs(a.z - b.z), 0.005f) << spots[i].what << " and " << spots[j].what << " share z";
        }
        // Nobody stands inside a rack.
        for (ShelfManager* rack : s.racks()) {
            const Bounds body = rack->gameObject().GetComponent<BoxCollider>()->bounds();
            // Tested half a unit above the spot, so a point at floor level is compared with the
            // body of the rack and not with its bottom face. A rack's own standing points are held
            // to the same rule.
            EXPECT_FALSE(body.Contains(a + Vector3(0, 0.5f, 0))) << spots[i].what << " in " << rack->gameObject().name;
        }
    }
}

TEST(StoreContentTest, TheLockableRacksAreNumberedAndHideThemselvesWhileLocked) {
    {
        // The inner block destroys this store before the second one is built, so the two never
        // exist at the same time.
        Store s;
        GameManager& gm = s.hub();
        ASSERT_EQ(gm.shelfs_new.size(), 8u);
        ASSERT_FALSE(gm.shelfes.empty());
        ASSERT_FALSE(gm.shelfes[0]->shelfList.empty());
        for (int n = 0; n < 8; ++n) {
            GameObject& rack = *gm.shelfs_new[std::size_t(n)];
            ASSERT_TRUE(rack.GetComponent<ShelfRewardCheck>()) << rack.name;
            // The index in shelfs_new, shelfNo and the number in the save key must all agree:
            // ShelfUnlocked2 has to show shelfs_new[2]. Reordering the list would make old saves
            // unlock other racks.
            EXPECT_EQ(rack.GetComponent<ShelfRewardCheck>()->shelfNo, n) << rack.name;
            EXPECT_FALSE(rack.activeSelf()) << "locked on a fresh save: " << rack.name;
            // The two lists must not share a rack: shelfes holds those in use from the start,
            // shelfs_new those still to be unlocked.
            for (const auto& listed : gm.shelfes) EXPECT_NE(listed.get(), rack.GetComponent<ShelfManager>()) << rack.name;
        }
        for (const auto& listed : gm.shelfes) {
            EXPECT_TRUE(listed->gameObject().activeSelf());
            EXPECT_FALSE(listed->gameObject().GetComponent<ShelfRewardCheck>());
        }
    }
    // Authored shown: an unlocked rack is there when the store is built again.
    Store s({{"ShelfUnlocked2", 1}, {"ShelfUnlocked5", 1}});
    // Only the two saved racks may be active: n = 2 and n = 5 expect true, while n = 3 expects
    // false.
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(s.hub().shelfs_new[std::size_t(n)]->activeSelf(), n == 2 || n == 5) << n;
}

TEST(StoreContentTest, TheDeskAndTheFittings) {
    Store s;
    GameManager& gm = s.hub();
    ASSERT_TRUE(gm.cashierInteractableScript);
    InteractableObjects& desk = *gm.cashierInteractableScript;
    EXPECT_EQ(desk.type, Type::desk);
    EXPECT_GE(desk.productsPlaceHolderDesk.size(), 3u) << "a customer holds up to 3 products";
    // The queue needs ten places or one per pooled customer, whichever is more: a pool of 6 still
    // needs 10, a pool of 14 needs 14. Enlarging the pool may mean adding queue places.
    EXPECT_GE(desk.customerPlaceHolderDesk.size(), std::max<std::size_t>(10, gm.customersObjectPooling.size()));
    EXPECT_TRUE(desk.camPoseCashier && desk.checkOutPose && desk.cardOnCashier);
    // For the desk, GetTransform gives the cashier's camera pose and not the desk's own transform.
    EXPECT_EQ(desk.GetTransform(), &desk.camPoseCashier->transform());
    float top = 0;
    // Takes the highest point of the desk's meshes as its top. Adding a taller mesh under the desk
    // raises this value and fails the placement check below.
    for (auto* r : desk.gameObject().GetComponentsInChildren<MeshRenderer>()) top = std::max(top, r->bounds().max().y);
    for (const auto& place : desk.productsPlaceHolderDesk)
        EXPECT_NEAR(place->transform().position().y, top, 0.005f) << "products lie on the desk top";

    const auto boards = s.all(Type::board);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_TRUE(boards[0]->openSign && boards[0]->closedSign);
    EXPECT_TRUE(boards[0]->openSign->GetComponent<Highlight>());
    EXPECT_TRUE(boards[0]->closedSign->GetComponent<Highlight>());
    EXPECT_EQ(s.all(Type::door).size(), 1u);
    EXPECT_EQ(s.all(Type::laptop).size(), 1u);
    const auto bins = s.all(Type::trashbin);
    ASSERT_EQ(bins.size(), 1u);
    const TrashBin* bin = bins[0]->gameObject().GetComponent<TrashBin>();
    ASSERT_TRUE(bin && bin->anim);
    // The state is looked up by its exact name, so renaming it in the animator has to be matched
    // here.
    EXPECT_TRUE(bin->anim->HasState("DumpsterAnim"));
    for (Type t : {Type::Shelf, Type::desk, Type::board, Type::door, Type::laptop, Type::trashbin})
        for (auto* io : s.all(t)) EXPECT_TRUE(io->gameObject().GetComponent<Collider>()) << io->gameObject().name;

    // The entrance zone customers pass lets everyone through and is not the door.
    std::vector<GameObject*> zones;
    // Found by tag and not by name, and the tag must keep exactly this spelling.
    for (auto& o : s.engine.objects())
        if (o->CompareTag("ShopEnterance")) zones.push_back(o.get());
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_FALSE(zones[0]->GetComponent<InteractableObjects>());
    EXPECT_FALSE(zones[0]->GetComponent<NavMeshSurface>());
    for (auto* c : zones[0]->GetComponents<Collider>()) EXPECT_TRUE(c->isTrigger);
    // The loop above passes on an empty list, so this line makes sure the zone has a collider at
    // all.
    EXPECT_FALSE(zones[0]->GetComponents<Collider>().empty());
}

TEST(StoreContentTest, AMovedRackFollowsTheShopFloorAndKeepsClearOfTheWallsAndFittings) {
    Store s;
    GameManager& gm = s.hub();
    const PlayerInteract& hands = *gm.player->GetComponent<PlayerInteract>();
    GameObject* floor = s.named("Floor");
    ASSERT_TRUE(floor);
    // floorLayer is a mask that may hold several layers, hence the membership test and not an
    // equality. It must include the floor's layer and leave out the street's.
    EXPECT_TRUE(LayerMask::Contains(hands.floorLayer, floor->layer));
    EXPECT_FALSE(LayerMask::Contains(hands.floorLayer, s.named("Street")->layer)) << "racks stay in the shop";
    ASSERT_TRUE(hands.roomCol);
    const GameObject& room = *hands.roomCol;
    EXPECT_EQ(room.layer, LayerMask::NameToLayer("Unplaceable"));
    EXPECT_FALSE(room.GetComponent<NavMeshSurface>());
    const auto cols = room.GetComponents<Collider>();
    ASSERT_FALSE(cols.empty());
    for (const Collider* c : cols) EXPECT_TRUE(c->isTrigger) << "it stops nothing";
    // Each place customers and the player need is under one of its boxes.
    auto covered = [&](Vector3 p) {
        // One box over the point is enough. Height is ignored, so a place counts as covered
        // whether it lies on the floor or at desk height, and a point exactly on an edge does not
        // count.
        for (const Collider* c : cols) {
            const Bounds b = c->bounds();
            if (p.x > b.min().x && p.x < b.max().x && p.z > b.min().z && p.z < b.max().z) return true;
        }
        return false;
    };
    const InteractableObjects& desk = *gm.cashierInteractableScript;
    // The door is tested at an offset from its origin, not at the origin itself. The last three
    // points lie outside the shop limits used for standing points, for example x = 8 against 7.3.
    std::vector<std::pair<std::string, Vector3>> places = {
        {"the desk", desk.transform().position()},
        {"the seat", desk.camPoseCashier->transform().position()},
        {"the door", s.all(Type::door).at(0)->transform().position() + Vector3(1.2f, 0, 0.5f)},
        {"the delivery point", gm.generateProcutPose->transform().position()},
        {"the laptop", s.all(Type::laptop).at(0)->transform().position()},
        {"the bin", s.all(Type::trashbin).at(0)->transform().position()},
        {"the exit", gm.killNPC->transform().position()},
        {"beyond the back wall", {0, 0, 21}},
        {"beyond the left wall", {-8, 0, 10}},
        {"beyond the right wall", {8, 0, 10}},
    };
    // Queue places and customer spawn points are read from the scene, so newly added ones are
    // checked without editing the list above.
    for (const auto& place : desk.customerPlaceHolderDesk) places.emplace_back(place->name, place->transform().position());
    for (const auto& entry : gm.customerSpawnPose) places.emplace_back(entry->name, entry->transform().position());
    for (const auto& [what, p] : places) EXPECT_TRUE(covered(p)) << what;
    // These two open spots keep the test honest: a single box over the whole shop would satisfy
    // every check above but leave nowhere to put a rack.
    EXPECT_FALSE(covered({-1.25f, 0, 9})) << "the aisle between the dry racks";
    EXPECT_FALSE(covered({0, 0, 16})) << "the back of the store";
}

TEST(StoreContentTest, ProductAndBoxTemplatesFitTheirProducts) {
    Store s;
    GameManager& gm = s.hub();
    // One template per catalogue row. Together with the lookup by name below, this catches a
    // product added on one side only.
    ASSERT_EQ(gm.product.size(), CatalogueProducts().size());
    for (const Prefab* p : gm.product) {
        const ProductSpec& spec = specOf(p->name);
        const Product* prod = p->GetComponent<Product>();
        ASSERT_TRUE(prod) << p->name;
        EXPECT_EQ(prod->type, spec.shelf) << p->name;
        EXPECT_TRUE(prod->highlightEffect) << p->name;
        const Collider* col = p->GetComponent<Collider>();
        ASSERT_TRUE(col) << p->name;
        EXPECT_FALSE(col->enabled()) << "not tappable until laid on the desk: " << p->name;
        // The Product's boxSize is an index into boxTemplates, whereas the spec's boxSize is a
        // number of units. The negative case is ruled out first, because -1 cast to size_t would
        // become a huge index.
        ASSERT_GE(prod->boxSize, 0) << p->name;
        ASSERT_LT(std::size_t(prod->boxSize), gm.boxTemplates.size()) << p->name;

        const Prefab& boxTemplate = *gm.boxTemplates[std::size_t(prod->boxSize)];
        GameObject& box = boxTemplate.prototype();
        EXPECT_EQ(box.tag, "Box") << boxTemplate.name;
        EXPECT_TRUE(box.GetComponent<Rigidbody>()) << boxTemplate.name;
        const InteractableObjects* io = box.GetComponent<InteractableObjects>();
        ASSERT_TRUE(io && io->type == Type::box) << boxTemplate.name;
        ASSERT_TRUE(io->anim) << boxTemplate.name;
        EXPECT_TRUE(io->anim->GetClip("Open") && io->anim->GetClip("Close")) << boxTemplate.name;
        // Slots must equal the units exactly, so changing a product's boxSize in the catalogue
        // also calls for a box template with that many slots.
        EXPECT_EQ(int(io->productsPlaceHolderBox.size()), spec.boxSize) << "a delivered box holds its units: " << p->name;
        // Each unit stands in its own slot inside the walls.
        const Vector3 ext = content::ProductExtent(spec);
        // The longer side stands for both directions, so the unit fits whichever way it is turned.
        const float foot = std::max(ext.x, ext.z);
        const Bounds inside = box.GetComponent<BoxCollider>()->bounds();
        const auto& slots = io->productsPlaceHolderBox;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Vector3 a = slots[i]->transform().position();
            // Slots mark the centre of a unit's base, so half the footprint is added on each side.
            // With foot 0.2, a slot at x = 0.3 needs the inside to reach at least 0.4.
            EXPECT_LE(a.x + foot / 2, inside.max().x) << p->name;
            EXPECT_GE(a.x - foot / 2, inside.min().x) << p->name;
            EXPECT_LE(a.z + foot / 2, inside.max().z) << p->name;
            EXPECT_GE(a.z - foot / 2, inside.min().z) << p->name;
            // The whole height is added here, not half, because the slot sits at the bottom of the
            // unit.
            EXPECT_LE(a.y + ext.y, inside.max().y) << p->name;
            for (std::size_t j = i + 1; j < slots.size(); ++j) {
                const Vector3 b = slots[j]->transform().position();
                // Same spacing rule as on the shelves: a full footprint apart on x or on z is
                // enough.
                EXPECT_TRUE(std::fabs(a.x - b.x) >= foot || std::fabs(a.z - b.z) >= foot) << p->name;
            }
        }
    }
}

TEST(StoreContentTest, TheFirstPlayBoxHoldsAFirstLicenceDryProductThatOneShelfTakes) {
    Store s;
    GameManager& gm = s.hub();
    ASSERT_TRUE(gm.spawnedBox);
    const InteractableObjects* box = gm.spawnedBox->GetComponent<InteractableObjects>();
    ASSERT_TRUE(box && box->_mainProduct);
    EXPECT_EQ(box->_mainProduct->name, content::kFirstBoxProduct);
    const ProductSpec& spec = specOf(box->_mainProduct->name);
    // Licence 0 is the one the market labels FREE, so the starting product needs no purchase
    // first.
    EXPECT_EQ(spec.licence, 0);
    EXPECT_EQ(spec.shelf, ShelfType::dry);
    // Each shelf of the first rack must take the full box, so the player can pick any of them: a
    // box of 12 needs at least 12 places on every one.
    for (const auto& shelf : gm.shelfes[0]->shelfList)
        EXPECT_LE(box->productsPlaceHolderBox.size(), shelf->productsPlaceHolderShelf.size());
    EXPECT_FALSE(gm.spawnedBox->activeSelf()) << "the first-play hint shows it";
}
