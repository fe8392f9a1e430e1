/*
 * Turns the calls an engine makes into lines of text on a stream that must outlive it, as the
 * destructor still flushes it. begin() has to come first: it writes the header and only then
 * attaches to the engine, so the reported lines follow the header. Text goes out through write(),
 * which drops it once finish() has set finished_.
 */
#include "sim/Recorder.h"

#include <ostream>

#include "platform/core/TextFormat.h"
#include "sim/BuildId.h"
#include "sim/StateDigest.h"

namespace sim {

Recorder::~Recorder() { out_.flush(); }

void Recorder::begin(eng::Engine& engine, bool layoutEachFrame) {
    RecordingHeader h;
    h.build = BuildId::text();
    h.seed = engine.config().seed;
    h.screenWidth = engine.screenWidth();
    h.screenHeight = engine.screenHeight();
    h.online = engine.application().online();
    h.layoutEachFrame = layoutEachFrame;
    h.prefs = engine.prefs().values();
    // The network may come and go while the game runs; the recorded run keeps what it saw first.
    engine.application().forceReachable(h.online);
    write(Recording::headerText(h));
    out_.flush();
    begun_ = true;
    attach(engine);
}

void Recorder::finish(eng::Engine& engine) {
    if (finished_ || !begun_) return;
    // The end line has to be written before finished_ is set, because write() drops text after
    // that.
    digests("end", engine);
    finished_ = true;
    out_.flush();
    engine.setRecorder(nullptr);
}

bool Recorder::good() const { return bool(out_); }

void Recorder::write(const std::string& text) {
    if (!finished_) out_ << text;
}

void Recorder::digests(const char* what, eng::Engine& engine) {
    write(Recording::line({what, std::to_string(frames_), StateDigest::prefs(engine.prefs().values()),
                           StateDigest::poses(engine)}));
}

void Recorder::frame(eng::Engine& engine, double delta, const eng::FrameInput& input) {
    // The check goes before this frame's input lines, since the reader accepts nothing between
    // input and its frame line. It also goes before the count rises, so the 601st call writes
    // "check 600", matching the frame lines already out.
    if (frames_ > 0 && frames_ % Recording::kCheckEvery == 0) {
        digests("check", engine);
        out_.flush();
    }
    ++frames_;
    write(Recording::frameText(input, delta == engine.config().fixedStep ? std::nullopt : std::optional(delta)));
}

void Recorder::screenSize(int width, int height) {
    write(Recording::line({"size", std::to_string(width), std::to_string(height)}));
}
void Recorder::focus(bool focused) { write(focused ? "focus 1\n" : "focus 0\n"); }
void Recorder::pause(bool paused) { write(paused ? "pause 1\n" : "pause 0\n"); }
void Recorder::quit() { write("quit\n"); }
void Recorder::sceneLoad(int buildIndex) { write("load " + std::to_string(buildIndex) + "\n"); }
void Recorder::layout() { write("layout\n"); }

void Recorder::widgetPointer(const eng::PointerEvent& e) { write(Recording::pointerLine("ui", e)); }

void Recorder::slide(int objectId, float value) {
    write(Recording::line({"slide", std::to_string(objectId), eng::shortestFloat(value)}));
}

void Recorder::hostAction(const std::vector<std::string>& words) { write(Recording::line(words)); }

}  // namespace sim
