// The script interface: quoting, queries, errors and their words, limits and the exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "sim/LineReader.h"
#include "sim/ScriptArgs.h"
#include "sim/ScriptLexer.h"
#include "sim/Simulator.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestScene.h"

TEST(ScriptLexerTest, Cases) {
    struct Case {
        const char* line;
        bool ok;
        std::vector<std::string> words;
    };
    // Raw strings show the backslashes as the script has them, so "a\n" here is a backslash and an
    // n, which is not a valid escape. Blank and comment lines succeed with no words. A # inside a
    // word is kept, and a quote has to enclose the whole word, so text joined to either side of it
    // is refused.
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
        // The words are compared only when both verdicts are success, so a wrong verdict is
        // reported once, without a second failure about words that mean nothing.
        if (ok && c.ok) {
            EXPECT_EQ(words, c.words) << c.line;
        }
        if (!ok) {
            EXPECT_FALSE(err.empty()) << c.line;
        }
    }
}

namespace {
// What an unknown command's error lists, sorted.
const std::string kCommands =
    "adlog, ads, advance, aim, call, crash, files, find, focus, frames, get, key, loadscene, log, look, move, names, net, "
    "objects, opened, pause, pointer, pos, pref, restart, rot, scene, scroll, setpref, shown, slide, sounds, tap, tapat, "
    "tapobj, text, timescale";

struct Run {
    std::string out, err;
    int status;
};
// Runs one script on a fresh simulator built from the given setup, and returns everything it wrote
// together with the exit status.
Run runWith(const std::string& script, sim::GameSetup setup, sim::SimOptions options = {}) {
    std::ostringstream out, err;
    int status;
    {
        // The inner block destroys the simulator before the streams are read, so anything written
        // while it shuts down is part of the result. The streams are declared outside because the
        // simulator writes to them for as long as it lives.
        sim::Simulator s(options, std::move(setup), out, err);
        s.start();
        std::istringstream in(script);
        status = s.runScript(in);
    }
    return {out.str(), err.str(), status};
}

Run run(const std::string& script, sim::SimOptions options = {}) {
    return runWith(script, sim::registerTestScene, std::move(options));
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
    // 2 frames plus half a second at 60 frames a second is 2 + 30 = 32. The price comes back as
    // typed although a float cannot hold 2.675 exactly, and it is absent when asked for as an int
    // because it was stored as a float.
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
    // One refused line is enough for status 2, even though the script ran to its end and the last
    // line succeeded.
    EXPECT_EQ(r.status, 2);
    // The count is 1 because only the first line ran a frame; the refused `frames x` ran none.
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
    // The stored 3 outlives the restart, while the frame count is back at 0 because the new game
    // has not run a frame yet.
    EXPECT_EQ(r.out, "3\n0\n");
}

namespace {
// Writes down which of the application's last notifications reached it.
class LastWords : public eng::Component {
    ENGINE_CLASS(LastWords)
public:
    void OnApplicationFocus(bool focus) override {
        // Only the loss of focus is recorded; gaining it must not leave a trace, or the key would
        // say nothing about the end of the game.
        if (!focus) eng::PlayerPrefs::SetInt("lostFocus", 1);
    }
    void OnApplicationQuit() override { eng::PlayerPrefs::SetInt("quit", 1); }
    void OnDestroy() override { eng::PlayerPrefs::SetInt("destroyed", 1); }
};

void testSceneWithLastWords(eng::Engine& engine) {
    engine.RegisterScene("TestScene", [](eng::Engine& e) { e.CreateGameObject("witness").AddComponent<LastWords>(); });
}
}  // namespace

TEST(SimulatorTest, CrashEndsTheGameWithoutItsLastNotificationsAndKeepsWhatWasWritten) {
    const auto r = runWith(
        "setpref int kept 7\n"
        "crash\n"
        "pref int kept\n"
        "pref int lostFocus\n"
        "pref int quit\n"
        "pref int destroyed\n"
        "restart\n"
        "pref int lostFocus\n"
        "pref int quit\n"
        "crash 1\n",
        testSceneWithLastWords);
    EXPECT_EQ(r.status, 2);
    // After the crash, 7 is still stored and the three witness keys are absent. A game is running
    // again by the time of `restart`, which quits it cleanly, and that quit writes the two 1s at
    // the end.
    EXPECT_EQ(r.out, "7\nabsent\nabsent\nabsent\n1\n1\n") << "a clean quit writes its last words";
    // `crash 1` is refused for its argument, and this one line accounts for the status 2 above.
    EXPECT_EQ(r.err, "error: line 10: expected 0 arguments, got 1; usage: crash\n");
}

TEST(SimulatorTest, SameSeedSameLog) {
    const std::string script = "frames 3\nlog\n";
    // Both runs use default options, hence the same seed, and the whole log must match, its count
    // included.
    const auto first = run(script);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, run(script).out);
}

