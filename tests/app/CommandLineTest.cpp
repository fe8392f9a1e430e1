#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

using app::CommandLine;
using app::ScriptedInput;

namespace {

TEST(CommandLine, ReadsEveryOption) {
    const CommandLine c = CommandLine::parse({"--data", "/tmp/d", "--seed", "42", "--frames", "120", "--screenshot",
                                              "out.png", "--benchmark", "--size", "800x600", "--verbose", "--call",
                                              "GameManager.SetClockHours 22", "--call", "GameManager.JustOpenStore"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_TRUE(c.seedGiven);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_TRUE(c.benchmark);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_TRUE(c.verbose);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"GameManager.SetClockHours 22", "GameManager.JustOpenStore"}));
    EXPECT_FALSE(c.help);

    const CommandLine none = CommandLine::parse({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(none.seedGiven);
    EXPECT_EQ(none.frames, 0);
    EXPECT_FALSE(none.benchmark);
    EXPECT_FALSE(none.verbose);
    EXPECT_EQ(none.width, 0);

    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"-h"}).help);
}

TEST(CommandLine, TheGameStartsAsThePhoneDoesUnlessATestRunOrTheSceneSaysOtherwise) {
    const struct {
        std::vector<std::string> args;
        const char* scene;
    } cases[] = {
        {{}, "Startup"},
        {{"--verbose"}, "Startup"},
        {{"--frames", "10"}, "Store"},
        {{"--screenshot", "x.png"}, "Store"},
        {{"--call", "GameManager.JustOpenStore"}, "Store"},
        {{"--benchmark"}, "Store"},
        {{"--scene", "Menu", "--frames", "10"}, "Menu"},
        {{"--scene", "Splash"}, "Splash"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        ASSERT_TRUE(cl.error.empty()) << cl.error;
        EXPECT_EQ(cl.startScene(), c.scene) << (c.args.empty() ? "" : c.args[0]);
    }
    EXPECT_EQ(CommandLine::parse({"--scene", "Nowhere"}).error,
              "--scene needs one of Startup, Splash, Menu, Store, not 'Nowhere'");
    EXPECT_EQ(CommandLine::parse({"--scene"}).error, "--scene needs a scene's name");
}

TEST(CommandLine, SeedTakesEveryUnsignedSixtyFourBitNumber) {
    const struct {
        const char* text;
        std::uint64_t value;
    } cases[] = {{"0", 0}, {"1", 1}, {"4294967296", 4294967296ull}, {"18446744073709551615", 18446744073709551615ull}};
    for (const auto& c : cases) {
        const CommandLine cl = CommandLine::parse({"--seed", c.text});
        EXPECT_TRUE(cl.error.empty()) << c.text << ": " << cl.error;
        EXPECT_TRUE(cl.seedGiven);
        EXPECT_EQ(cl.seed, c.value) << c.text;
    }
}

TEST(CommandLine, ReadsScriptedInputs) {
    const CommandLine c = CommandLine::parse({"--input", "3 click OnSummaryClickOkay", "--input", "0 click 640,360",
                                              "--input", "7 key F11", "--input", "9 key Left Alt"});
    ASSERT_TRUE(c.error.empty()) << c.error;
    ASSERT_EQ(c.inputs.size(), 4u);
    EXPECT_EQ(c.inputs[0].frame, 3);
    EXPECT_EQ(c.inputs[0].kind, ScriptedInput::Kind::ClickWidget);
    EXPECT_EQ(c.inputs[0].target, "OnSummaryClickOkay");
    EXPECT_EQ(c.inputs[1].kind, ScriptedInput::Kind::ClickPoint);
    EXPECT_EQ(c.inputs[1].x, 640);
    EXPECT_EQ(c.inputs[1].y, 360);
    EXPECT_EQ(c.inputs[2].kind, ScriptedInput::Kind::Key);
    EXPECT_EQ(c.inputs[2].target, "F11");
    EXPECT_EQ(c.inputs[3].target, "Left Alt");
    EXPECT_EQ(c.inputs[3].frame, 9);
}

TEST(CommandLine, RefusesMalformedArgumentsInOneLineThatNamesTheProblem) {
    const struct {
        std::vector<std::string> args;
        const char* says;  // a part of the message
    } cases[] = {
        {{"--frames"}, "--frames needs"},
        {{"--frames", "0"}, "'0'"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frames", "12x"}, "'12x'"},
        {{"--seed", "abc"}, "'abc'"},
        {{"--seed", "-1"}, "'-1'"},
        {{"--seed", "18446744073709551616"}, "'18446744073709551616'"},
        {{"--seed", ""}, "--seed"},
        {{"--data", ""}, "--data needs a folder"},
        {{"--screenshot"}, "--screenshot needs"},
        {{"--size", "800"}, "'800'"},
        {{"--size", "800x"}, "'800x'"},
        {{"--size", "10x10"}, "at least 800x600"},
        {{"--size", "799x600"}, "at least 800x600"},
        {{"--size", "800x599"}, "at least 800x600"},
        {{"--size", "20000x1000"}, "at most"},
        {{"--call"}, "--call needs"},
        {{"--call", ""}, "--call needs"},
        {{"--input", "click x"}, "'click x'"},
        {{"--input", "3 tap x"}, "'3 tap x'"},
        {{"--input", "3 click"}, "'3 click'"},
        {{"--input", "3 key NoSuchKey"}, "NoSuchKey"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--seed", "5", "--verbose", "--bogus"}, "'--bogus'"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        EXPECT_NE(cl.error.find(c.says), std::string::npos) << c.args.front() << ": " << cl.error;
        EXPECT_EQ(cl.error.find('\n'), std::string::npos) << cl.error;
    }
    EXPECT_TRUE(CommandLine::parse({"--size", "800x600"}).error.empty());
}

TEST(CommandLine, HelpGivesEveryOptionALine) {
    std::istringstream help(CommandLine::helpText());
    std::vector<std::string> optionLines;
    for (std::string line; std::getline(help, line);)
        if (line.rfind("  --", 0) == 0) optionLines.push_back(line);
    for (const char* option : {"--data", "--seed", "--frames", "--size", "--call", "--scene", "--screenshot",
                               "--benchmark", "--verbose", "--input", "--help"}) {
        int lines = 0;
        for (const std::string& l : optionLines)
            if (l.rfind(std::string("  ") + option + " ", 0) == 0) ++lines;
        EXPECT_EQ(lines, 1) << option;
        // Every option the help lists is one the parser reads.
        const CommandLine cl = CommandLine::parse({option});
        EXPECT_EQ(cl.error.find("unknown option"), std::string::npos) << option;
    }
}

}  // namespace
