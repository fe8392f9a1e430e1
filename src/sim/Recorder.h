#pragma once
// Writes a recording (sim/Recording.h) as a host plays: the header when the host's first engine
// is made, then every frame and everything done between frames as the engine reports it, a
// check line of digests every so many frames, and the end line when the host is done.

#include <iosfwd>

#include "platform/core/Engine.h"
#include "sim/Recording.h"

namespace sim {

class Recorder : public eng::FrameRecorder {
public:
    explicit Recorder(std::ostream& out) : out_(out) {}
    ~Recorder() override;

    /// Writes the header from the host's first engine, before anything has happened on it
    /// (its stored values as they are now), and reports the engine from now on. layoutEachFrame:
    /// the host lays the widgets out at every frame's end; the device's reachability is read
    /// now, and the host keeps it for the run.
    void begin(eng::Engine& engine, bool layoutEachFrame);
    /// Reports a later engine of the same run (after a restart).
    void attach(eng::Engine& engine) { engine.setRecorder(this); }
    bool begun() const { return begun_; }
    /// Writes the end line with the digests of the state as it is now; once.
    void finish(eng::Engine& engine);
    bool finished() const { return finished_; }
    /// Whether every line so far reached the stream.
    bool good() const;

    void frame(eng::Engine& engine, double delta, const eng::FrameInput& input) override;
    void screenSize(int width, int height) override;
    void focus(bool focused) override;
    void pause(bool paused) override;
    void quit() override;
    void sceneLoad(int buildIndex) override;
    void layout() override;
    void widgetPointer(const eng::PointerEvent& event) override;
    void slide(int objectId, float value) override;
    void hostAction(const std::vector<std::string>& words) override;

private:
    void write(const std::string& text);
    void digests(const char* what, eng::Engine& engine);

    std::ostream& out_;
    long frames_ = 0;
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace sim
