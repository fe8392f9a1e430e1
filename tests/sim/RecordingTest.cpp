// Recordings: a play recorded through the simulator replays to the same stored values and the
// same pose of every object; a recording that does not read, is cut short or comes from another
// build is refused with one line; a replay that leaves the recorded run says so.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "content/Game.h"
#include "platform/core/Application.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "sim/BuildId.h"
#include "sim/DayRunner.h"
#include "sim/Recording.h"
#include "sim/Replayer.h"
#include "sim/Simulator.h"
#include "support/QueryScript.h"

namespace {

using eng::shortestFloat;

// Everything a replay must reproduce, one line per stored value and per live object.
struct EndState {
    // One text line per entry, so that a mismatch can be shown as it is. The lists keep the
    // engine's own order, which makes a changed order a difference too.
    std::vector<std::string> prefs, poses;
    std::string network;

    // Reads the state without changing it; it has to be called while the simulator still exists.
    static EndState of(sim::Simulator& s) {
        EndState st;
        const eng::Application& app = s.engine().application();
        // Stays empty when neither state is forced, so a replay that forgets to force one differs
        // from a run that did.
        st.network = std::string(app.forceOffline() ? "offline" : "") + (app.forceOnline() ? "online" : "");
        for (const auto& [key, value] : s.engine().prefs().values()) {
            std::string v;
            // The type is written beside the value, so an int 1 and a float 1 count as different.
            // A value holds one type at a time, so just one of these three tests matches.
            if (const int* i = std::get_if<int>(&value)) v = "int " + std::to_string(*i);
            if (const float* f = std::get_if<float>(&value)) v = "float " + shortestFloat(*f);
            if (const std::string* t = std::get_if<std::string>(&value)) v = "string " + *t;
            st.prefs.push_back(key + " = " + v);
        }
        for (const auto& o : s.engine().objects()) {
            if (!o->alive()) continue;
            const auto& t = o->transform();
            // The id is part of the line, so a replay has to create its objects in the same order,
            // not merely end up with the same names and places.
            std::string line = "@" + std::to_string(o->id()) + " " + o->name + (o->activeSelf() ? " on" : " off");
            const eng::Vector3 p = t.localPosition(), sc = t.localScale();
            const eng::Quaternion q = t.localRotation();
            // The numbers are compared as text with no tolerance: a replay has to match the
            // recorded run, not just come close.
            for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, sc.x, sc.y, sc.z}) line += " " + shortestFloat(v);
            // Interface objects also carry anchors, a pivot and a size, which the transform values
            // above do not include.
            if (const auto* rt = o->GetComponent<eng::RectTransform>())
                for (const eng::Vector2& v : {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta})
                    line += " " + shortestFloat(v.x) + " " + shortestFloat(v.y);
            st.poses.push_back(line);
        }
        return st;
    }
};

// The first line where two lists part, or empty when they agree.
std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Runs to the end of the longer list, so a missing or extra entry shows up as "(none)" against
    // the other side's line.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) return "line " + std::to_string(i) + ": recorded '" + x + "', replayed '" + y + "'";
    }
    return "";
}

// Unlike a plain script run, this does not start the simulator, because recordTo has to come
// before start for the recording to hold the first scene's load. The streams come before sim so
// that they exist when it is built and outlive it.
struct Play {
    std::ostringstream out, err;
    sim::Simulator sim;
    explicit Play(sim::SimOptions o) : sim(o, content::Game::start, out, err) {}
    void script(const std::string& lines) {
        std::istringstream in(lines);
        EXPECT_EQ(sim.runScript(in), 0) << err.str();
    }
};

