#pragma once
// A part of the engine that joins the frame loop (widgets, tweens, animation, audio, physics,
// navigation). Every one is made with its engine, and each phase runs them in the one order
// of platform/EngineSystems.h.

#include "platform/core/Input.h"

namespace eng {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Before Update: after the clock and the pending Start hooks; may consume the frame's taps.
    virtual void beforeUpdate(FrameInput& /*input*/) {}
    /// After LateUpdate.
    virtual void afterUpdate() {}
    /// After the end-of-frame routines, before objects are destroyed.
    virtual void endOfFrame() {}
    /// After a scene's builder has run and its objects have awoken.
    virtual void sceneLoaded() {}
    /// The application gained or lost focus (before the components hear of it).
    virtual void focusChanged(bool /*focus*/) {}
};

}  // namespace eng
