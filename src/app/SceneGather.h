#pragma once
// Reads what the 3D pass draws from the engine's scene: the main camera, the directional
// light, the sky, every shown shape and the boards of world-space canvases.

#include <glm/glm.hpp>

#include "app/DrawList.h"

namespace eng {
class Engine;
class Camera;
}  // namespace eng

namespace app {

class TextureCache;

class SceneGather {
public:
    /// Fills list for a screen of w x h pixels; false when there is no camera to look through.
    static bool gather(eng::Engine& engine, TextureCache& textures, int w, int h, DrawList& list);
    /// The near plane for a camera on a walking body of the given radius: the camera's own,
    /// or nearer where the view's corners would otherwise reach past a wall the body touches.
    static float nearPlaneInside(float radius, float fovDegrees, float aspect, float wanted);
};

}  // namespace app
