// Random script lines against the real store, in process: valid commands on the store's own
// names, random words, numbers at the edges of every range, quoting mistakes, long and binary
// lines. Nothing may crash or trip a sanitizer, every line is answered, a refused line gets
// exactly one short error line, and the simulator keeps answering afterwards.
//
// A few thousand lines run with the suite; STORE_SIM_FUZZ_LINES=1000000 (and STORE_SIM_FUZZ_SEED)
// run more on demand.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>

#include "sim/LineReader.h"
#include "sim/Simulator.h"
#include "content/Game.h"

namespace {

// An unset or empty variable gives the fallback. Text that does not start with a number reads as
// 0, and a number beyond 64 bits as the largest 64-bit value.
std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return std::strtoull(v, nullptr, 10);
}

// Turns one seeded generator into a stream of script lines. All choices draw from the same
// generator, so in a given build the same seed and the same name lists repeat a run exactly, and
// adding or removing a single draw changes the lines after it.
class LineMaker {
public:
    /// fields are TARGET.FIELD of registered fields, ids the "@ID" of the store's objects.
    LineMaker(std::uint64_t seed, std::vector<std::string> names, std::vector<std::string> fields,
              std::vector<std::string> ids)
        : rng_(seed), names_(std::move(names)), fields_(std::move(fields)), ids_(std::move(ids)) {
        // Each entry is "KIND NAME", split at its first space, so a name may contain further
        // spaces. Kinds other than widget and call are taken as keys. The loop reads names_
        // because the parameter has already been moved from.
        for (const auto& n : names_) {
            const auto space = n.find(' ');
            const std::string kind = n.substr(0, space), name = n.substr(space + 1);
            (kind == "widget" ? widgets_ : kind == "call" ? calls_ : keys_).push_back(name);
        }
    }

    std::string next() {
        // One draw from 0 to 99 sets the mix: 40% valid, 15% edge numbers, 15% word soup, 10% raw
        // bytes, 7% quoting, 5% long lines, 1% restart or names, 7% log or sounds. A restart comes
        // up about once in 800 lines, or roughly four times in the default 3000.
        const int pick = below(100);
        if (pick < 40) return valid();
        if (pick < 55) return edgeNumbers();
        if (pick < 70) return wordSoup();
        if (pick < 80) return binary(below(200));
        if (pick < 87) return quoting();
        if (pick < 92) return longLine();
        if (pick < 93) return below(8) == 0 ? "restart" : "names";
        return below(2) ? "log" : "sounds";
    }

private:
    // Gives 0 to n - 1. n must be positive, since 0 would divide by zero.
    int below(int n) { return int(rng_() % std::uint64_t(n)); }
    template <class T>
    const T& any(const std::vector<T>& v) {
        // The list must not be empty, because below(0) divides by zero. The reference points into
        // v and lasts as long as v does.
        return v[std::size_t(below(int(v.size())))];
    }

    std::string edge() {
        // Values sit on both sides of the limits, such as 2147483647 and 2147483648 for a 32-bit
        // int, or 3.4028235e38 and 3.5e38 for a float, along with odd spellings of numbers. The
        // empty string is added unquoted, so it makes a missing argument and not an empty one.
        static const std::vector<std::string> edges = {
            "0", "-0", "+0", "1", "-1", "0.5", "-0.5", "1e-45", "1e-46", "3.4028235e38", "3.5e38", "1e39", "-1e39",
            "nan", "-nan", "inf", "-inf", "infinity", "86400.0001", "86400.5", "5184001", "1e9", "1e18", "1e308",
            "1e309", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967296", "9223372036854775807",
            "9223372036854775808", "18446744073709551616", "0x10", "1e", ".", "+", "-", "", "00000000001", "1.",
            ".5", "+-1", "--1", "1,5", "١", "1e+", "0.1e-400", "true", "false",
        };
        return any(edges);
    }
    // A small number that keeps frame-running commands short.
    std::string small() {
        // At most 2 frames or 2 seconds per command. `frames` takes whole numbers, so 0.01, 0.05
        // and 0.1 are refused there and accepted by `advance`.
        static const std::vector<std::string> s = {"0", "0.01", "0.05", "1", "2", "0.1", "+1", "-0"};
        return any(s);
    }
    std::string stick() {
        // 1.0000001 and -1.5 lie just past and well past the -1 to 1 that a stick accepts, so some
        // moves are refused.
        static const std::vector<std::string> s = {"0", "1", "-1", "0.5", "-0.25", "1.0000001", "-1.5"};
        return any(s);
    }

