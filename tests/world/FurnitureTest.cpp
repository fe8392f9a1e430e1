// Moving racks: the floor point's distance band and grid, the overlap test of a rack's own turned
// floor space against the walls, the fittings and other racks (two of one template among them),
// picking a rack up, following the aim, turning, putting down and cancelling, the operations
// doing nothing without a rack in hand, and a rack moved while customers shop.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "hud/UIManager.h"
#include "platform/core/LayerMask.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Highlight.h"
#include "support/CustomerKit.h"
#include "support/PlayerHands.h"
#include "support/StoreFixture.h"

using namespace eng;
using storetest::angleBetween;
using storetest::hands;
using storetest::interactable;
using storetest::kGreen;
using storetest::kRed;
using storetest::standBefore;
using storetest::standLooking;

namespace {

constexpr const char* kShelf = "RackDryBShelf2";
// Pitched down this far, the eye (1.6 m up) meets the floor 3.2 m ahead: inside the 3 to 4 m
// band, so the rack goes straight there, snapped.
const float kDownToTheBand = glm::degrees(std::atan(1.6f / 3.2f));

GameObject& named(Engine& e, const std::string& name) {
    for (auto& o : e.objects())
        if (o->alive() && o->name == name) return *o;
    throw std::runtime_error("no object " + name);
}

std::string at(const GameObject& o) { return "@" + std::to_string(o.id()); }

// The store started again past the first-play guidance, its first `racks` racks unlocked, past its first frame.
void freshStore(StoreSim& s, int racks, StoreSim::Where where = StoreSim::Where::current()) {
    s.run("setpref int PlayingFirst 1", where);
    for (int n = 0; n < racks; ++n) s.run("setpref int ShelfUnlocked" + std::to_string(n) + " 1", where);
    s.run("restart", where);
    s.run("frames 1", where);
}

// Whether the colliders the placement switches are on: the room's, and each lockable rack's.
std::vector<bool> switchedColliders() {
    std::vector<bool> on{hands().roomCol->activeSelf()};
    for (const auto& rack : GameManager::instance->shelfs_new)
        on.push_back(rack->GetComponent<ShelfManager>()->unPlaceableCol->activeSelf());
    return on;
}

// Picks up the rack of the shelf as the player does: walks up, aims, presses R.
void pickUp(StoreSim& s, const std::string& shelf) {
    standBefore(s, shelf);
    s.run("aim " + shelf);
    s.run("frames 1");
    EXPECT_TRUE(s.shown("shelfPickupBtn"));
    s.run("key r");
    s.run("frames 1");
    EXPECT_TRUE(hands().isPlacingShelf);
}

}  // namespace

TEST(PlacementPointTest, KeptThreeToFourMetresFromTheCameraAndSnappedHalvesToEven) {
    struct Case {
        const char* what;
        const char* cameraAndHit;
        const char* point;
    };
    const Case cases[] = {
        {"too near: out to 3 m in three dimensions (2.683 before the grid)", "0 1 0 2 0 0", "2.5 0 0"},
        {"in the band: 6.5 halves to 6", "0 1 0 3.25 0 0", "3 0 0"},
        {"in the band: 7.5 halves to 8", "0 1 0 3.75 0 0", "4 0 0"},
        {"too far: in to 4 m", "0 1 0 4.5 0 0", "4 0 0"},
        {"-2.5 halves to -2", "0 1 0 3 0 -1.25", "3 0 -1"},
        {"1.25 goes down, 3.25 down", "0 1 0 1.25 0 3.25", "1 0 3"},
        {"1.75 goes up", "0 1 0 1.75 0 3", "2 0 3"},
        {"the rack keeps its own height", "0 1.6 0 0 0.25 3.2", "0 0.25 3"},
        {"right under the camera: the camera's own x and z", "1.2 1 -0.7 1.2 1 -0.7", "1 1 -0.5"},
    };
    StoreSim s;
    s.run("frames 1");
    for (const Case& c : cases)
        EXPECT_EQ(s.run(std::string("call PlayerInteract.SnapPlacementPoint ") + c.cameraAndHit), c.point) << c.what;
}

