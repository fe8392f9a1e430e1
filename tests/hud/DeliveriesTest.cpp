// Deliveries as the player meets them: each unit bought waits its turn, counts down in the
// deliveries list and drops a full box at the delivery point; the speed-up, restored orders,
// and the box list that brings delivered boxes back after a quit, a focus loss or a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "hud/ProductWaitingSlider.h"
#include "hud/UIManager.h"
#include "platform/prefs/PrefStore.h"
#include "support/StoreFixture.h"
#include "world/InteractableObjects.h"

using namespace eng;

namespace {

// Accepts 36 characters in the 8-4-4-4-12 grouping with lower-case hex digits, so an empty string,
// capitals or surrounding braces all fail. The pattern is static because compiling a regex is slow
// and the tests call this for box after box.
bool IsGuid(const std::string& s) {
    static const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    return std::regex_match(s, guid);
}

/// The boxes lying in the store (tag "Box", active), the first-play box left out.
std::vector<InteractableObjects*> BoxesInStore(StoreSim& s) {
    std::vector<InteractableObjects*> out;
    // The first-play box carries the same tag, so it is told apart by its address. That needs a
    // living GameManager::instance, which is why the tests run a frame before they ask. The
    // pointers returned belong to the engine and must not be kept across a restart or a crash.
    for (GameObject* go : s.sim.engine().FindGameObjectsWithTag("Box"))
        if (go != GameManager::instance->spawnedBox.get()) out.push_back(go->GetComponent<InteractableObjects>());
    return out;
}

/// The products of the delivered boxes, in the order they arrived.
std::vector<std::string> Delivered(StoreSim& s) {
    std::vector<std::string> names;
    // A box without a product still adds an entry, an empty name, so the list stays as long as the
    // number of boxes and a comparison with the expected names fails instead of hiding it. The
    // order is the one the tag search returns.
    for (InteractableObjects* box : BoxesInStore(s)) names.push_back(box->_mainProduct ? box->_mainProduct->name : "");
    return names;
}

// A delivery that is counting down has its own ProductWaitingSlider, so counting those objects
// tells how many countdowns are alive, which can differ from the number of orders still waiting.
int Countdowns(StoreSim& s) { return int(s.sim.engine().FindObjectsOfType<ProductWaitingSlider>().size()); }

/// The error lines logged since the last look that start with start.
std::vector<std::string> LogLinesWith(StoreSim& s, const std::string& start) {
    // Reading the log uses it up: a second call sees just the lines written after this one. A test
    // that wants several kinds of line from the same stretch must fetch them once with an empty
    // start and sort them with Only.
    std::istringstream in(s.run("log"));
    std::vector<std::string> found;
    // The seven characters cut off are "error: ", so "error: Product not found: Nope" is returned
    // as "Product not found: Nope". Lines of other levels are dropped.
    for (std::string l; std::getline(in, l);)
        if (l.starts_with("error: " + start)) found.push_back(l.substr(7));
    return found;
}

// Filters lines that were already fetched, keeping their order, since asking the log again would
// no longer find them.
std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.starts_with(start)) found.push_back(l);
    return found;
}

/// The lowest value each delivery counter took on any frame since it was made.
struct CounterFloor {
    // Starts at the largest int so that the first frame's value replaces it, whatever it is.
    int total = INT_MAX;
    // A product gets its entry on the first sampled frame, not when the object is made.
    std::map<std::string, int> pending;
    explicit CounterFloor(StoreSim& s, std::vector<std::string> products) {
        // The hook holds a pointer to this object, so the object must stay where it is and outlive
        // the last frame the simulator runs. The product names are copied into the hook and need
        // no such care.
        s.sim.afterFrame = [this, products](sim::Simulator& sim) {
            // Without a UIManager there is no total to read, so the frame is left out for both
            // kinds of counter.
            if (!UIManager::instance) return;
            total = std::min(total, UIManager::instance->totalPendingDeliveries);
            for (const std::string& p : products) {
                const int v = sim.engine().prefs().GetInt("Pending_" + p);
                // The first sample is stored as it is. Taking the minimum straight away would
                // compare with the 0 that the map creates for a new key, and a counter that went
                // from 3 to 2 would be reported as having reached 0.
                pending[p] = pending.count(p) ? std::min(pending[p], v) : v;
            }
        };
    }
};

}  // namespace

