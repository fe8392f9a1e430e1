/*
 * Turns the arguments after the program name into a filled CommandLine, and picks the scene that a
 * run starts in. The arguments are read left to right by a parse that stops at the first bad one,
 * leaving one line in error beside whatever was already stored, so error has to be looked at
 * before the other fields are used. A repeated option overwrites its earlier value, except that
 * calls and scripted inputs pile up in the order given. Scripted inputs go through a small parser
 * of their own, which checks their form and key names here; whether a widget exists can only be
 * found out while the game runs.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include <SDL.h>

#include "content/Game.h"
#include "platform/net/WebAddress.h"

namespace app {

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    // Succeeds only if the whole string is one number in range for T: "12x" stops at the x, " 12"
    // and "+12" do not start as from_chars wants, and too large a value sets ec. An unsigned T
    // refuses "-1" instead of wrapping it round.
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

constexpr const char* kInputForms =
    "'FRAME click WIDGET|X,Y', 'FRAME down|move|up X,Y', 'FRAME key|keydown|keyup NAME' or 'FRAME mouse DX,DY'";

bool parsePair(const std::string& arg, int& x, int& y) {
    // Splits at the first comma, so "10,20,30" fails on its second half, "20,30". When only the
    // second number is bad, x has already been written.
    const auto comma = arg.find(',');
    return comma != std::string::npos && parseNumber(arg.substr(0, comma), x) && parseNumber(arg.substr(comma + 1), y);
}

/// "FRAME click WIDGET", "FRAME click X,Y", "FRAME down|move|up X,Y", "FRAME key|keydown|keyup
/// NAME" or "FRAME mouse DX,DY"; false with why.
bool parseInput(const std::string& text, ScriptedInput& in, std::string& why) {
    in.text = text;
    const std::string bad = std::string("--input needs ") + kInputForms + ", not '" + text + "'";
    const auto sp = text.find(' ');
    // Negative frames are refused because DesktopApp::injectInputs marks an input as done by
    // setting its frame to -1, and endOfFrame reports those still at 0 or more as never sent.
    if (sp == std::string::npos || !parseNumber(text.substr(0, sp), in.frame) || in.frame < 0) {
        why = bad;
        return false;
    }
    const std::string rest = text.substr(sp + 1);
    const auto sp2 = rest.find(' ');
    // Without a second space substr takes all of the rest as the verb, and arg stays empty, which
    // is refused below.
    const std::string verb = rest.substr(0, sp2);
    // Everything after the second space is kept whole, so names may hold spaces: "30 key Left Alt"
    // gives frame 30, verb "key" and arg "Left Alt".
    const std::string arg = sp2 == std::string::npos ? std::string() : rest.substr(sp2 + 1);
    const bool keyVerb = verb == "key" || verb == "keydown" || verb == "keyup";
    const bool drag = verb == "down" || verb == "move" || verb == "up";
    if (arg.empty() || (verb != "click" && verb != "mouse" && !keyVerb && !drag)) {
        why = bad;
        return false;
    }
    if (drag) {
        if (!parsePair(arg, in.x, in.y)) {
            why = bad;
            return false;
        }
        in.kind = verb == "down" ? ScriptedInput::Kind::PressPoint
                  : verb == "move" ? ScriptedInput::Kind::MovePoint
                                   : ScriptedInput::Kind::ReleasePoint;
        return true;
    }
    if (keyVerb) {
        // Looked up here so that a misspelt key stops the start; injectInputs looks the name up
        // again and sends the scancode without a check.
        if (SDL_GetScancodeFromName(arg.c_str()) == SDL_SCANCODE_UNKNOWN) {
            why = "--input: no key named '" + arg + "'";
            return false;
        }
        in.kind = verb == "key"       ? ScriptedInput::Kind::Key
                  : verb == "keydown" ? ScriptedInput::Kind::KeyDown
                                      : ScriptedInput::Kind::KeyUp;
        in.target = arg;
        return true;
    }
    if (verb == "mouse") {
        if (!parsePair(arg, in.x, in.y)) {
            why = "--input: mouse needs DX,DY in whole window pixels, not '" + arg + "'";
            return false;
        }
        in.kind = ScriptedInput::Kind::MouseMotion;
        return true;
    }
    // Only click gets this far. Two whole numbers round a comma make a window point, and other
    // text is taken as a widget's name, so "400,300" is a point and "400,abc" a widget.
    if (parsePair(arg, in.x, in.y)) {
        in.kind = ScriptedInput::Kind::ClickPoint;
        return true;
    }
    in.kind = ScriptedInput::Kind::ClickWidget;
    in.target = arg;
    return true;
}
}  // namespace

const char* CommandLine::helpText() {
    return "usage: store-game [OPTION]...\n"
           "  --data DIR         data folder (saved game, settings, store-game.log); default ~/.local/share/corner-store\n"
           "  --seed N           seed of the game's random source, 0 to 18446744073709551615; default from the clock\n"
           "  --frames N         quit after N frames, each 1/60 s of game time (no frame cap)\n"
           "  --size WxH         window size for this run only, at least 800x600 (not saved)\n"
           "  --call \"T.M ARGS\"  call method M of T by name after the first frame, printing what it returns; repeatable\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --stock            the full store: every rack and the last licence bought, every shelf stocked (on the save)\n"
           "  --benchmark        time the full store's frames on a save of its own and print the figures (no frame cap, no vsync)\n"
           "  --verbose          every log line on the terminal, not only errors\n"
           "  --online           the device counts as online whatever its network says\n"
           "  --config-url URL   fetch the remote configuration from URL (http or https) for this run; implies --online\n"
           "  --scene NAME|first start at the scene NAME (Startup, Splash, Menu, Store, ScratchDemo, CarouselDemo) or the\n"
           "                     first; default the first (Startup), the store with --frames, --screenshot, --call or --benchmark\n"
           "  --record FILE      write a recording of the play to FILE, for store-sim --replay FILE\n"
           "  --autopilot        watch the autopilot play the store; any key or click hands the controls back\n"
           "  --input \"N WHAT\"   for tests: at frame N, 'click WIDGET' (once shown), 'click X,Y', 'key NAME',\n"
           "                     'keydown NAME' and 'keyup NAME' (held between), 'mouse DX,DY', 'down X,Y',\n"
           "                     'move X,Y' and 'up X,Y' (a drag with the left button); repeatable\n"
           "  --help             this list\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i past the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like: "--data --stock" names a folder "--stock". The reference a
        // was bound before the step and still names the option in messages.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                c.error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // A value that may not be empty either, refused with the same words.
        auto nonEmpty = [&](const char* what) -> const std::string* {
            // An empty folder, screenshot or recording name would read later as the option not
            // being given.
            const std::string* v = value(what);
            if (v && v->empty()) {
                c.error = a + " needs " + what;
                return nullptr;
            }
            return v;
        };
        if (a == "--data") {
            const std::string* v = nonEmpty("a folder");
            if (!v) return c;
            c.dataDir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("a number");
            if (!v) return c;
            if (!parseNumber(*v, c.seed)) {
                c.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return c;
            }
            // Tells "--seed 0" from no --seed at all, since 0 is a valid seed.
            c.seedGiven = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number");
            if (!v) return c;
            // Zero is refused because frames == 0 stands for a run without a set length.
            if (!parseNumber(*v, c.frames) || c.frames < 1) {
                c.error = "--frames needs a positive whole number, not '" + *v + "'";
                return c;
            }
        } else if (a == "--screenshot") {
            const std::string* v = nonEmpty("a file name");
            if (!v) return c;
            c.screenshot = *v;
        } else if (a == "--benchmark") {
            c.benchmark = true;
        } else if (a == "--stock") {
            c.stock = true;
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--autopilot") {
            c.autopilot = true;
        } else if (a == "--online") {
            c.online = true;
        } else if (a == "--config-url") {
            const std::string* v = value("an http or https address");
            if (!v) return c;
            std::string why;
            if (!eng::WebAddress::IsFetchable(*v, eng::WebAddress::kMaxLength, why)) {
                c.error = "--config-url needs an http or https address, not '" + *v + "': " + why;
                return c;
            }
            c.configUrl = *v;
            // Set here as well, so the order of --online and --config-url makes no difference.
            c.online = true;
        } else if (a == "--size") {
            const std::string* v = value("WIDTHxHEIGHT");
            if (!v) return c;
            const auto x = v->find('x');
            if (x == std::string::npos || !parseNumber(v->substr(0, x), c.width) ||
                !parseNumber(v->substr(x + 1), c.height)) {
                c.error = "--size needs WIDTHxHEIGHT such as 1280x720, not '" + *v + "'";
                return c;
            }
            // With these bounds a given size is never 0, which lets a width above 0 mean that
            // --size was used. The message and the help text spell the limits out, so change them
            // together with the constants.
            if (c.width < kMinWidth || c.height < kMinHeight || c.width > kMaxSize || c.height > kMaxSize) {
                c.error = "--size must be at least 800x600 and at most 16384x16384, not '" + *v + "'";
                return c;
            }
        } else if (a == "--call") {
            const std::string* v = nonEmpty("TARGET.METHOD and its arguments");
            if (!v) return c;
            // Kept as raw text; DesktopApp::runStartupCalls splits it after the first frame, so a
            // malformed call shows up only then.
            c.calls.push_back(*v);
        } else if (a == "--input") {
            const std::string* v = value(kInputForms);
            if (!v) return c;
            ScriptedInput in;
            if (!parseInput(*v, in, c.error)) return c;
            c.inputs.push_back(std::move(in));
        } else if (a == "--scene") {
            const std::string* v = value("a scene's name");
            if (!v) return c;
            const auto names = content::Game::sceneNames();
            // kFirstScene is accepted beside the real names and is resolved in startScene.
            if (*v != content::Game::kFirstScene && std::find(names.begin(), names.end(), *v) == names.end()) {
                std::string known;
                for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
                c.error = "--scene needs one of " + known + " or " + content::Game::kFirstScene + ", not '" + *v + "'";
                return c;
            }
            c.scene = *v;
        } else if (a == "--record") {
            const std::string* v = nonEmpty("a file");
            if (!v) return c;
            c.record = *v;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still sets error.
            c.help = true;
        } else {
            c.error = "unknown option '" + a + "' (see --help)";
            return c;
        }
    }
    // Checked after the loop so that it holds in either order of the two options. Earlier errors
    // have already returned, so none is overwritten here.
    if (!c.record.empty() && !c.configUrl.empty())
        c.error = "--record cannot go with --config-url: the downloads are not recorded, so a replay could not repeat them";
    return c;
}

std::string CommandLine::startScene() const {
    if (!scene.empty() && scene != content::Game::kFirstScene) return scene;
    // Applies only when no scene was asked for: "--frames 60" starts in the store, while "--scene
    // first --frames 60" falls through to the first scene.
    if (scene.empty() && (frames > 0 || !screenshot.empty() || !calls.empty() || benchmark || stock || autopilot))
        return content::Game::kStoreScene;
    return content::Game::sceneNames().front();
}

}  // namespace app