// A desktop's frames: wall-clock times that wander around 60 fps, with a stall now and then.
void wallClockPlay(sim::Simulator& s) {
    // A small generator with a fixed seed, so the uneven times are the same on each run. The
    // 32-bit product wraps by design. Its lowest bits repeat soonest, so the top 24 are kept and
    // divided by 2^24, which gives a value from 0 up to but not including 1.
    std::uint32_t lcg = 12345;
    auto jitter = [&] {
        lcg = lcg * 1664525u + 1013904223u;
        return double(lcg >> 8) / double(1u << 24);
    };
    auto& ui = s.engine().system<eng::UISystem>();
    for (int i = 0; i < 900; ++i) {
        // The input belongs to the step at the end of this pass, so it has to be filled in before
        // step is called.
        eng::FrameInput& in = s.nextInput();
        if (i >= 30 && i < 200) {
            in.moveY = 1;
            in.keysHeld = {"w"};
        }
        // This takes a number from the same generator as the frame times, so adding or removing a
        // call shifts all the times after it.
        if (i >= 100 && i < 400) in.lookDx = float(jitter() - 0.3);
        if (i == 250) {  // the market's button clicked with the mouse, as its middle is now
            // Asks for the button's position in this very frame, then presses and releases there
            // within the one frame.
            const auto r = ui.ProbeTap("shopBtn");
            in.pointer.push_back({eng::PointerPhase::Down, r.point.x, r.point.y, 0, false});
            in.pointer.push_back({eng::PointerPhase::Up, r.point.x, r.point.y, 0, false});
        }
        if (i == 300) in.keysDown = {"escape"};
        // Called on the game directly and not through a script line, so the recording has to pick
        // up such steps as well.
        if (i == 320) content::Game::closeTopPanel(s.engine());
        if (i == 500) {  // the window is made smaller
            s.engine().setScreenSize(1024, 768);
            ui.Layout();
        }
        // Frames go on being stepped for the 40 passes without focus.
        if (i == 600) s.engine().SendFocus(false);
        if (i == 640) s.engine().SendFocus(true);
        // Frame times run from 1/120 s, about 8.3 ms, to 1/120 + 1/30 s, about 41.7 ms. The 2
        // second stall is longer than the 1/3 second a recorded frame may have, so it also covers
        // the clock's limit.
        s.step(i == 700 ? 2.0 : 1.0 / 120 + jitter() / 30);
    }
}

std::string firstPlayScript() { return support::ReadQueryScript(STORE_SOURCE_DIR "/scripts/first-play.txt", {}).text; }

// What a short play from a fresh save records, its end line included.
std::string recordingOf(const std::string& lines) {
    // The inner block ends the play before the text is read. Nothing here calls finishRecording,
    // so the end line is written as the simulator is destroyed, and reading earlier would miss it.
    std::stringstream recording;
    {
        Play r(sim::SimOptions{});
        r.sim.recordTo(recording);
        r.sim.start();
        r.script(lines);
    }
    return recording.str();
}

}  // namespace

