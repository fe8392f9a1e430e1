// A thousand days of the autopilot in one run of the store: every hundred days the resident
// memory and the live objects are sampled and printed. Memory at day 1000 stays within 2 MB of
// day 100; the live objects stay the same but for those that come and go with what lies in the
// store (boxes, the products on the shelves, the deliveries on their way and the market's
// entries, one per product the licence lists); every day ends with every customer back in the
// pool, and the only error lines are the fixed ones the store writes in normal play.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "hud/MarketItemsScript.h"
#include "customers/NpcCustomer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "sim/DayRunner.h"
#include "sim/Simulator.h"
#include "support/StoreFixture.h"
#include "world/InteractableObjects.h"
#include "world/Product.h"

using namespace eng;

namespace {

constexpr int kDays = 1000;
constexpr int kEvery = 100;

// The error lines of normal play: the box list's diagnostics, written at error level.
constexpr const char* kFixedErrors[] = {"SAVED>>>  ProductName_", "Saving Position: ", "LOADED>>> ProductName_",
                                        "Loaded Position: "};

double residentMegabytes() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

int treeSize(const GameObject& go) {
    int n = 1;
    for (const Transform* child : go.transform().children()) n += treeSize(child->gameObject());
    return n;
}

struct Sample {
    int day = 0;
    double rssMb = 0;
    int objects = 0;   // every live object
    int boxes = 0;     // boxes lying in the store and what they hold
    int shelved = 0;   // products on the shelves
    int deliveries = 0;  // the deliveries list's entries
    int market = 0;    // the market's entries and cart lines
    int steady() const { return objects - boxes - shelved - deliveries - market; }
};

Sample sample(Engine& e, int day) {
    Sample s;
    s.day = day;
    s.rssMb = residentMegabytes();
    for (const auto& o : e.objects()) s.objects += o->alive() ? 1 : 0;
    for (const InteractableObjects* io : e.FindObjectsOfType<InteractableObjects>(true)) {
        if (io->type == Interactable::Type::box) s.boxes += treeSize(io->gameObject());
        if (io->type == Interactable::Type::Shelf)
            for (const auto& p : io->productPlacedShelf)
                if (p) s.shelved += treeSize(*p);
    }
    const GameManager& gm = *GameManager::instance;
    if (gm.rectWaitingProduct)
        for (const Transform* entry : gm.rectWaitingProduct->transform().children()) s.deliveries += treeSize(entry->gameObject());
    if (const MarketItemsScript* market = MarketItemsScript::instance.get())
        for (const auto* list : {&market->productItemTransform, &market->cartItemTransform})
            if (const GameObject* parent = list->get())
                for (const Transform* entry : parent->transform().children()) s.market += treeSize(entry->gameObject());
    return s;
}

}  // namespace

TEST(SoakTest, AThousandDaysHoldMemoryAndObjectsSteady) {
    sim::SimOptions options;
    options.seed = 1;
    options.autopilot = true;
    StoreSim s(options);
    Engine& e = s.sim.engine();
    std::vector<Sample> samples;
    std::map<std::string, int> errors;
    for (int day = 1; day <= kDays; ++day) {
        std::ostringstream report;
        ASSERT_EQ(sim::runDays(s.sim, 1, report), 0) << "day " << day << " did not end:\n" << report.str();
        // Nobody stranded: the pool has every customer back, asleep, and the queue is empty.
        const GameManager& gm = *GameManager::instance;
        ASSERT_TRUE(gm.customers.empty()) << "day " << day;
        ASSERT_EQ(gm.customersObjectPooling.size(), 10u) << "day " << day;
        for (const auto& c : gm.customersObjectPooling) ASSERT_FALSE(c->activeSelf()) << "day " << day;
        ASSERT_TRUE(gm.cashierInteractableScript->customersDesk.empty()) << "day " << day;
        for (const LogLine& l : e.log().take()) {
            if (l.level != LogLevel::Error) continue;
            bool fixed = false;
            for (const char* f : kFixedErrors) fixed = fixed || l.text.rfind(f, 0) == 0;
            if (!fixed) ++errors[l.text];
        }
        e.log().clear();
        if (day % kEvery == 0) {
            samples.push_back(sample(e, day));
            const Sample& m = samples.back();
            std::printf("day %4d: resident %.1f MB, %d live objects (%d steady; boxes %d, shelved %d, deliveries %d, "
                        "market %d)\n",
                        m.day, m.rssMb, m.objects, m.steady(), m.boxes, m.shelved, m.deliveries, m.market);
            std::fflush(stdout);
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " kinds of error line, the first: " << errors.begin()->first;
    ASSERT_EQ(int(samples.size()), kDays / kEvery);
    EXPECT_LE(samples.back().rssMb - samples.front().rssMb, 2.0);
    for (const Sample& m : samples) EXPECT_EQ(m.steady(), samples.front().steady()) << "day " << m.day;
    EXPECT_EQ(s.err.str(), "");
}
