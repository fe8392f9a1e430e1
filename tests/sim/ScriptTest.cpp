// The script interface: quoting, queries, errors and the exit status.
#include <gtest/gtest.h>

#include <sstream>

#include "sim/ScriptLexer.h"
#include "sim/Simulator.h"
#include "support/TestScene.h"

TEST(ScriptLexerTest, Cases) {
    struct Case {
        const char* line;
        bool ok;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"advance 1.5", true, {"advance", "1.5"}},
        {"   ", true, {}},
        {"# just a comment", true, {}},
        {"  text   cartList/2/priceText  ", true, {"text", "cartList/2/priceText"}},
        {R"(setpref string KEY "two words")", true, {"setpref", "string", "KEY", "two words"}},
        {R"(setpref string K "say \"hi\" \\ ok")", true, {"setpref", "string", "K", R"(say "hi" \ ok)"}},
        {R"(setpref string K "")", true, {"setpref", "string", "K", ""}},
        {"call X.Y a#b", true, {"call", "X.Y", "a#b"}},
        {R"(text "open)", false, {}},
        {R"(text "a\n")", false, {}},
        {R"(text "a"b)", false, {}},
        {R"(text a"b")", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string err;
        const bool ok = sim::splitScriptLine(c.line, words, err);
        EXPECT_EQ(ok, c.ok) << c.line;
        if (ok && c.ok) {
            EXPECT_EQ(words, c.words) << c.line;
        }
        if (!ok) {
            EXPECT_FALSE(err.empty()) << c.line;
        }
    }
}

namespace {
struct Run {
    std::string out, err;
    int status;
};
Run run(const std::string& script, sim::SimOptions options = {}) {
    std::ostringstream out, err;
    int status;
    {
        sim::Simulator s(options, sim::registerTestScene, out, err);
        s.start();
        std::istringstream in(script);
        status = s.runScript(in);
    }
    return {out.str(), err.str(), status};
}
}  // namespace

TEST(SimulatorTest, QueriesPrintOneValuePerLine) {
    const auto r = run(
        "frames 2\n"
        "advance 0.5\n"
        "call Counter.Frames\n"
        "call Counter.Half 0.25\n"
        "setpref float price 2.675\n"
        "pref float price\n"
        "pref int price\n"
        "setpref string name \"a \\\"b\\\"\"\n"
        "pref string name\n"
        "pos marker\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "32\n0.125\n2.675\nabsent\na \"b\"\n1.5 0 -2\n");
}

TEST(SimulatorTest, ErrorsNameTheLineAndTheRunGoesOn) {
    const auto r = run(
        "frames 1\n"
        "nosuch 1\n"
        "frames x\n"
        "call Nobody.Frames\n"
        "call Counter.Missing\n"
        "call Counter.Half\n"
        "pref bool k\n"
        "text \"open\n"
        "call Counter.Frames\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "1\n") << "the last line still ran";
    for (int line : {2, 3, 4, 5, 6, 7, 8})
        EXPECT_NE(r.err.find("error: line " + std::to_string(line) + ":"), std::string::npos) << line;
    EXPECT_EQ(r.err.find("error: line 9"), std::string::npos);
}

TEST(SimulatorTest, RestartKeepsStoredValuesOnTheSameDataFolder) {
    const auto r = run(
        "call Counter.Remember visits 3\n"
        "frames 5\n"
        "restart\n"
        "pref int visits\n"
        "call Counter.Frames\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3\n0\n");
}

TEST(SimulatorTest, SameSeedSameLog) {
    const std::string script = "frames 3\nlog\n";
    const auto first = run(script);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, run(script).out);
}
