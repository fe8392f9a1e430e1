// store-sim's command line: every option, --help, and one line for whatever is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/CommandLine.h"

// Feeds argument lists to the command line parser and compares the fields and the single error
// text it returns, without starting a simulator. Accepted lines are checked by their options and
// by the defaults left when an option is not given, refused ones by the whole error message. The
// help text is held against the usage line and the option list, so a new option has to be added to
// both tests' expectations. The last test opens scripts through openScript, which reports by its
// result and a reason string.
TEST(SimCommandLineTest, GoodLinesSetTheOptions) {
    // The values sit on the edges of what is taken: the seed is the largest unsigned 64-bit
    // number, and the day count has a plus sign that is accepted, so "+3" gives 3. The lone "-" is
    // a value of --script here, not an option.
    const auto c = sim::CommandLine::parse({"--seed", "18446744073709551615", "--data", "/tmp/d", "--screen",
                                            "800x600", "--script", "-", "--days", "+3", "--stock"});
    EXPECT_EQ(c.error, "");
    EXPECT_EQ(c.options.seed, 18446744073709551615ull);
    EXPECT_EQ(c.options.dataDir, "/tmp/d");
    EXPECT_EQ(c.options.screenWidth, 800);
    EXPECT_EQ(c.options.screenHeight, 600);
    EXPECT_EQ(c.script, "-");
    EXPECT_EQ(c.days, 3);
    EXPECT_TRUE(c.options.stock);
    EXPECT_FALSE(sim::CommandLine::parse({"--days", "1"}).options.stock);
    EXPECT_TRUE(sim::CommandLine::parse({"--days", "1", "--autopilot"}).options.autopilot);
    EXPECT_FALSE(c.options.autopilot) << "the built-in cashier unless told";
    EXPECT_EQ(c.options.scene, "") << "the store unless told";
    EXPECT_EQ(sim::CommandLine::parse({"--scene", "CarouselDemo"}).options.scene, "CarouselDemo");
    EXPECT_EQ(sim::CommandLine::parse({"--seed", "0"}).options.seed, 0u);
    // The unknown --bogus comes after --help, so it must not keep help from being set.
    EXPECT_TRUE(sim::CommandLine::parse({"--days", "2", "--help", "--bogus"}).help) << "help stops the parse";
    const auto rec = sim::CommandLine::parse({"--record", "out.rec", "--days", "1"});
    EXPECT_EQ(rec.record, "out.rec");
    EXPECT_EQ(rec.replay, "") << "nothing is replayed unless asked";
    EXPECT_EQ(sim::CommandLine::parse({"--days", "1"}).record, "") << "nothing is recorded unless asked";
    EXPECT_EQ(sim::CommandLine::parse({"--replay", "in.rec", "--script", "-", "--stock"}).replay, "in.rec");
    const auto phone = sim::CommandLine::parse({"--scene", "first", "--platform", "android", "--online"});
    EXPECT_EQ(phone.error, "");
    EXPECT_EQ(phone.options.scene, "first");
    EXPECT_TRUE(phone.options.android);
    EXPECT_TRUE(phone.options.online);
    // Naming the desktop gives the same platform as naming none, and it leaves the scene empty.
    const auto plain = sim::CommandLine::parse({"--platform", "desktop"});
    EXPECT_EQ(plain.options.scene, "");
    EXPECT_FALSE(plain.options.android);
    EXPECT_FALSE(plain.options.online);
}

