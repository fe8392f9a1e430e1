// Unattended days: one JSON line per day, identical across runs but for the wall time, and a
// stuck day reported with exit status 1.
#include <gtest/gtest.h>

#include <regex>

#include "sim/DayRunner.h"
#include "support/StoreFixture.h"
#include "core/GameManager.h"

namespace {
// Real elapsed time differs from run to run, so its number is replaced before texts are compared.
// The pattern also takes exponent forms such as 1.5e-05.
std::string withoutWall(const std::string& s) { return std::regex_replace(s, std::regex("\"wall_ms\":[0-9.e+-]+"), "W"); }
}  // namespace

// Runs the same two days in two separate stores. The first report is kept and the second must
// equal it character for character, wall time aside.
TEST(DayRunnerTest, TwoDaysReportAndReplayExactly) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        StoreSim s;
        std::ostringstream out;
        EXPECT_EQ(sim::runDays(s.sim, 2, out), 0);
        const std::string text = out.str();
        // The match stops just after "game_s": because the length of the day is not fixed here.
        // With no customers, the day must end with the starting balance of 100 and no profit.
        EXPECT_NE(text.find("{\"day\":1,\"sales\":0,\"purchases\":0,\"start_balance\":100,\"end_balance\":100,\"profit\":0,"
                            "\"shop_level\":1,\"customers\":0,\"game_s\":"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("{\"day\":2,"), std::string::npos);
        EXPECT_NE(text.find("{\"day\":\"total\","), std::string::npos);
        // Two finished days leave the counter on the day that would come next.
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
    // Run a frame first, because the next statement already uses GameManager::instance.
    s.run("frames 1");
    // Someone who never leaves keeps the summary from opening.
    GameManager::instance->customers.emplace_back(s.sim.engine().CreateGameObject("Lingerer"));
    std::ostringstream out;
    EXPECT_EQ(sim::runDays(s.sim, 1, out), 1);
    EXPECT_NE(out.str().find("\"stuck\":true"), std::string::npos) << out.str();
}

namespace {
// Every stored value and every object's pose, folded into one number.
std::uint64_t stateHash(eng::Engine& e) {
    // Each byte is xored in and then multiplied, so the order counts as well as the values. A
    // reordered object list therefore changes the result.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    for (const auto& [key, value] : e.prefs().values()) {
        mix(key.data(), key.size());
        // Strings are hashed by their characters. The raw bytes of a std::string hold a pointer,
        // which would differ between runs with equal contents.
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                mix(v.data(), v.size());
            } else {
                mix(&v, sizeof v);
            }
        }, value);
    }
    // Poses are hashed bit for bit, with no tolerance, so even the smallest float drift between
    // two runs shows up.
    for (const auto& o : e.objects()) {
        const eng::Vector3 p = o->transform().position();
        const eng::Quaternion q = o->transform().rotation();
        const int id = o->id();
        mix(&id, sizeof id);
        mix(&p, sizeof p);
        mix(&q, sizeof q);
    }
    return h;
}
}  // namespace

TEST(DayRunnerTest, AWholeDayWithTheSameSeedEndsInTheSameState) {
    // The player is moved and turned before the day starts, so the replay covers input as well as
    // an idle store. Each call builds its own store from the seed, and nothing is shared between
    // the runs.
    auto run = [](std::uint64_t seed) {
        sim::SimOptions o;
        o.seed = seed;
        StoreSim s(o);
        s.run("move 0.3 1 2");
        s.run("look 40 -5");
        std::ostringstream out;
        sim::runDays(s.sim, 1, out);
        return stateHash(s.sim.engine());
    };
    EXPECT_EQ(run(1), run(1));
}
