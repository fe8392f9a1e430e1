/*
 * Feeds argument lists to CommandLine::parse and checks the value it returns. Problems come back
 * in its error text, with an empty one meaning the arguments were accepted, so most tests look at
 * error before trusting the fields. Scripted inputs arrive as a list of frame, kind and either a
 * target name or a point. The starting scene is worked out afterwards by startScene from all the
 * options together, and the help text is held against what the parser recognises.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

using app::CommandLine;
using app::ScriptedInput;

namespace {

TEST(CommandLine, ReadsEveryOption) {
    // The list holds the arguments alone, without a program name in front. --call may be repeated,
    // and the calls keep the order they were given in.
    const CommandLine c = CommandLine::parse({"--data", "/tmp/d", "--seed", "42", "--frames", "120", "--screenshot",
                                              "out.png", "--benchmark", "--stock", "--size", "800x600", "--verbose", "--call",
                                              "GameManager.SetClockHours 22", "--call", "GameManager.JustOpenStore"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_TRUE(c.seedGiven);
    EXPECT_EQ(c.seed, 42u);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.screenshot, "out.png");
    EXPECT_TRUE(c.benchmark);
    EXPECT_TRUE(c.stock);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_TRUE(c.verbose);
    EXPECT_EQ(c.calls, (std::vector<std::string>{"GameManager.SetClockHours 22", "GameManager.JustOpenStore"}));
    EXPECT_FALSE(c.help);

    // The defaults matter as much as the options: code reading these fields tells "not given" from
    // a real value by them.
    const CommandLine none = CommandLine::parse({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(none.seedGiven);
    // Zero can only mean that no count was given, because the parser refuses --frames 0. The width
    // works the same way, since sizes under 800x600 are refused.
    EXPECT_EQ(none.frames, 0);
    EXPECT_FALSE(none.benchmark);
    EXPECT_FALSE(none.stock);
    EXPECT_FALSE(none.verbose);
    EXPECT_FALSE(none.autopilot);
    EXPECT_TRUE(CommandLine::parse({"--autopilot"}).autopilot);
    EXPECT_EQ(none.width, 0);

    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_TRUE(CommandLine::parse({"-h"}).help);

    EXPECT_FALSE(none.online);
    EXPECT_TRUE(CommandLine::parse({"--online"}).online);
    const CommandLine remote = CommandLine::parse({"--config-url", "http://127.0.0.1:8080/store.json"});
    EXPECT_TRUE(remote.error.empty()) << remote.error;
    EXPECT_EQ(remote.configUrl, "http://127.0.0.1:8080/store.json");
    EXPECT_TRUE(remote.online) << "a document to fetch implies being online";

    EXPECT_EQ(none.record, "") << "nothing is recorded unless asked";
    EXPECT_EQ(CommandLine::parse({"--record", "play.rec"}).record, "play.rec");
}

TEST(CommandLine, TheGameStartsAsThePhoneDoesUnlessATestRunOrTheSceneSaysOtherwise) {
    // A named scene wins over everything, and "first" stands for Startup. Without one, a run with
    // --frames, --screenshot, --call or --benchmark begins in the store, while --verbose alone
    // changes nothing.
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
        {{"--scene", "first", "--frames", "10"}, "Startup"},
        {{"--scene", "first"}, "Startup"},
        {{"--scene", "CarouselDemo", "--screenshot", "x.png"}, "CarouselDemo"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        ASSERT_TRUE(cl.error.empty()) << cl.error;
        EXPECT_EQ(cl.startScene(), c.scene) << (c.args.empty() ? "" : c.args[0]);
    }
    EXPECT_EQ(CommandLine::parse({"--scene", "Nowhere"}).error,
              "--scene needs one of Startup, Splash, Menu, Store, ScratchDemo, CarouselDemo or first, not 'Nowhere'");
    EXPECT_EQ(CommandLine::parse({"--scene"}).error, "--scene needs a scene's name");
}

TEST(CommandLine, SeedTakesEveryUnsignedSixtyFourBitNumber) {
    // 4294967296 is one more than 32 bits can hold, and 18446744073709551615 is the largest 64-bit
    // value. One above that is among the refused arguments further down.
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
    // An input is a frame number, a word for the kind and the rest. After "click", two numbers
    // with a comma mean a point and anything else names a widget. Frame 0 is accepted.
    const CommandLine c = CommandLine::parse({"--input", "3 click OnSummaryClickOkay", "--input", "0 click 640,360",
                                              "--input", "7 key F11", "--input", "9 key Left Alt", "--input",
                                              "10 keydown W", "--input", "40 keyup W", "--input", "12 mouse -806,24"});
    ASSERT_TRUE(c.error.empty()) << c.error;
    // The list keeps the order of the command line and is not sorted by frame: frame 3 comes
    // before frame 0 here, and 40 before 12.
    ASSERT_EQ(c.inputs.size(), 7u);
    EXPECT_EQ(c.inputs[0].frame, 3);
    EXPECT_EQ(c.inputs[0].kind, ScriptedInput::Kind::ClickWidget);
    EXPECT_EQ(c.inputs[0].target, "OnSummaryClickOkay");
    EXPECT_EQ(c.inputs[1].kind, ScriptedInput::Kind::ClickPoint);
    EXPECT_EQ(c.inputs[1].x, 640);
    EXPECT_EQ(c.inputs[1].y, 360);
    EXPECT_EQ(c.inputs[2].kind, ScriptedInput::Kind::Key);
    EXPECT_EQ(c.inputs[2].target, "F11");
    // Everything after the kind belongs to the key's name, so a name with a space stays whole.
    EXPECT_EQ(c.inputs[3].target, "Left Alt");
    EXPECT_EQ(c.inputs[3].frame, 9);
    EXPECT_EQ(c.inputs[4].kind, ScriptedInput::Kind::KeyDown);
    EXPECT_EQ(c.inputs[4].target, "W");
    EXPECT_EQ(c.inputs[5].kind, ScriptedInput::Kind::KeyUp);
    EXPECT_EQ(c.inputs[5].frame, 40);
    EXPECT_EQ(c.inputs[6].kind, ScriptedInput::Kind::MouseMotion);
    // Mouse motion is a distance rather than a place on the window, so it may be negative.
    EXPECT_EQ(c.inputs[6].x, -806);
    EXPECT_EQ(c.inputs[6].y, 24);
}

TEST(CommandLine, StartsAtANamedSceneAndDragsTheMouse) {
    EXPECT_EQ(CommandLine::parse({}).scene, "") << "as the phone starts unless told";
    for (const char* scene : {"Startup", "Splash", "Menu", "Store", "ScratchDemo", "CarouselDemo", "first"}) {
        const CommandLine c = CommandLine::parse({"--scene", scene});
        EXPECT_TRUE(c.error.empty()) << c.error;
        // The field keeps the word as typed, "first" included; only startScene turns that into
        // Startup.
        EXPECT_EQ(c.scene, scene);
    }
    const CommandLine c =
        CommandLine::parse({"--input", "2 down 100,300", "--input", "3 move 140,310", "--input", "4 up 150,310"});
    ASSERT_TRUE(c.error.empty()) << c.error;
    ASSERT_EQ(c.inputs.size(), 3u);
    // A drag is three inputs on rising frames: press, move, release. Each carries its own point,
    // so the button can go up somewhere other than the last move.
    const ScriptedInput::Kind kinds[] = {ScriptedInput::Kind::PressPoint, ScriptedInput::Kind::MovePoint,
                                         ScriptedInput::Kind::ReleasePoint};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(c.inputs[i].kind, kinds[i]) << i;
    EXPECT_EQ(c.inputs[1].x, 140);
    EXPECT_EQ(c.inputs[1].y, 310);
    EXPECT_EQ(c.inputs[2].frame, 4);
}

TEST(CommandLine, RefusesMalformedArgumentsInOneLineThatNamesTheProblem) {
    // Only a telling part of each message is compared, mostly the offending value in quotes, so
    // the wording around it may change. The sizes try each side one short of the limit, 799x600
    // and 800x599. One case puts the bad option after good ones, and the last pairs two options
    // that are fine apart but refused together.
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
        {{"--config-url"}, "--config-url needs"},
        {{"--config-url", ""}, "--config-url needs an http or https address"},
        {{"--config-url", "file:///etc/passwd"}, "'file:///etc/passwd'"},
        {{"--config-url", "javascript:alert(1)"}, "only http and https"},
        {{"--input", "3 keydown NoSuchKey"}, "NoSuchKey"},
        {{"--input", "3 mouse 5"}, "mouse needs DX,DY"},
        {{"--input", "3 down"}, "'3 down'"},
        {{"--input", "3 move 10"}, "'3 move 10'"},
        {{"--input", "3 up button"}, "'3 up button'"},
        {{"--scene", "Lobby"}, "--scene needs one of Startup, Splash, Menu, Store, ScratchDemo, CarouselDemo or first, not 'Lobby'"},
        {{"--scene"}, "--scene needs"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--seed", "5", "--verbose", "--bogus"}, "'--bogus'"},
        {{"--record"}, "--record needs a file"},
        {{"--record", ""}, "--record needs a file"},
        {{"--record", "r", "--config-url", "http://127.0.0.1/c.json"}, "--record cannot go with --config-url"},
    };
    for (const auto& c : cases) {
        const CommandLine cl = CommandLine::parse(c.args);
        EXPECT_NE(cl.error.find(c.says), std::string::npos) << c.args.front() << ": " << cl.error;
        // The message has to stay a single line, even when it quotes what the user typed.
        EXPECT_EQ(cl.error.find('\n'), std::string::npos) << cl.error;
    }
    // The smallest size itself is accepted, so the limit is inclusive.
    EXPECT_TRUE(CommandLine::parse({"--size", "800x600"}).error.empty());
}

TEST(CommandLine, HelpGivesEveryOptionALine) {
    std::istringstream help(CommandLine::helpText());
    std::vector<std::string> optionLines;
    for (std::string line; std::getline(help, line);)
        if (line.rfind("  --", 0) == 0) optionLines.push_back(line);
    for (const char* option : {"--data", "--seed", "--frames", "--size", "--call", "--screenshot", "--benchmark",
                               "--verbose", "--input", "--online", "--config-url", "--scene", "--record", "--autopilot",
                               "--help"}) {
        // Exactly one line is wanted, so both a forgotten option and one listed twice fail.
        int lines = 0;
        // The space after the name keeps a longer option with the same beginning from being
        // counted.
        for (const std::string& l : optionLines)
            if (l.rfind(std::string("  ") + option + " ", 0) == 0) ++lines;
        EXPECT_EQ(lines, 1) << option;
        // Every option the help lists is one the parser reads.
        const CommandLine cl = CommandLine::parse({option});
        // Options that take a value are given none here and may report that. Only an "unknown
        // option" error means the help and the parser disagree.
        EXPECT_EQ(cl.error.find("unknown option"), std::string::npos) << option;
    }
}

}  // namespace