TEST(RackOverlapTest, ARacksOwnTurnedFloorSpaceAgainstTheWallsTheFittingsAndOtherRacks) {
    StoreSim s;
    freshStore(s, 8);  // every rack
    Engine& e = s.sim.engine();
    struct Case {
        const char* what;
        float x, z, angle;
        int overlaps;
    };
    // RackDryA (2 m wide, 0.66 m deep) where the others stand as authored.
    const Case cases[] = {
        {"turned, its narrow side along the left wall", -7, 7, 90, 0},
        {"unturned there, through the left wall", -7, 7, 0, 1},
        {"turned, through the right wall", 7.25f, 7, 90, 1},
        {"beyond the back wall, clear of it", -3, 22, 0, 1},
        {"out in the street, on the customers' way in", 2.6f, -2.7f, 0, 1},
        {"on another rack", 0.5f, 7, 0, 1},
        {"flush beside another rack", -1.5f, 7, 0, 0},
        {"over the desk", 4.5f, 4, 0, 1},
        {"across the queue", 1.5f, 4.5f, 90, 1},
        {"in the door's swing", 0, 1.5f, 0, 1},
        {"on the delivery point", -5, 1.5f, 0, 1},
        {"before the laptop", 5.5f, 8, 90, 1},
        {"in the open", 0, 15.5f, 0, 0},
        {"in the open, turned half round", 0, 15.5f, 180, 0},
    };
    GameObject& rack = named(e, "RackDryA");
    const Vector3 pos = rack.transform().position();
    const Quaternion rot = rack.transform().rotation();
    const std::vector<bool> switches = switchedColliders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(s.run("call PlayerInteract.WouldOverlap " + at(rack) + " " + std::to_string(c.x) + " " +
                        std::to_string(c.z) + " " + std::to_string(c.angle)),
                  std::to_string(c.overlaps));
        EXPECT_EQ(rack.transform().position(), pos) << "the rack stays where it is";
        EXPECT_EQ(rack.transform().rotation(), rot);
        EXPECT_EQ(switchedColliders(), switches) << "the colliders are as they were";
    }
    // And every rack fits where it was authored.
    for (ShelfManager* r : e.FindObjectsOfType<ShelfManager>(true)) {
        const Vector3 p = r->transform().position();
        EXPECT_EQ(s.run("call PlayerInteract.WouldOverlap " + at(r->gameObject()) + " " + std::to_string(p.x) + " " +
                        std::to_string(p.z) + " " + std::to_string(r->transform().eulerAngles().y)),
                  "0")
            << r->gameObject().name;
    }
}

TEST(RackOverlapTest, TwoRacksOfOneTemplateMeetEachOther) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    const Prefab& tpl = e.RegisterTemplate("ShopRack", [](GameObject& root) {
        auto& rack = root.AddComponent<ShelfManager>();
        GameObject& space = root.engine().CreateGameObject("UnplaceableCol", &root.transform());
        space.layer = LayerMask::NameToLayer("Unplaceable");
        space.AddComponent<BoxCollider>(Vector3(0, 1, 0), Vector3(2, 2, 0.66f)).isTrigger = true;
        rack.unPlaceableCol = &space;
    });
    GameObject& a = e.Instantiate(tpl, Vector3(0, 0, 15.5f), Quaternion(1, 0, 0, 0));
    GameObject& b = e.Instantiate(tpl, Vector3(1, 0, 15.5f), Quaternion(1, 0, 0, 0));
    auto colOf = [](GameObject& r) { return r.GetComponent<ShelfManager>()->unPlaceableCol->GetComponent<Collider>(); };
    PlayerInteract& p = hands();
    // Each tested once in hand: both colliders now carry the same name.
    for (GameObject* r : {&b, &a}) {
        p.currentShelfModel = r;
        p.currentCol = colOf(*r);
        EXPECT_TRUE(p.IsCollidingWithWalls()) << "the other one of the template is in the way";
    }
    EXPECT_EQ(colOf(a)->gameObject().name, "ShopRack_UnplaceableCol");
    EXPECT_EQ(colOf(b)->gameObject().name, colOf(a)->gameObject().name);
    EXPECT_TRUE(p.IsCollidingWithWalls()) << "once more, after both were renamed";
    EXPECT_EQ(colOf(a)->gameObject().name, "ShopRack_UnplaceableCol") << "renamed once only";
    EXPECT_EQ(s.run("call PlayerInteract.WouldOverlap " + at(a) + " 0 15.5 90"), "1");
    EXPECT_EQ(s.run("call PlayerInteract.WouldOverlap " + at(a) + " -2 15.5 0"), "0");
}