    // Lines with the right command and mostly real names, though their values may still be
    // refused. Cases 0 to 16 come up once in 20 each, and the default takes 17 to 19, so calls
    // make up 3 in 20.
    std::string valid() {
        switch (below(20)) {
            case 0: return "frames " + small();
            case 1: return "advance " + small();
            case 2: return "move " + stick() + " " + stick() + " " + small();
            case 3: return "look " + edge() + " " + small();
            // The ranges reach past the 1280x720 screen, so some taps land outside it.
            case 4: return "tapat " + std::to_string(below(1400)) + " " + std::to_string(below(800));
            case 5: return "key " + (below(10) ? any(keys_) : std::string("notakey"));
            case 6: return "tap " + any(widgets_);
            case 7: return "text " + any(widgets_) + (below(5) ? "" : "/" + std::to_string(below(4)));
            case 8: return "shown " + any(widgets_);
            case 9: return "slide " + any(widgets_) + " " + edge();
            case 10: return "pos @" + std::to_string(below(3000));
            case 11: return prefLine();
            case 12: return "get " + fieldPath();
            case 13: {
                // The entry is picked once and kept, because the search for the space and the cut
                // must work on the same string; a second any() could return another one.
                const std::string& named = any(names_);  // "KIND NAME"
                return "find " + (below(2) ? named.substr(named.find(' ') + 1) : edge());
            }
            case 14: return "objects " + std::string(below(2) ? "GameManager" : below(2) ? "BoxCollider" : "Nope");
            case 15: return (below(2) ? "rot " : "text ") + (below(4) ? any(ids_) : edge());
            case 16: {
                std::string line = "tapobj";
                // One to three targets. About one in eight is an @ followed by an edge value,
                // which is often no object id at all.
                for (int n = 1 + below(3); n > 0; --n) (line += ' ') += below(8) ? any(ids_) : "@" + edge();
                return line;
            }
            default: {
                std::string line = "call " + any(calls_);
                // Zero to two arguments, whatever the method takes, so wrong argument counts are
                // tried as well as wrong values.
                for (int n = below(3); n > 0; --n) (line += ' ') += below(3) ? small() : edge();
                return line;
            }
        }
    }

    // A registered field, often with parts that may or may not be there.
    std::string fieldPath() {
        // Starts from TARGET.FIELD and adds up to three parts. An edge value such as 0.5 brings a
        // dot of its own and so deepens the path further. One path in ten has its target replaced:
        // GameManager.x.0 becomes Nobody.x.0.
        std::string path = any(fields_);
        static const std::vector<std::string> parts = {"0", "1", "2", "-1", "99999999999", "x", "text", "Milk",
                                                       "products", "productTemplate", "Product", "state", "Speed",
                                                       "", "TapCounter"};
        for (int n = below(4); n > 0; --n) (path += '.') += below(4) ? any(parts) : edge();
        return below(10) ? path : "Nobody" + path.substr(path.find('.'));
    }

    std::string prefLine() {
        static const std::vector<std::string> types = {"int", "float", "string", "bool"};
        static const std::vector<std::string> keys = {"fuzz.a", "fuzz.b", "\"two words\"", "\"\""};
        std::string line = (below(2) ? "pref " : "setpref ") + any(types) + " " + any(keys);
        // The first letter tells setpref from pref, and only setpref takes a value. When the edge
        // value is the empty string, the line ends up without one.
        if (line[0] == 's') (line += ' ') += edge();
        return line;
    }

    std::string edgeNumbers() {
        static const std::vector<std::string> commands = {"advance", "frames", "move 0 0", "move", "look", "look 0",
                                                          "tapat", "tapat 1", "slide dayCounterText", "setpref int k",
                                                          "setpref float k", "focus", "pause", "pos @", "pointer down",
                                                          "pointer up 1"};
        std::string line = any(commands) + " " + edge();
        // Joining with a space gives "pos @ 12". Removing the character at index 5 makes it "pos
        // @12", so the value is read as the id and not as a second argument.
        if (line.starts_with("pos @ ")) line.erase(5, 1);
        // One line in four gets another value. That is one too many for some commands and fills a
        // missing place for others, such as a bare `move`.
        if (below(4) == 0) (line += ' ') += edge();
        return line;
    }

    std::string wordSoup() {
        static const std::vector<std::string> words = {
            "advance", "frames", "text", "shown", "tap", "slide", "pref", "setpref", "call", "focus", "pause",
            "restart", "log", "sounds", "move", "look", "tapat", "key", "pos", "names", "get", "find", "objects",
            "rot", "tapobj", "pointer", "#", "@", "@@", ".", "..",
            "GameManager.", ".UnlockShelf", "GameManager@", "ProductLIst", "a/b/c", "/", "//", "0/0/0", "\"\"",
        };
        std::string line;
        for (int n = 1 + below(5); n > 0; --n) {
            // Of ten draws, five give a listed word, two an edge value, two a whole "KIND NAME"
            // entry, which adds two words or more, and one a run of 1 to 6 raw bytes.
            const int k = below(10);
            const std::string w = k < 5 ? any(words) : k < 7 ? edge() : k < 9 ? any(names_) : binary(1 + below(6));
            line += (line.empty() ? "" : std::string(1 + std::size_t(below(2)), ' ')) + w;
        }
        return line;
    }