// Orders wait in line: the first unit is due 120 s after the purchase, the second after 240 s and
// the third after 360 s. The test walks through these times and compares what is stored, what is
// queued and what the HUD shows at each stop.
TEST(DeliveriesTest, ThreeBoxesBoughtTogetherArriveOneAfterAnotherWithTheirCounters) {
    StoreSim s;
    s.run("frames 1");
    for (int i = 0; i < 3; ++i) s.run("call UIManager.BuyProduct 12.5 Milk");
    // Three units at 12.5 cost 37.5, which takes the balance from 100 to 62.5 before anything has
    // arrived.
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "62.5") << "paid at once";
    EXPECT_EQ(s.run("pref float PREF_DAY_PURCHASES"), "37.5");
    // All three orders are already running their own wait, although just one countdown is shown.
    // Their numbers 0, 1 and 2 tell equal products apart, and srNo then stands at 3, the number
    // for the next order.
    EXPECT_EQ(s.run("get GameManager.waitingProducts"),
              "3 {product=Milk price=12.5 no=0 cor=running} {product=Milk price=12.5 no=1 cor=running} "
              "{product=Milk price=12.5 no=2 cor=running}");
    EXPECT_EQ(s.run("get UIManager.srNo"), "3");
    EXPECT_TRUE(s.shown("productDeliveryPanel"));

    struct Step {
        double at;  // seconds after the purchase
        int boxes, pending, countdowns;
        const char* badge;  // the queued-deliveries badge, nullptr while hidden
        bool panel;
    };
    // The stops lie 0.1 s to either side of 120, 240 and 360 s, so a box that comes early or late
    // shows up. The badge counts the orders behind the one counting down: with 3 pending it reads
    // "+ 2", and with 1 pending it is hidden.
    const Step steps[] = {
        {0.5, 0, 3, 1, "+ 2", true},   {119.9, 0, 3, 1, "+ 2", true}, {120.1, 1, 2, 1, "+ 1", true},
        {239.9, 1, 2, 1, "+ 1", true}, {240.1, 2, 1, 1, nullptr, true}, {359.9, 2, 1, 1, nullptr, true},
        {360.1, 3, 0, 0, nullptr, false},
    };
    double now = 0;
    for (const Step& st : steps) {
        // The simulator takes a duration, while the table holds times since the purchase, so the
        // difference is passed: from 119.9 to 120.1 it is 0.2 s.
        s.advance(st.at - now);
        now = st.at;
        SCOPED_TRACE("at " + std::to_string(st.at) + " s");
        EXPECT_EQ(int(BoxesInStore(s).size()), st.boxes);
        // The saved preference, the UIManager's total and the length of the queue are kept
        // separately and must agree at every stop. The preference is the one that has to survive a
        // quit.
        EXPECT_EQ(s.run("pref int Pending_Milk"), std::to_string(st.pending));
        EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), std::to_string(st.pending));
        EXPECT_EQ(s.run("call GameManager.CurrentWaitingProducts"), std::to_string(st.pending));
        EXPECT_EQ(Countdowns(s), st.countdowns) << "one countdown at a time";
        EXPECT_EQ(s.shown("pendingDeliveriesText"), st.badge != nullptr);
        if (st.badge) {
            EXPECT_EQ(s.text("pendingDeliveriesText"), st.badge);
            EXPECT_EQ(s.text("marketPendingDeliveryText"), st.badge);
        }
        EXPECT_EQ(s.shown("productDeliveryPanel"), st.panel);
    }
    for (InteractableObjects* box : BoxesInStore(s)) {
        // A box has one placeholder for each item it can hold, so equal counts mean that no place
        // was left empty.
        EXPECT_EQ(box->productPlacedBox.size(), box->productsPlaceHolderBox.size()) << "every box comes full";
        EXPECT_TRUE(IsGuid(box->boxId)) << box->boxId;
    }
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "62.5") << "charged once";
    EXPECT_EQ(s.text("totalPurchasesTxt"), "37.50$") << "the day's summary counts the boxes bought";
}

