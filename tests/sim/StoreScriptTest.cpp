// Scripts against the real store: what the game logs as an error on a call, the first frame's
// start-up, the store's names, and the fields of the hub and the HUD.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "sim/Simulator.h"
#include "content/Game.h"
#include "support/StoreFixture.h"

namespace {
// What a script left on each stream, kept apart so a test can compare either one exactly, with the
// value runScript returned.
struct Run {
    std::string out, err;
    int status;
};
// Runs a whole script on a fresh store with default options. The streams are declared before the
// simulator, so they are destroyed after it, and their text is copied into the result while the
// simulator still exists: anything written during its destruction is not captured.
Run runStore(const std::string& script) {
    std::ostringstream out, err;
    sim::Simulator s({}, content::Game::start, out, err);
    s.start();
    std::istringstream in(script);
    const int status = s.runScript(in);
    return {out.str(), err.str(), status};
}
}  // namespace

TEST(StoreScriptTest, ARefusedCallSaysWhyOnStandardError) {
    const auto r = runStore("frames 1\ncall GameManager.UnlockShelf 99\n");
    // A call the game refuses does not fail the script: the status stays 0 and the error line is
    // the only sign. The comparison below is exact, so one more line on standard error fails the
    // test too.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "log: error: UnlockShelf: no rack number 99\n");
}

