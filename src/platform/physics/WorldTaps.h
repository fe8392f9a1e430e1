#pragma once
// Taps on the world: each pointer-down the widgets left goes to the first collider the main
// camera's ray through it hits (layers a plain raycast sees), whose enabled components get
// OnMouseDown while the collider stays enabled. Runs before Update, after physics has stepped
// and delivered its contacts, so a tap sees this frame's poses.

#include "platform/core/Subsystem.h"

namespace eng {

class Engine;

class WorldTaps : public Subsystem {
public:
    explicit WorldTaps(Engine& engine) : engine_(&engine) {}
    /// Delivers the frame's unconsumed taps, marking those that hit a collider consumed.
    void beforeUpdate(FrameInput& input) override;

private:
    Engine* engine_;
};

}  // namespace eng
