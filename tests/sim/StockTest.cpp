// store-sim --stock: every shelf of every unlocked rack starts full of the first product of its
// kind that the licence bought lists, through the shelves' own saved contents; stocked days
// start on full shelves every morning.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "content/CatalogueData.h"
#include "sim/DayRunner.h"
#include "support/StoreFixture.h"

namespace {

sim::SimOptions stocked(const std::string& dataDir = "") {
    sim::SimOptions o;
    o.stock = true;
    o.dataDir = dataDir;
    return o;
}

// A data folder of the test's own, removed with it.
struct DataDir {
    std::string path;
    DataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "stock-test-XXXXXX").string();
        path = mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~DataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The words of a line.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The first product of a kind among the first rows the licence lists, from the authored rows.
std::string firstOfKind(const std::string& kind, int licence) {
    if (licence < 0 || licence > 8) return "";
    const auto rows = CatalogueProducts();
    for (int i = 0; i < kLicenceListCounts[licence] && i < int(rows.size()); ++i)
        if (EnumName(rows[std::size_t(i)].shelf) == kind) return rows[std::size_t(i)].templateName;
    return "";
}

struct Shelf {
    std::string id;  // "@ID"
    std::string rack;
    bool unlocked;
};

// Every shelf of every rack, with whether its rack is unlocked ("ShelfUnlocked" + its number is 1).
std::vector<Shelf> shelves(StoreSim& s) {
    std::vector<Shelf> out;
    const auto racks = words(s.run("objects ShelfManager"));
    for (std::size_t i = 1; i + 2 < racks.size(); i += 3) {
        const std::string& rack = racks[i];
        bool unlocked = true;
        const std::string lock = s.run("objects ShelfRewardCheck");
        if (lock.find(rack + " ") != std::string::npos) {
            const std::string no = s.run("get ShelfRewardCheck" + rack + ".shelfNo");
            unlocked = s.run("pref int ShelfUnlocked" + no) == "1";
        }
        const auto list = words(s.run("get ShelfManager" + rack + ".shelfList"));
        for (std::size_t k = 1; k < list.size(); ++k) out.push_back({list[k], racks[i + 1], unlocked});
    }
    return out;
}

}  // namespace