TEST(StoreScriptTest, TheFirstFrameRunsTheStartUp) {
    // Queries before it answer with the scene as built; the start-up then reads the save.
    const auto r = runStore(
        "setpref int DaysCount 2\n"
        "restart\n"
        "text dayCounterText\n"
        "frames 1\n"
        "text dayCounterText\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The first `text` comes before any frame and still shows the built label, whatever the save
    // holds. The frame then applies DaysCount, and the label shows one more than the saved number:
    // 2 gives DAY 3.
    EXPECT_EQ(r.out, "DAY 1\nDAY 3\n");
}

TEST(StoreScriptTest, NamesCoverTheHudTheManagersAndTheKeys) {
    std::ostringstream out, err;
    sim::Simulator s({}, content::Game::start, out, err);
    s.start();
    ASSERT_TRUE(s.runLine("frames 1", 1));
    ASSERT_TRUE(s.runLine("names", 2)) << err.str();
    const std::string text = out.str();
    // The newlines on both sides make each entry match a whole line, so a longer name that merely
    // contains it does not count.
    for (const char* line : {"\nwidget dayCounterText\n", "\nwidget storeStatusText\n", "\ncall GameManager.UnlockShelf\n",
                             "\ncall UIManager.AddNumber\n", "\ncall ProductLIst.GetProductMarketPrice\n",
                             "\ncall SoundSystem.BoxPick\n", "\nkey e\n", "\nkey w\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Every widget listed answers `shown`.
    std::istringstream lines(text);
    std::string line;
    int widgets = 0;
    // This reads the copy taken above, so what the `shown` commands append to `out` cannot feed
    // back into the loop. Cutting 7 characters drops "widget " and leaves the bare name.
    while (std::getline(lines, line))
        if (line.starts_with("widget ")) {
            ++widgets;
            EXPECT_TRUE(s.runLine("shown " + line.substr(7), 3)) << line << ": " << err.str();
        }
    // Without a floor, a listing with no widgets would pass the loop unchecked.
    EXPECT_GT(widgets, 100);
}

TEST(StoreScriptTest, GetReadsTheHubAndTheHud) {
    StoreSim s;
    s.run("frames 1");
    struct Case {
        const char* line;
        const char* expected;
    };
    // These rows must be read before ManuallOpenStore is called below, which turns storeState and
    // isStoreOpen around.
    const Case before[] = {
        {"get GameManager.storeState", "closed"},
        {"get GameManager.isStoreOpen", "false"},
        {"get GameManager.timeOfDay", "day"},
        {"get GameManager.clockHourCycle", "10"},
        {"get GameManager.clockHours", "7"},
        {"get GameManager.productPrices.Cereal", "5"},
        {"get GameManager.product.0", "Cereal"},
        {"get GameManager.productList", "ProductLIst"},
        {"get GameManager.productList.products.0.productShortName", "Corn Flakes"},
        {"get ProductLIst.products.0.productTemplate", "Cereal"},
        {"get UIManager.ProductLIst_", "ProductLIst"},
        {"get GameManager.waitingProductForInstantiat", "ProductWaitingEntry"},
    };
    for (const Case& c : before) EXPECT_EQ(s.run(c.line), c.expected) << c.line;
    s.run("call GameManager.ManuallOpenStore");
    EXPECT_EQ(s.run("get GameManager.storeState"), "open");
    EXPECT_EQ(s.run("get GameManager.isStoreOpen"), "true");
    // References print as @ID, which the object commands take.
    EXPECT_EQ(s.text("@" + s.run("get UIManager.dayCounterText").substr(1)), "DAY 1");
    // The reply is a count line, then the object's reference. The space at the end stops @1 from
    // matching @12.
    EXPECT_TRUE(s.run("objects FirstPersonController").starts_with("1\n" + s.run("get GameManager.fps") + " "));
}

TEST(StoreScriptTest, EveryRegisteredFieldOfTheStoreReads) {
    StoreSim s;
    s.run("frames 1");
    for (const char* cls : {"GameManager", "UIManager"})
        EXPECT_GT(s.sim.engine().FindComponentsByClass(cls).at(0)->methods().fields().all().size(), 50u) << cls;
    // Every live component's fields, on active and inactive racks alike.
    std::set<std::string> classes;
    int read = 0;
    for (const auto& o : s.sim.engine().objects())
        for (const auto& c : o->components()) {
            const auto& fields = c->methods().fields().all();
            // Skipping here keeps `classes` to those with at least one registered field, so the
            // check after the loops fails for a class that is present but registers none.
            if (fields.empty()) continue;
            classes.insert(c->className());
            // Adding the object's number addresses this very component; the class name alone could
            // not tell one shelf from another.
            const std::string target = std::string(c->className()) + "@" + std::to_string(o->id());
            for (const auto& f : fields) {
                s.run("get " + target + "." + f.name);
                ++read;
            }
        }
    for (const char* cls : {"GameManager", "UIManager", "InteractableObjects", "ShelfManager", "ShelfRewardCheck"})
        EXPECT_TRUE(classes.count(cls)) << cls;
    // A floor on the reads, so that the loops cannot pass by finding next to nothing.
    EXPECT_GT(read, 1000);
}

TEST(StoreScriptTest, GetFollowsTheRacksToTheirShelves) {
    StoreSim s;
    s.run("frames 1");
    // A list prints its count, then its items.
    auto word = [](const std::string& text, int i) {
        std::istringstream in(text);
        std::string w;
        // Reads i + 1 words and keeps the last: index 1 of "2 @5 @9" is "@5". When the text runs
        // out, the word read before stays, so index 1 of "2" gives "2" again, not an empty string.
        for (int k = 0; k <= i; ++k) in >> w;
        return w;
    };
    const std::string racks = s.run("get GameManager.shelfes");
    EXPECT_EQ(word(racks, 0), "2") << "the two racks that are never locked";
    // Word 0 is the count, so the first rack is word 1. It already carries its "@", which is why
    // it joins straight onto the class name below.
    const std::string rack = word(racks, 1);
    EXPECT_EQ(s.run("get ShelfManager" + rack + ".shelfList.0"), word(s.run("get ShelfManager" + rack + ".shelfList"), 1));
    EXPECT_EQ(s.run("get ShelfManager" + rack + ".shelfList.0.type"), "Shelf");
    EXPECT_EQ(s.run("get ShelfManager" + rack + ".shelfList.0.shelfType"), "dry");
    EXPECT_EQ(s.run("get GameManager.cashierInteractableScript.type"), "desk");
    // One path crosses a list index, a reference to a template object, a component on that object
    // and finally its field.
    EXPECT_EQ(s.run("get ProductLIst.products.0.productTemplate.Product.type"), "dry");
}