TEST(ScriptLexerTest, NamesAreWrittenSoTheyReadBack) {
    // The word with a NUL needs its explicit length of 8, since a plain C string would end after
    // "nul". The others cover what the lexer treats specially: spaces, an empty word, a leading #,
    // quotes and backslashes.
    const std::vector<std::string> words = {"plain", "two words", "", "#hash", "a\"b", "back\\slash", "tab\there",
                                            std::string("nul\0byte", 8), "\xff\x01"};
    for (const auto& w : words) {
        std::vector<std::string> got;
        std::string err;
        // The written word is read back by the real lexer as the argument of a command, so the
        // check holds for whatever quoting scriptWord chooses.
        ASSERT_TRUE(sim::splitScriptLine("text " + sim::scriptWord(w), got, err)) << w << ": " << err;
        EXPECT_EQ(got, (std::vector<std::string>{"text", w})) << w;
    }
    EXPECT_EQ(sim::scriptWord("plain"), "plain") << "a plain word is left alone";
    // A line break ends a script line, so no quoting can carry one inside a word.
    EXPECT_FALSE(sim::scriptCanWrite("two\nlines"));
}

namespace {
// A scene whose one component logs what it is told to, as game code logs its refusals.
class Complainer : public eng::Component {
    ENGINE_CLASS(Complainer)
public:
    void Complain(std::string what) { eng::Log::Error(what); }
    void Note(std::string what) { eng::Log::Info(what); }
    void Flags(bool, double) {}
    // The string is the name that a script's `call` uses, as in Complainer.Note. The parameter
    // types shown in error messages, such as Flags(bool, double), match the signatures registered
    // here.
    static void Reflect(eng::MethodTable& t) {
        t.add("Complain", &Complainer::Complain);
        t.add("Note", &Complainer::Note);
        t.add("Flags", &Complainer::Flags);
    }
};

void testSceneWithComplainer(eng::Engine& engine) {
    engine.RegisterScene("TestScene", [](eng::Engine& e) {
        auto& go = e.CreateGameObject("counter");
        go.AddComponent<Complainer>();
    });
}
}  // namespace

