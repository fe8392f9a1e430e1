// Scripts against the real store: what the game logs as an error on a call, the first frame's
// start-up, and the store's names.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/Simulator.h"
#include "content/Game.h"

namespace {
struct Run {
    std::string out, err;
    int status;
};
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
    EXPECT_EQ(r.out, "DAY 1\nDAY 3\n");
}

TEST(StoreScriptTest, NamesCoverTheHudTheManagersAndTheKeys) {
    std::ostringstream out, err;
    sim::Simulator s({}, content::Game::start, out, err);
    s.start();
    ASSERT_TRUE(s.runLine("frames 1", 1));
    ASSERT_TRUE(s.runLine("names", 2)) << err.str();
    const std::string text = out.str();
    for (const char* line : {"\nwidget dayCounterText\n", "\nwidget storeStatusText\n", "\ncall GameManager.UnlockShelf\n",
                             "\ncall UIManager.AddNumber\n", "\ncall ProductLIst.GetProductMarketPrice\n",
                             "\ncall SoundSystem.BoxPick\n", "\nkey e\n", "\nkey w\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Every widget listed answers `shown`.
    std::istringstream lines(text);
    std::string line;
    int widgets = 0;
    while (std::getline(lines, line))
        if (line.starts_with("widget ")) {
            ++widgets;
            EXPECT_TRUE(s.runLine("shown " + line.substr(7), 3)) << line << ": " << err.str();
        }
    EXPECT_GT(widgets, 100);
}