// A wait of 120 s has 119 s left after one second, written 01:59, and 59 s left after 61, written
// 00:59. The three places differ in layout: the panel breaks the line before the time, the market
// writes a space and the list row shows the bare time.
TEST(DeliveriesTest, TheCountdownTextsFollowTheNextDelivery) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.BuyProduct 12.5 Milk");
    s.advance(1);
    EXPECT_EQ(s.text("waitingTime"), "NEXT DELIVERY IN:\n01:59");
    EXPECT_EQ(s.text("marketDeliveryWatingTimeText"), "NEXT DELIVERY IN: 01:59");
    EXPECT_EQ(s.text("rectWaitingProduct/0/countdownText"), "01:59");
    s.advance(60);
    EXPECT_EQ(s.text("waitingTime"), "NEXT DELIVERY IN:\n00:59");
}

// The comparison is strict: with a balance of 20, a price of 19.99 goes through and a price of 20
// does not. For the same reason a free unit is refused at a balance of 0.
TEST(DeliveriesTest, AUnitIsBoughtOnlyWhenItsPriceIsBelowTheBalance) {
    struct Case {
        const char* balance;
        const char* price;
        bool bought;
    };
    const Case cases[] = {{"20", "20", false}, {"20", "19.99", true}, {"20", "25", false}, {"0", "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("balance ") + c.balance + ", price " + c.price);
        // A new store for each case keeps orders and counters from carrying over. The balance is
        // set before the first frame so that the game starts with it.
        StoreSim s;
        s.run(std::string("setpref float PREF_MONEY_COUNT ") + c.balance);
        s.run("frames 1");
        s.run(std::string("call UIManager.BuyProduct ") + c.price + " Milk");
        EXPECT_EQ(s.run("call GameManager.CurrentWaitingProducts"), c.bought ? "1" : "0");
        EXPECT_EQ(s.run("get UIManager.srNo"), c.bought ? "1" : "0");
        EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), c.bought ? "1" : "0");
        EXPECT_EQ(s.shown("productDeliveryPanel"), c.bought);
        EXPECT_EQ(s.run("pref float PREF_DAY_PURCHASES"), c.bought ? c.price : "0");
        // Refused, it is nothing the speed-up could deliver either.
        s.run("call UIManager.SpeedUp");
        // 130 s is past the ordinary wait of 120 s. A bought unit was already delivered by the
        // speed-up, so its own timer must not bring a second box.
        s.advance(130);
        EXPECT_EQ(int(BoxesInStore(s).size()), c.bought ? 1 : 0);
        // A refused purchase must not even create the counter, hence "absent"; after a delivery
        // the key exists and holds 0.
        EXPECT_EQ(s.run("pref int Pending_Milk"), c.bought ? "0" : "absent");
    }
}

