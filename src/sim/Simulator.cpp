/*
 * Runs the game engine under the control of script lines. runLine splits a line, finds the handler
 * for its first word and calls it; input commands fill pending_ and run frames, and step hands
 * pending_ to the engine and clears it. start builds an engine and loads a scene, while restart
 * and crash take the engine down and start again on the same data folder. An engine has to exist
 * before the first command runs, as handlers use it directly. Options and unread log lines outlive
 * an engine.
 */
#include "sim/Simulator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <utility>

#include "content/Game.h"
#include "sim/GameKeys.h"
#include "sim/LineReader.h"
#include "sim/AdCommands.h"
#include "sim/ObjectCommands.h"
#include "sim/Recorder.h"
#include "sim/RemoteCommands.h"
#include "sim/StartCommands.h"
#include "sim/ScriptArgs.h"
#include "sim/ScriptLexer.h"
#include "sim/ScriptTargets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/TextFormat.h"
#include "platform/ui/UISystem.h"

namespace sim {

using namespace eng;

namespace {

// mkdtemp replaces the six X characters in place, so it needs a writable string. An empty result
// means the folder could not be made.
std::string makeTempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "store-sim-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    return tmpl;
}

// Fixed-step frames covering secs of frame time; secs is at most kMaxCommandSeconds here.
long framesCovering(Engine& e, double secs) { return long(std::ceil(secs / e.config().fixedStep - 1e-9)); }

const std::string kSecondsRange = "seconds from 0 to " + shortestDouble(kMaxCommandSeconds);

// The preference store's lines all speak of preferences; no other error line does.
bool isStoreLine(const std::string& text) {
    return text.find("Preference") != std::string::npos || text.find("preference") != std::string::npos;
}

// A log line echoed stays one line of bounded length, whatever text the game put in it.
std::string oneLine(std::string_view text) {
    // The limit applies to the bytes taken from text, and an escaped byte grows to four
    // characters, so the result has at most 4003 characters with the dots.
    static constexpr std::size_t kMax = 1000;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Bytes are read as unsigned so that those from 0x80 up, such as parts of UTF-8 characters, do
    // not count as below 0x20 and pass through. A newline, 0x0a, comes out as \x0a.
    for (unsigned char c : text.substr(0, kMax)) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    if (text.size() > kMax) out += "...";
    return out;
}

}  // namespace

// Chooses the data folder and fills the command table but builds no engine; start() or
// makeEngine() must follow before a script line runs.
Simulator::Simulator(SimOptions options, GameSetup setup, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), setup_(std::move(setup)), out_(out), err_(err) {
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDataDir();
        // Marks a folder made here for removal by the destructor; a folder named in the options is
        // left in place.
        ownsDataDir_ = !dataDir_.empty();
    } else {
        dataDir_ = options_.dataDir;
    }
    registerCoreCommands();
}