// Each case is played once while recording, then replayed in a second simulator set up from the
// recording's header alone. The two end states must agree in stored values, poses and forced
// reachability.
TEST(RecordingTest, APlayReplaysToTheSameStoredValuesAndPoses) {
    struct Case {
        const char* name;
        sim::SimOptions options;
        std::function<void(Play&)> play;
    };
    sim::SimOptions stocked, drawn, scratch;
    stocked.stock = true;
    drawn.layoutEachFrame = true;
    scratch.scene = "ScratchDemo";
    scratch.screenWidth = 800;
    scratch.screenHeight = 600;
    const std::vector<Case> cases = {
        {"a new player's first box", {}, [](Play& r) { r.script(firstPlayScript()); }},
        {"the market, the price panel, notifications, a restart and a crash", {}, [](Play& r) {
             // The stored string holds a space and a percent sign, which a recording cannot write
             // as they are. The restart and the crash each replace the running game, so the
             // recording has to carry on across both.
             r.script(R"(frames 1
tap shopBtn
frames 1
tap productItemTransform/0
tap BuyFromCart
tap HideShopPanel
focus 0
pause 1
pause 0
focus 1
call UIManager.SetProductName FrozenShrimp
call UIManager.ShowPricePanel
slide sliderPrice 1.01
setpref int PlayingFirst 1
setpref string Note "a b%c"
advance 125
restart
frames 30
crash
advance 3
net 1
advance 2
)");
         }},
        {"online, then a restart: the next engine starts online too", {},
         [](Play& r) { r.script("frames 1\nnet 1\nrestart\nframes 2\n"); }},
        {"a stocked evening at the desk", stocked, [](Play& r) {
             r.script("frames 1\ncall GameManager.SetClockHours 20.5\n");
             // The day's report goes to a stream of its own and is shown if the run fails.
             std::ostringstream days;
             EXPECT_EQ(sim::runDays(r.sim, 1, days), 0) << days.str();
         }},
        {"the scratch card scratched, then Back to the start screen and PLAY", scratch, [](Play& r) {
             r.script(R"(frames 1
pointer down 150 200
pointer move 250 300
pointer move 340 450
pointer up 340 450
frames 20
pointer down 450 200
pointer move 690 450
pointer move 160 210
pointer up 160 210
key backspace
frames 5
tap playButton
frames 5
)");
         }},
        {"wall-clock frame times on a HUD drawn every frame", drawn, [](Play& r) {
             r.script("frames 1\n");
             wallClockPlay(r.sim);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::stringstream recording;
        // Declared outside the block because the recorded simulator is gone before the replay
        // begins.
        EndState recorded;
        {
            Play r(c.options);
            r.sim.recordTo(recording);
            r.sim.start();
            c.play(r);
            // Finished by hand so that recordingGood also covers the end line, and so that the
            // state below is read from a simulator that still exists.
            r.sim.finishRecording();
            EXPECT_TRUE(r.sim.recordingGood());
            recorded = EndState::of(r.sim);
        }
        sim::RecordingHeader header;
        std::string why;
        ASSERT_TRUE(sim::Replayer::check(recording, header, why)) << why;
        sim::SimOptions o;
        // The options come from the header and not from c.options. A setting the header failed to
        // carry, such as the scene or the screen size, would make the replay differ.
        sim::Replayer::configure(header, o);
        EXPECT_EQ(o.layoutEachFrame, c.options.layoutEachFrame);
        Play replay(o);
        long frames = 0;
        // The replay simulator was not started by the test, and the stream is the one check has
        // already read; both are left to play.
        ASSERT_TRUE(sim::Replayer::play(replay.sim, recording, why, frames)) << why;
        EXPECT_GT(frames, 0);
        EXPECT_EQ(replay.sim.engine().recorder(), nullptr) << "a replay records nothing";
        const EndState replayed = EndState::of(replay.sim);
        // Comparing with the empty string makes a failure print the first line that differs, not
        // two long lists.
        EXPECT_EQ(firstDifference(recorded.prefs, replayed.prefs), "") << "stored values";
        EXPECT_EQ(firstDifference(recorded.poses, replayed.poses), "") << "poses";
        EXPECT_EQ(recorded.network, replayed.network) << "forced reachability";
        // Guards against a comparison that passes because both lists are nearly empty.
        EXPECT_GT(recorded.poses.size(), 100u);
    }
}

// Words on a recording line are separated by spaces, so encoding has to remove spaces and line
// breaks and still give back the exact bytes. The empty string needs a visible form, since an
// empty word is refused below, and a real "-" must not be confused with it.
TEST(RecordingTest, WordsComeBackAsWritten) {
    for (const std::string text : {"", "-", "w", "left shift", "100%", "a\nb\r\tc", "\x01\x7f\xff", "Box_3f-2a", "\"q\""}) {
        const std::string word = sim::Recording::encode(text);
        EXPECT_EQ(word.find_first_of(" \n\r\t"), std::string::npos) << word;
        std::string back;
        ASSERT_TRUE(sim::Recording::decode(word, back)) << word;
        EXPECT_EQ(back, text);
    }
    std::string ignored;
    // Broken escapes are refused, and so is "%4a", although it has two hex digits: that a word
    // could be read is not enough.
    for (const char* word : {"", "%", "%4", "%4g", "%4a", "a b", "\x01"}) EXPECT_FALSE(sim::Recording::decode(word, ignored)) << word;
}

TEST(RecordingTest, ARecordingThatCannotBeReplayedIsRefusedWithOneLine) {
    // A short recording to break in each way.
    const std::string text = recordingOf("frames 1\nsetpref int A 1\nlook 3 4\n");
    // The header ends where the store scene's load begins.
    const std::string header = text.substr(0, text.find("\nload ") + 1);
    const std::string body = text.substr(header.size());
    const std::string build = "build " + sim::BuildId::text();
    // Returns the text unchanged when the pattern is missing. The unchanged recording is accepted,
    // so an outdated pattern fails the test and does not pass unnoticed.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        const auto at = s.find(from);
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // Keeps the good header and puts new lines after it. The bad line comes before the end line,
    // so it is the one reported, even though the end line's totals no longer fit.
    auto withBody = [&](const std::string& lines) { return header + lines; };
    const std::string endLine = body.substr(body.rfind("end "));
    std::string manyKeys;
    for (int i = 0; i < 100001; ++i) manyKeys += "k a\n";
    struct Case {
        const char* name;
        std::string recording;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"empty", "", "the recording is empty"},
        {"not a recording", "hello\n", "line 1: not a recording: it does not start with 'store-recording 1'"},
        {"another format", "store-recording 2\n", "line 1: a recording of format '2'; this build reads 1"},
        {"another build", replace(text, build, "build 0123456789ab Debug 0000000000000000"),
         "it was recorded by build 0123456789ab (Debug, sources 0000000000000000), and this is build " +
             sim::BuildId::describe(sim::BuildId::text()) + ": another build would not replay it exactly"},
        {"a build outside git", replace(text, build, "build unknown Release 0000000000000000"),
         "it was recorded by build unknown (Release, sources 0000000000000000), and this is build " +
             sim::BuildId::describe(sim::BuildId::text()) + ": another build would not replay it exactly"},
        {"cut after its first line", "store-recording 1", "the recording ends at line 1, inside its header (cut short)"},
        {"cut inside the header", text.substr(0, text.find("online")), "the recording ends at line 4, inside its header (cut short)"},
        {"cut before its end line", text.substr(0, text.rfind("end ")), "without its end line (cut short)"},
        {"cut inside a line", text.substr(0, text.size() - 3), "cut short (no line break at its end)"},
        {"a header line out of place", replace(text, "seed 1\n", "seed 1\nseed 1\n"),
         "line 4: expected the header's 'screen' line with 2 values"},
        {"a seed that is no number", replace(text, "seed 1\n", "seed x\n"), "line 3: the seed is not a whole number"},
        {"too many stored values", replace(text, "prefs 0\n", "prefs 1000001\n"), "line 7: prefs needs a count from 0 to 1000000"},
        {"a stored value twice", replace(text, "prefs 0\n", "prefs 2\npref int A 1\npref float A 2\n"),
         "line 9: the stored value 'A' is written twice"},
        {"a word that is not encoded", withBody("load 0\ncall a%zz\n" + endLine), "line 9: the word 'a%zz' is not one a recording writes"},
        {"windows line breaks", withBody("load 0\r\n" + endLine), "line 8: the word '0\\x0d' is not one a recording writes"},
        {"an empty line", withBody("\n" + endLine), "line 8: an empty line"},
        {"an over-long line", withBody("call " + std::string(70000, 'x') + "\n" + endLine), "line 8: over the limit of 65536 bytes"},
        {"an unknown line", withBody("jump 1\n" + endLine), "line 8: no line starts 'jump'"},
        {"a frame beyond the clock's limit", withBody("f 0.5\n" + endLine), "line 8: f needs seconds from 0 to 0.3333333333333333"},
        {"a frame time that is no number", withBody("f nan\n" + endLine), "line 8: f needs seconds from 0 to 0.3333333333333333"},
        {"input without its frame", withBody("m 0 1\nlayout\n" + endLine), "line 9: input lines must come right before their frame line"},
        {"a stick without a number", withBody("m 0\nf\n" + endLine), "line 8: m needs two floats from -1 to 1"},
        {"a stick beyond its throw", withBody("m 0 1.5\nf\n" + endLine), "line 8: m needs two floats from -1 to 1"},
        {"a look of no number", withBody("l inf 0\nf\n" + endLine), "line 8: l needs two degrees within a million"},
        {"a pointer of no phase", withBody("p x 1 2 0\nf\n" + endLine), "line 8: p needs d, m or u, a pixel X Y within 65536"},
        {"a pointer far off the screen", withBody("ui d 1e9 2 0\n" + endLine), "line 8: ui needs d, m or u, a pixel X Y within 65536"},
        {"a screen of no size", withBody("size 0 720\n" + endLine), "line 8: size needs a width and a height from 1 to 65536"},
        {"too much input for a frame", withBody(manyKeys + "f\n" + endLine), "line 100008: over 100000 input lines before one frame"},
        {"a host step nobody knows", withBody("host fly\n" + endLine), "line 8: host needs one of closeTopPanel, confirmSummary, openStore, startRemoteConfig, stockShelves, takeDeskSeat, unlockEveryRack"},
        {"a fetch of the remote configuration", withBody("remote http://example.com/c store.example.com\n" + endLine),
         "line 8: the recorded run fetched the remote configuration from 'http://example.com/c', which a replay cannot fetch again as it was"},
        {"a check counting other frames", withBody("check 5 0000000000000000 0000000000000000\n" + endLine),
         "line 8: check counts 5 frames, but 0 came before it"},
        {"a digest of no hex", replace(text, endLine, "end 2 xyz 0000000000000000\n"), "needs the frames played and two digests of 16 hex digits"},
        {"a line after the end", text + "f\n", "a line after the end line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.recording);
        sim::RecordingHeader h;
        std::string why;
        EXPECT_FALSE(sim::Replayer::check(in, h, why));
        // The expected reason may be just part of the message, which lets some cases leave out the
        // line number.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
    }
    // The undamaged recording has to pass, which shows that the refusals above come from the
    // damage and not from the recording itself.
    std::istringstream in(text);
    sim::RecordingHeader h;
    std::string why;
    EXPECT_TRUE(sim::Replayer::check(in, h, why)) << why;
}

TEST(RecordingTest, AReplayThatLeavesTheRecordedRunSaysWhere) {
    // One frame and 700 more make 701 before the move begins. The second case is noticed before
    // frame 762, after 761 frames, so 60 of those belong to the move.
    const std::string recorded = recordingOf("frames 1\nsetpref int A 1\nframes 700\nmove 0 1 1\n");
    struct Case {
        const char* name;
        std::string from, to;
        std::string why;
    };
    // A difference is noticed at the next check, not where it arises: the stored value is changed
    // after frame 1 but reported before frame 601. The changed step comes after that check and is
    // found later still.
    const std::vector<Case> cases = {
        {"another stored value", "setpref int A 1", "setpref int A 2",
         "the replay left the recorded run before frame 601: the stored values differ"},
        {"another step", "m 0 1\nf\n", "m 0 0.5\nf\n", "the replay left the recorded run before frame 762: the objects' poses differ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = recorded;
        // Changes the first match alone. If the pattern is missing, replace throws, so an outdated
        // case cannot pass by accident.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::stringstream in(text);
        // The recording was made with default options, so the replay can use them without reading
        // the header first.
        Play replay(sim::SimOptions{});
        std::string why;
        long frames = 0;
        EXPECT_FALSE(sim::Replayer::play(replay.sim, in, why, frames));
        EXPECT_EQ(why, c.why);
    }
}

TEST(RecordingTest, AMangledRecordingIsReadWithoutACrash) {
    // A recording with a bit of everything, mangled by a seeded mutator: bytes dropped, changed,
    // put in, lines doubled, cut short. Whatever comes of it reads to a one-line answer.
    const std::string base =
        recordingOf("frames 1\nsetpref string S \"a b\"\nlook 3 4\nmove 0.5 1 0.05\ntapat 10 20\ntap shopBtn\nfocus 0\nfocus 1\n"
                    "scroll productItemTransform 1\ncall GameManager.SetClockHours 9\nrestart\nframes 1\n");
    // The standard fixes the numbers this generator gives for a seed, while its distributions may
    // differ between libraries; the plain remainder below therefore picks the same values
    // everywhere.
    std::mt19937 rng(20240611);
    // Gives a number from 0 to n - 1. A text cut down to nothing has size 0, and the maximum with
    // 1 keeps the remainder from dividing by zero.
    auto below = [&](std::size_t n) { return std::size_t(rng() % std::max<std::size_t>(n, 1)); };
    // Mostly characters with a meaning in a recording: separators, the escape sign, digits and
    // number signs, and letters that begin lines. They get further into the reader than random
    // bytes would. Two bytes outside printable text are added.
    const std::string alphabet = " \n%-0123456789.e+ABCDEFfmlpwkh\"\x01\xff";
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = base;
        // Between one and four changes, with the number drawn once before the first.
        for (std::size_t m = 0, n = 1 + below(4); m < n; ++m) {
            const std::size_t at = below(text.size());
            switch (below(5)) {
                case 0: text.erase(at, 1 + below(8)); break;
                case 1: text[at] = alphabet[below(alphabet.size())]; break;
                case 2: text.insert(at, 1 + below(3), alphabet[below(alphabet.size())]); break;
                case 3: {
                    // In the first line rfind finds nothing, and npos + 1 wraps to 0, the start of
                    // the text. If at is itself a line break, start is one past end, the length
                    // comes to 0 and nothing is inserted. A last line without a break is left
                    // alone.
                    const std::size_t start = text.rfind('\n', at) + 1, end = text.find('\n', at);
                    if (end != std::string::npos) text.insert(start, text.substr(start, end - start + 1));
                    break;
                }
                default: text.resize(at); break;
            }
        }
        std::istringstream in(text);
        sim::RecordingHeader h;
        std::string why;
        // Some changes leave a recording that still reads, which is fine; the checks below are
        // about refusals.
        if (sim::Replayer::check(in, h, why)) continue;
        ++refused;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        // A damaged line may be long, so the message has to limit how much of it is quoted.
        EXPECT_LE(why.size(), 400u) << why;
    }
    // Over two thirds of the 3000 texts must be refused, so that the test cannot pass with a
    // mutator that hardly changes anything.
    EXPECT_GT(refused, 2000);
}