// Arrivals here do not follow the order of purchase, so an arrival that simply removed the head of
// the queue would take the wrong order. The two Milk are sped up at 1 s, the Pasta bought at 2 s
// arrives at 242 s, and the Cereal bought before it is still waiting then.
TEST(DeliveriesTest, SpeedUpsDeliverTheHeadAndEachLaterArrivalTakesItsOwnOrder) {
    StoreSim s;
    s.run("frames 1");
    // Set up before the first purchase, it watches all the frames that follow, so a counter that
    // dips below zero and recovers between two checks is still caught.
    CounterFloor floor(s, {"Milk", "Cereal", "Pasta"});
    s.run("call UIManager.BuyProduct 5 Milk");
    s.run("call UIManager.BuyProduct 5 Milk");
    s.run("call UIManager.BuyProduct 5 Cereal");  // due at 360 s
    s.advance(1);
    // Each call delivers the order at the head at once. Both Milk are gone after two calls, and
    // the Cereal that moves to the head keeps the due time it got when it was bought.
    s.run("call UIManager.SpeedUp");
    s.run("call UIManager.SpeedUp");
    EXPECT_EQ(Delivered(s), (std::vector<std::string>{"Milk", "Milk"}));
    EXPECT_EQ(s.run("pref int Pending_Milk"), "0");
    EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), "1");
    EXPECT_FALSE(s.shown("pendingDeliveriesText"));
    // Ordered behind one delivery, it comes at 2 + 240 s: before the Cereal, which keeps its time.
    s.advance(1);
    s.run("call UIManager.BuyProduct 5 Pasta");
    // The clock stands at 2 s, so this runs to 243 s, one second after the Pasta is due and well
    // before the Cereal's 360 s.
    s.advance(243 - 2);
    EXPECT_EQ(Delivered(s), (std::vector<std::string>{"Milk", "Milk", "Pasta"}));
    EXPECT_EQ(s.run("get GameManager.waitingProducts"), "1 {product=Cereal price=5 no=2 cor=running}")
        << "the Pasta's arrival took the Pasta's order, not the head's";
    s.run("call UIManager.SpeedUp");
    // Runs on to 400 s, past the 360 s at which the Cereal would have come by itself. Had the
    // speed-up left that wait alive, a second Cereal box would appear here.
    s.advance(400 - 243);
    EXPECT_EQ(Delivered(s), (std::vector<std::string>{"Milk", "Milk", "Pasta", "Cereal"})) << "no box twice";
    EXPECT_EQ(s.run("get GameManager.waitingProducts"), "0");
    EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), "0");
    for (const char* p : {"Milk", "Cereal", "Pasta"}) {
        EXPECT_EQ(s.run(std::string("pref int Pending_") + p), "0") << p;
        EXPECT_GE(floor.pending[p], 0) << p;
    }
    EXPECT_GE(floor.total, 0);
    EXPECT_FALSE(s.shown("productDeliveryPanel"));
}

// None of the calls may fail or push a counter below zero when nothing is queued. The award does
// not depend on a delivery: each speed-up gives 1.5 times 2.5, that is 3.75, and two give 7.5. The
// expected text is the whole balance, so it holds for a start without experience.
TEST(DeliveriesTest, AnEmptyQueueDeliversNothingButTheSpeedUpStillAwardsItsExperience) {
    StoreSim s;
    s.run("frames 1");
    const std::string before = s.run("pref float CurrentExp");
    for (const char* line : {"call GameManager.StopWaitingRoutine", "call GameManager.RemoveProductsFromWaiting",
                             "call UIManager.SpeedUp", "call UIManager.SpeedUp"})
        s.run(line);
    EXPECT_EQ(s.run("call GameManager.ReturnFirstProduct"), "absent");
    EXPECT_EQ(s.run("call GameManager.CurrentWaitingProducts"), "0");
    EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), "0");
    EXPECT_TRUE(BoxesInStore(s).empty());
    EXPECT_EQ(s.run("pref float CurrentExp"), "7.5") << "1.5 times 2.5, twice, from " << before;
}

// The restore runs a few seconds after the start, so the player can buy before it. At that moment
// the preference says 2 and the queue already holds 1; queuing the full 2 again would make three
// boxes out of two orders.
TEST(DeliveriesTest, AnOrderPlacedBeforeTheRestoreIsDeliveredOnce) {
    StoreSim s;
    s.run("setpref int Pending_Milk 1");  // one paid for in the last run
    s.run("frames 1");
    s.advance(2);
    s.run("call UIManager.BuyProduct 12.5 Milk");
    EXPECT_EQ(s.run("pref int Pending_Milk"), "2");
    s.advance(4);
    EXPECT_EQ(s.run("call GameManager.CurrentWaitingProducts"), "2") << "the restore adds the one from the last run";
    // The restored order stands behind the one just bought and costs nothing, since it was paid
    // for in the last run.
    EXPECT_EQ(s.run("get GameManager.waitingProducts.1.price"), "0");
    // The clock stands at 6 s, so this runs to 247 s, by which both must have arrived. The 300 s
    // that follow show that neither comes again.
    s.advance(2 + 240 + 5 - 6);
    EXPECT_EQ(Delivered(s), (std::vector<std::string>{"Milk", "Milk"}));
    s.advance(300);
    EXPECT_EQ(int(BoxesInStore(s).size()), 2);
    EXPECT_EQ(s.run("pref int Pending_Milk"), "0");
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "87.5") << "the restored one is not charged again";
}