TEST(SimulatorTest, EveryErrorSaysWhatIsWrongAndWhatWasExpected) {
    // Longer than the 80 characters an error quotes, so the case that uses it shows the cut and
    // the dots after it.
    const std::string longWord(200, 'z');
    struct Case {
        std::string line, error;
    };
    // The wording depends on which check fails first: 1e9 fits a float and meets the limit of one
    // command, while 1e39 is already beyond a float. The two limits describe the same span, as
    // 86400 seconds at 60 frames each make 5184000 frames. In the last case the quote and the
    // backslash are escaped as \x27 and \x5c, so an echoed word cannot close the quotes around it.
    const std::vector<Case> cases = {
        {"nosuch", "unknown command 'nosuch'; the commands are " + kCommands},
        {"frames", "expected 1 argument, got 0; usage: frames N"},
        {"advance 1 2", "expected 1 argument, got 2; usage: advance S"},
        {"advance abc", "advance: 'abc' is not a number; expected seconds from 0 to 86400"},
        {"advance -0.5", "advance: '-0.5' is negative; expected seconds from 0 to 86400"},
        {"advance inf", "advance: 'inf' is not a finite number; expected seconds from 0 to 86400"},
        {"advance 1e9", "advance: '1e9' is more than 86400 seconds, the most one command runs; expected seconds from 0 "
                        "to 86400"},
        {"advance 1e39", "advance: '1e39' is beyond a float's range; expected seconds from 0 to 86400"},
        {"frames 2.5", "frames: '2.5' is not a whole number; expected a whole number from 0 to 5184000"},
        {"frames -1", "frames: '-1' is negative; expected a whole number from 0 to 5184000"},
        {"frames 99999999999999999999", "frames: '99999999999999999999' is more than 5184000 frames, the most one "
                                        "command runs; expected a whole number from 0 to 5184000"},
        {"move 0 0 1e18", "move: '1e18' is more than 86400 seconds, the most one command runs; expected seconds from 0 "
                          "to 86400"},
        {"move 1.5 0 1", "move: stick X '1.5' is outside -1 to 1"},
        {"move 0 nan 1", "move: stick Y 'nan' is not a finite number; stick values go from -1 to 1"},
        {"look 1 x", "look: 'x' is not a number; expected degrees as finite floats"},
        {"tapat -1 5", "tapat: pixel -1 5 outside the screen (1280x720)"},
        {"tapat a 5", "tapat: 'a' is not a number; expected a pixel of the 1280x720 screen"},
        {"pointer down 5", "expected 3 arguments, got 2; usage: pointer down|move|up X Y"},
        {"pointer press 5 5", "pointer: expected down, move or up, got 'press'"},
        {"pointer up 1280 5", "pointer: pixel 1280 5 outside the screen (1280x720)"},
        {"pointer move 5 nan", "pointer: 'nan' is not a finite number; expected a pixel of the 1280x720 screen"},
        {"key NOTAKEY", "key: 'NOTAKEY' is not a key the game knows; the keys are ., 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, a, "
                        "backspace, d, down, e, f, k, left, p, q, r, return, right, s, t, tab, up, w, x"},
        {"tap \"\"", "tap: the widget name is empty"},
        {"text nowhere", "text: no widget 'nowhere'"},
        {"slide \"\" 1", "slide: the widget name is empty"},
        {"pref bool k", "pref: type 'bool' is not int, float or string"},
        {"setpref int k 2147483648", "setpref: '2147483648' is beyond a 32-bit int; expected a 32-bit int"},
        {"setpref float k 1e39", "setpref: '1e39' is beyond a float's range; expected a finite float"},
        {"focus yes", "focus: expected 0 or 1, got 'yes'"},
        {"pos @12345", "pos: no live object has id 12345"},
        {"call Complainer@12345.Note x", "call: no live object has id 12345"},
        {"pos @one", "pos: 'one' is not an object id; expected a whole number after @"},
        {"call Complainer@one.Note x", "call: 'one' is not an object id; expected a whole number after @"},
        {"pos nobody", "pos: no active object named 'nobody'"},
        {"call Nobody.Frames", "call: no live 'Nobody' and no asset of that name"},
        {"call Complainer.Nope", "call: Complainer has no method 'Nope'"},
        {"call Complainer", "call: expected TARGET.METHOD, got 'Complainer'"},
        {"call Complainer.Flags 1", "call: Flags(bool, double) takes 2 arguments, got 1"},
        {"call Complainer.Note", "call: Note(string) takes 1 argument, got 0"},
        {"call Complainer.Flags yes 1", "call: Flags(bool, double) argument 1 'yes' is not 0, 1, true or false"},
        {"call Complainer.Flags 1 1e400", "call: Flags(bool, double) argument 2 '1e400' is beyond a float's range"},
        {"call Complainer.Flags 1 -inf", "call: Flags(bool, double) argument 2 '-inf' is not a finite number"},
        {"text \"open", "unterminated quote"},
        {"text \"a\\n\"", "bad escape in a quoted word (only \\\" and \\\\ are escapes)"},
        // Input is quoted escaped and cut at 80 characters, never whole.
        {"text " + longWord, "text: no widget '" + std::string(80, 'z') + "'..."},
        {std::string("te\0xt\x7f\xe9'\\", 9), "unknown command 'te\\x00xt\\x7f\\xe9\\x27\\x5c'; the commands are " + kCommands},
    };
    for (const auto& c : cases) {
        // Each case gets its own simulator, so one refusal cannot affect the next and the line
        // number is 1 throughout.
        const auto r = runWith(c.line + "\n", testSceneWithComplainer);
        EXPECT_EQ(r.status, 2) << c.line;
        EXPECT_EQ(r.err, "error: line 1: " + c.error + "\n") << c.line;
    }
}

TEST(SimulatorTest, ArgumentsBeyondTheirTypeNameTheArgumentAndTheType) {
    // 2147483648 is one more than the largest 32-bit int. The hexadecimal 0x1 is refused as a
    // whole; it is read neither as 1 nor as the 0 it starts with.
    const auto r = run("call Counter.Remember k 2147483648\ncall Counter.Half 0x1\n");
    EXPECT_EQ(r.err,
              "error: line 1: call: Remember(string, int) argument 2 '2147483648' is beyond a 32-bit int\n"
              "error: line 2: call: Half(float) argument 1 '0x1' is not a number\n");
}