// The order matters: finishing the recording reads the engine, so the engine must still exist
// then, and it must be gone before its folder is removed, or its teardown could write there
// afterwards.
Simulator::~Simulator() {
    finishRecording();
    engine_.reset();
    if (ownsDataDir_) {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Goes from engine to remote address, scene, remote manager and shelf stock. stopAndStart runs it
// again, so a later engine gets the same steps with the options as they are by then, including a
// changed online state.
void Simulator::start() {
    makeEngine();
    if (!options_.configUrl.empty()) content::Game::setRemoteOptions(*engine_, {options_.configUrl});
    loadStartScene();
    // A start after the first scene has no manager unless an address asks for one, so the
    // store's scripts print what they printed.
    if (!options_.configUrl.empty()) content::Game::startRemoteConfig(*engine_);
    if (options_.stock) content::Game::stockShelves(*engine_);
    echoLogErrors(false);
}

// Builds an engine from the options without loading a scene, which is why the replayer can call it
// and take scene loads from the recording. forceOffline and forceOnline are set to opposite
// values, so one of the two is in force in either online state.
void Simulator::makeEngine() {
    EngineConfig cfg;
    cfg.seed = options_.seed;
    cfg.dataDir = dataDir_;
    cfg.screenWidth = options_.screenWidth;
    cfg.screenHeight = options_.screenHeight;
    cfg.forceOffline = !options_.online;
    cfg.forceOnline = options_.online;
    // The new engine is constructed before the assignment destroys one still held, so without a
    // stop() beforehand both would exist for a moment on the same data folder.
    engine_ = std::make_unique<Engine>(cfg);
    // The count belongs to one engine's log. Kept from the old engine, it could make echoLogErrors
    // pass over the first lines of the new one.
    logSeen_ = 0;
    engine_->system<AudioSystem>().recordStartedClips();  // read by `sounds`
    // Nothing is drawn; queries lay out, unless the run stands in for a host that draws.
    engine_->system<UISystem>().layoutEachFrame = options_.layoutEachFrame;
    if (options_.android) engine_->application().setPlatform("Android");
    // One recording can span several engines: the first begins it and later ones are attached to
    // it. This comes before setup_, so the recorder is in place when the setup acts on the engine.
    if (recorder_) {
        if (!recorder_->begun()) {
            recorder_->begin(*engine_, options_.layoutEachFrame);
        } else {
            recorder_->attach(*engine_);
        }
    }
    if (setup_) setup_(*engine_);
}

// The recorder joins an engine in makeEngine, so this has to be called before the engine that is
// to be recorded is built.
void Simulator::recordTo(std::ostream& out) { recorder_ = std::make_unique<Recorder>(out); }

// Needs a live engine and does nothing after stop() until another is built.
void Simulator::finishRecording() {
    if (recorder_ && engine_) recorder_->finish(*engine_);
}

// Also true when nothing is being recorded.
bool Simulator::recordingGood() const { return !recorder_ || recorder_->good(); }

// Without a scene option the store scene is taken, or index 0 if the game does not have it;
// kFirstScene keeps index 0; other names must exist. An unknown name leaves its message in
// startProblem_ and loads nothing, and start() carries on, so the caller has to look at the
// problem afterwards.
void Simulator::loadStartScene() {
    startProblem_.clear();
    Engine& e = *engine_;
    if (e.sceneCount() == 0) return;
    int index = 0;
    if (options_.scene.empty()) {
        index = std::max(0, e.sceneIndex(content::Game::kStoreScene));
    } else if (options_.scene != content::Game::kFirstScene) {
        index = e.sceneIndex(options_.scene);
        if (index < 0) {
            startProblem_ = "--scene: no scene " + quotedInput(options_.scene) + "; the scenes are " + sceneNames(e);
            return;
        }
    }
    e.LoadScene(index);
}

// Both writes are needed: the option reaches engines built later, the call changes the present
// one, which must exist.
void Simulator::setOnline(bool online) {
    options_.online = online;
    engine_->application().forceReachable(online);
}

void Simulator::reloadScene() {
    engine_->makeCurrent();
    // A negative index means there is no active scene to load again, and the load is skipped.
    if (engine_->activeSceneIndex() >= 0) engine_->LoadScene(engine_->activeSceneIndex());
    if (options_.stock) content::Game::stockShelves(*engine_);
    echoLogErrors(false);
}

// Takes the engine down and does nothing if there is none. A clean stop sends quit and saves the
// stored values; otherwise both are left out, as when a process is killed. Unread log lines move
// to carriedLog_, so `log` can still print them under the next engine.
void Simulator::stop(bool clean) {
    if (!engine_) return;
    engine_->makeCurrent();
    if (clean) {
        engine_->SendQuit();
        engine_->prefs().Save();
    }
    // Has to run before take(), because it reads the lines from the same log.
    echoLogErrors(false);
    auto unread = engine_->log().take();
    carriedLog_.insert(carriedLog_.end(), std::make_move_iterator(unread.begin()),
                       std::make_move_iterator(unread.end()));
    // What the store has written stays on disk; a kill's teardown hooks write into nothing.
    if (!clean) engine_->setPrefs(PrefStore::inMemory());
    engine_.reset();
    // Input queued for the old engine must not reach the first frame of the next one.
    pending_ = {};
}

void Simulator::restart() { stopAndStart("restart", true); }

void Simulator::crash() { stopAndStart("crash", false); }

// Replaces the engine, so references into the old one must not be used afterwards. The action is
// recorded as one word, and the mute then keeps the effects of stop() out of the recording, since
// hostStep calls stop() itself on replay. The mute ends with its block, so the scene load in
// start() takes place outside it.
void Simulator::stopAndStart(const std::string& action, bool clean) {
    if (engine_) {
        if (FrameRecorder* r = engine_->hostRecorder()) r->hostAction({action});
        FrameRecorder::Mute mute(recorder_.get());
        stop(clean);
    }
    pending_ = {};
    start();
}

void Simulator::frames(long n) {
    for (long i = 0; i < n; ++i) step(std::nullopt);
}

// A delta, as the replayer passes, sets the length of this frame; without one the engine takes its
// own step.
void Simulator::step(std::optional<double> delta) {
    if (delta) {
        engine_->StepWithDelta(*delta, std::move(pending_));
    } else {
        engine_->Step(std::move(pending_));
    }
    // A moved-from value is valid but unspecified, so it is reset explicitly; input left in it
    // would act again in the next frame.
    pending_ = {};
    echoLogErrors(false);
    // The hook runs with pending_ already cleared, so input it queues belongs to the following
    // frame.
    if (afterFrame) afterFrame(*this);
}

// Prints error lines added to the log since the last look. Normally these are just errors of the
// preference store; with afterCall, errors of other kinds are printed too. Lines passed over count
// as seen as well, so a later look does not bring them up again.
void Simulator::echoLogErrors(bool afterCall) {
    if (!engine_) return;
    const Log& log = engine_->log();
    const auto& lines = log.all();
    if (log.written() < logSeen_) logSeen_ = 0;  // the log was cleared
    // logSeen_ counts every line written; all() holds the last of them.
    const std::size_t first = log.written() - lines.size();
    // With 120 lines written and 100 held, first is 20. A logSeen_ of 110 then starts at
    // lines[90], and one of 5 starts at lines[0], because the lines before 20 are no longer held.
    for (std::size_t i = std::max(logSeen_, first); i < log.written(); ++i) {
        const LogLine& l = lines[i - first];
        if (l.level == LogLevel::Error && (afterCall || isStoreLine(l.text)))
            err_ << "log: error: " << oneLine(l.text) << std::endl;
    }
    logSeen_ = log.written();
}

void Simulator::reportError(long lineNo, const std::string& error) {
    err_ << "error: line " << lineNo << ": " << error << std::endl;
}

// False means an error line has been printed for this line number. A blank line or a comment
// succeeds without doing anything.
bool Simulator::runLine(std::string_view line, long lineNo) {
    if (line.size() > LineReader::kMaxLine) {
        reportError(lineNo, "the line has " + std::to_string(line.size()) + " bytes, over the limit of " +
                                std::to_string(LineReader::kMaxLine) + "; it starts " + quotedInput(line));
        return false;
    }
    std::vector<std::string> words;
    std::string error;
    if (!splitScriptLine(line, words, error)) {
        reportError(lineNo, error);
        return false;
    }
    if (words.empty()) return true;
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
        std::string known;
        for (const auto& [name, cmd] : commands_) known += (known.empty() ? "" : ", ") + name;
        reportError(lineNo, "unknown command " + quotedInput(words[0]) + "; the commands are " + known);
        return false;
    }
    engine_->makeCurrent();
    // The command's own name is left out, so a[0] in a handler is its first argument.
    std::vector<std::string> args(words.begin() + 1, words.end());
    const bool ok = it->second(*this, args, error);
    // Comes before the failure report, so store errors logged during the command appear ahead of
    // its own error line.
    echoLogErrors(false);
    if (!ok) {
        reportError(lineNo, error);
        return false;
    }
    // Lets a program that reads the output through a pipe see the answer before it sends the next
    // line.
    out_.flush();
    return true;
}

// A failing line sets the status to 2 but does not end the script, and the lines after it still
// run. Blank, failing and overlong lines are counted too, so lineNo matches the position in the
// input.
int Simulator::runScript(std::istream& in) {
    int status = 0;
    std::string line;
    long lineNo = 0;
    LineReader reader(in);
    for (;;) {
        const auto r = reader.next(line);
        if (r == LineReader::Result::End) break;
        ++lineNo;
        if (r == LineReader::Result::TooLong) {
            reportError(lineNo, "the line has " + std::to_string(reader.length()) + " bytes, over the limit of " +
                                    std::to_string(LineReader::kMaxLine) + "; it starts " + quotedInput(line));
            status = 2;
            continue;
        }
        if (!runLine(line, lineNo)) status = 2;
    }
    return status;
}

namespace {

// The widget a name or path names; why it is not there otherwise.
GameObject* widgetNamed(Simulator& s, const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "the widget name is empty";
        return nullptr;
    }
    GameObject* w = s.engine().system<UISystem>().FindByPath(name);
    if (!w) error = "no widget " + quotedInput(name);
    return w;
}

}  // namespace