TEST(RackPlacementTest, PickedUpItFollowsTheAimTurnsIsRefusedWhereItOverlapsAndCancelRestoresIt) {
    StoreSim s;
    freshStore(s, 0);
    Engine& e = s.sim.engine();
    PlayerInteract& p = hands();
    const std::vector<bool> idle = switchedColliders();
    EXPECT_EQ(idle, std::vector<bool>(9, false)) << "off from the player's creation";

    GameObject& rack = *interactable(e, kShelf).shelfModel;
    const Vector3 startPos = rack.transform().position();
    const Quaternion startRot = rack.transform().rotation();
    pickUp(s, kShelf);
    Highlight& outline = *interactable(e, kShelf).highlightEffect;
    EXPECT_EQ(p.shelfLastPos, startPos);
    EXPECT_EQ(p.originalLayer, LayerMask::NameToLayer("Furniture"));
    EXPECT_EQ(p.cam->fieldOfView, 85.f);
    EXPECT_EQ(switchedColliders(), std::vector<bool>(9, true));
    EXPECT_FALSE(rack.GetComponent<NavMeshObstacle>()->enabled()) << "customers walk through where it was";
    for (const char* b : {"shelfRotateBtn", "shelfPlaceDownBtn", "shelfCancelPlaceBtn"}) EXPECT_TRUE(s.shown(b)) << b;
    EXPECT_FALSE(s.shown("shelfPickupBtn"));
    EXPECT_EQ(rack.layer, LayerMask::IgnoreRaycast);
    EXPECT_EQ(named(e, kShelf).layer, LayerMask::NameToLayer("Interactable")) << "its shelves keep theirs";

    // Out in the open back of the store: 3.2 m ahead of the feet, on the half-metre grid.
    standLooking(s, {0.1f, 0, 12.3f}, 0, kDownToTheBand);
    EXPECT_EQ(rack.transform().position(), Vector3(0, 0, 15.5f));
    EXPECT_TRUE(outline.highlighted());
    EXPECT_EQ(outline.outlineColor, kGreen);

    // R turns it while it is in hand; four turns bring it round.
    const Quaternion before = rack.transform().rotation();
    for (int turn = 1; turn <= 4; ++turn) {
        s.run("key r");
        s.run("frames 1");
        EXPECT_NEAR(angleBetween(rack.transform().rotation(), before), turn == 4 ? 0.f : turn == 2 ? 180.f : 90.f, 1e-3f)
            << turn;
    }
    EXPECT_LT(angleBetween(rack.transform().rotation(), before), 1e-4f);
    EXPECT_TRUE(p.isPlacingShelf) << "R turned it rather than picking anything up";

    // Over the other dry rack it is red and E cannot put it down, even with the interact button up.
    standLooking(s, {-3, 0, 4}, 0, kDownToTheBand);
    EXPECT_EQ(rack.transform().position(), Vector3(-3, 0, 7));
    EXPECT_EQ(outline.outlineColor, kRed);
    s.run("log");
    s.run("call UIManager.ShowButtonInterract");
    s.run("key e");
    EXPECT_NE((s.run("log") + "\n").find("info: Can't\n"), std::string::npos);
    s.run("frames 1");
    EXPECT_TRUE(p.isPlacingShelf);
    EXPECT_EQ(outline.outlineColor, kRed);

    // Looking up, off the floor, it stays where it was.
    s.run("look 0 60");
    s.run("frames 1");
    EXPECT_EQ(rack.transform().position(), Vector3(-3, 0, 7));

    s.run("call PlayerInteract.RotateShelf");
    s.run("key x");
    s.run("frames 1");
    EXPECT_FALSE(p.isPlacingShelf);
    EXPECT_EQ(rack.transform().position(), startPos);
    EXPECT_EQ(rack.transform().rotation(), startRot);
    EXPECT_EQ(rack.layer, LayerMask::NameToLayer("Furniture"));
    EXPECT_EQ(p.cam->fieldOfView, 60.f);
    EXPECT_EQ(switchedColliders(), idle);
    EXPECT_TRUE(rack.GetComponent<NavMeshObstacle>()->enabled());
    EXPECT_FALSE(outline.highlighted());
    EXPECT_FALSE(p.currentShelfModel);
    EXPECT_FALSE(p.currentShelfHighligter);
    for (const char* b : {"shelfRotateBtn", "shelfPlaceDownBtn", "shelfCancelPlaceBtn"}) EXPECT_FALSE(s.shown(b)) << b;
}

