/*
 * Turns the program's arguments into one CommandLine value and opens files such as the script for
 * reading. The option table feeds the usage line and the help text, while parse matches the names
 * in its own chain of comparisons, so a new option has to be added in both places. parse walks the
 * arguments once from left to right, returns at the first bad one with error set, and checks which
 * options cannot go together after the walk. A caller has to look at error and help before relying
 * on the other fields, which keep whatever was set up to that point.
 */
#include "sim/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <algorithm>
#include <filesystem>

#include "content/Game.h"
#include "platform/core/MethodTable.h"
#include "platform/core/TextFormat.h"
#include "platform/net/WebAddress.h"

namespace sim {

namespace {

struct Option {
    const char* name;
    // Placeholder for the option's argument; empty marks a plain flag, which is then printed
    // without the space after its name.
    const char* value;
    const char* help;
};

// The usage line and the help list the options in this order.
constexpr Option kOptions[] = {
    {"--seed", "N", "seed of the one random source, 0 to 18446744073709551615 (default 1)"},
    {"--data", "DIR", "data folder for the preferences, kept (default: a fresh temporary one, removed at exit)"},
    {"--screen", "WxH", "headless screen size for layout and taps, each side 16 to 16384 (default 1280x720)"},
    {"--script", "FILE|-", "run script commands from FILE or standard input, each to completion"},
    {"--days", "N", "play N days (1 up) unattended: one JSON line per day, then a total line"},
    {"--stock", "", "fill every shelf of every unlocked rack before the store starts (every morning with --days)"},
    {"--autopilot", "", "with --days, the autopilot plays each day as a player would, from opening to the summary"},
    {"--online", "", "the device is online (without it, offline): the remote configuration may be fetched"},
    {"--config-url", "URL", "fetch the remote configuration document from URL (http or https) at start; implies --online"},
    {"--scene", "NAME|first", "start (and restart) at the scene NAME, or at the first scene as the phone does, instead of the store"},
    {"--platform", "android|desktop", "the platform the game is told it runs on (default desktop)"},
    {"--record", "FILE", "write a recording of the run to FILE: its start, every frame's time and input, what ran between"},
    {"--replay", "FILE", "play the recording FILE back first, in a fresh data folder, checking it ends as recorded"},
    {"--help", "", "print this help and exit"},
};

// std::from_chars takes no leading plus, so one is skipped by hand: "+5" gives 5, while "+" and
// "++5" fail. A minus sign, a number past 64 bits and trailing text such as "12x" fail too, the
// last because p stops before e.
bool readSeed(const std::string& s, std::uint64_t& out) {
    const char* b = s.data() + (!s.empty() && s[0] == '+');
    const char* e = s.data() + s.size();
    if (b == e) return false;
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

}  // namespace

const char* CommandLine::usage() {
    // Built on the first call and kept for the life of the program, so the returned pointer stays
    // valid.
    static const std::string line = [] {
        std::string u = "usage: store-sim";
        for (const Option& o : kOptions) u += std::string(" [") + o.name + (*o.value ? " " : "") + o.value + "]";
        return u;
    }();
    return line.c_str();
}

std::string CommandLine::helpText() {
    std::string out = std::string(usage()) + "\n";
    for (const Option& o : kOptions) {
        std::string head = std::string("  ") + o.name + (*o.value ? " " : "") + o.value;
        // Pads the left column to 20 characters, or to two spaces past a longer head: "  --seed N"
        // grows from 10 to 20, "  --platform android|desktop" from 28 to 30.
        head.resize(std::max<std::size_t>(head.size() + 2, 20), ' ');
        out += head + o.help + "\n";
    }
    return out;
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    // Remember that an option was typed, since a value equal to the default would not show it; the
    // replay check below needs to know.
    bool seedGiven = false, screenGiven = false, onlineGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so "--data --stock"
        // names a folder "--stock". At the end of the list it sets the error and returns nullptr,
        // and the branch then returns c.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                c.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // Returns a copy of c with the error set, so a branch can refuse a value and leave parse
        // in one statement.
        auto bad = [&](const std::string& need, const std::string& v) {
            c.error = a + " needs " + need + ", got " + eng::quotedInput(v);
            return c;
        };
        if (a == "--help") {
            // Leaves at once: later arguments are not looked at and the checks after the loop do
            // not run.
            c.help = true;
            return c;
        } else if (a == "--seed") {
            const std::string* v = value("a whole number from 0 to 18446744073709551615");
            if (!v) return c;
            if (!readSeed(*v, c.options.seed)) return bad("a whole number from 0 to 18446744073709551615", *v);
            seedGiven = true;
        } else if (a == "--data") {
            const std::string* v = value("a folder");
            if (!v) return c;
            if (v->empty()) return bad("a folder", *v);
            c.options.dataDir = *v;
        } else if (a == "--screen") {
            const char* need = "WxH with each side a whole number from 16 to 16384";
            const std::string* v = value(need);
            if (!v) return c;
            const auto x = v->find('x');
            int w = 0, h = 0;
            // Split at the first x: "1280x720" gives 1280 and 720. The missing x is tested first
            // because the two substr calls need a real position. w and h are locals, so a refused
            // size leaves the options as they were.
            if (x == std::string::npos || !eng::parseIntStrict(std::string_view(*v).substr(0, x), w) ||
                !eng::parseIntStrict(std::string_view(*v).substr(x + 1), h) || w < 16 || h < 16 || w > 16384 ||
                h > 16384)
                return bad(need, *v);
            c.options.screenWidth = w;
            c.options.screenHeight = h;
            screenGiven = true;
        } else if (a == "--script") {
            const std::string* v = value("a file or - for standard input");
            if (!v) return c;
            if (v->empty()) return bad("a file or - for standard input", *v);
            c.script = *v;
        } else if (a == "--stock") {
            c.options.stock = true;
        } else if (a == "--autopilot") {
            c.options.autopilot = true;
        } else if (a == "--online") {
            c.options.online = true;
            onlineGiven = true;
        } else if (a == "--config-url") {
            const char* need = "an http or https address";
            const std::string* v = value(need);
            if (!v) return c;
            std::string why;
            if (!eng::WebAddress::IsFetchable(*v, eng::WebAddress::kMaxLength, why)) return bad(need, *v);
            c.options.configUrl = *v;
            // onlineGiven stays false here, so that a clash with --replay names --config-url,
            // which was typed, and not --online, which was not.
            c.options.online = true;
        } else if (a == "--scene") {
            const auto names = content::Game::sceneNames();
            std::string need = "a scene's name:";
            // Builds the list for the message: names A and B give "a scene's name: A, B", and the
            // word for the first scene follows after "or".
            for (const std::string& n : names) need += (n == names.front() ? " " : ", ") + n;
            need += std::string(", or ") + content::Game::kFirstScene;
            const std::string* v = value(need.c_str());
            if (!v) return c;
            if (*v != content::Game::kFirstScene && std::find(names.begin(), names.end(), *v) == names.end())
                return bad(need, *v);
            c.options.scene = *v;
        } else if (a == "--platform") {
            const std::string* v = value("android or desktop");
            if (!v) return c;
            if (*v != "android" && *v != "desktop") return bad("android or desktop", *v);
            c.options.android = *v == "android";
        } else if (a == "--days") {
            const std::string* v = value("a whole number from 1 up");
            if (!v) return c;
            if (!eng::parseIntStrict(*v, c.days) || c.days < 1) {
                // A refused number such as -3 may already be in days; it goes back to the default
                // of 0.
                c.days = 0;
                return bad("a whole number from 1 up", *v);
            }
        } else if (a == "--record" || a == "--replay") {
            const std::string* v = value("a file");
            if (!v) return c;
            if (v->empty()) return bad("a file", *v);
            (a == "--record" ? c.record : c.replay) = *v;
        } else {
            c.error = "unknown option " + eng::quotedInput(a) + " (--help lists them)";
            return c;
        }
    }
    // The recording sets what the replay starts from; downloads are not part of a recording.
    auto clash = [&](const std::string& option, const std::string& why) {
        c.error = option + " cannot go with " + why;
        return c;
    };
    // These checks wait until the loop is done because the options may come in any order. The
    // first clash found is the one reported.
    if (!c.record.empty() && !c.options.configUrl.empty())
        return clash("--record", "--config-url: the downloads are not recorded, so a replay could not repeat them");
    if (!c.record.empty() && c.options.android)
        return clash("--record", "--platform android: a recording keeps the desktop's platform only");
    if (!c.replay.empty()) {
        if (!c.record.empty()) return clash("--replay", "--record");
        // Options that would change the start a recording already fixes. --days, --stock and
        // --autopilot are not listed, so they can go with a replay. --platform counts when it
        // chose android; naming the desktop changes nothing and passes.
        const std::vector<std::pair<const char*, bool>> given = {
            {"--data", !c.options.dataDir.empty()}, {"--seed", seedGiven}, {"--screen", screenGiven},
            {"--online", onlineGiven}, {"--config-url", !c.options.configUrl.empty()}, {"--scene", !c.options.scene.empty()},
            {"--platform", c.options.android}};
        // Goes by the order of this list, not the order typed: with both --seed and --data given,
        // the message names --data.
        for (const auto& [option, on] : given)
            if (on)
                return clash("--replay", std::string(option) +
                                             (std::string(option) == "--data"
                                                  ? ": a replay plays in a fresh data folder of its own"
                                                  : ": the recording gives the start of the run"));
    }
    return c;
}

// file must not be open yet, as opening an open stream fails. why is written just on failure.
bool openForReading(const std::string& path, std::ifstream& file, std::string& why) {
    std::error_code ec;
    // Asked before opening, because on some systems a folder opens like a file and fails later, at
    // the first read. With ec the call does not throw; a path that does not exist counts as no
    // folder and gets its reason from the open below.
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    // Cleared so that an older failure is not reported as this one. The C++ standard does not
    // promise that a failed open sets errno, hence the plain text as a fallback.
    errno = 0;
    file.open(path, std::ios::binary);
    if (!file) {
        why = errno ? std::strerror(errno) : "it cannot be opened";
        return false;
    }
    return true;
}

// Puts the script's name in front of the bare reason, for a message that stands on its own.
bool openScript(const std::string& path, std::ifstream& file, std::string& why) {
    if (openForReading(path, file, why)) return true;
    why = "cannot read script " + eng::quotedInput(path) + ": " + why;
    return false;
}

}  // namespace sim