// Looks up TARGET.METHOD and invokes it, for the `call` command and for replayed calls alike. An
// exception derived from std::exception or a result that is not ok becomes err, and value is
// assigned just on success. It stays empty if the method's result carries no value.
bool CallByName(Engine& engine, const std::vector<std::string>& a, std::optional<std::string>& value,
                std::string& err) {
    if (a.empty()) return err = "usage: call TARGET.METHOD [ARGS]", false;
    // The last dot separates the method, so a target may contain dots: a.b.Run is Run on a.b. A
    // dot at either end would leave the target or the method empty and is refused.
    const auto dot = a[0].rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == a[0].size())
        return err = "expected TARGET.METHOD, got " + quotedInput(a[0]), false;
    Object* target = resolveTarget(engine, a[0].substr(0, dot), err);
    if (!target) return false;
    const std::string method = a[0].substr(dot + 1);
    const auto* m = target->methods().find(method);
    if (!m) return err = std::string(target->className()) + " has no method " + quotedInput(method), false;
    std::vector<std::string> args(a.begin() + 1, a.end());
    // Recorded once the target and method are known to exist but before the call runs, so a call
    // that throws is in the recording too and fails again on replay.
    if (FrameRecorder* rec = engine.hostRecorder()) {
        std::vector<std::string> words{"call"};
        words.insert(words.end(), a.begin(), a.end());
        rec->hostAction(words);
    }
    // Keeps what the method itself causes out of the recording; replaying the call brings it about
    // again, and recording both would apply it twice.
    FrameRecorder::Mute mute(engine.recorder());
    CallResult r;
    try {
        r = m->invoke(*target, args);
    } catch (const std::exception& ex) {
        return err = std::string("call failed: ") + ex.what(), false;
    }
    if (!r.ok) return err = r.error, false;
    value = r.value;
    return true;
}