TEST(SimulatorTest, ErrorsACallLogsAlsoGoToStandardError) {
    const auto r = runWith(
        "call Complainer.Complain \"no rack 99\"\n"
        "call Complainer.Note fine\n"
        "log\n",
        testSceneWithComplainer);
    // An error logged by game code does not make the line a refused one, so the status stays 0
    // while the text still reaches standard error.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "log: error: no rack 99\n") << "once, and only the error";
    // The leading 2 is the number of log lines that follow.
    EXPECT_EQ(r.out, "2\nerror: no rack 99\ninfo: fine\n") << "log still has both";
}

TEST(SimulatorTest, AnErrorLineEchoedStaysOneBoundedLine) {
    const auto r = runWith("call Complainer.Complain \"a\tb\r" + std::string(2000, 'c') + "\"\n", testSceneWithComplainer);
    // The cut comes before the escaping. The first 1000 characters are a, tab, b, carriage return
    // and 996 of the c's; the tab and the carriage return then grow to four characters each, and
    // the dots mark what was dropped.
    EXPECT_EQ(r.err, "log: error: a\\x09b\\x0d" + std::string(996, 'c') + "...\n");
}

TEST(SimulatorTest, LogKeepsUnreadLinesAcrossARestart) {
    const auto r = runWith(
        "call Complainer.Note before\n"
        "restart\n"
        "call Complainer.Note after\n"
        "log\n"
        "log\n",
        testSceneWithComplainer);
    EXPECT_EQ(r.status, 0) << r.err;
    // The first `log` prints both notes, including the one from before the restart, and marks them
    // as read, so the second finds 0.
    EXPECT_EQ(r.out, "2\ninfo: before\ninfo: after\n0\n");
}

TEST(SimulatorTest, AnUnreadLogKeepsItsLastLinesAndStillEchoesItsErrors) {
    // Days played unattended write lines every frame and nobody reads them.
    const std::size_t notes = 3 * eng::Log::kKept;
    std::string script;
    for (std::size_t i = 0; i < notes; ++i) script += "call Complainer.Note n" + std::to_string(i) + "\n";
    script += "call Complainer.Complain late\nlog\n";
    const auto r = runWith(script, testSceneWithComplainer);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "log: error: late\n");
    // The first line of the output is the count `log` prints, since the calls before it print
    // nothing.
    const std::size_t kept = std::stoul(r.out.substr(0, r.out.find('\n')));
    // Anything from kKept to twice that passes, which leaves the log free to drop old lines in
    // batches and not one at a time.
    EXPECT_GE(kept, eng::Log::kKept);
    EXPECT_LE(kept, 2 * eng::Log::kKept);
    EXPECT_TRUE(r.out.ends_with("info: n" + std::to_string(notes - 1) + "\nerror: late\n")) << "the newest last";
}

TEST(SimulatorTest, AFolderThatCannotBeWrittenIsSaidOnStandardErrorOnce) {
    // A file where the folder should be: no one, not even root, can make a folder under it.
    const auto base = std::filesystem::temp_directory_path() / ("store-sim-blocked-" + std::to_string(::getpid()));
    { std::ofstream(base) << "x"; }
    sim::SimOptions o;
    // The folder is placed below a regular file, which is where the "Not a directory" in the
    // expected message comes from.
    o.dataDir = (base / "data").string();
    const auto r = run("frames 2\nsetpref int k 1\npref int k\nlog\nlog\n", o);
    std::filesystem::remove(base);
    const std::string line = "Preferences cannot be saved in " + o.dataDir +
                             " (Not a directory); they are kept in memory for this session";
    EXPECT_EQ(r.status, 0);
    // The script leaves the simulator one setpref and two log reads, yet the complaint must appear
    // a single time.
    EXPECT_EQ(r.err, "log: error: " + line + "\n");
    // In order: the preference read back from memory, the log's count of 1, the logged line, and 0
    // from the second `log`, which has nothing left to show.
    EXPECT_EQ(r.out, "1\n1\nerror: " + line + "\n0\n") << "kept in memory, and still in the log";
}