TEST(RackPlacementTest, PutDownWhereItFitsItStaysAndItsCustomersFollowItsStandingPoints) {
    StoreSim s;
    freshStore(s, 0);
    Engine& e = s.sim.engine();
    PlayerInteract& p = hands();
    GameObject& rack = named(e, "RackDryB");
    ShelfManager& shelves = *rack.GetComponent<ShelfManager>();
    // One customer on its way to the rack's second point, one going elsewhere, one at the desk.
    std::vector<NpcCustomer*> customers;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = e.CreateGameObject("Shopper" + std::to_string(i));
        auto& c = go.AddComponent<NpcCustomer>();
        c.setEnabled(false);
        GameManager::instance->customers.emplace_back(go);
        customers.push_back(&c);
    }
    customers[0]->target = shelves.shelfPositions[1]->transform().position();
    customers[1]->target = custtest::standPoint(0, 0);
    customers[2]->target = shelves.shelfPositions[0]->transform().position();
    customers[2]->customerState = NpcCustomer::CustomerState::CheckOut;
    const Vector3 elsewhere = customers[1]->target, queued = customers[2]->target;

    pickUp(s, kShelf);
    standLooking(s, {0.1f, 0, 12.3f}, 0, kDownToTheBand);
    s.run("key r");
    s.run("frames 1");
    s.run("key e");
    s.run("frames 1");
    EXPECT_FALSE(p.isPlacingShelf);
    EXPECT_EQ(rack.transform().position(), Vector3(0, 0, 15.5f));
    EXPECT_NEAR(angleBetween(rack.transform().rotation(), QuaternionEuler({0, 90, 0})), 0, 1e-3f);
    EXPECT_EQ(rack.layer, LayerMask::NameToLayer("Furniture"));
    EXPECT_EQ(p.cam->fieldOfView, 60.f);
    EXPECT_EQ(switchedColliders(), std::vector<bool>(9, false));
    EXPECT_TRUE(rack.GetComponent<NavMeshObstacle>()->enabled()) << "it carves the mesh where it stands now";
    EXPECT_FALSE(interactable(e, kShelf).highlightEffect->highlighted());
    EXPECT_EQ(customers[0]->target, shelves.shelfPositions[1]->transform().position());
    EXPECT_EQ(customers[1]->target, elsewhere);
    EXPECT_EQ(customers[2]->target, queued) << "a customer no longer shopping keeps its place";
    s.advance(1);
    EXPECT_TRUE(rack.GetComponent<NavMeshObstacle>()->carved());
    EXPECT_EQ(rack.transform().position(), Vector3(0, 0, 15.5f)) << "left where it was put";
}

