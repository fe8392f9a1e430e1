#pragma once
// What a host does to the engine, as a recording sees it: every frame with its time and input,
// and everything done between frames (screen size, focus, pause and quit, scene loads, widget
// layout, taps and slides on widgets, and the host's own operations as words). The engine and
// its widgets report their own entry points; a host reports what it does beyond them. Whatever
// an entry point sets off inside is not reported again: the entry point is muted while it runs,
// so a replay that calls it again sets off the same.

#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace eng {

class Engine;

class FrameRecorder {
public:
    virtual ~FrameRecorder() = default;

    /// A frame about to run for delta seconds (the clock's real delta, already clamped).
    virtual void frame(Engine& engine, double delta, const FrameInput& input) = 0;
    virtual void screenSize(int width, int height) = 0;
    virtual void focus(bool focused) = 0;
    virtual void pause(bool paused) = 0;
    virtual void quit() = 0;
    virtual void sceneLoad(int buildIndex) = 0;
    /// The widgets laid out between frames.
    virtual void layout() = 0;
    /// A pointer event delivered to the widgets between frames.
    virtual void widgetPointer(const PointerEvent& event) = 0;
    /// A slider set between frames, as a drag would.
    virtual void slide(int objectId, float value) = 0;
    /// A host's own operation, as words (a call by name, a written preference, a restart).
    virtual void hostAction(const std::vector<std::string>& words) = 0;

    bool muted() const { return muted_ > 0; }

    /// Mutes the recorder (when there is one) for as long as it lives.
    class Mute {
    public:
        explicit Mute(FrameRecorder* r) : r_(r) {
            if (r_) ++r_->muted_;
        }
        ~Mute() {
            if (r_) --r_->muted_;
        }
        Mute(const Mute&) = delete;
        Mute& operator=(const Mute&) = delete;

    private:
        FrameRecorder* r_;
    };

private:
    int muted_ = 0;
};

}  // namespace eng