// The preference outlives the restart while the queue does not, so the queue has to be rebuilt
// from the count. The restored orders are numbered from 0 again, wait their full time one behind
// the other, and leave the balance at 100 minus 2 times 12.5.
TEST(DeliveriesTest, PendingOrdersOfTheLastRunComeFreeAfterTheirWait) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.BuyProduct 12.5 Milk");
    s.run("call UIManager.BuyProduct 12.5 Milk");
    s.run("restart");
    s.run("frames 1");
    // The queue is still empty right after the first frame; the restore has happened by 5.5 s.
    EXPECT_EQ(s.run("call GameManager.CurrentWaitingProducts"), "0");
    s.advance(5.5);
    EXPECT_EQ(s.run("get GameManager.waitingProducts"),
              "2 {product=Milk price=0 no=0 cor=running} {product=Milk price=0 no=1 cor=running}");
    EXPECT_EQ(s.run("get UIManager.totalPendingDeliveries"), "2");
    // Queuing the restored orders must not count them again, or the number would double with each
    // restart.
    EXPECT_EQ(s.run("pref int Pending_Milk"), "2") << "already counted";
    s.advance(120);
    EXPECT_EQ(int(BoxesInStore(s).size()), 1);
    s.advance(120);
    EXPECT_EQ(int(BoxesInStore(s).size()), 2);
    EXPECT_EQ(s.run("pref int Pending_Milk"), "0");
    EXPECT_EQ(s.run("pref float PREF_MONEY_COUNT"), "75");
}

TEST(DeliveriesTest, FormatTimeWritesWholeMinutesAndSeconds) {
    StoreSim s;
    s.run("frames 1");
    // Fractions are cut, not rounded: 119.7 gives 01:59. Times below zero, as when a frame carries
    // a countdown just past its end, give 00:00. Minutes do not turn into hours, so 3600 is 60:00,
    // and from 6000 on the text grows by a digit.
    const std::pair<const char*, const char*> cases[] = {
        {"120", "02:00"}, {"119.7", "01:59"}, {"0.4", "00:00"}, {"3600", "60:00"}, {"-0.016", "00:00"},
        {"59.999", "00:59"}, {"6000", "100:00"}, {"-3600", "00:00"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(s.run(std::string("call UIManager.FormatTime ") + time), text) << time;
}

// A crash leaves no chance to save, so the box must have entered the saved list, and its order
// must have left the pending count, at the moment of delivery. With just one of the two written,
// the player would lose the box or get it twice.
TEST(DeliveriesTest, ABoxDeliveredJustBeforeACrashIsBackWithItsId) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.BuyProduct 12.5 Milk");
    s.advance(120.1);
    ASSERT_EQ(BoxesInStore(s).size(), 1u);
    // Copied as a string because the box object does not survive the crash.
    const std::string id = BoxesInStore(s)[0]->boxId;
    EXPECT_TRUE(IsGuid(id)) << id;
    s.run("crash");
    s.run("frames 1");
    const auto boxes = BoxesInStore(s);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->boxId, id);
    EXPECT_EQ(boxes[0]->_mainProduct->name, "Milk");
    EXPECT_EQ(s.run("get GameManager.loadedBoxIds"), "1 " + id);
    EXPECT_EQ(s.run("pref int Pending_Milk"), "0") << "delivered, so not ordered again";
    EXPECT_EQ(LogLinesWith(s, "LOADED>>> "), std::vector<std::string>{"LOADED>>> ProductName_MilkBoxID" + id});
}

namespace {
/// A store in memory that keeps the order of its writes.
class WriteOrder : public PrefStore {
public:
    // The keys in the order they were written, repeats included, so both the sequence and the
    // number of writes can be checked.
    std::vector<std::string> keys;
    // Counts the calls to Save, to tell one flush for the whole list from one for each box.
    int flushes = 0;
    void Save() override { ++flushes; }

protected:
    // The value is left out because the test looks at the order alone. The key is copied, since a
    // view need not stay valid after the call.
    void writeThrough(std::string_view key, const PrefValue*) override { keys.emplace_back(key); }
    void clearThrough() override {}
};
}  // namespace

