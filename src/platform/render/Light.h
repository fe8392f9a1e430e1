#pragma once
// The scene's sun: a directional light shining along its object's forward axis.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace eng {

class Light : public Component {
    ENGINE_CLASS(Light)
public:
    enum class Type { Directional };

    Type type = Type::Directional;
    Color color{1, 0.956f, 0.839f, 1};
    float intensity = 1.f;
    bool shadows = true;

    /// The direction the light travels, in world space.
    Vector3 direction() const;
    /// The light drawn with: the first enabled, active directional light created, or nullptr.
    static Light* main();
};

}  // namespace eng