TEST(StockTest, UnlockedRacksStartFullOfTheFirstProductOfTheirKind) {
    struct Case {
        const char* name;
        std::vector<std::string> save;  // script lines on the save before the store starts
        int licence;
        int unlockedRacks;  // of the ten
    };
    const Case cases[] = {
        {"a fresh save: the two racks that are never locked, licence 0", {}, 0, 2},
        {"licence 2 and every rack bought",
         {"setpref int LicenceLevel 2", "setpref int ShelfUnlocked0 1", "setpref int ShelfUnlocked1 1",
          "setpref int ShelfUnlocked2 1", "setpref int ShelfUnlocked3 1", "setpref int ShelfUnlocked4 1",
          "setpref int ShelfUnlocked5 1", "setpref int ShelfUnlocked6 1", "setpref int ShelfUnlocked7 1"},
         2, 10},
        {"the last licence, one rack bought and one marked otherwise",
         {"setpref int LicenceLevel 8", "setpref int ShelfUnlocked2 1", "setpref int ShelfUnlocked3 2"}, 8, 3},
        {"a licence the market lists nothing for", {"setpref int LicenceLevel 9"}, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataDir data;
        ASSERT_FALSE(data.path.empty());
        {
            sim::SimOptions plain;
            plain.dataDir = data.path;
            StoreSim saving(plain);
            for (const auto& line : c.save) saving.run(line);
        }
        StoreSim s(stocked(data.path));  // the store starts on this save, stocked first
        s.run("frames 1");
        int unlocked = 0, filled = 0;
        std::set<std::string> racks;
        for (const Shelf& shelf : shelves(s)) {
            const std::string target = "InteractableObjects" + shelf.id;
            const std::string kind = s.run("get " + target + ".shelfType");
            const std::string slots = words(s.run("get " + target + ".productsPlaceHolderShelf")).at(0);
            const std::string placed = words(s.run("get " + target + ".productPlacedShelf")).at(0);
            const std::string product = shelf.unlocked ? firstOfKind(kind, c.licence) : "";
            if (shelf.unlocked) racks.insert(shelf.rack);
            if (product.empty()) {
                EXPECT_EQ(s.run("pref string " + shelf.id.substr(1) + "product"), "absent") << shelf.rack << " " << kind;
                EXPECT_EQ(placed, "0") << shelf.rack << " " << kind;
                continue;
            }
            ++filled;
            EXPECT_EQ(s.run("pref string " + shelf.id.substr(1) + "product"), product) << shelf.rack;
            EXPECT_EQ(s.run("pref int " + shelf.id.substr(1) + "Count"), slots) << shelf.rack;
            EXPECT_EQ(placed, slots) << shelf.rack << ": every slot holds one";
            EXPECT_EQ(s.run("get " + target + ".productPlacedShelf.0.Product.type"), kind) << shelf.rack;
        }
        unlocked = int(racks.size());
        EXPECT_EQ(unlocked, c.unlockedRacks);
        if (c.licence <= 8) {
            EXPECT_GT(filled, 0);
        } else {
            EXPECT_EQ(filled, 0);
        }
    }
}

// The full store the desktop's --stock and --benchmark set up: every rack bought and the last
// licence before the scene is built, then stocked.
TEST(StockTest, TheFullStoreHasEveryRackUpAndEveryShelfFull) {
    StoreSim s(stocked(), [](eng::Engine& e) {
        content::Game::start(e);
        content::Game::unlockEveryRack(e);
    });
    s.run("frames 1");
    std::set<std::string> racks, kinds;
    int shelfCount = 0;
    for (const Shelf& shelf : shelves(s)) {
        const std::string target = "InteractableObjects" + shelf.id;
        EXPECT_TRUE(shelf.unlocked) << shelf.rack;
        racks.insert(shelf.rack);
        kinds.insert(s.run("get " + target + ".shelfType"));
        const std::string slots = words(s.run("get " + target + ".productsPlaceHolderShelf")).at(0);
        EXPECT_EQ(words(s.run("get " + target + ".productPlacedShelf")).at(0), slots) << shelf.rack;
        EXPECT_EQ(s.run("get " + target + ".productPlacedShelf.0.Product.type"), s.run("get " + target + ".shelfType"))
            << shelf.rack;
        ++shelfCount;
    }
    EXPECT_EQ(racks.size(), 10u);
    EXPECT_EQ(kinds, (std::set<std::string>{"dry", "veg", "fridge", "freezer"}));
    EXPECT_GT(shelfCount, 0);
    EXPECT_EQ(s.run("pref int LicenceLevel"), "8");
    EXPECT_EQ(s.run("pref int PlayingFirst"), "1") << "no first-play guidance in a full store";
}

TEST(StockTest, WithoutTheOptionTheShelvesKeepTheSave) {
    StoreSim s;
    s.run("frames 1");
    for (const Shelf& shelf : shelves(s))
        EXPECT_EQ(words(s.run("get InteractableObjects" + shelf.id + ".productPlacedShelf")).at(0), "0") << shelf.rack;
}

TEST(StockTest, StockedDaysStartOnFullShelvesEveryMorning) {
    StoreSim s(stocked());
    s.run("frames 1");
    const Shelf first = shelves(s).at(0);
    const std::string key = first.id.substr(1) + "Count", slots = s.run("pref int " + key);
    // The shelf as a day of sales would leave it, saved; customers buy on the second day too, so
    // the second morning is read at its first frame.
    const int firstDay = s.sim.engine().prefs().GetInt("DaysCount");
    std::string morning2;
    s.sim.afterFrame = [&](sim::Simulator& sim) {
        if (sim.engine().clock().frameCount == 100) sim.engine().prefs().SetInt(key, 1);
        if (morning2.empty() && sim.engine().prefs().GetInt("DaysCount") != firstDay)
            morning2 = std::to_string(sim.engine().prefs().GetInt(key));
    };
    std::ostringstream out;
    EXPECT_EQ(sim::runDays(s.sim, 2, out), 0) << out.str();
    s.sim.afterFrame = nullptr;
    EXPECT_EQ(morning2, slots) << "stocked again on the second morning";
    EXPECT_EQ(s.text("dayCounterText"), "DAY 3");
}
