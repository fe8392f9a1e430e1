// Two days of play in the simulator as a player plays them: at the laptop the market sells two
// boxes, the first arrives the same day and the second the next; each is carried to a dry rack
// and stocked, its price set on the shelf's price panel, and the customers served at the desk.
// The day summaries show the purchases and the sales.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "sim/Cashier.h"
#include "support/StoreFixture.h"
#include "world/InteractableObjects.h"

using namespace eng;

namespace {

constexpr float kWalkSpeed = 3.f;  // metres a second, the player controller's

struct Play : StoreSim {
    void script(const std::string& lines) {
        std::istringstream in(lines);
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) run(l);
    }
    Vector3 vec(const std::string& line) {
        std::istringstream in(run(line));
        Vector3 v;
        in >> v.x >> v.y >> v.z;
        return v;
    }
    /// Turns toward a floor point and walks until short of it, as the stick would.
    void walkTo(float x, float z, float stopShort) {
        const Vector3 at = vec("pos Player");
        const float yaw = vec("rot Player").y;
        const float dx = x - at.x, dz = z - at.z;
        float turn = std::atan2(dx, dz) * 180.f / 3.14159265f - yaw;
        while (turn > 180) turn -= 360;
        while (turn < -180) turn += 360;
        run("look " + std::to_string(turn) + " 0");
        const float dist = std::hypot(dx, dz) - stopShort;
        if (dist > 0) run("move 0 1 " + std::to_string(dist / kWalkSpeed));
    }
    /// The box that arrived last, as @ID.
    std::string newestBox() {
        GameObject* newest = nullptr;
        for (GameObject* go : sim.engine().FindGameObjectsWithTag("Box"))
            if (go != GameManager::instance->spawnedBox.get()) newest = go;
        return newest ? "@" + std::to_string(newest->id()) : "absent";
    }
    /// Picks up the newest box at the delivery point, opens it, carries it to a shelf standing
    /// at (x, z) in front of it, puts on it what it takes and drops the box.
    void stock(const std::string& shelf, float x, float z) {
        const std::string box = newestBox();
        ASSERT_NE(box, "absent");
        const Vector3 drop = vec("pos " + box);
        walkTo(drop.x, drop.z, 1.3f);
        script("aim " + box + "\nframes 1\nkey e\nkey f");
        ASSERT_EQ(run("get PlayerInteract.pickedObject"), box);
        walkTo(x, z, 0.1f);
        script("aim " + shelf + "\nframes 1");
        for (int i = 0; i < 30 && run("get PlayerInteract.pickedObject.InteractableObjects.isEmptyNow") != "true"; ++i)
            run("key e");
        run("key q");  // the empty box onto the floor
    }
    /// Sets the aimed shelf's price on its panel: P, a slide, confirm.
    void price(const std::string& shelf, float value) {
        script("aim " + shelf + "\nframes 1\nkey p");
        ASSERT_TRUE(shown("pricePanel"));
        script("slide sliderPrice " + std::to_string(value) + "\ntap ConfermEnterPrice");
    }
    /// Opens the store and serves at the desk until the day is over; returns the summary's texts.
    std::vector<std::string> serveTheDay() {
        Engine& e = sim.engine();
        content::Game::openStore(e);
        sim::Cashier cashier;
        for (long i = 0; i < 60L * 600 && !content::Game::dayOver(e); ++i) {
            cashier.step(sim);
            sim.frames(1);
        }
        EXPECT_TRUE(content::Game::dayOver(e));
        std::vector<std::string> summary;
        for (const char* t : {"totalPurchasesTxt", "totalSalesTxt", "totalSatisfiedCustTxt"}) summary.push_back(text(t));
        content::Game::confirmSummary(e);
        run("frames 1");
        return summary;
    }
};

}  // namespace

TEST(MarketPlayTest, TwoDaysFromTheLaptopToTheDesk) {
    Play p;
    p.script(R"(setpref int PlayingFirst 1
frames 1)");
    // To the laptop: a box of corn flakes and one of spaghetti.
    p.walkTo(6.5f, 8.f, 1.2f);
    p.script(R"(aim Laptop
frames 1
key e
frames 1
tap productItemTransform/0
tap productItemTransform/1
tap BuyFromCart
tap HideShopPanel)");
    EXPECT_EQ(p.run("get UIManager.totalPendingDeliveries"), "2");
    EXPECT_EQ(p.run("pref float PREF_MONEY_COUNT"), "82.6");

    // The corn flakes arrive two minutes later; onto the first dry rack, at 3.80.
    p.advance(121);
    EXPECT_EQ(p.run("get UIManager.totalPendingDeliveries"), "1");
    p.stock("RackDryAShelf2", -3.f, 5.2f);
    EXPECT_EQ(p.run("pref int 1000004Count"), "12");
    p.price("RackDryAShelf2", 3.8f);
    EXPECT_EQ(p.run("text @1000004"), "3.80$");
    const std::vector<std::string> day1 = p.serveTheDay();
    EXPECT_EQ(day1[0], "17.40$") << "both boxes were paid on the first day";
    long cents = 0;
    ASSERT_TRUE(sim::CentsOfMoneyText(day1[1], cents)) << day1[1];
    EXPECT_GT(cents, 0);
    EXPECT_EQ(cents % 380, 0) << "corn flakes sold at the price set: " << day1[1];
    const long cerealSold = cents / 380;
    EXPECT_EQ(p.text("dayCounterText"), "DAY 2");

    // The spaghetti, two minutes after the corn flakes, arrives on the second day.
    ASSERT_EQ(p.run("get UIManager.totalPendingDeliveries"), "1");
    for (int i = 0; i < 200 && p.run("get UIManager.totalPendingDeliveries") != "0"; ++i) p.advance(1);
    EXPECT_EQ(p.run("pref int Pending_Pasta"), "0");
    p.run("key k");  // up from the desk seat
    p.advance(1);
    p.stock("RackDryBShelf2", 0.5f, 5.2f);
    EXPECT_EQ(p.run("pref string 1000009product"), "Pasta");
    EXPECT_EQ(p.run("pref int 1000009Count"), "12") << "a box of 16, a shelf of 12";
    p.price("RackDryBShelf2", 1.5f);
    EXPECT_EQ(p.run("pref float PastaPREF_PICKED_PRICE"), "1.5");
    const std::vector<std::string> day2 = p.serveTheDay();
    EXPECT_EQ(day2[0], "0.00$");
    EXPECT_NE(day2[2], "0");
    // What is left of the corn flakes at 3.80 and spaghetti at 1.50.
    ASSERT_TRUE(sim::CentsOfMoneyText(day2[1], cents)) << day2[1];
    bool spaghettiSold = false;
    for (long a = 0; a <= 12 - cerealSold; ++a)
        for (long b = 1; b <= 12; ++b) spaghettiSold = spaghettiSold || 380 * a + 150 * b == cents;
    EXPECT_TRUE(spaghettiSold) << day2[1];
}