    // Any bytes but the line break (a line break would make two lines).
    std::string binary(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            char c = char(rng_() & 0xff);
            // The line break is replaced and not skipped, so the result has exactly n bytes.
            if (c == '\n') c = '\0';
            s += c;
        }
        return s;
    }

    std::string quoting() {
        // The list is static, so both binary() calls run once, on the first use, and later picks
        // repeat the same bytes.
        static const std::vector<std::string> lines = {
            "text \"open", "text \"a\\\"", "text \"\\x\"", "text a\"b", "text \"a\"b", "\"", "\"\"", "\"text\" x",
            "call \"GameManager.UnlockShelf\" \"1\"", "setpref string k \"\\\\\"", "text \"" + binary(30) + "\"",
            "  \t  ", "# comment " + binary(20), "\r", "text \"\r\"",
        };
        return any(lines);
    }

    std::string longLine() {
        const std::size_t limit = sim::LineReader::kMaxLine;
        // Lengths just under, at and just over the reader's limit, then up to 99999 bytes over,
        // then three times the limit. The line break is not part of the count. The random size is
        // drawn even when another one is picked.
        const std::size_t sizes[] = {limit - 1, limit, limit + 1, limit + std::size_t(below(100000)), 3 * limit};
        const std::size_t n = sizes[below(5)];
        std::string head = below(2) ? "text " : below(2) ? "call GameManager.SetDayCounter " : "";
        // NUL, x and a quote each come up a third of the time.
        const char fill = below(3) == 0 ? '\0' : below(2) ? 'x' : '"';
        head.resize(n, fill);
        return head;
    }

    std::mt19937_64 rng_;
    // widgets_, calls_ and keys_ are the bare names split out of names_. valid() picks from each,
    // so the store must offer at least one of every kind.
    std::vector<std::string> names_, fields_, ids_, widgets_, calls_, keys_;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

}  // namespace

TEST(ScriptFuzzTest, RandomLinesNeverBreakTheSimulator) {
    const std::uint64_t count = envNumber("STORE_SIM_FUZZ_LINES", 3000);
    const std::uint64_t seed = envNumber("STORE_SIM_FUZZ_SEED", 1);
    std::ostringstream out, err;
    sim::Simulator s({}, content::Game::start, out, err);
    s.start();
    // One frame runs before the names, fields and ids are collected, so they come from a store
    // that is already running.
    ASSERT_TRUE(s.runLine("frames 1", 1));
    std::vector<std::string> fields, ids;
    for (const char* target : {"GameManager", "UIManager", "ProductLIst"}) {
        const auto live = s.engine().FindComponentsByClass(target);
        // A target with no live component is looked up as an asset instead, so fields of both
        // sorts are covered.
        const eng::Object* o = live.empty() ? s.engine().FindAsset(target) : live[0];
        ASSERT_NE(o, nullptr) << target;
        for (const auto& f : o->methods().fields().all()) fields.push_back(std::string(target) + "." + f.name);
    }
    // The ids are collected once and not refreshed after a `restart` line, so later lines may name
    // objects that are gone. Such lines must still be answered or refused properly.
    for (const auto& o : s.engine().objects()) ids.push_back("@" + std::to_string(o->id()));
    LineMaker maker(seed, s.scriptNames(), std::move(fields), std::move(ids));

    const auto started = std::chrono::steady_clock::now();
    std::uint64_t refused = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string line = maker.next();
        out.str("");
        err.str("");
        std::istringstream in(i % 7 == 0 ? line : line + "\n");
        const int status = s.runScript(in);
        ASSERT_TRUE(status == 0 || status == 2) << i;

        int errorLines = 0;
        for (const auto& e : lines(err.str())) {
            // Only refusals are counted. A "log: error: " line is the echo of an error the game
            // logged, and it may appear when the command itself succeeded with status 0.
            errorLines += e.starts_with("error: line 1: ");
            ASSERT_LE(e.size(), 1200u) << "line " << i << " gave an unbounded error line";
            ASSERT_TRUE(e.starts_with("error: line 1: ") || e.starts_with("log: error: ")) << i << ": " << e;
        }
        ASSERT_EQ(errorLines, status == 2 ? 1 : 0) << "line " << i << ": " << sim::LineReader::kMaxLine << " "
                                                  << line.substr(0, 200) << "\n" << err.str().substr(0, 2000);
        refused += status == 2;

        out.str("");
        err.str("");
        // A question with a known answer after each random line: the maker's preference keys do
        // not include fuzz.never, so anything but "absent" means the line before upset the
        // simulator.
        ASSERT_TRUE(s.runLine("pref int fuzz.never", 2)) << "after line " << i << ": " << err.str();
        ASSERT_EQ(out.str(), "absent\n") << "after line " << i;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "fuzz: " << count << " lines, seed " << seed << ", " << refused << " refused, " << secs << " s, "
              << s.engine().clock().frameCount << " frames since the last start\n";
}
