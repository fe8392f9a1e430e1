#pragma once
// Taps on the world: each pointer-down the widgets left goes to the first collider the main
// camera's ray through it hits (layers a plain raycast sees), whose enabled components get
// OnMouseDown while the collider stays enabled. Runs before Update, after physics has stepped
// and delivered its contacts, so a tap sees this frame's poses.

#include "platform/core/MathTypes.h"
#include "platform/core/Subsystem.h"

namespace eng {

class Camera;
class Engine;
struct RaycastHit;

class WorldTaps : public Subsystem {
public:
    explicit WorldTaps(Engine& engine) : engine_(&engine) {}
    /// Delivers the frame's unconsumed taps, marking those that hit a collider consumed.
    void beforeUpdate(FrameInput& input) override;
    /// What a tap at a screen pixel hits through a camera: its ray, as far as the camera sees,
    /// on the layers a plain raycast sees.
    static bool Cast(const Camera& camera, const Vector2& screen, RaycastHit& hit);

private:
    Engine* engine_;
};

}  // namespace eng