TEST(SimulatorTest, ScriptLinesOverTheLimitAreRefusedAndTheRunGoesOn) {
    // A line of exactly kMaxLine bytes is still accepted and run, so its error is about an unknown
    // command and not about length.
    std::string script = "frames 1\n" + std::string(sim::LineReader::kMaxLine, 'a') + "\n";  // at the limit
    script += "text " + std::string(sim::LineReader::kMaxLine, 'b') + "\n";                  // over it
    script += std::string(3 * sim::LineReader::kMaxLine, '\0') + "\ncall Counter.Frames\n";
    const auto r = run(script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "1\n");
    EXPECT_EQ(r.err,
              "error: line 2: unknown command '" + std::string(80, 'a') + "'...; the commands are " + kCommands + "\n"
              "error: line 3: the line has 65541 bytes, over the limit of 65536; it starts 'text " +
                  std::string(75, 'b') + "'...\n" +
                  "error: line 4: the line has 196608 bytes, over the limit of 65536; it starts '" + [] {
                      std::string s;
                      for (int i = 0; i < 80; ++i) s += "\\x00";
                      return s;
                  }() + "'...\n");
}

TEST(LineReaderTest, Cases) {
    struct Case {
        std::string input;
        std::size_t limit;
        std::vector<std::string> lines;  // a kept line, or "!N" for a line of N bytes over the limit
    };
    // With a limit of 4, "abcd" is kept and "abcde" is reported as 5 bytes, after which reading
    // resumes at "x", so the rest of a long line never turns up as a line of its own. Input
    // without a final line break still gives its last line, a final line break adds no empty one,
    // and a carriage return stays in the text.
    const std::vector<Case> cases = {
        {"", 4, {}},
        {"a\n\nb", 4, {"a", "", "b"}},
        {"abcd\nabcde\nx\n", 4, {"abcd", "!5", "x"}},
        {std::string(20, 'q'), 4, {"!20"}},
        {"a\r\n", 4, {"a\r"}},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        sim::LineReader reader(in, c.limit);
        std::vector<std::string> got;
        std::string line;
        for (;;) {
            const auto r = reader.next(line);
            if (r == sim::LineReader::Result::End) break;
            if (r == sim::LineReader::Result::TooLong) {
                // For a line over the limit, the caller gets its first `limit` bytes in `line`,
                // while length() gives the full size.
                EXPECT_EQ(line.size(), c.limit);
                got.push_back(std::string(1, '!').append(std::to_string(reader.length())));
            } else {
                got.push_back(line);
            }
        }
        EXPECT_EQ(got, c.lines) << c.input;
    }
}

TEST(ScriptArgsTest, CommandsRunAtMostADay) {
    struct Case {
        const char* word;
        bool secondsOk;
        bool framesOk;
    };
    // As a float, 86400.0001 rounds to exactly 86400, because floats there are 1/128 apart.
    // Refusing it means comparing with the limit before narrowing. 0005184000 shows that the size
    // of a count is not judged by its number of digits, and 5184000 is fine as frames but far too
    // long as seconds.
    const std::vector<Case> cases = {
        {"0", true, true},         {"+5", true, true},       {"-0", true, true},
        {"86400", true, true},     {"86400.01", false, false}, {"86400.0001", false, false}, {"86399.999", true, false}, {"5184000", false, true},
        {"5184001", false, false}, {"0005184000", false, true}, {"-1", false, false},
        {"1e18", false, false},    {"inf", false, false},    {"nan", false, false},
        {"", false, false},        {" 1", false, false},     {"1.5", true, false},
    };
    for (const auto& c : cases) {
        float secs = -1;
        long frames = -1;
        std::string why;
        EXPECT_EQ(sim::readSeconds(c.word, secs, why), c.secondsOk) << c.word << ": " << why;
        EXPECT_EQ(sim::readFrameCount(c.word, frames, why), c.framesOk) << c.word << ": " << why;
        if (c.secondsOk) {
            EXPECT_LE(double(secs), sim::kMaxCommandSeconds) << c.word;
        }
        if (c.framesOk) {
            EXPECT_LE(frames, sim::kMaxCommandFrames) << c.word;
        }
    }
    // 86400 divided by 1/60 should be 5184000, but 1/60 is not exact in binary and the quotient
    // may land a hair above. Taking off 1e-9 before rounding up keeps that from adding a frame.
    EXPECT_EQ(long(std::ceil(sim::kMaxCommandSeconds / (1.0 / 60.0) - 1e-9)), sim::kMaxCommandFrames)
        << "a day of seconds is the same number of frames";
}