// Lists script lines that fit the present scene in three groups, widgets, calls and keys, sorted
// within each group. The list depends on the live objects, so it can change after a frame or a
// scene load.
std::vector<std::string> Simulator::scriptNames() {
    Engine& e = engine();
    e.makeCurrent();
    std::vector<std::string> widgets, calls, keys;

    // The keys are views into the objects' own names, so no object may be renamed or destroyed
    // while the map is in use.
    std::map<std::string_view, int> named;
    for (const auto& o : e.objects())
        if (o->alive() && !o->destroying() && o->GetComponent<RectTransform>()) ++named[o->name];
    // A name shared by two widgets is left out because it would not say which one is meant. Names
    // with a slash are left out too, since widget lookups go through FindByPath.
    for (const auto& [name, count] : named)
        if (count == 1 && !name.empty() && name.find('/') == std::string_view::npos && scriptCanWrite(name))
            widgets.push_back("widget " + scriptWord(name));

    // A target is listed as `call` takes it: it must resolve back to the same object.
    auto addCalls = [&](const std::string& target, const Object* object) {
        std::string ignored;
        if (!scriptCanWrite(target) || resolveTarget(e, target, ignored) != object) return;
        for (const auto& [method, m] : object->methods().all()) calls.push_back("call " + scriptWord(target + "." + method));
    };
    // The set holds a class once, however many instances carry it, so its methods are not listed
    // again for each pass over the objects.
    std::set<std::string> classes;
    for (const auto& o : e.objects())
        for (const auto& c : o->components())
            if (c->alive() && !c->methods().all().empty()) classes.insert(c->className());
    for (const std::string& cls : classes) {
        // A class with one live instance is listed by its bare name. With instances on objects 4
        // and 9 the targets become CLASS@4 and CLASS@9, since resolveTarget refuses the bare name
        // then.
        const auto live = e.FindComponentsByClass(cls);
        for (Component* c : live)
            addCalls(live.size() == 1 ? cls : cls + "@" + std::to_string(c->gameObject().id()), c);
    }
    for (const auto& [name, asset] : e.assets())
        if (asset && !asset->methods().all().empty()) addCalls(name, asset);

    for (const GameKey& k : gameKeys()) keys.push_back("key " + k.name);

    for (auto* group : {&widgets, &calls, &keys}) std::sort(group->begin(), group->end());
    std::vector<std::string> all = std::move(widgets);
    all.insert(all.end(), calls.begin(), calls.end());
    all.insert(all.end(), keys.begin(), keys.end());
    return all;
}