// Writing the count last means that an interrupted save cannot leave a new count that promises
// entries not yet written.
TEST(DeliveriesTest, AFocusLossWritesEveryBoxAndTheCountAfterThem) {
    StoreSim s;
    s.run("frames 1");
    s.run("call UIManager.BuyProduct 12.5 Milk");
    s.run("call UIManager.BuyProduct 12.5 Cereal");
    s.run("call UIManager.SpeedUp");
    s.run("call UIManager.SpeedUp");
    s.advance(1);
    // The store is exchanged after the two deliveries, so the keys recorded are those of the focus
    // loss alone. The reference is taken before the pointer is moved and stays good, because
    // moving a unique_ptr hands over the object without relocating it.
    auto store = std::make_unique<WriteOrder>();
    WriteOrder& writes = *store;
    s.sim.engine().setPrefs(std::move(store));
    s.run("focus 0");
    EXPECT_EQ(s.run("pref int BoxCount"), "2");
    std::set<std::string> ids;
    for (int i = 0; i < 2; ++i) {
        const std::string id = s.run("pref string Box_" + std::to_string(i) + "_id");
        EXPECT_TRUE(IsGuid(id)) << id;
        ids.insert(id);
        EXPECT_NE(s.run("pref float Box_" + std::to_string(i) + "_posY"), "absent");
    }
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(s.run("pref string Box_0_productName"), "Milk");
    EXPECT_EQ(s.run("pref string Box_1_productName"), "Cereal");
    // Stops the test here if nothing was written, since back() on an empty vector is undefined.
    ASSERT_FALSE(writes.keys.empty());
    EXPECT_EQ(writes.keys.back(), "BoxCount") << "written after its entries";
    // Each box writes its id, its product name and three coordinates, so two boxes and the count
    // make 2 times 5 plus 1.
    EXPECT_EQ(writes.keys.size(), 11u) << "five keys a box and the count";
    EXPECT_EQ(writes.flushes, 1);
    // Each save logs one line for each box in the list: the first delivery saves 1 box, the second
    // saves 2, and the focus loss saves 2 again.
    EXPECT_EQ(LogLinesWith(s, "SAVED>>>  ").size(), 1u + 2u + 2u) << "at each delivery and at the focus loss";
}

// While PlayingFirst is not set, the game makes the first-play box anew at each start. If the box
// were also saved, a restart would bring two. Once the guidance is over it is an ordinary box and
// has to come back through the list.
TEST(DeliveriesTest, TheFirstPlayBoxIsSavedOnlyOnceTheGuidanceIsOver) {
    StoreSim s;
    s.run("frames 1");
    s.advance(4);  // the first-play hint shows it
    // Refers to an object of this run, so it must not be used after the restart below.
    GameObject& first = *GameManager::instance->spawnedBox;
    ASSERT_TRUE(first.activeInHierarchy());
    const std::string id = first.GetComponent<InteractableObjects>()->boxId;
    EXPECT_TRUE(IsGuid(id)) << id;
    s.run("focus 0");
    EXPECT_EQ(s.run("pref int BoxCount"), "0") << "it comes back as the first-play box";
    s.run("restart");
    s.run("frames 1");
    s.advance(4);
    EXPECT_TRUE(GameManager::instance->spawnedBox->activeInHierarchy());
    // Asks the engine directly, because BoxesInStore leaves out the very box that is being
    // counted.
    EXPECT_EQ(s.sim.engine().FindGameObjectsWithTag("Box").size(), 1u) << "one first box";

    // From here on the box counts as the player's own, so the next focus loss writes it as entry
    // 0.
    s.run("setpref int PlayingFirst 1");
    const std::string kept = GameManager::instance->spawnedBox->GetComponent<InteractableObjects>()->boxId;
    s.run("focus 0");
    EXPECT_EQ(s.run("pref int BoxCount"), "1");
    EXPECT_EQ(s.run("pref string Box_0_id"), kept);
    s.run("restart");
    s.run("frames 1");
    s.advance(4);
    EXPECT_FALSE(GameManager::instance->spawnedBox->activeInHierarchy()) << "the guidance is over";
    const auto boxes = BoxesInStore(s);
    ASSERT_EQ(boxes.size(), 1u) << "it came back from the box list";
    EXPECT_EQ(boxes[0]->boxId, kept);
    // The new run still makes a first-play box, though it stays hidden. With the same seed it
    // could draw the id that is already saved, so the ids must be compared even with a box that
    // nobody sees.
    EXPECT_NE(GameManager::instance->spawnedBox->GetComponent<InteractableObjects>()->boxId, kept)
        << "no two boxes share an id, even on the same seed";
}

