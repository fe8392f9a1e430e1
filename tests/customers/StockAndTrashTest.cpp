// The hub's chores: the low-stock reminder, the thrown-box list and emptying the trash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CustomerKit.h"
#include "support/StoreObjects.h"
#include "hud/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

using namespace eng;
using namespace custtest;

TEST(StockReminderTest, ShowsForTenSecondsWhileTheOpenStoreHasFourOrFewerProductsOut) {
    struct Case {
        int products;
        bool open, dayEnded;
        bool shown;
    };
    // Five against four open products tests the limit itself; the last two cases keep four
    // products and change only the store's state, closed or day ended.
    const Case cases[] = {
        {5, true, false, false}, {4, true, false, true},  {0, true, false, true},
        {4, false, false, false}, {4, true, true, false},
    };
    for (const Case& k : cases) {
        StoreSim s;
        // Split over two racks: every shelf of every rack counts.
        stock(s, {{kDryA[1], "Pasta", k.products / 2}, {kDryB[3], "Water", k.products - k.products / 2}});
        hub().customersObjectPooling.clear();  // nobody takes any
        s.advance(4);                           // past the start-up hint, which clears notifications
        if (k.open) s.run("call GameManager.JustOpenStore");
        // Set after the opening call, so that call cannot overwrite the case's value.
        hub().dayEnded = k.dayEnded;
        s.run("call GameManager.CheckStock");
        const std::string what = std::to_string(k.products) + (k.open ? " open" : " closed") + (k.dayEnded ? " ended" : "");
        EXPECT_EQ(s.shown("outOfStockRemainder"), k.shown) << what;
        // The totals are compared only where the store is open and the day still runs. The halves
        // add up for odd counts too: 5 is stocked as 2 and 3.
        if (k.open && !k.dayEnded) {
            EXPECT_EQ(s.run("call GameManager.GetTotalProducts"), std::to_string(k.products)) << what;
            EXPECT_EQ(hub().availableProducts, k.products) << what;
        }
        if (!k.shown) continue;
        // 9.9 s and 0.2 s more check both sides of 10 s.
        s.advance(9.9);
        EXPECT_TRUE(s.shown("outOfStockRemainder")) << what;
        s.advance(0.2);
        EXPECT_FALSE(s.shown("outOfStockRemainder")) << what << ": hidden after 10 s";
    }
}

TEST(StockReminderTest, FourProductsOutRemindEveryMinuteFromHalfAMinuteIn) {
    StoreSim s;
    stock(s, {{kDryA[0], "Chips", 4}});
    hub().customersObjectPooling.clear();
    s.run("call GameManager.SetClockHours 9");
    s.run("call GameManager.JustOpenStore");
    // Sampled each second from the store's start.
    std::vector<int> shownAt;
    // Each sample is taken on the first frame at or past a whole second. A reminder that comes up
    // just after 30 s is therefore first seen at 31 and last at 40, and the next one at 91 to 100.
    // Stopping at 125 leaves out a third.
    for (int sec = 1; sec <= 125; ++sec) {
        while (s.sim.engine().clock().time < double(sec)) s.sim.frames(1);
        if (s.shown("outOfStockRemainder")) shownAt.push_back(sec);
    }
    std::vector<int> expected;
    for (int sec = 31; sec <= 40; ++sec) expected.push_back(sec);
    for (int sec = 91; sec <= 100; ++sec) expected.push_back(sec);
    EXPECT_EQ(shownAt, expected);
}

TEST(ThrownBoxesTest, EmptyingTheTrashSparesTheCarriedBoxAndListsNothing) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    GameManager& gm = hub();
    // These references turn false once their object is gone, which is how the checks below tell
    // destroyed boxes from the spared one.
    std::vector<Ref<GameObject>> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.emplace_back(e.Instantiate(*gm.boxTemplates[0], Vector3(-4.f + float(i), 0.1f, 2.5f), Quaternion(1, 0, 0, 0)));
    boxes[1]->GetComponent<InteractableObjects>()->isBeingCarried = true;
    // Thrown twice before the clean-up: listed twice.
    gm.trashBoxes = {boxes[0], boxes[1], boxes[2], boxes[2]};
    // The preference may not exist yet, and std::stof would throw on the word "absent", so that
    // case counts as 0.
    const std::string before = s.run("pref float CurrentExp");
    const float exp = before == "absent" ? 0.f : std::stof(before);
    s.run("call GameManager.EmptyTrashNow");
    EXPECT_TRUE(gm.trashBoxes.empty());
    // The removal gets a frame to take effect before the references are tested.
    s.run("frames 1");
    EXPECT_FALSE(boxes[0]);
    EXPECT_FALSE(boxes[2]);
    EXPECT_TRUE(boxes[1]) << "the box in the player's hands stays";
    EXPECT_TRUE(s.shown("rewardedNotiObject"));
    EXPECT_EQ(UIManager::instance->rewardedNotiText->text, "CLEARED TRASH");
    // The gain is 3.75 for the whole clean-up, although two boxes go and one of them was listed
    // twice.
    EXPECT_FLOAT_EQ(std::stof(s.run("pref float CurrentExp")) - exp, 2.5f * 1.5f) << "level 0: (0 + 1) x 2.5 x 1.5";
}

TEST(ThrownBoxesTest, BoxesSwallowedOneAfterTheOtherAreAllGoneAfterTheNextCleanUp) {
    StoreSim s;
    s.run("frames 1");
    Engine& e = s.sim.engine();
    GameManager& gm = hub();
    GameObject& a = e.Instantiate(*gm.boxTemplates[0], Vector3(-3, 0.1f, 2.5f), Quaternion(1, 0, 0, 0));
    GameObject& b = e.Instantiate(*gm.boxTemplates[0], Vector3(-2, 0.1f, 2.5f), Quaternion(1, 0, 0, 0));
    GameObject& kept = e.Instantiate(*gm.boxTemplates[0], Vector3(-1, 0.1f, 2.5f), Quaternion(1, 0, 0, 0));
    // The box that stays sits between entries that die, and a is listed at both ends, so dead
    // entries end up at 0, 2 and 3.
    gm.trashBoxes = {Ref<GameObject>(a), Ref<GameObject>(kept), Ref<GameObject>(b), Ref<GameObject>(a)};
    e.Destroy(&a);
    s.run("frames 1");
    e.Destroy(&b);
    s.run("frames 1");
    // Reads the log once beforehand, so the search below is about the clean-up's own messages.
    s.run("log");
    s.run("call GameManager.CheckForEmptyBoxes");
    ASSERT_EQ(gm.trashBoxes.size(), 1u);
    EXPECT_EQ(gm.trashBoxes[0].get(), &kept);
    // Index 1 is the kept box's place in the full list, before the dead entry in front of it was
    // removed.
    EXPECT_NE(s.run("log").find("Element at index 1 is not null."), std::string::npos);
}
