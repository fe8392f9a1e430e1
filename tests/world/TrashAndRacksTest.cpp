// The trash bin and the thrown boxes, the locked racks and the rack shop's buttons.
#include <gtest/gtest.h>

#include "support/StoreFixture.h"
#include "support/StoreObjects.h"
#include "core/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "world/DisableShopButtons.h"
#include "world/ShelfRewardCheck.h"

using namespace eng;
using storetest::interactable;

namespace {

// The tests play the store in simulated time: boxes fall into the bin by physics, and delayed
// effects are checked just before and just after they are due. Boxes made by this helper are empty
// until a test names a product for them. A Ref turns false once its object is destroyed, which is
// how the tests see that a box was swallowed. Reading the log also empties it, so it is read once
// before the step whose messages matter.
GameObject& emptyBoxAt(Engine& e, Vector3 where) {
    return e.Instantiate(*GameManager::instance->boxTemplates.at(1), where, Quaternion(1, 0, 0, 0));
}

// Counts occurrences and not lines: text found twice on one line counts twice. The search goes on
// one character after each hit, so overlapping hits count too.
int lines(const std::string& log, const std::string& what) {
    int n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(TrashBinTest, AThrownBoxIsSwallowedAndLeavesTheThrownList) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    GameManager& gm = *GameManager::instance;
    InteractableObjects& bin = interactable(e, "TrashBin");
    EXPECT_EQ(bin.GetInteractableType(), Interactable::Type::trashbin);
    GameObject& onFloor = emptyBoxAt(e, {-4, 0.05f, 5});
    const Ref<GameObject> thrown(emptyBoxAt(e, bin.transform().position() + Vector3(0, 1.6f, 0)));
    thrown->tag = "PreBox";
    // The floor box is at index 0 and the falling one at index 1, so the cleaning has to remove
    // the last entry and keep the first.
    gm.trashBoxes = {Ref<GameObject>(onFloor), thrown};
    s.run("log");
    // Stops in the frame in which the box disappears, so that the 1.5 seconds below are measured
    // from there. The limit of 120 keeps a box that misses from hanging the test.
    for (int i = 0; i < 120 && thrown; ++i) s.run("frames 1");
    ASSERT_FALSE(thrown) << "dropped into the bin, it is gone";
    EXPECT_TRUE(bin.gameObject().GetComponent<Animator>()->IsInState("DumpsterAnim"));
    EXPECT_EQ(gm.trashBoxes.size(), 2u) << "the list is cleaned 1.5 s later";
    s.run("advance 1.4");
    EXPECT_EQ(gm.trashBoxes.size(), 2u);
    // Together with the 1.4 seconds before, this makes 1.6, just past the 1.5 at which the list is
    // cleaned.
    s.run("advance 0.2");
    ASSERT_EQ(gm.trashBoxes.size(), 1u);
    EXPECT_EQ(gm.trashBoxes[0].get(), &onFloor);
    // Only the entry that stays is logged, and the single match shows that the list was cleaned
    // once.
    EXPECT_EQ(lines(s.run("log"), "info: Element at index 0 is not null."), 1);
    EXPECT_TRUE(gm.trashBoxes[0]) << "the box on the floor stays";
}

TEST(TrashBinTest, ABoxHeldOverTheBinStaysUntilItIsLetGo) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    InteractableObjects& bin = interactable(e, "TrashBin");
    GameObject& hands = e.CreateGameObject("HoldPoint");
    hands.transform().setPosition(bin.transform().position() + Vector3(0, 1.f, 0));
    const Ref<GameObject> box(emptyBoxAt(e, hands.transform().position()));
    // Held means kinematic and parented to the hands, so gravity does not pull the box down while
    // time passes.
    box->GetComponent<Rigidbody>()->isKinematic = true;
    box->transform().SetParent(&hands.transform());
    s.run("advance 1");
    ASSERT_TRUE(box) << "carried over the bin, it stays in the hands";
    // Both halves of holding are undone before the next frame, so the box falls freely from where
    // the hands were.
    box->transform().SetParent(nullptr);
    box->GetComponent<Rigidbody>()->isKinematic = false;
    for (int i = 0; i < 120 && box; ++i) s.run("frames 1");
    EXPECT_FALSE(box) << "let go, it falls in";
}

TEST(TrashBinTest, OtherObjectsAndFullBoxes) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    InteractableObjects& bin = interactable(e, "TrashBin");
    const Ref<GameObject> full(emptyBoxAt(e, bin.transform().position() + Vector3(0, 1.6f, 0)));
    // Named before any frame runs, so that the box has its product by the time it falls.
    full->GetComponent<InteractableObjects>()->_mainProduct = e.FindTemplate("Cola");
    // Starts 0.8 above the full box, so that the two do not begin inside each other.
    const Ref<GameObject> crate(emptyBoxAt(e, bin.transform().position() + Vector3(0, 2.4f, 0)));
    // The crate is the same kind of box with only its tag changed, so the tag alone decides that
    // it is not swallowed.
    crate->tag = "Untagged";
    s.run("advance 2");
    EXPECT_FALSE(full) << "a full box goes in like an empty one";
    EXPECT_TRUE(crate) << "only boxes are swallowed";
}