// Fills the command table. This runs in the constructor, before there is an engine, so handlers
// get the engine through s when they are called and must not capture it. A handler that returns
// false puts the reason in err, and runLine adds the line number and prints it.
void Simulator::registerCoreCommands() {
    addCommand("advance", [](Simulator& s, const auto& a, std::string& err) {
        float secs = 0;
        std::string why;
        if (!needArgs(a, 1, "advance S", err)) return false;
        if (!readSeconds(a[0], secs, why)) return err = "advance: " + why + "; expected " + kSecondsRange, false;
        // The quotient is rounded up: with a fixedStep of 0.02, `advance 0.05` covers 2.5 steps
        // and runs 3 frames. A quotient less than 1e-9 above a whole number does not cost an extra
        // frame, and 0 seconds run none.
        s.frames(framesCovering(s.engine(), double(secs)));
        return true;
    });
    addCommand("frames", [](Simulator& s, const auto& a, std::string& err) {
        long n = 0;
        std::string why;
        if (!needArgs(a, 1, "frames N", err)) return false;
        if (!readFrameCount(a[0], n, why))
            return err = "frames: " + why + "; expected a whole number from 0 to " + std::to_string(kMaxCommandFrames),
                   false;
        s.frames(n);
        return true;
    });
    addCommand("pref", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 2, "pref int|float|string KEY", err)) return false;
        // A key stored under another type prints absent just like a missing key, so the answer
        // tells the stored type as well as the value.
        auto v = s.engine().prefs().get(a[1]);
        std::string text = "absent";
        if (a[0] == "int") {
            if (v && std::holds_alternative<int>(*v)) text = std::to_string(std::get<int>(*v));
        } else if (a[0] == "float") {
            if (v && std::holds_alternative<float>(*v)) text = shortestFloat(std::get<float>(*v));
        } else if (a[0] == "string") {
            if (v && std::holds_alternative<std::string>(*v)) text = std::get<std::string>(*v);
        } else {
            return err = "pref: type " + quotedInput(a[0]) + " is not int, float or string", false;
        }
        s.out() << text << "\n";
        return true;
    });
    addCommand("setpref", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 3, "setpref int|float|string KEY VALUE", err)) return false;
        auto& p = s.engine().prefs();
        std::string why;
        // Called after the value has been read and before it is set, so a refused word does not
        // enter the recording. The order of type, key and value is the one hostStep reads.
        auto record = [&](const std::string& value) {
            if (FrameRecorder* r = s.engine().hostRecorder()) r->hostAction({"setpref", a[0], a[1], value});
        };
        if (a[0] == "int") {
            int v = 0;
            if (!readInt(a[2], v, why)) return err = "setpref: " + why + "; expected a 32-bit int", false;
            record(std::to_string(v));
            p.SetInt(a[1], v);
        } else if (a[0] == "float") {
            float v = 0;
            if (!readFloat(a[2], v, why)) return err = "setpref: " + why + "; expected a finite float", false;
            record(shortestFloat(v));
            p.SetFloat(a[1], v);
        } else if (a[0] == "string") {
            record(a[2]);
            p.SetString(a[1], a[2]);
        } else {
            return err = "setpref: type " + quotedInput(a[0]) + " is not int, float or string", false;
        }
        return true;
    });
    addCommand("call", [](Simulator& s, const auto& a, std::string& err) {
        std::optional<std::string> value;
        // Marks errors logged earlier as seen; otherwise the echo after the call would print them
        // as if the call had caused them.
        s.echoLogErrors(false);
        const bool ok = CallByName(s.engine(), a, value, err);
        s.echoLogErrors(true);  // what the game logged as an error while it ran
        if (!ok) return err = "call: " + err, false;
        if (value) s.out() << *value << "\n";
        return true;
    });
    // Builds the handlers of focus and pause from one body. cmd points to a string literal, which
    // lives as long as the program, so capturing the pointer is enough.
    auto flag = [](const char* cmd) {
        return [cmd](Simulator& s, const std::vector<std::string>& a, std::string& err) {
            if (!needArgs(a, 1, (std::string(cmd) + " 0|1").c_str(), err)) return false;
            if (a[0] != "0" && a[0] != "1") return err = std::string(cmd) + ": expected 0 or 1, got " + quotedInput(a[0]), false;
            if (std::string_view(cmd) == "focus")
                s.engine().SendFocus(a[0] == "1");
            else
                s.engine().SendPause(a[0] == "1");
            return true;
        };
    };
    addCommand("focus", flag("focus"));
    addCommand("pause", flag("pause"));
    addCommand("restart", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "restart", err)) return false;
        s.restart();
        return true;
    });
    addCommand("crash", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "crash", err)) return false;
        s.crash();
        return true;
    });
    addCommand("log", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "log", err)) return false;
        // Lines carried over from earlier engines come first, which keeps the output in order of
        // time, and the exchange empties them so that they are printed once.
        auto lines = std::exchange(s.carriedLog_, {});
        for (auto& l : s.engine().log().take()) lines.push_back(std::move(l));
        s.out() << lines.size() << "\n";
        for (auto& l : lines) s.out() << (l.level == LogLevel::Error ? "error: " : "info: ") << l.text << "\n";
        return true;
    });
    addCommand("names", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "names", err)) return false;
        const auto lines = s.scriptNames();
        s.out() << lines.size() << "\n";
        for (const auto& l : lines) s.out() << l << "\n";
        return true;
    });

    // The HUD as the player sees it.
    addCommand("text", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "text NAME|@ID", err)) return false;
        if (a[0].starts_with("@")) {  // any object's label, world-space price tags too
            GameObject* go = objectById(s.engine(), std::string_view(a[0]).substr(1), err);
            if (!go) return err = "text: " + err, false;
            auto t = UISystem::GetText(*go);
            if (!t) return err = "text: " + describeObject(*go) + " has no text", false;
            s.out() << *t << "\n";
            return true;
        }
        GameObject* w = widgetNamed(s, a[0], err);
        if (!w) return err = "text: " + err, false;
        auto t = UISystem::GetText(*w);
        if (!t) return err = "text: widget " + quotedInput(a[0]) + " has no text", false;
        s.out() << *t << "\n";
        return true;
    });
    addCommand("shown", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "shown NAME", err)) return false;
        GameObject* w = widgetNamed(s, a[0], err);
        if (!w) return err = "shown: " + err, false;
        // A hidden widget is a normal answer, 0; a name that matches no widget is a failure.
        s.out() << (s.engine().system<UISystem>().IsShown(*w) ? 1 : 0) << "\n";
        return true;
    });
    addCommand("tap", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "tap NAME", err)) return false;
        if (!widgetNamed(s, a[0], err)) return err = "tap: " + err, false;
        auto& ui = s.engine().system<UISystem>();
        // Frames lay out the widgets just when layoutEachFrame is set, so the tap needs a layout
        // of its own to meet current positions. Unlike tapat, this command runs no frame itself.
        ui.Layout();
        auto r = ui.TapWidget(a[0]);
        if (r.reach != UISystem::Reach::Reached) return err = "tap " + quotedInput(a[0]) + ": " + r.describe(), false;
        return true;
    });
    addCommand("slide", [](Simulator& s, const auto& a, std::string& err) {
        float v = 0;
        std::string why;
        if (!needArgs(a, 2, "slide NAME VALUE", err)) return false;
        if (!widgetNamed(s, a[0], err)) return err = "slide: " + err, false;
        if (!readFloat(a[1], v, why)) return err = "slide: " + why + "; expected the slider's value", false;
        auto& ui = s.engine().system<UISystem>();
        ui.Layout();
        auto r = ui.Slide(a[0], v);
        if (r.reach != UISystem::Reach::Reached) return err = "slide " + quotedInput(a[0]) + ": " + r.describe(), false;
        return true;
    });
    addCommand("scroll", [](Simulator& s, const auto& a, std::string& err) {
        float notches = 0;
        std::string why;
        if (!needArgs(a, 2, "scroll NAME NOTCHES", err)) return false;
        if (!widgetNamed(s, a[0], err)) return err = "scroll: " + err, false;
        if (!readFloat(a[1], notches, why)) return err = "scroll: " + why + "; expected wheel notches", false;
        auto& ui = s.engine().system<UISystem>();
        const UISystem::TapResult r = ui.ProbeTap(a[0]);
        // The probe supplies the point to scroll at. These outcomes mean there is no usable point
        // on the widget; the others are accepted, since the next check decides whether a scroll
        // view lies there.
        if (r.reach == UISystem::Reach::NotFound || r.reach == UISystem::Reach::Hidden ||
            r.reach == UISystem::Reach::Clipped || r.reach == UISystem::Reach::Covered ||
            r.reach == UISystem::Reach::Missed)
            return err = "scroll " + quotedInput(a[0]) + ": " + r.describe(), false;
        if (!ui.ScrollViewAt(r.point)) return err = "scroll " + quotedInput(a[0]) + ": no scroll view there", false;
        s.nextInput().wheel.push_back({r.point.x, r.point.y, notches, false});
        s.frames(1);
        return true;
    });
    addCommand("sounds", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 0, "sounds", err)) return false;
        auto names = s.engine().system<AudioSystem>().takeStartedClips();
        s.out() << names.size() << "\n";
        for (auto& n : names) s.out() << n << "\n";
        return true;
    });

    // Player input: each command shapes the next frame(s) exactly as the front end would.
    addCommand("move", [](Simulator& s, const auto& a, std::string& err) {
        float x = 0, y = 0, secs = 0;
        std::string why;
        if (!needArgs(a, 3, "move X Y S", err)) return false;
        for (int i = 0; i < 2; ++i) {
            // Reads X on the first pass and Y on the second, stopping at the first bad one. A
            // range message already ends in "-1 to 1", so the hint about stick values is added
            // just for words that are not numbers.
            if (readFloatIn(a[i], -1, 1, i == 0 ? x : y, why)) continue;
            return err = std::string("move: stick ") + (i == 0 ? "X " : "Y ") + why +
                         (why.ends_with("-1 to 1") ? "" : "; stick values go from -1 to 1"),
                   false;
        }
        if (!readSeconds(a[2], secs, why)) return err = "move: " + why + "; expected " + kSecondsRange, false;
        const long n = framesCovering(s.engine(), double(secs));
        // step() clears the pending input, so the stick must be set again for every frame; set
        // once, it would act in the first frame alone.
        for (long i = 0; i < n; ++i) {
            s.nextInput().moveX = x;
            s.nextInput().moveY = y;
            s.frames(1);
        }
        return true;
    });
    addCommand("look", [](Simulator& s, const auto& a, std::string& err) {
        float dx = 0, dy = 0;
        std::string why;
        if (!needArgs(a, 2, "look DX DY", err)) return false;
        if (!readFloat(a[0], dx, why) || !readFloat(a[1], dy, why))
            return err = "look: " + why + "; expected degrees as finite floats", false;
        // The whole turn goes into a single frame, whatever its size.
        s.nextInput().lookDx = dx;
        s.nextInput().lookDy = dy;
        s.frames(1);
        return true;
    });
    addCommand("tapat", [](Simulator& s, const auto& a, std::string& err) {
        float x = 0, y = 0;
        std::string why;
        if (!needArgs(a, 2, "tapat X Y", err)) return false;
        const std::string screen =
            std::to_string(s.engine().screenWidth()) + "x" + std::to_string(s.engine().screenHeight());
        if (!readFloat(a[0], x, why) || !readFloat(a[1], y, why))
            return err = "tapat: " + why + "; expected a pixel of the " + screen + " screen", false;
        // The far edges lie outside the screen: at a width of 800, x may be 799.5 but not 800.
        if (x < 0 || y < 0 || x >= float(s.engine().screenWidth()) || y >= float(s.engine().screenHeight()))
            return err = "tapat: pixel " + shortestFloat(x) + " " + shortestFloat(y) + " outside the screen (" + screen +
                         ")",
                   false;
        s.nextInput().tap(x, y);
        s.frames(1);
        return true;
    });
    addCommand("pointer", [](Simulator& s, const auto& a, std::string& err) {
        float x = 0, y = 0;
        std::string why;
        if (!needArgs(a, 3, "pointer down|move|up X Y", err)) return false;
        // Down is the starting value, so the last branch has just to refuse words that are none of
        // the three.
        PointerPhase phase = PointerPhase::Down;
        if (a[0] == "move") {
            phase = PointerPhase::Move;
        } else if (a[0] == "up") {
            phase = PointerPhase::Up;
        } else if (a[0] != "down") {
            return err = "pointer: expected down, move or up, got " + quotedInput(a[0]), false;
        }
        const std::string screen =
            std::to_string(s.engine().screenWidth()) + "x" + std::to_string(s.engine().screenHeight());
        if (!readFloat(a[1], x, why) || !readFloat(a[2], y, why))
            return err = "pointer: " + why + "; expected a pixel of the " + screen + " screen", false;
        if (x < 0 || y < 0 || x >= float(s.engine().screenWidth()) || y >= float(s.engine().screenHeight()))
            return err = "pointer: pixel " + shortestFloat(x) + " " + shortestFloat(y) + " outside the screen (" +
                         screen + ")",
                   false;
        // One command is one event and one frame, so a drag is written as down, move and up and
        // takes three frames.
        s.nextInput().pointer.push_back({phase, x, y, 0, false});
        s.frames(1);
        return true;
    });
    addCommand("key", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "key NAME", err)) return false;
        std::string k = a[0];
        // The cast matters: tolower is undefined for negative values other than EOF, and a plain
        // char may be negative.
        for (auto& ch : k) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        const GameKey* key = findGameKey(k);
        if (!key) {
            std::string known;
            for (const GameKey& g : gameKeys()) known += (known.empty() ? "" : ", ") + std::string(g.name);
            return err = "key: " + quotedInput(a[0]) + " is not a key the game knows; the keys are " + known, false;
        }
        // The key and the tap on its button share this input, so both arrive in the same frame.
        // Without a UI system, or with no button shown, the key goes alone.
        s.nextInput().keysDown.push_back(k);
        // The key presses its HUD button as the desktop front end does: the first one shown.
        if (auto* ui = s.engine().findSystem<UISystem>(); ui && !key->buttons.empty()) {
            ui->Layout();
            // The order of key->buttons decides which button is pressed, and the break keeps one
            // key from pressing two.
            for (const std::string& name : key->buttons) {
                GameObject* go = ui->Find(name);
                if (go && ui->IsShown(*go)) {
                    ui->TapWidget(name, &s.nextInput());
                    break;
                }
            }
        }
        s.frames(1);
        return true;
    });
    addCommand("pos", [](Simulator& s, const auto& a, std::string& err) {
        if (!needArgs(a, 1, "pos NAME|@ID", err)) return false;
        GameObject* go = objectByNameOrId(s.engine(), a[0], err);
        if (!go) return err = "pos: " + err, false;
        s.out() << vectorText(go->transform().position()) << "\n";
        return true;
    });
    addObjectCommands(*this);
    addStartCommands(*this);
    addAdCommands(*this);
    addRemoteCommands(*this);
}

}  // namespace sim