TEST(RackPlacementTest, WithoutARackInHandPlaceCancelAndRotateDoNothing) {
    for (const char* op : {"PlaceShelf", "CancelPlace", "RotateShelf"}) {
        SCOPED_TRACE(op);
        StoreSim s;
        freshStore(s, 0);
        Engine& e = s.sim.engine();
        // Aimed at: the rack is the one under aim, not one in hand.
        standBefore(s, kShelf);
        s.run("aim " + std::string(kShelf));
        s.run("frames 1");
        GameObject& rack = *interactable(e, kShelf).shelfModel;
        ASSERT_EQ(hands().currentShelfModel.get(), &rack);
        const Vector3 pos = rack.transform().position();
        const Quaternion rot = rack.transform().rotation();
        s.run("log");
        s.run(std::string("call PlayerInteract.") + op);
        EXPECT_EQ(rack.transform().position(), pos);
        EXPECT_EQ(rack.transform().rotation(), rot);
        EXPECT_EQ(rack.layer, LayerMask::NameToLayer("Furniture"));
        EXPECT_EQ(hands().currentShelfModel.get(), &rack);
        EXPECT_EQ(s.run("log").find("Can't"), std::string::npos);
        EXPECT_TRUE(s.shown("shelfPickupBtn"));
        EXPECT_EQ(hands().cam->fieldOfView, 60.f);
    }
}

TEST(RackPlacementScenarioTest, ARackMovedWhileCustomersShopLeavesNoCustomerStranded) {
    sim::SimOptions o;
    o.seed = 7;
    o.stock = true;
    StoreSim s(o);
    freshStore(s, 4);
    s.advance(6);
    Engine& e = s.sim.engine();
    GameManager& gm = *GameManager::instance;
    ShelfManager& rack = *named(e, "RackDryA").GetComponent<ShelfManager>();

    // The test stands in for the cashier; everyone who comes in is counted.
    std::set<const GameObject*> cameIn;
    s.sim.afterFrame = [&](sim::Simulator&) {
        for (const auto& c : gm.customers) cameIn.insert(c.get());
        custtest::serveHead();
    };
    s.run("call GameManager.JustOpenStore");
    // Wait for a customer bound for the rack.
    auto boundForRack = [&] {
        for (const auto& c : gm.customers) {
            const NpcCustomer& n = custtest::npc(*c);
            for (const auto& point : rack.shelfPositions) {
                const Vector3 at = point->transform().position();
                if (n.customerState == NpcCustomer::CustomerState::Shoping && n.target.x == at.x && n.target.z == at.z)
                    return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(custtest::runUntil(s, boundForRack, 120));

    // Lift it, carry it to the back of the store for a few seconds, turn it and put it down.
    pickUp(s, "RackDryAShelf2");
    standLooking(s, {0.1f, 0, 12.3f}, 0, kDownToTheBand);
    s.advance(3);
    s.run("key r");
    s.advance(2);
    s.run("key e");
    s.run("frames 1");
    ASSERT_FALSE(hands().isPlacingShelf);
    ASSERT_EQ(rack.transform().position(), Vector3(0, 0, 15.5f));
    std::size_t onShelves = 0;
    for (const auto& shelf : rack.shelfList) onShelves += shelf->productPlacedShelf.size();

    // The rest of the day, at most a whole one.
    const bool over = custtest::runUntil(s, [&] { return content::Game::dayOver(e); },
                                         24.0 * (content::Game::clockHourSeconds(e) + 1));
    s.sim.afterFrame = nullptr;
    ASSERT_TRUE(over) << "the day ended";
    EXPECT_GE(cameIn.size(), 5u);
    EXPECT_TRUE(gm.customers.empty());
    for (const GameObject* c : cameIn) EXPECT_FALSE(c->activeSelf()) << c->name << " is back in the pool";
    EXPECT_TRUE(custtest::desk().customersDesk.empty());
    std::size_t left = 0;
    for (const auto& shelf : rack.shelfList) left += shelf->productPlacedShelf.size();
    EXPECT_LT(left, onShelves) << "customers took from it where it stands now";
}