TEST(ThrownBoxesTest, CleaningKeepsTheOrderAndNamesWhatStays) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    GameManager& gm = *GameManager::instance;
    std::vector<GameObject*> boxes;
    // Set 0.9 apart, at x from -4 to -0.4, so that the boxes stand side by side.
    for (int i = 0; i < 5; ++i) boxes.push_back(&emptyBoxAt(e, {-4.f + 0.9f * float(i), 0.05f, 5}));
    for (auto* b : boxes) gm.trashBoxes.emplace_back(b);
    // Two entries that are not neighbours are emptied, leaving gaps at indices 1 and 3 between the
    // boxes that stay.
    e.Destroy(boxes[1]);
    e.Destroy(boxes[3]);
    s.run("frames 1");
    s.run("log");
    s.run("call GameManager.CheckForEmptyBoxes");
    ASSERT_EQ(gm.trashBoxes.size(), 3u);
    EXPECT_EQ(gm.trashBoxes[0].get(), boxes[0]);
    EXPECT_EQ(gm.trashBoxes[1].get(), boxes[2]);
    EXPECT_EQ(gm.trashBoxes[2].get(), boxes[4]);
    // The indices run 4, 2, 0 because the list is walked from its end. Removing entry 3 then moves
    // only entries already visited, and each message still names the place the box had before the
    // cleaning.
    EXPECT_EQ(s.run("log"),
              "3\ninfo: Element at index 4 is not null.\ninfo: Element at index 2 is not null.\n"
              "info: Element at index 0 is not null.");
    // Three boxes are left, so 3 is the first index past the end and -1 lies before the start.
    // Both only log a message.
    s.run("call GameManager.RemoveIfEmpty 3");
    s.run("call GameManager.RemoveIfEmpty -1");
    EXPECT_EQ(s.run("log"), "2\ninfo: Index out of range.\ninfo: Index out of range.");
}

TEST(RackLockTest, ALockedRackIsHiddenAndJoinsTheVisitsFiveSecondsAfterItsUnlock) {
    StoreSim s;
    s.run("frames 1");
    GameManager& gm = *GameManager::instance;
    ASSERT_EQ(gm.shelfs_new.size(), 8u);
    for (auto& rack : gm.shelfs_new) EXPECT_FALSE(rack->activeSelf()) << rack->name;
    ASSERT_EQ(gm.shelfes.size(), 2u);
    // Longer than the five seconds a shown rack waits, so a locked rack that was waiting too would
    // have joined by now.
    s.run("advance 6");
    EXPECT_EQ(gm.shelfes.size(), 2u) << "locked racks never join";

    GameObject& grocery = *gm.shelfs_new[0];
    auto* rack = grocery.GetComponent<ShelfManager>();
    // The stored flag is what the restart further down has to find, besides the call that shows
    // the rack now.
    s.run("setpref int ShelfUnlocked0 1");
    s.run("call GameManager.UnlockShelf 0");
    EXPECT_TRUE(grocery.activeSelf());
    s.run("advance 4.9");
    EXPECT_EQ(gm.shelfes.size(), 2u) << "not yet at 4.9 s";
    // 4.9 and 0.15 make 5.05 seconds, just past the moment the rack joins.
    s.run("advance 0.15");
    ASSERT_EQ(gm.shelfes.size(), 3u);
    EXPECT_EQ(gm.shelfes.back().get(), rack);

    // Shown again, it is listed again: customers then visit it twice.
    grocery.SetActive(false);
    grocery.SetActive(true);
    s.run("advance 5.05");
    ASSERT_EQ(gm.shelfes.size(), 4u);
    EXPECT_EQ(gm.shelfes.back().get(), rack);

    // After a restart the unlocked rack is there from the start and joins 5 s in.
    s.run("restart");
    s.run("frames 1");
    // The manager is fetched again, since the earlier reference belongs to the store before the
    // restart.
    GameManager& again = *GameManager::instance;
    EXPECT_TRUE(again.shelfs_new[0]->activeSelf());
    EXPECT_FALSE(again.shelfs_new[1]->activeSelf());
    s.run("advance 5.05");
    // The two open racks and the unlocked one, once: the list is built anew and not stored.
    ASSERT_EQ(again.shelfes.size(), 3u);
    EXPECT_EQ(again.shelfes.back().get(), again.shelfs_new[0]->GetComponent<ShelfManager>());
}

TEST(RackShopTest, ButtonsOfUnlockedRacksStopWorkingEachTimeThePageOpens) {
    StoreSim s;
    Engine& e = s.sim.engine();
    s.run("frames 1");
    GameObject& page = e.CreateGameObject("RackPage");
    // Hidden before the component is added, so that the page first opens when the buttons and the
    // stored flag are in place.
    page.SetActive(false);
    auto& lock = page.AddComponent<DisableShopButtons>();
    std::vector<Button*> made;
    for (int i = 0; i < 6; ++i) {
        made.push_back(&e.CreateGameObject("Buy" + std::to_string(i)).AddComponent<Button>());
        // Each of the two lists counts its racks from 0, so buttons 1 and 4 both belong to rack 1,
        // and 2 and 5 to rack 2.
        if (i < 3) lock.buttons.emplace_back(made.back());
        else lock.buttons_.emplace_back(made.back());
    }
    s.run("setpref int ShelfUnlocked1 1");
    page.SetActive(true);
    const bool afterFirst[] = {true, false, true, true, false, true};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(made[std::size_t(i)]->interactable, afterFirst[i]) << i;
    page.SetActive(false);
    // Changed while the page is closed, so only opening it again can bring the new flag to the
    // buttons.
    s.run("setpref int ShelfUnlocked2 1");
    page.SetActive(true);
    // Buttons 2 and 5 now go off as well, while 1 and 4 stay off from the first opening.
    const bool afterSecond[] = {true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(made[std::size_t(i)]->interactable, afterSecond[i]) << i;
}