// Of the five entries two come back. Entry 0 has no keys, entry 2 names an unknown product, and
// entry 3 repeats the id of entry 1. Entry 4 shares its id with entry 2, but that one made no box,
// so the id may still be used.
TEST(DeliveriesTest, TheSavedBoxListComesBackPastItsHolesAndUnknownProducts) {
    const std::string a = "0f8fad5b-d9cb-469f-a165-70867728950e", b = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
    StoreSim s;
    // Set before the first frame, because that frame loads the list. Valid indices are then 0 to
    // 4.
    s.run("setpref int BoxCount 5");  // entry 0 was deleted: its five keys are gone
    struct Entry {
        int index;
        std::string id, product;
        const char* x;
    };
    const Entry entries[] = {{1, a, "Milk", "1.5"}, {2, b, "Nope", "2"}, {3, a, "Milk", "3"}, {4, b, "Cereal", "-2.25"}};
    for (const Entry& e : entries) {
        const std::string box = "Box_" + std::to_string(e.index);
        s.run("setpref string " + box + "_id " + e.id);
        s.run("setpref string " + box + "_productName " + e.product);
        s.run("setpref float " + box + "_posX " + e.x);
        s.run("setpref float " + box + "_posY 0.5");
        s.run("setpref float " + box + "_posZ 4");
    }
    s.run("setpref string Box_5_id stale");  // past the count: never read
    s.run("setpref string Box_5_productName Milk");
    s.run("frames 1");
    const auto boxes = BoxesInStore(s);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->boxId, a);
    EXPECT_EQ(boxes[0]->_mainProduct->name, "Milk");
    const Vector3 at = boxes[0]->transform().position();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_NEAR(at.y, 0.5f, 0.01f) << "where it was saved, falling for one frame";
    EXPECT_FLOAT_EQ(at.z, 4.f);
    EXPECT_EQ(boxes[1]->boxId, b) << "an id skipped with its unknown product is still free";
    EXPECT_EQ(boxes[1]->_mainProduct->name, "Cereal");
    // The log is fetched once and filtered twice, since a second read would come back without
    // these lines.
    const auto lines = LogLinesWith(s, "");
    EXPECT_EQ(Only(lines, "Product not found: "),
              (std::vector<std::string>{"Product not found: ", "Product not found: Nope"}));
    EXPECT_EQ(Only(lines, "LOADED>>> "), (std::vector<std::string>{"LOADED>>> ProductName_MilkBoxID" + a,
                                                                   "LOADED>>> ProductName_CerealBoxID" + b}));
}

// One size lies past the end of the templates and the other below zero; both must be refused with
// one log line and no box. The call with size 0 afterwards shows that a refusal does not stop
// later boxes from being made.
TEST(DeliveriesTest, ABoxSizeWithoutATemplateMakesNoBox) {
    StoreSim s;
    s.run("frames 1");
    for (const char* size : {"99", "-1"}) {
        s.run(std::string("call GameManager.GenerateBoxProduct Milk 0 ") + size);
        EXPECT_TRUE(BoxesInStore(s).empty()) << size;
        // Expects 1 in both rounds, as each look at the log returns just the lines added since the
        // previous one.
        EXPECT_EQ(LogLinesWith(s, "GenerateBoxProduct: ").size(), 1u) << size;
    }
    s.run("call GameManager.GenerateBoxProduct Milk 0 0");
    EXPECT_EQ(Delivered(s), std::vector<std::string>{"Milk"});
}
