// Unattended days: one JSON line per day, identical across runs but for the wall time, and a
// stuck day reported with exit status 1.
#include <gtest/gtest.h>

#include <regex>

#include "DayRunner.h"
#include "StoreFixture.h"
#include "core/GameManager.h"

namespace {
std::string withoutWall(const std::string& s) { return std::regex_replace(s, std::regex("\"wall_ms\":[0-9.e+-]+"), "W"); }
}  // namespace

TEST(DayRunnerTest, TwoDaysReportAndReplayExactly) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        StoreSim s;
        std::ostringstream out;
        EXPECT_EQ(sim::runDays(s.sim, 2, out), 0);
        const std::string text = out.str();
        EXPECT_NE(text.find("{\"day\":1,\"sales\":0,\"purchases\":0,\"start_balance\":100,\"end_balance\":100,\"profit\":0,"
                            "\"shop_level\":1,\"customers\":0,\"game_s\":"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("{\"day\":2,"), std::string::npos);
        EXPECT_NE(text.find("{\"day\":\"total\","), std::string::npos);
        EXPECT_EQ(s.text("dayCounterText"), "DAY 3");
        if (run == 0) {
            first = withoutWall(text);
        } else {
            EXPECT_EQ(withoutWall(text), first);
        }
    }
}

TEST(DayRunnerTest, ADayThatNeverEndsIsStuck) {
    StoreSim s;
    s.run("frames 1");
    // Someone who never leaves keeps the summary from opening.
    GameManager::instance->customers.emplace_back(s.sim.engine().CreateGameObject("Lingerer"));
    std::ostringstream out;
    EXPECT_EQ(sim::runDays(s.sim, 1, out), 1);
    EXPECT_NE(out.str().find("\"stuck\":true"), std::string::npos) << out.str();
}