TEST(SimCommandLineTest, BadLinesSayWhatIsWrong) {
    // The error is compared whole, so a change of wording in the parser has to be repeated here.
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The seed and screen prefixes end in "got " and each row adds its quoted value. The scene
    // text stops earlier because one row gives --scene no value, and that message has no "got"
    // part.
    const std::string seedNeed = "--seed needs a whole number from 0 to 18446744073709551615, got ";
    const std::string screenNeed = "--screen needs WxH with each side a whole number from 16 to 16384, got ";
    const std::string sceneNeed =
        "--scene needs a scene's name: Startup, Splash, Menu, Store, ScratchDemo, CarouselDemo, or first";
    // Numbers are tried just past their range: 2147483648 is one more than a 32-bit int holds,
    // 18446744073709551616 one more than 64 bits hold, and 16385 one more than the longest side. A
    // missing value and an empty one differ: the first ends the message early, the second prints
    // ''. "--stock=1" is looked up as one whole word, and the control byte in "--\x01" must come
    // out as four printable characters. The last rows are options that are good alone but clash as
    // a pair.
    const std::vector<Case> cases = {
        {{"--days", "0"}, "--days needs a whole number from 1 up, got '0'"},
        {{"--days", "abc"}, "--days needs a whole number from 1 up, got 'abc'"},
        {{"--days", "2147483648"}, "--days needs a whole number from 1 up, got '2147483648'"},
        {{"--days"}, "--days needs a whole number from 1 up"},
        {{"--seed", "-5"}, seedNeed + "'-5'"},
        {{"--seed", "18446744073709551616"}, seedNeed + "'18446744073709551616'"},
        {{"--seed", "0x10"}, seedNeed + "'0x10'"},
        {{"--seed", ""}, seedNeed + "''"},
        {{"--seed"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--screen", "10x10"}, screenNeed + "'10x10'"},
        {{"--screen", "800"}, screenNeed + "'800'"},
        {{"--screen", "800x16385"}, screenNeed + "'800x16385'"},
        {{"--data", ""}, "--data needs a folder, got ''"},
        {{"--script", ""}, "--script needs a file or - for standard input, got ''"},
        {{"--scene", ""}, sceneNeed + ", got ''"},
        {{"--platform", "ios"}, "--platform needs android or desktop, got 'ios'"},
        {{"--bogus"}, "unknown option '--bogus' (--help lists them)"},
        {{"--stock=1"}, "unknown option '--stock=1' (--help lists them)"},
        {{"days"}, "unknown option 'days' (--help lists them)"},
        {{"--seed", "1", "--\x01"}, "unknown option '--\\x01' (--help lists them)"},
        {{"--scene", "Lobby"}, sceneNeed + ", got 'Lobby'"},
        {{"--scene"}, sceneNeed},
        {{"--record"}, "--record needs a file"},
        {{"--replay", ""}, "--replay needs a file, got ''"},
        {{"--record", "r", "--config-url", "http://localhost/x"},
         "--record cannot go with --config-url: the downloads are not recorded, so a replay could not repeat them"},
        {{"--record", "r", "--platform", "android"},
         "--record cannot go with --platform android: a recording keeps the desktop's platform only"},
        {{"--replay", "r", "--record", "s"}, "--replay cannot go with --record"},
        {{"--data", "d", "--replay", "r"}, "--replay cannot go with --data: a replay plays in a fresh data folder of its own"},
        {{"--replay", "r", "--seed", "2"}, "--replay cannot go with --seed: the recording gives the start of the run"},
        {{"--replay", "r", "--screen", "800x600"}, "--replay cannot go with --screen: the recording gives the start of the run"},
        {{"--replay", "r", "--online"}, "--replay cannot go with --online: the recording gives the start of the run"},
        {{"--replay", "r", "--scene", "Store"}, "--replay cannot go with --scene: the recording gives the start of the run"},
    };
    // The label is the first argument, so a row needs at least one; rows that share an option are
    // told apart by the expected error.
    for (const auto& c : cases) {
        const auto parsed = sim::CommandLine::parse(c.args);
        EXPECT_EQ(parsed.error, c.error) << c.args[0];
        EXPECT_FALSE(parsed.help);
    }
}

TEST(SimCommandLineTest, HelpHasALineForEveryOption) {
    const std::string help = sim::CommandLine::helpText();
    // The help text opens with the very usage line, so the two cannot drift apart.
    EXPECT_EQ(help.substr(0, help.find('\n')), sim::CommandLine::usage());
    EXPECT_STREQ(sim::CommandLine::usage(),
                 "usage: store-sim [--seed N] [--data DIR] [--screen WxH] [--script FILE|-] [--days N] [--stock] "
                 "[--autopilot] [--online] [--config-url URL] [--scene NAME|first] [--platform android|desktop] "
                 "[--record FILE] [--replay FILE] [--help]");
    // The search text starts with a line break and two spaces, so the option must begin its own
    // line and not merely be mentioned in another's description. The space at the end makes sure
    // the value's name is complete.
    for (const char* option : {"--seed N ", "--data DIR ", "--screen WxH ", "--script FILE|- ", "--days N ", "--stock ",
                               "--autopilot ", "--online ", "--config-url URL ", "--scene NAME|first ",
                               "--platform android|desktop ", "--record FILE ", "--replay FILE ", "--help "})
        EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
    // One usage line and fourteen option lines, each closed by a line break, make 15. An option
    // added to the help but not to the list above shows up here.
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 15);
}

TEST(SimCommandLineTest, AScriptMustBeAReadableFile) {
    const auto dir = std::filesystem::temp_directory_path();
    struct Case {
        std::string path;
        std::string why;
    };
    // A folder needs its own check, since on Linux opening one as a file stream can succeed and
    // only reading fails. The second path relies on no file of that name being in the temporary
    // folder. /dev/null can be read but holds nothing, so an empty script counts as good and
    // leaves the reason empty.
    const std::vector<Case> cases = {
        {dir.string(), "cannot read script '" + dir.string() + "': it is a folder"},
        {(dir / "no-such-script.sim").string(),
         "cannot read script '" + (dir / "no-such-script.sim").string() + "': No such file or directory"},
        {"/dev/null", ""},
    };
    // The stream and the reason are new for each row, so a failed open or an old message cannot
    // carry over into the next.
    for (const auto& c : cases) {
        std::ifstream file;
        std::string why;
        EXPECT_EQ(sim::openScript(c.path, file, why), c.why.empty()) << c.path;
        EXPECT_EQ(why, c.why);
    }
}
