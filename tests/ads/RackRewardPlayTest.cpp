// A player's way from the start screen to a rack bought with a rewarded ad, played by
// scripts/rack-reward.txt from the first scene, online: the start screen, PLAY, the market's
// rack page and its ad, the rack shown with its notification and in the customers' rounds five
// seconds later, then a delivery sped up by another ad. Each query of the script is checked;
// then the store opens and a customer walks to the new rack.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "customers/NpcCustomer.h"
#include "platform/core/Engine.h"
#include "sim/Simulator.h"
#include "support/QueryScript.h"
#include "support/StoreFixture.h"

namespace {

struct Answer {
    const char* query;
    const char* answer;
};

const char* const kRacks =
    "8\n@1000011 GroceryRack 0\n@1000016 FruitRack 1\n@1000020 Fridge 0\n@1000025 Freezer 0\n"
    "@1000027 GroceryRack2 0\n@1000032 FruitRack2 0\n@1000036 Fridge2 0\n@1000041 Freezer2 0";

// The script's queries in order, with what each must print.
const Answer kAnswers[] = {
    {"scene", "0 Startup"},
    {"scene", "2 Menu"},
    {"text menuTitle", "CORNER STORE"},
    {"scene", "3 Store"},
    {"get GameManager.shelfes", "2 @1000001 @1000006"},
    {"pref int ShelfUnlocked1", "1"},
    {"objects ShelfRewardCheck", kRacks},  // the fruit rack stands in the store
    {"shown rewardedNotiObject", "1"},
    {"text rewardedNotiText", "UNLOCKED FRUIT RACK"},
    {"shown shopPanel", "0"},
    {"get GameManager.shelfes", "2 @1000001 @1000006"},
    {"get GameManager.shelfes", "3 @1000001 @1000006 @1000016"},  // 5 s after it appeared
    {"get GameManager.waitingProducts", "1 {product=Milk price=12.5 no=0 cor=running}"},
    {"text rewardedNotiText", "SPEED ACTIVATED"},
    {"get GameManager.waitingProducts", "0"},
    {"pref int Pending_Milk", "0"},
    {"pref int BoxCount", "1"},  // the box lies at the delivery point, two minutes early
    {"pref string Box_0_productName", "Milk"},
};

}  // namespace

TEST(RackRewardPlayTest, FromTheStartScreenARewardedAdBuysARackThatCustomersVisitAndASpeedUpDelivers) {
    const support::QueryScript q = support::ReadQueryScript(STORE_SOURCE_DIR "/scripts/rack-reward.txt", {"scene", "text ", "get ", "pref ", "objects ", "shown "});
    ASSERT_TRUE(q.read) << "scripts/rack-reward.txt";
    const std::vector<std::string>& queries = q.queries;
    ASSERT_EQ(queries.size(), std::size(kAnswers));

    sim::SimOptions o;
    o.scene = "first";
    o.online = true;
    StoreSim s(o);
    std::istringstream script(q.text);
    EXPECT_EQ(s.sim.runScript(script), 0) << s.err.str();
    EXPECT_EQ(s.err.str(), "");
    const std::vector<std::string> answers = support::ReadAnswers(s.out.str(), queries);
    ASSERT_EQ(answers.size(), queries.size()) << s.out.str();
    for (std::size_t i = 0; i < queries.size(); ++i) {
        SCOPED_TRACE(queries[i]);
        EXPECT_EQ(queries[i], kAnswers[i].query);
        EXPECT_EQ(answers[i], kAnswers[i].answer);
    }

    // Open by day, the customers choose among three racks: one of them makes for the fruit rack.
    s.sim.runLine("call GameManager.SetClockHours 9", 1);
    s.sim.runLine("call GameManager.JustOpenStore", 1);
    bool visited = false;
    for (int frame = 0; frame < 60 * 120 && !visited; ++frame) {
        s.sim.frames(1);
        s.sim.engine().makeCurrent();
        for (NpcCustomer* c : s.sim.engine().FindObjectsOfType<NpcCustomer>())
            visited = visited || (c->customerState == NpcCustomer::CustomerState::Shoping && c->ShelfIndex == 2);
    }
    EXPECT_TRUE(visited) << "no customer went to the fruit rack in two minutes";
}
