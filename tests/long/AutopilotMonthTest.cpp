// A month of the autopilot from a fresh save with seed 1, read back from its day lines: every
// day ends, everyone who queued at the desk paid, the balance never went below zero, and the
// licences of 150$ and 400$ were bought with money the store made. Under the sanitizers, which
// run the game many times slower, it plays the first twelve days only.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "content/Game.h"
#include "sim/DayRunner.h"
#include "sim/Simulator.h"
#include "support/StoreFixture.h"

namespace {

#ifdef STORE_SANITIZED
constexpr int kDays = 12;  // the second licence comes on the tenth day
#else
constexpr int kDays = 30;
#endif
constexpr int kLicences = 2;

// The number after "key": in a day line; NaN when the line has no such field.
double field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return std::nan("");
    return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

}  // namespace

TEST(AutopilotMonthTest, EveryDayEndsEveryoneQueuedIsServedAndTheLicencesAreBought) {
    sim::SimOptions options;
    options.seed = 1;
    options.autopilot = true;
    StoreSim s(options);
    std::ostringstream report;
    ASSERT_EQ(sim::runDays(s.sim, kDays, report), 0) << report.str();

    std::vector<std::string> days;
    std::string total;
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"day\":\"total\"") != std::string::npos) total = line;
        else days.push_back(line);
    }
    ASSERT_EQ(int(days.size()), kDays) << report.str();
    ASSERT_FALSE(total.empty()) << report.str();
    double licenceSpend = 0;
    for (int d = 0; d < kDays; ++d) {
        const std::string& day = days[std::size_t(d)];
        SCOPED_TRACE(day);
        EXPECT_EQ(field(day, "day"), d + 1);
        EXPECT_GT(field(day, "sales"), 0) << "the shelves were stocked and customers bought";
        EXPECT_EQ(field(day, "customers"), field(day, "queued")) << "everyone who queued paid";
        EXPECT_GE(field(day, "lowest_balance"), 0);
        // What the balance lost besides the stock bought went on licences.
        licenceSpend += field(day, "sales") - field(day, "purchases") - field(day, "profit");
    }
    const int licence = int(field(total, "licence"));
    EXPECT_GE(licence, kLicences) << total;
    double prices = 0;
    for (int l = 1; l <= licence; ++l) prices += content::Game::licencePrices()[std::size_t(l)];
    EXPECT_NEAR(licenceSpend, prices, 0.05) << total;
    EXPECT_EQ(s.out.str(), "");
    EXPECT_EQ(s.err.str(), "");
}
