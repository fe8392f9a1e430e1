/*
 * Replays a recording on a simulator and stops at the first difference it detects. A first pass
 * reads the header, compares builds and checks the remaining lines; a second pass from the start
 * of the stream then writes the stored values, builds the engine and carries out one event at a
 * time. Frame events step the simulator, the others act on the engine between frames, and check
 * events compare digests of stored values and object poses with the recorded ones.
 */
#include "sim/Replayer.h"

#include <istream>
#include <optional>

#include "content/Game.h"
#include "platform/core/TextFormat.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "sim/BuildId.h"
#include "sim/StateDigest.h"

namespace sim {

using namespace eng;

namespace {

// clear() has to come first: a read that ran into the end can leave failbit set, and seekg does
// not move the stream while it is.
void rewind(std::istream& in) {
    in.clear();
    in.seekg(0);
}

// The stored values go into the replay's own folder before its engine opens them.
bool writePrefs(const std::string& dataDir, const PrefValues& values, std::string& why) {
    if (dataDir.empty()) return why = "the replay has no data folder of its own to start from", false;
    Log log;
    std::unique_ptr<PrefStore> store = PrefStore::open(dataDir, log);
    // Values already in the folder would mix with the recorded ones and give the run another
    // starting state.
    store->DeleteAll();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
        if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
        if (const std::string* s = std::get_if<std::string>(&value)) store->SetString(key, *s);
    }
    store->Save();
    // Save() gives no result here, so a failed write is recognised by an error line in the local
    // log.
    for (const LogLine& l : log.all())
        if (l.level == LogLevel::Error) return why = "cannot write the stored values to start from: " + l.text, false;
    return true;
}

// Carries out one recorded host action: the first word picks the branch, the rest are its
// arguments, and w must hold as many words as that branch reads (setpref reads four). False means
// an unknown action or an object that cannot be placed, and play then ends the replay.
bool hostStep(Simulator& sim, const std::vector<std::string>& w) {
    Engine& e = sim.engine();
    const std::string& k = w[0];
    if (k == "call") {
        // What it returned was printed by the recorded run; a failed call fails again.
        std::optional<std::string> value;
        std::string ignored;
        CallByName(e, std::vector<std::string>(w.begin() + 1, w.end()), value, ignored);
    } else if (k == "setpref") {
        if (int v = 0; w[1] == "int" && parseIntStrict(w[3], v)) e.prefs().SetInt(w[2], v);
        if (w[1] == "float") {
            float v = 0;
            parseFloatStrict(w[3], v);
            e.prefs().SetFloat(w[2], v);
        }
        if (w[1] == "string") e.prefs().SetString(w[2], w[3]);
    } else if (k == "net") {
        // As recorded: the next engine a restart or crash builds starts with it too.
        sim.setOnline(w[1] == "1");
    } else if (k == "remote") {
        content::RemoteOptions o;
        o.configUrl = w[1];
        o.storeWebHost = w[2];
        content::Game::setRemoteOptions(e, o);
    } else if (k == "place") {
        int id = 0;
        float x = 0, y = 0;
        parseIntStrict(w[1], id);
        parseFloatStrict(w[2], x);
        parseFloatStrict(w[3], y);
        GameObject* go = e.FindById(id);
        RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
        if (!rt) return false;
        rt->anchoredPosition = {x, y};
    } else if (k == "restart" || k == "crash") {
        // makeEngine follows instead of start(), because start() would load a scene by itself,
        // while in a replay scene loads arrive as Load events.
        sim.stop(k == "restart");
        sim.makeEngine();
    } else if (k == "host") {
        for (const content::HostStep& step : content::Game::hostSteps())
            if (w[1] == step.name) step.run(e);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool Replayer::check(std::istream& in, RecordingHeader& header, std::string& why) {
    rewind(in);
    Recording r(in);
    if (!r.readHeader(header, why)) return false;
    // header is already filled at this point, so a caller can still read it after a build
    // mismatch.
    if (header.build != BuildId::text())
        return why = "it was recorded by build " + BuildId::describe(header.build) + ", and this is build " +
                     BuildId::describe(BuildId::text()) + ": another build would not replay it exactly",
               false;
    return r.checkRest(why);
}

void Replayer::configure(const RecordingHeader& h, SimOptions& o) {
    o.seed = h.seed;
    o.screenWidth = h.screenWidth;
    o.screenHeight = h.screenHeight;
    o.online = h.online;
    // Addresses come from recorded remote actions, which hostStep applies, so none is left in the
    // options.
    o.configUrl.clear();
    o.layoutEachFrame = h.layoutEachFrame;
}

bool Replayer::play(Simulator& sim, std::istream& in, std::string& why, long& frames) {
    // Set before the first check, so a recording that is refused reports 0 frames.
    frames = 0;
    RecordingHeader header;
    if (!check(in, header, why)) return false;
    rewind(in);
    Recording r(in);
    if (!r.readHeader(header, why)) return false;
    if (!writePrefs(sim.dataDir(), header.prefs, why)) return false;
    sim.makeEngine();

    // words[0] is the recorded digest of the stored values and words[1] that of the poses. With
    // ev.frames at 120 the message names frame 121, the first one not yet played.
    auto compare = [&](const RecordedEvent& ev) {
        Engine& e = sim.engine();
        const bool prefsSame = StateDigest::prefs(e.prefs().values()) == ev.words[0];
        const bool posesSame = StateDigest::poses(e) == ev.words[1];
        if (prefsSame && posesSame) return true;
        why = "the replay left the recorded run before frame " + std::to_string(ev.frames + 1) + ": " +
              (!prefsSame && !posesSame ? "the stored values and the objects' poses differ"
               : !prefsSame             ? "the stored values differ"
                                        : "the objects' poses differ");
        return false;
    };
    RecordedEvent ev;
    for (;;) {
        const Recording::Next next = r.next(ev, why);
        if (next == Recording::Next::Error) return false;
        // Fetched again for each event, because a restart or crash action replaces the engine.
        Engine& e = sim.engine();
        e.makeCurrent();
        using K = RecordedEvent::Kind;
        switch (ev.kind) {
            case K::Frame:
                // The recorded input becomes the pending input, and step() passes it on with the
                // recorded delta in place of the engine's fixed step.
                sim.nextInput() = std::move(ev.input);
                sim.step(ev.delta);
                ++frames;
                break;
            case K::Size: e.setScreenSize(ev.a, ev.b); break;
            case K::Focus: e.SendFocus(ev.a == 1); break;
            case K::Pause: e.SendPause(ev.a == 1); break;
            case K::Quit: e.SendQuit(); break;
            case K::Load: e.LoadScene(ev.a); break;
            case K::Layout: e.system<UISystem>().Layout(); break;
            case K::WidgetPointer: {
                PointerEvent p = ev.pointer;
                e.system<UISystem>().Dispatch(p);
                break;
            }
            case K::Slide: {
                GameObject* go = e.FindById(ev.a);
                Slider* s = go ? go->GetComponent<Slider>() : nullptr;
                if (!s)
                    return why = "the replay left the recorded run before frame " + std::to_string(frames + 1) +
                                 ": no slider on object " + std::to_string(ev.a) + " to set",
                           false;
                e.safeCall(s, [&] { s->setValue(ev.value); });
                break;
            }
            case K::Host:
                if (!hostStep(sim, ev.words))
                    return why = "the replay left the recorded run before frame " + std::to_string(frames + 1) +
                                 ": no widget " + (ev.words.size() > 1 ? ev.words[1] : std::string()) + " to place",
                           false;
                break;
            case K::Check:
                if (!compare(ev)) return false;
                break;
            // The last comparison decides the result, so differences after the last check event
            // still fail the replay.
            case K::End: return compare(ev);
        }
    }
}

}  // namespace sim
